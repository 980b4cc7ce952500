/*
 * Checks that the shift rules held by MapSettings fall back to defaults, keep a fixed order and
 * survive a restart. Each test starts a whole TestProgram on a temporary directory of its own and
 * works on the rules through p.game().map_settings. A restart is played by letting the first
 * program's scope end and starting another on the same directory, so the second knows nothing but
 * the defaults and what was saved there.
 */
#include <gtest/gtest.h>

#include "game/core/SaveStore.hpp"
#include "game/shift/MapSettings.hpp"
#include "support/TestProgram.hpp"

using platform::Variant;

namespace {
// The vectors are compared element by element, so this fixes the order of the rules as well as
// their names.
const std::vector<std::string> NAMES = {"endless_mode",         "god_mode",
                                        "fast_time",            "fast_pending_time",
                                        "anomalies_can_repeat", "max_anomalies_active",
                                        "anomaly_chance_to_show", "anomaly_delay"};
}

TEST(MapSettings, FirstStartStoresAndUsesTheDefaults) {
    test::TempDir dir;
    test::TestProgram p(dir.str());
    auto& ms = *p.game().map_settings;
    EXPECT_EQ(ms.get_settings(), NAMES);
    EXPECT_EQ(ms.get_setting("max_anomalies_active"), Variant(4));
    EXPECT_EQ(ms.get_setting("anomaly_chance_to_show"), Variant(60));
    EXPECT_EQ(ms.get_setting("anomaly_delay"), Variant(30));
    EXPECT_EQ(ms.get_setting("god_mode"), Variant(false));
    // Read back through the saver instead of ms, to show that the first start has already written
    // all eight defaults to the store.
    EXPECT_EQ(game::GameSaver().get_value("game", "map_settings").as_dictionary().size(), 8u);
    EXPECT_EQ(ms.get_minmax_setting("anomaly_delay"), (std::pair<std::int64_t, std::int64_t>{1, 120}));
    EXPECT_EQ(ms.get_setting_string("fast_time"), "Fast clock");
}

TEST(MapSettings, SavedRulesComeBackWithTheirTypesAfterARestart) {
    test::TempDir dir;
    {
        test::TestProgram p(dir.str());
        auto& ms = *p.game().map_settings;
        ms.change_setting("max_anomalies_active", 7);
        ms.change_setting("god_mode", true);
        ms.save_settings();
        ms.change_setting("anomaly_delay", 99);  // never saved
    }
    test::TestProgram p(dir.str());
    auto& ms = *p.game().map_settings;
    // The type is checked apart from the value, because a rule saved as an int or a bool has to
    // come back as one.
    EXPECT_TRUE(ms.get_setting("max_anomalies_active").is_int());
    EXPECT_EQ(ms.get_setting("max_anomalies_active"), Variant(7));
    EXPECT_TRUE(ms.get_setting("god_mode").is_bool());
    EXPECT_EQ(ms.get_setting("god_mode"), Variant(true));
    EXPECT_EQ(ms.get_setting("anomaly_delay"), Variant(30));
}

TEST(MapSettings, ResetDropsUnsavedEdits) {
    test::TempDir dir;
    test::TestProgram p(dir.str());
    auto& ms = *p.game().map_settings;
    ms.change_setting("fast_time", true);
    ms.reset_settings();
    EXPECT_EQ(ms.get_setting("fast_time"), Variant(false));
}

TEST(MapSettings, StoredDictionaryIsUsedUnchangedAndOrderComesFromTheDefaults) {
    test::TempDir dir;
    {
        game::SaveStore s(dir.str());
        s.save_value("game", "map_settings",
                     platform::Dictionary{{"anomaly_delay", 5}, {"extra", "kept"}, {"god_mode", true}});
    }
    test::TestProgram p(dir.str());
    auto& ms = *p.game().map_settings;
    // The stored dictionary begins with anomaly_delay and carries an extra key, yet the list keeps
    // the default order and leaves extra out.
    EXPECT_EQ(ms.get_settings(), NAMES);
    EXPECT_EQ(ms.get_setting("anomaly_delay"), Variant(5));
    EXPECT_EQ(ms.get_setting("extra"), Variant("kept"));
    // A rule an older save lacks falls back to its default.
    EXPECT_EQ(ms.get_setting("max_anomalies_active"), Variant(4));
    // The 4 above is supplied on reading; the stored dictionary is not filled up with it.
    EXPECT_FALSE(game::GameSaver().get_value("game", "map_settings").as_dictionary().has("max_anomalies_active"));
}
