/*
 * Checks the short code by which one player hands a shift to another: encode() packs map, rules
 * and seed into text, and decode() returns them or a Fault that says why not. The code carries a
 * number for the map instead of its name, so decode() needs the list of installed maps to find the
 * name again. Round trips cover the edges of each rule, and the remaining tests damage a good code
 * in one way at a time and look at the fault.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/shift/MapSettings.hpp"
#include "game/shift/ShiftCode.hpp"

using game::ShiftCode;
using game::ShiftSpec;
using platform::Variant;
using Fault = game::ShiftCode::Fault;

namespace {

const std::vector<std::string> INSTALLED = {"russian_town", "cottage_in_hills"};

// The rules are a duplicate of the defaults, so a test can change them without touching the
// settings that encode() and decode() work with.
ShiftSpec default_shift(const game::MapSettings& s, std::uint32_t seed = 12345) {
    return ShiftSpec{"russian_town", s.default_settings.duplicate(), seed};
}

// The code with one character replaced by the next letter of the code alphabet.
std::string with_char_changed(std::string code, std::size_t at) {
    static const std::string alphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
    // The last letter wraps round to the first: Z is at index 31, and (31 + 1) % 32 gives 0. A
    // dash is not in the alphabet and would turn into 0, so callers pass positions of real code
    // characters.
    code[at] = alphabet[(alphabet.find(code[at]) + 1) % alphabet.size()];
    return code;
}

}  // namespace

TEST(ShiftCode, HoldsEveryRuleOfTheShiftSettings) {
    game::MapSettings s;
    auto names = s.get_settings();
    auto order = ShiftCode::rule_order();
    // Both lists are sorted because the code may pack the rules in another order than the settings
    // list them; what matters is that neither has a rule the other lacks.
    std::sort(names.begin(), names.end());
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, names) << "a rule the code does not hold would be lost between two players";
}

TEST(ShiftCode, EveryRuleAtEveryEdgeComesBack) {
    game::MapSettings s;
    struct Case {
        const char* rule;
        Variant value;
    };
    const Case cases[] = {
        {"endless_mode", true},          {"god_mode", true},
        {"fast_time", true},             {"fast_pending_time", true},
        {"anomalies_can_repeat", true},  {"endless_mode", false},
        {"max_anomalies_active", 1},     {"max_anomalies_active", 10},   {"max_anomalies_active", 7},
        {"anomaly_chance_to_show", 1},   {"anomaly_chance_to_show", 100}, {"anomaly_chance_to_show", 33},
        {"anomaly_delay", 1},            {"anomaly_delay", 120},          {"anomaly_delay", 59},
    };
    for (const auto& c : cases) {
        // The seeds include no bits set and all 32 bits set, so a seed that spilled into a
        // neighbouring rule, or was cut short, would show up in the comparisons below.
        for (std::uint32_t seed : {0u, 1u, 0xFFFFFFFFu, 2654435761u}) {
            for (const auto& map : INSTALLED) {
                ShiftSpec spec = default_shift(s, seed);
                spec.map = map;
                spec.rules.set(c.rule, c.value);
                const std::string code = ShiftCode::encode(spec, s);
                SCOPED_TRACE(std::string(c.rule) + " " + code);
                ASSERT_EQ(code.size(), 19u);  // four groups of four, three dashes
                const auto d = ShiftCode::decode(code, s, INSTALLED);
                ASSERT_EQ(d.fault, Fault::None) << ShiftCode::describe(d.fault);
                EXPECT_EQ(d.shift.map, map);
                EXPECT_EQ(d.shift.seed, seed);
                EXPECT_EQ(d.shift.rules, spec.rules);
            }
        }
    }
}

// With every switch on, every number at its upper limit and all seed bits set, a rule given too
// little room would run into the next one. Testing one rule at a time could miss that.
TEST(ShiftCode, AllRulesAwayFromTheirDefaultsAtOnce) {
    game::MapSettings s;
    ShiftSpec spec{"cottage_in_hills",
                   platform::Dictionary{{"endless_mode", true}, {"god_mode", true}, {"fast_time", true},
                                        {"fast_pending_time", true}, {"anomalies_can_repeat", true},
                                        {"max_anomalies_active", 10}, {"anomaly_chance_to_show", 100},
                                        {"anomaly_delay", 120}},
                   0xFFFFFFFFu};
    const auto d = ShiftCode::decode(ShiftCode::encode(spec, s), s, INSTALLED);
    ASSERT_EQ(d.fault, Fault::None);
    EXPECT_EQ(d.shift.rules, spec.rules);
    EXPECT_EQ(d.shift.rules.keys(), s.get_settings()) << "rules come back in the setup's order";
}

TEST(ShiftCode, UsesOnlyUnmistakableCharactersInGroups) {
    game::MapSettings s;
    for (std::uint32_t seed = 0; seed < 2000; seed += 7) {
        const std::string code = ShiftCode::encode(default_shift(s, seed), s);
        for (std::size_t i = 0; i < code.size(); ++i) {
            // Groups of four with a dash after each put the dashes at indexes 4, 9 and 14.
            if (i % 5 == 4) {
                ASSERT_EQ(code[i], '-') << code;
                continue;
            }
            // The cast matters because isdigit and isupper are undefined for negative values,
            // which a plain char may hold.
            ASSERT_TRUE(std::isdigit(static_cast<unsigned char>(code[i])) || std::isupper(static_cast<unsigned char>(code[i])))
                << code;
            ASSERT_EQ(std::string("ILOU").find(code[i]), std::string::npos) << code;
        }
    }
}

TEST(ShiftCode, ReadsACodeAsAPlayerTypesIt) {
    game::MapSettings s;
    const ShiftSpec spec = default_shift(s, 101);
    const std::string code = ShiftCode::encode(spec, s);
    std::string lower = code;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    std::string bare = code;
    bare.erase(std::remove(bare.begin(), bare.end(), '-'), bare.end());
    std::string look_alikes = code;
    // 0 and 1 are in the alphabet while O and L are not, so reading O as 0 and l as 1 can't be
    // confused with another valid character.
    std::replace(look_alikes.begin(), look_alikes.end(), '0', 'O');
    std::replace(look_alikes.begin(), look_alikes.end(), '1', 'l');
    for (const std::string& typed : {lower, bare, " " + code + " ", look_alikes}) {
        const auto d = ShiftCode::decode(typed, s, INSTALLED);
        EXPECT_EQ(d.fault, Fault::None) << typed;
        EXPECT_EQ(d.shift.seed, 101u) << typed;
    }
}

TEST(ShiftCode, WrongCodesSayWhy) {
    game::MapSettings s;
    const std::string code = ShiftCode::encode(default_shift(s), s);
    ShiftSpec foreign = default_shift(s);
    foreign.map = "lighthouse";
    struct Case {
        std::string text;
        Fault fault;
    };
    // Index 18 is the last of the 19 characters, so substr(0, 18) cuts off the check character. U
    // is refused, unlike O and l, which are read as digits. Changing character 0 alters the part
    // that holds the version, yet the expected fault is CheckCharacter: the check comes before the
    // version is looked at.
    const Case cases[] = {
        {"", Fault::Length},
        {code.substr(0, 18), Fault::Length},
        {code + "7", Fault::Length},
        {code.substr(0, 18) + "U", Fault::Character},
        {code.substr(0, 18) + "*", Fault::Character},
        {with_char_changed(code, 18), Fault::CheckCharacter},  // the check character itself
        {with_char_changed(code, 0), Fault::CheckCharacter},
        {with_char_changed(code, 7), Fault::CheckCharacter},
        {ShiftCode::encode(foreign, s), Fault::MapNotInstalled},
    };
    for (const auto& c : cases) {
        const auto d = ShiftCode::decode(c.text, s, INSTALLED);
        EXPECT_EQ(d.fault, c.fault) << "'" << c.text << "'";
        EXPECT_FALSE(ShiftCode::text_key(c.fault).empty());
        EXPECT_FALSE(ShiftCode::describe(c.fault).empty());
    }
}

TEST(ShiftCode, EverySingleMistypeIsCaught) {
    game::MapSettings s;
    const std::string code = ShiftCode::encode(default_shift(s, 777), s);
    for (std::size_t at = 0; at < code.size(); ++at) {
        if (code[at] == '-') continue;
        std::string wrong = code;
        // Each step moves the same position one letter further, so 31 steps try every other letter
        // of the 32 and never come back to the right one. Over 16 positions that makes 496 wrong
        // codes.
        for (int step = 1; step < 32; ++step) {
            wrong = with_char_changed(wrong, at);
            EXPECT_NE(ShiftCode::decode(wrong, s, INSTALLED).fault, Fault::None) << wrong;
        }
    }
}

TEST(ShiftCode, AMapNumberTwoInstalledMapsShareIsRefused) {
    game::MapSettings s;
    // Find a second name with russian_town's map number: the code cannot tell them apart.
    const std::uint32_t target = ShiftCode::map_number("russian_town");
    std::string twin;
    for (int i = 0; twin.empty(); ++i)
        if (ShiftCode::map_number("map" + std::to_string(i)) == target) twin = "map" + std::to_string(i);
    // Encoding succeeds, since it deals with one map alone; the clash appears on decoding, when
    // the number fits two installed names.
    const auto d = ShiftCode::decode(ShiftCode::encode(default_shift(s), s), s, {"russian_town", twin});
    EXPECT_EQ(d.fault, Fault::MapAmbiguous);
}

TEST(ShiftCode, AnotherVersionIsNamedAsSuch) {
    game::MapSettings s;
    // The top digit holds the version: a code whose first characters are all Z is no version of ours.
    std::string code = ShiftCode::encode(default_shift(s), s);
    code.replace(0, 4, "ZZZZ");
    // Mend the check character so only the version is wrong.
    for (char check : std::string("0123456789ABCDEFGHJKMNPQRSTVWXYZ")) {
        // Of the 32 candidates, those with a wrong check character are passed over. The first one
        // that gets beyond the check must fail on the version.
        std::string candidate = code.substr(0, 18) + check;
        const auto d = ShiftCode::decode(candidate, s, INSTALLED);
        if (d.fault != Fault::CheckCharacter) {
            EXPECT_EQ(d.fault, Fault::Version) << candidate;
            return;
        }
    }
    FAIL() << "no check character fits";
}

TEST(ShiftCode, ACodeOfTheGameBeforeAnomaliesHadDiceOfTheirOwnIsRefused) {
    // Seed 77 on the town with the default rules, as the version-1 game gave it: here the
    // seed would bring another night, so the code is refused rather than played as that one.
    game::MapSettings s;
    EXPECT_EQ(ShiftCode::decode("123Y-XZRC-M000-02DW", s, INSTALLED).fault, Fault::Version);
}
