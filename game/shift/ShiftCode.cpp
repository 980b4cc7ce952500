/*
 * Packs a shift into one large number and writes it as fifteen base-32 digits plus a check digit.
 * `encode` multiplies its way from the version through the map number and the rules to the seed,
 * and `decode` divides the parts out in the opposite order. Both take the rules from `rule_order`
 * and their sizes from `rule_digit`, so they agree only while the order, the ranges and the
 * setting types stay the same. The map travels as a hash, which `decode` matches against the
 * installed ids.
 */
#include "game/shift/ShiftCode.hpp"

#include <algorithm>
#include <cctype>

#include "game/shift/MapSettings.hpp"

namespace game {
namespace {

using Number = unsigned __int128;

// Crockford's letters: no I, L, O or U, which read as 1, 1, 0 or V.
constexpr char ALPHABET[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr int BASE = 32;
// The seed takes 32 bits and the map number 16, which leaves 27 of the 75 for the version and all
// rules together. A wider rule range has to fit in there, because `encode` drops whatever exceeds
// fifteen digits.
constexpr int DATA_CHARS = 15;  // 75 bits: room for everything below
constexpr int GROUP = 4;
// 2: each anomaly throws its own dice each tick, so a version-1 seed names another night.
constexpr std::uint32_t VERSION = 2;
constexpr std::uint32_t MAP_NUMBERS = 1u << 16;
// The cast comes before the shift, as shifting a plain 32-bit int by 32 places is undefined.
constexpr Number SEEDS = Number(1) << 32;

// Returns 0 to 31, or -1 for a character no code has. The search ends before the terminating zero
// of the array, so a zero character gives -1 too.
int char_value(char c) {
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (c == 'O') return 0;
    if (c == 'I' || c == 'L') return 1;
    const char* at = std::find(ALPHABET, ALPHABET + BASE, c);
    return at == ALPHABET + BASE ? -1 : static_cast<int>(at - ALPHABET);
}

// Luhn's sum over base 32: catches every single mistyped character and nearly every swap
// of two neighbours. `with_check` says whether the last digit is the check itself.
int luhn_sum(const std::vector<int>& digits, bool with_check) {
    // Weights alternate from the right, and the check digit must weigh 1. Without it, the last
    // data digit starts at 2, the weight it has once the check follows. For the digits 5, 20 the
    // sum is 9 + 5 = 14, so the check is 18, and the sum with it is 32, which gives 0.
    int factor = with_check ? 1 : 2;
    int sum = 0;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        const int addend = factor * *it;
        // Adding the two base-32 digits of a doubled value keeps all 32 results distinct: 15 gives
        // 30, 16 gives 1 and 31 gives 31. That is why one wrong digit always changes the sum.
        sum += addend / BASE + addend % BASE;
        factor = factor == 2 ? 1 : 2;
    }
    return sum % BASE;
}

// A rule's place among a code's digits: how many values it has and which one it holds.
struct RuleDigit {
    std::uint32_t radix;
    std::int64_t low;
    bool is_bool;
};

// Both ends of a number's range count, so a range of 1 to 6 has radix 6 and low 1.
RuleDigit rule_digit(const MapSettings& settings, const std::string& name) {
    if (settings.default_settings.get(name).is_bool()) return {2, 0, true};
    const auto [lo, hi] = settings.get_minmax_setting(name);
    return {static_cast<std::uint32_t>(hi - lo + 1), lo, false};
}

std::uint32_t digit_of(const MapSettings& settings, const std::string& name, const platform::Variant& given) {
    const RuleDigit d = rule_digit(settings, name);
    const platform::Variant def = settings.default_settings.get(name);
    // A value of another type than the default, such as a number given for a switch, is replaced
    // by the default before it is converted.
    const platform::Variant& v = given.type() == def.type() ? given : def;
    if (d.is_bool) return v.to_bool() ? 1 : 0;
    // With low 1 and radix 6, a value of 9 is clamped to 6 and becomes digit 5; the result stays
    // below the radix, so it cannot spill into the neighbouring places.
    const std::int64_t clamped = std::clamp<std::int64_t>(v.to_int(), d.low, d.low + d.radix - 1);
    return static_cast<std::uint32_t>(clamped - d.low);
}

// Undoes `digit_of`; the digit must be below the rule's radix, which the remainder taken in
// `decode` ensures.
platform::Variant value_of(const MapSettings& settings, const std::string& name, std::uint32_t digit) {
    const RuleDigit d = rule_digit(settings, name);
    if (d.is_bool) return platform::Variant(digit == 1);
    return platform::Variant(static_cast<long long>(d.low + digit));
}

}  // namespace

const std::vector<std::string>& ShiftCode::rule_order() {
    // Fixed since version 1 of the code: a new rule needs a new version, not a new place here.
    static const std::vector<std::string> order = {
        "endless_mode",         "god_mode",          "fast_time",
        "fast_pending_time",    "anomalies_can_repeat", "max_anomalies_active",
        "anomaly_chance_to_show", "anomaly_delay",
    };
    return order;
}

// Hashes the id to 32 bits and folds both halves into 16, so the result is below `MAP_NUMBERS`.
// Different ids can share a number. Codes already given out contain it, so another hash would make
// them miss their maps.
std::uint32_t ShiftCode::map_number(const std::string& map) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char c : map) {
        h ^= c;
        h *= 16777619u;
    }
    return (h >> 16) ^ (h & 0xFFFFu);
}

std::string ShiftCode::encode(const ShiftSpec& spec, const MapSettings& settings) {
    // The version goes in first and so ends up as the topmost part, while the seed, added last,
    // fills the lowest 32 bits.
    Number n = VERSION;
    n = n * MAP_NUMBERS + map_number(spec.map);
    for (const auto& name : rule_order())
        n = n * rule_digit(settings, name).radix + digit_of(settings, name, spec.rules.get(name));
    n = n * SEEDS + spec.seed;

    std::vector<int> digits(DATA_CHARS);
    // Filled from the back, so a small number keeps its leading zeros and the code has the same
    // length for every shift.
    for (int i = DATA_CHARS - 1; i >= 0; --i) {
        digits[static_cast<std::size_t>(i)] = static_cast<int>(n % BASE);
        n /= BASE;
    }
    // The outer remainder turns 32 into 0 when the sum is already 0.
    digits.push_back((BASE - luhn_sum(digits, false)) % BASE);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && i % GROUP == 0) out += '-';
        out += ALPHABET[digits[i]];
    }
    return out;
}

bool ShiftCode::may_hold(char32_t c) {
    // The range test must come before the narrowing cast: U+0141 would otherwise be cut to 0x41
    // and pass as the letter A.
    return c == '-' || c == ' ' || (c < 0x80 && char_value(static_cast<char>(c)) >= 0);
}

ShiftCode::Decoded ShiftCode::decode(const std::string& text, const MapSettings& settings,
                                     const std::vector<std::string>& installed) {
    Decoded out;
    std::vector<int> digits;
    bool stranger = false;
    for (char c : text) {
        if (c == '-' || c == ' ') continue;
        const int v = char_value(c);
        if (v < 0) stranger = true;
        // An unknown character is stored as -1 and still counts towards the length, so sixteen
        // characters with one wrong sign are reported as Character, not Length.
        digits.push_back(v);
    }
    if (digits.size() != DATA_CHARS + 1) {
        out.fault = Fault::Length;
        return out;
    }
    // Has to come before the check sum, which is only meaningful for digits from 0 to 31.
    if (stranger) {
        out.fault = Fault::Character;
        return out;
    }
    if (luhn_sum(digits, true) != 0) {
        out.fault = Fault::CheckCharacter;
        return out;
    }
    Number n = 0;
    for (int i = 0; i < DATA_CHARS; ++i) n = n * BASE + static_cast<unsigned>(digits[static_cast<std::size_t>(i)]);

    // The parts come off in reverse order of packing: seed, then the rules from last to first,
    // then the map number.
    out.shift.seed = static_cast<std::uint32_t>(n % SEEDS);
    n /= SEEDS;
    const auto& order = rule_order();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const std::uint32_t radix = rule_digit(settings, *it).radix;
        out.shift.rules.set(*it, value_of(settings, *it, static_cast<std::uint32_t>(n % radix)));
        n /= radix;
    }
    // The dictionary was filled backwards; the shift setup lists the rules in code order.
    platform::Dictionary ordered;
    for (const auto& name : order) ordered.set(name, out.shift.rules.get(name));
    out.shift.rules = ordered;
    const std::uint32_t map = static_cast<std::uint32_t>(n % MAP_NUMBERS);
    n /= MAP_NUMBERS;
    // Only the version is left in `n` now. If it differs, the rules and seed taken out above were
    // split by the wrong layout, and the fault tells the caller to ignore them.
    if (n != VERSION) {
        out.fault = Fault::Version;
        return out;
    }
    // A hash cannot be turned back into an id, so each installed id is hashed and compared. An id
    // listed twice counts as two matches.
    std::vector<std::string> matches;
    for (const auto& id : installed)
        if (map_number(id) == map) matches.push_back(id);
    if (matches.empty()) {
        out.fault = Fault::MapNotInstalled;
        return out;
    }
    if (matches.size() > 1) {
        out.fault = Fault::MapAmbiguous;
        return out;
    }
    out.shift.map = matches.front();
    return out;
}

std::string ShiftCode::text_key(Fault fault) {
    switch (fault) {
        case Fault::None: return "";
        case Fault::Length: return "code_fault_length";
        case Fault::Character: return "code_fault_character";
        case Fault::CheckCharacter: return "code_fault_check";
        case Fault::Version: return "code_fault_version";
        case Fault::MapNotInstalled: return "code_fault_map";
        case Fault::MapAmbiguous: return "code_fault_map_ambiguous";
    }
    // Reached only by a value outside the enum, since the switch covers every fault.
    return "";
}

std::string ShiftCode::describe(Fault fault) {
    switch (fault) {
        case Fault::None: return "";
        case Fault::Length: return "a shift code has sixteen letters and digits";
        case Fault::Character: return "a shift code has only digits and the letters A to Z, without U";
        case Fault::CheckCharacter: return "the code is mistyped: its last character does not match the others";
        case Fault::Version: return "the code was made by a version of the game with other rules";
        case Fault::MapNotInstalled: return "the code's map is not installed here";
        case Fault::MapAmbiguous: return "two installed maps share the code's map number; the code cannot tell them apart";
    }
    return "";
}

}  // namespace game
