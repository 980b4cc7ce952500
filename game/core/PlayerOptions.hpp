#pragma once
// PlayerOptions: the player's comfort settings, kept in the save's [options]
// section: pausing when the window loses focus, asking before leaving,
// captions, how strong the flashes of static are, the camera picture's
// brightness and the warning signs of a failing shift. A stored value the
// game cannot use gives way to the default with one warning.
//
//   if (PlayerOptions::get_bool(PlayerOptions::CAPTIONS)) show_caption();

#include <string>
#include <vector>

#include "platform/core/Variant.hpp"

namespace game {

class PlayerOptions {
public:
    static constexpr const char* SECTION = "options";
    static constexpr const char* PAUSE_ON_FOCUS_LOSS = "pause_on_focus_loss";
    static constexpr const char* ASK_BEFORE_LEAVING = "ask_before_leaving";
    static constexpr const char* CAPTIONS = "captions";
    static constexpr const char* FLASHES = "flashes";
    static constexpr const char* BRIGHTNESS = "brightness";
    static constexpr const char* WARNING_SIGNS = "warning_signs";

    enum class Flashes { Full, Soft, Off };

    /// The choices of an option, in the order the options menu steps through them;
    /// empty for a name that is not an option.
    static const std::vector<platform::Variant>& choices(const std::string& option);
    /// The option's value in force: the stored one when usable, else its default.
    static platform::Variant get(const std::string& option);
    static bool get_bool(const std::string& option) { return get(option).to_bool(); }
    static Flashes flashes();
    /// The gamma of the camera picture: 1 leaves it as drawn, above 1 brightens.
    static double brightness() { return get(BRIGHTNESS).to_real(1.0); }
    /// Stores a value (one of its choices).
    static void set(const std::string& option, const platform::Variant& value);
    /// The next of its choices after the value in force, wrapping round.
    static platform::Variant next_choice(const std::string& option);
    /// The value as the options menu shows it, in the player's language.
    static std::string value_text(const std::string& option, const platform::Variant& value);

private:
    static platform::Variant default_of(const std::string& option);
    /// The value in force, from the save store itself.
    static platform::Variant read(const std::string& option);
};

}  // namespace game
