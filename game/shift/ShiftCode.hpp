#pragma once
// ShiftCode: a shift written as sixteen letters and digits in four groups,
// "7K2M-QX9D-0HAT-RW4E", that a player can read out or paste to a friend. It
// holds the map, every rule of the shift settings and the seed, so two players
// who enter one code get the same anomalies for the same play. The last
// character checks the others. docs/shift-codes.md gives the layout.
//
//   ShiftSpec s{"russian_town", rules, 12345};
//   std::string code = ShiftCode::encode(s, settings);
//   ShiftCode::Decoded d = ShiftCode::decode(code, settings, loader.get_maps());
//   if (d.fault != ShiftCode::Fault::None) show(ShiftCode::text_key(d.fault));

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Variant.hpp"

namespace game {

class MapSettings;

/// What makes one shift: the map, the rules it is played with and the seed of its chances.
struct ShiftSpec {
    std::string map;
    platform::Dictionary rules;  ///< setting name -> value, as MapSettings holds them
    std::uint32_t seed = 0;
};

class ShiftCode {
public:
    /// Why a text is not the code of a shift that can be played here.
    enum class Fault {
        None,
        Length,          ///< not sixteen code characters
        Character,       ///< a character that no code has
        CheckCharacter,  ///< mistyped: the check character does not match
        Version,         ///< made by a version of the game with other rules
        MapNotInstalled, ///< its map is not installed here
        MapAmbiguous,    ///< two installed maps share its map number
    };
    struct Decoded {
        Fault fault = Fault::None;
        ShiftSpec shift;  ///< valid when fault is None
    };

    /// The rules a code holds, in the order it holds them (every rule of the shift settings).
    static const std::vector<std::string>& rule_order();
    /// The code of a shift; a rule missing from spec.rules is taken at its default, one out
    /// of its range at the nearest end of it.
    static std::string encode(const ShiftSpec& spec, const MapSettings& settings);
    /// Reads a code as a player may type it: any case, with or without dashes and spaces,
    /// O for 0 and I or L for 1. installed: the map ids this game has.
    static Decoded decode(const std::string& text, const MapSettings& settings,
                          const std::vector<std::string>& installed);
    /// Whether a code as a player types it may hold c: its characters in either case (O, I and
    /// L too), dashes and spaces.
    static bool may_hold(char32_t c);
    /// The text key that tells the player what is wrong ("code_fault_check", ...).
    static std::string text_key(Fault fault);
    /// The same in English, for the command line.
    static std::string describe(Fault fault);
    /// The number a code gives its map (a code has no room for the map's name).
    static std::uint32_t map_number(const std::string& map);
};

}  // namespace game
