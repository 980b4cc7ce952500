// Values read back from the save file are held to their ranges by their readers: one
// that is out of range or of the wrong type gives way to its default, with one warning
// naming it, and every other value of the save stays.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "game/audio/CAudio.hpp"
#include "game/core/SaveStore.hpp"
#include "game/core/TextStore.hpp"
#include "game/input/CInput.hpp"
#include "game/input/CKeybindings.hpp"
#include "game/shift/MapSettings.hpp"
#include "platform/os/FileSystem.hpp"
#include "support/TestProgram.hpp"

using platform::Array;
using platform::Dictionary;
using platform::Variant;

namespace {

// A player's save: Russian, quieter music, god mode on, J for the previous camera.
platform::ConfigFile players_save() {
    platform::ConfigFile f;
    f.set_value("volume", "Music", -14.0);
    // One action only: the other actions are missing from this save, and the game has to fill them
    // from its defaults. The rules on the next line are just as incomplete.
    f.set_value("game", "keybindings", Dictionary{{"cam_left", Array{"j"}}});
    f.set_value("game", "map_settings", Dictionary{{"god_mode", true}, {"anomaly_delay", 5}});
    f.set_value("game", "language", "rus");
    f.set_value("game", "language_selected", true);
    f.set_value("start", "language", true);
    return f;
}

// Asks the audio server for the level in effect, so a test can tell a value that is merely stored
// from one that was applied.
double bus_db(test::TestProgram& p, const std::string& bus) {
    auto& server = p.program().audio();
    return server.get_bus_volume_db(server.get_bus_index(bus));
}
// Reads through the game's global store, so it answers for the test program running at the time
// and not for the ConfigFile a test prepared.
Variant stored(const std::string& section, const std::string& key) { return game::GameSaver().get_value(section, key); }
Variant stored_rule(const std::string& rule) { return stored("game", "map_settings").as_dictionary().get(rule); }
Variant stored_keys(const std::string& action) { return stored("game", "keybindings").as_dictionary().get(action); }

// One way to spoil the save and what must follow from it. The spoiling runs on the file before the
// game starts, the expectation on the running game.
struct Case {
    const char* key;        // as the warning names it
    const char* touches;    // the part of the save that the case replaces as a whole, or ""
    std::function<void(platform::ConfigFile&)> spoil;
    std::function<void(test::TestProgram&)> expect_default;
};

// Changes the dictionary inside the config in place, so map_settings must already hold one, as it
// does in players_save(). The other rules stay untouched.
void set_rule(platform::ConfigFile& f, const std::string& rule, Variant v) {
    f.get_value("game", "map_settings").as_dictionary().set(rule, std::move(v));
}
// Works like set_rule, and relies in the same way on keybindings being a dictionary already.
void set_keys(platform::ConfigFile& f, const std::string& action, Variant v) {
    f.get_value("game", "keybindings").as_dictionary().set(action, std::move(v));
}

// The default has to reach both places: the bus that plays and the store that writes the file. If
// only the bus were set right, the next start would warn again.
void expect_volume_default(test::TestProgram& p, const std::string& bus) {
    EXPECT_EQ(bus_db(p, bus), 0.0);
    EXPECT_EQ(stored("volume", bus), Variant(0.0));
}
void expect_rule_default(test::TestProgram& p, const std::string& rule, const Variant& def) {
    EXPECT_EQ(p.game().map_settings->get_setting(rule), def);
    EXPECT_EQ(stored_rule(rule), def);
}
// The keys are checked where the options read them and in the table of the input object, since a
// default that reached just one of them would show keys that do not work, or the reverse.
void expect_keys_default(test::TestProgram& p, const std::string& action, const Array& def) {
    EXPECT_EQ(p.game().keybinding->load_kb(action), def);
    EXPECT_EQ(p.game().main_input->actions.get(action), Variant(def));
}
void expect_language_default() {
    EXPECT_EQ(game::TextParser().LANGUAGE, "eng");
    EXPECT_EQ(stored("game", "language"), Variant("eng"));
}

// The first check proves that there is a warning; equal first and last positions then prove that
// there is no second. The " is " after the key keeps a longer name from matching:
// "game/map_settings is " is not found in a warning about game/map_settings/fast_time.
void expect_one_warning_naming(const std::string& log, const std::string& key) {
    EXPECT_NE(log.find("[warning] save file: " + key + " is "), std::string::npos) << log;
    EXPECT_EQ(log.find("[warning]"), log.rfind("[warning]")) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// The player's own values of players_save(), but for the part the case replaced as a whole.
void expect_the_rest_kept(test::TestProgram& p, const std::string& touches) {
    // No case spoils the Music volume, so this one is checked whatever the case replaced.
    EXPECT_EQ(bus_db(p, "Music"), -14.0);
    if (touches != "rules") {
        EXPECT_EQ(p.game().map_settings->get_setting("god_mode"), Variant(true));
        EXPECT_EQ(p.game().map_settings->get_setting("anomaly_delay"), Variant(5));
    }
    if (touches != "keys") {
        EXPECT_EQ(p.game().keybinding->load_kb("cam_left"), (Array{"j"}));
    }
    if (touches != "language") {
        EXPECT_EQ(game::TextParser().LANGUAGE, "rus");
    }
}

}  // namespace

TEST(SavedValues, AnUnusableValueGivesWayToItsDefaultAloneWithOneWarning) {
    // Numbers are tried on both sides of their ranges: 11 anomalies is one past the highest
    // allowed, a chance of 0 one below the lowest. One unknown key name costs the action its whole
    // list, so "d" with "nosuchkey" gives back "d" and "right". Where a whole dictionary or the
    // language is replaced, the second field names that part, and the player's own values in it
    // are not expected to survive.
    const Case cases[] = {
        {"volume/Master", "", [](auto& f) { f.set_value("volume", "Master", 12.0); },
         [](auto& p) { expect_volume_default(p, "Master"); }},
        {"volume/Master", "", [](auto& f) { f.set_value("volume", "Master", std::nan("")); },
         [](auto& p) { expect_volume_default(p, "Master"); }},
        {"volume/SFX", "", [](auto& f) { f.set_value("volume", "SFX", "loud"); },
         [](auto& p) { expect_volume_default(p, "SFX"); }},
        {"volume/Ambient", "", [](auto& f) { f.set_value("volume", "Ambient", -300.0); },
         [](auto& p) { expect_volume_default(p, "Ambient"); }},
        {"game/map_settings/fast_time", "", [](auto& f) { set_rule(f, "fast_time", 1); },
         [](auto& p) { expect_rule_default(p, "fast_time", false); }},
        {"game/map_settings/endless_mode", "", [](auto& f) { set_rule(f, "endless_mode", "yes"); },
         [](auto& p) { expect_rule_default(p, "endless_mode", false); }},
        {"game/map_settings/max_anomalies_active", "", [](auto& f) { set_rule(f, "max_anomalies_active", 11); },
         [](auto& p) { expect_rule_default(p, "max_anomalies_active", 4); }},
        {"game/map_settings/anomaly_chance_to_show", "",
         [](auto& f) { set_rule(f, "anomaly_chance_to_show", 0); },
         [](auto& p) { expect_rule_default(p, "anomaly_chance_to_show", 60); }},
        {"game/map_settings/anomaly_chance_to_show", "",
         [](auto& f) { set_rule(f, "anomaly_chance_to_show", 50.5); },  // not a whole number
         [](auto& p) { expect_rule_default(p, "anomaly_chance_to_show", 60); }},
        {"game/map_settings", "rules", [](auto& f) { f.set_value("game", "map_settings", "all"); },
         [](auto& p) { expect_rule_default(p, "god_mode", false); }},
        {"game/keybindings/cam_right", "", [](auto& f) { set_keys(f, "cam_right", Array{"d", "nosuchkey"}); },
         [](auto& p) { expect_keys_default(p, "cam_right", Array{"d", "right"}); }},
        {"game/keybindings/report_menu", "", [](auto& f) { set_keys(f, "report_menu", "r"); },
         [](auto& p) { expect_keys_default(p, "report_menu", Array{"r", "space"}); }},
        {"game/keybindings/close_menu", "", [](auto& f) { set_keys(f, "close_menu", Array{27}); },
         [](auto& p) { expect_keys_default(p, "close_menu", Array{"escape"}); }},
        {"game/keybindings", "keys", [](auto& f) { f.set_value("game", "keybindings", 5); },
         [](auto& p) { expect_keys_default(p, "cam_left", Array{"a", "left"}); }},
        {"game/language", "language", [](auto& f) { f.set_value("game", "language", "deu"); },
         [](auto&) { expect_language_default(); }},
        {"game/language", "language", [](auto& f) { f.set_value("game", "language", Array{"rus"}); },
         [](auto&) { expect_language_default(); }},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        platform::ConfigFile save = players_save();
        c.spoil(save);
        // The trace carries the full text of the spoiled save, so a failure shows its input.
        SCOPED_TRACE(std::string(c.key) + " in\n" + save.to_text());
        ASSERT_TRUE(save.save(dir.file("cgamedata3.cfg")));

        {
            // The capture surrounds the constructor because the saved values are read and judged
            // during start-up. It ends before the checks, which need the program still running.
            testing::internal::CaptureStderr();
            test::TestProgram p(dir.str());
            const std::string log = testing::internal::GetCapturedStderr();
            c.expect_default(p);
            expect_one_warning_naming(log, c.key);
            expect_the_rest_kept(p, c.touches);
        }
        // The file could be parsed; only a value in it was unusable. Keeping a copy aside is for
        // text that cannot be read.
        EXPECT_FALSE(platform::fs::exists(dir.file("cgamedata3.cfg.bad")));
        // The value was mended in the file: the next start finds nothing to say.
        testing::internal::CaptureStderr();
        { test::TestProgram again(dir.str()); }
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }
}

TEST(SavedValues, EverythingTheGameItselfWritesIsKeptWithoutAWord) {
    test::TempDir dir;
    // Starts from a valid save and adds values that look unusual but are allowed, so a check that
    // is too strict shows up as a warning or a changed value.
    platform::ConfigFile save = players_save();
    save.set_value("volume", "Master", -80.0);  // the slider at its very bottom
    // An integer is accepted for a volume, and the bus gets -14.0.
    save.set_value("volume", "SFX", -14);       // a whole number, as a player may type it
    save.set_value("volume", "s_Master", -1000.0);
    set_rule(save, "max_anomalies_active", 10);  // the ends of the ranges
    set_rule(save, "anomaly_chance_to_show", 1);
    set_rule(save, "anomaly_delay", 50.0);  // a whole real, as a hand or another build writes it
    set_rule(save, "an_older_rule", "kept");
    set_keys(save, "close_menu", Array{"ESC"});  // other spellings and cases of key names
    set_keys(save, "report_menu", Array{"Return", "space"});
    // An empty list is a choice the player made and not a missing value, so the default key must
    // not come back.
    set_keys(save, "report_malf", Array{});      // the editor moved its key to another action
    // Neither the unknown action nor its unknown key name may cause a warning, since names are
    // checked just for the actions the game has.
    set_keys(save, "an_older_action", Array{"nosuchkey"});
    ASSERT_TRUE(save.save(dir.file("cgamedata3.cfg")));

    testing::internal::CaptureStderr();
    test::TestProgram p(dir.str());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(bus_db(p, "Master"), -80.0);
    EXPECT_EQ(bus_db(p, "SFX"), -14.0);
    EXPECT_EQ(stored("volume", "s_Master"), Variant(-1000.0));
    auto& rules = *p.game().map_settings;
    EXPECT_EQ(rules.get_setting("max_anomalies_active"), Variant(10));
    EXPECT_EQ(rules.get_setting("anomaly_chance_to_show"), Variant(1));
    EXPECT_EQ(rules.get_setting("an_older_rule"), Variant("kept"));
    EXPECT_EQ(rules.get_setting("anomaly_delay"), Variant(50));  // a number field shows 50
    // The real 50.0 became the integer 50 in the store as well, not just in the answer given to
    // the menu.
    EXPECT_EQ(stored_rule("anomaly_delay"), Variant(50));
    // A missing rule is not an unusable one: start-up leaves it out of the stored dictionary
    // instead of writing its default there.
    EXPECT_FALSE(stored("game", "map_settings").as_dictionary().has("fast_time"));  // a rule the save lacks
    auto& keys = *p.game().keybinding;
    // The player's spelling is kept as typed and not turned into the game's own "escape".
    EXPECT_EQ(keys.load_kb("close_menu"), (Array{"ESC"}));
    EXPECT_EQ(keys.load_kb("report_menu"), (Array{"Return", "space"}));
    EXPECT_EQ(keys.load_kb("report_malf"), Array{});
    EXPECT_EQ(stored_keys("an_older_action"), Variant(Array{"nosuchkey"}));  // no action of the game reads it
    EXPECT_EQ(game::TextParser().LANGUAGE, "rus");
}

TEST(SavedValues, AWarningQuotesARealAsAPersonWritesIt) {
    // 250.0 is whole but above 100, 50.5 is within the range but not whole, and -0.0 is below 1.
    // Each has to be quoted with its decimal part, and the zero with its sign, so the player can
    // find the same text in the file.
    const std::pair<Variant, std::string> cases[] = {
        {250.0, "is 250.0, not a whole number from 1 to 100"},
        {50.5, "is 50.5, not a whole number from 1 to 100"},
        {-0.0, "is -0.0, not a whole number from 1 to 100"},
    };
    for (const auto& [value, quoted] : cases) {
        test::TempDir dir;
        platform::ConfigFile save = players_save();
        set_rule(save, "anomaly_chance_to_show", value);
        ASSERT_TRUE(save.save(dir.file("cgamedata3.cfg")));
        testing::internal::CaptureStderr();
        test::TestProgram p(dir.str());
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("game/map_settings/anomaly_chance_to_show " + quoted), std::string::npos) << log;
        // Whatever the reason for the refusal, the rule falls back to the same default.
        EXPECT_EQ(p.game().map_settings->get_setting("anomaly_chance_to_show"), Variant(60));
    }
}
