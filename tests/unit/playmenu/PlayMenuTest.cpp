/*
 * Drives the play menu and the shift setup through a headless program and checks what the player
 * would see against the state behind it. The fixture's helpers feed mouse, text and key input one
 * step at a time, so a click or key tap takes two steps: press, then release. A test opens a menu,
 * finds its rows or icons in the live scene tree, and compares them with the rules in force and
 * the rules saved to disk. The input gate, the current location and the map settings belong to the
 * shared game context, which carries a choice from one menu to the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "app/ClickTargets.hpp"
#include "game/content/LocationLoader.hpp"
#include "game/core/GameContext.hpp"
#include "game/core/SaveStore.hpp"
#include "game/core/TextStore.hpp"
#include "game/screens/MapIcon.hpp"
#include "game/screens/MapSettingRow.hpp"
#include "game/screens/MapSettingsMenu.hpp"
#include "game/screens/PlayMenu.hpp"
#include "game/screens/PlayMenuClasses.hpp"
#include "game/shift/CGameTimer.hpp"
#include "game/shift/MapSettings.hpp"
#include "game/shift/TheGame.hpp"
#include "game/ui/CButton.hpp"
#include "game/ui/CLabel.hpp"
#include "platform/layout/ClassRegistry.hpp"
#include "platform/nodes/ColorRect.hpp"
#include "platform/nodes/LineEdit.hpp"
#include "support/TestProgram.hpp"

namespace {

using platform::Variant;

// The play menu and the shift setup over a bare screen, driven by the mouse and keyboard.
struct Setup : ::testing::Test {
    // Declaration order matters: the program is built from the directory's path and g refers into
    // the program. Destruction runs backwards, so the program goes before its directory object.
    test::TempDir dir;
    test::TestProgram p{dir.str()};
    game::GameContext& g = p.game();

    // Menus are opened by name, so their classes must be registered first, and an empty scene must
    // stand in the tree for row() to search.
    void SetUp() override {
        game::register_play_menu_classes(platform::ClassRegistry::instance());
        p.program().tree().set_current_scene(std::make_unique<platform::Node2D>("host"));
    }

    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. A wrong or
    // unknown menu therefore comes back as null after the frames have run.
    template <class T>
    T* open(const std::string& name) {
        auto* root = dynamic_cast<T*>(g.new_menu(nullptr, name));
        EXPECT_NE(root, nullptr) << name;
        p.frames(30);  // the opening zoom is over
        return root;
    }
    game::PlayMenu* open_play() { return open<game::PlayMenu>("play_menu"); }
    game::MapSettingsMenu* open_setup() { return open<game::MapSettingsMenu>("map_settings"); }

    // Runs one step of 1/60 s. The input is fed after begin_frame and before step, so it belongs
    // to the frame that the step handles. Without a feed the step runs with no new input.
    void frame(const std::function<void(platform::InputState&)>& feed = {}) {
        auto& in = p.program().input();
        in.begin_frame();
        if (feed) feed(in);
        p.program().step(1.0 / 60.0);
    }
    // The centre is taken once, before the press, so the release happens at the same point even if
    // the node moves or goes away in between. The node must have a centre, as the result is
    // dereferenced unchecked.
    void click(const platform::Node* n) {
        const platform::Vector2 at = *app::node_centre(n);
        frame([&](platform::InputState& in) {
            in.set_mouse_position(at);
            in.press_mouse(0);
        });
        frame([](platform::InputState& in) { in.release_mouse(0); });
    }
    void type(const std::string& text) {
        frame([&](platform::InputState& in) { in.add_text(text); });
    }
    // Press and release go in separate frames, so the program steps once with the key down before
    // it comes up.
    void tap(const std::string& key) {
        const platform::KeyCode code = platform::key_code_from_name(key);
        frame([&](platform::InputState& in) { in.press_key(code); });
        frame([&](platform::InputState& in) { in.release_key(code); });
    }

    // Searches the current scene depth first and returns the first row for that setting, or null
    // if no setup is open. The lambda is held in a std::function so that it can call itself. Fetch
    // the row again after reopening the setup, since the old one goes with its menu.
    game::MapSettingRow* row(const std::string& setting) {
        std::function<game::MapSettingRow*(platform::Node*)> find = [&](platform::Node* n) -> game::MapSettingRow* {
            if (auto* r = dynamic_cast<game::MapSettingRow*>(n); r && r->setting == setting) return r;
            for (const auto& c : n->children())
                if (auto* r = find(c.get())) return r;
            return nullptr;
        };
        return find(p.program().tree().current_scene());
    }
    // The value in force, which an edit changes at once; stored() reads the saved one, which
    // changes only on a start. Comparing the two shows whether an edit has been kept.
    Variant setting(const std::string& name) { return g.map_settings->get_setting(name); }
    Variant stored(const std::string& name) {
        return game::GameSaver().get_value("game", "map_settings").as_dictionary().get(name);
    }
};

TEST_F(Setup, ThePlayMenuOpensOnTheFirstMapWhateverWasChosenBefore) {
    const auto ids = g.location_loader->get_maps();
    ASSERT_GE(ids.size(), 2u);
    // Starts from the second map, so that finding the first one selected shows a real reset and
    // not just a default.
    g.location_loader->current_location = ids[1];
    auto* menu = open_play();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->selected_map, ids[0]);
    EXPECT_EQ(g.location_loader->current_location, ids[0]);
    EXPECT_EQ(menu->name_label()->get_text(), g.location_loader->get_map_name(ids[0]));
    ASSERT_EQ(menu->maps.size(), ids.size());
    for (const auto& id : ids) {
        game::MapIcon* icon = menu->maps.at(id);
        EXPECT_EQ(icon->map, id);
        EXPECT_EQ(icon->texture(), g.location_loader->get_map_icon(id));
    }
    // Icons stand in the order of the map list, one under the other.
    EXPECT_LT(app::node_centre(menu->maps.at(ids[0]))->y, app::node_centre(menu->maps.at(ids[1]))->y);
    EXPECT_NE(menu->get_play_button(), nullptr);
}

TEST_F(Setup, AClickOnAnotherIconSelectsItSwapsTheTintsAndFadesTheNameInAgain) {
    const auto ids = g.location_loader->get_maps();
    auto* menu = open_play();
    game::MapIcon* first = menu->maps.at(ids[0]);
    game::MapIcon* second = menu->maps.at(ids[1]);
    // The selected icon is the dimmed one: 0.4 for the selected map, 1.0 for the other.
    EXPECT_DOUBLE_EQ(first->modulate.r, 0.4);
    EXPECT_DOUBLE_EQ(second->modulate.r, 1.0);
    EXPECT_DOUBLE_EQ(menu->name_label()->modulate.a, 1.0);
    int clicks = 0;
    first->clicked.connect([&] { ++clicks; });
    second->clicked.connect([&] { ++clicks; });

    click(first);  // already selected: nothing
    EXPECT_EQ(clicks, 0);
    EXPECT_DOUBLE_EQ(menu->name_label()->modulate.a, 1.0);

    click(second);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(menu->selected_map, ids[1]);
    EXPECT_EQ(g.location_loader->current_location, ids[1]);
    EXPECT_EQ(menu->name_label()->get_text(), g.location_loader->get_map_name(ids[1]));
    // The click has run two steps, about 0.033 s. An even fade over 0.2 s would be near 0.17 by
    // now, hence the bound.
    EXPECT_LT(menu->name_label()->modulate.a, 0.2);  // fading in again
    p.frames(12);  // 0.2 s: the name is in, the tints have swapped
    EXPECT_DOUBLE_EQ(menu->name_label()->modulate.a, 1.0);
    EXPECT_DOUBLE_EQ(first->modulate.r, 1.0);
    EXPECT_DOUBLE_EQ(second->modulate.r, 0.4);
    EXPECT_DOUBLE_EQ(second->modulate.a, 1.0);
}

TEST_F(Setup, IconsTakeNoClickWhileTheInputGateIsClosed) {
    const auto ids = g.location_loader->get_maps();
    auto* menu = open_play();
    g.disable_input();
    click(menu->maps.at(ids[1]));
    EXPECT_EQ(menu->selected_map, ids[0]);
    // The same click is repeated with the gate open, which shows that the gate alone held back the
    // first one.
    g.enable_input();
    click(menu->maps.at(ids[1]));
    EXPECT_EQ(menu->selected_map, ids[1]);
}

TEST(SettingRowText, TypedTextIsReadLeniently) {
    constexpr auto most = std::numeric_limits<std::int64_t>::max();
    const std::pair<const char*, std::int64_t> cases[] = {
        {"", 0},       {"abc", 0},   {"50", 50},    {"1.9", 1},   {"x7", 7},       {"12a3", 123},
        {"-5", -5},    {"0-5", -5},  {"5-", 5},     {"-0-3", -3}, {".5", 0},       {"007", 7},
        {"99999999999999999999999", most},
    };
    // The cases fix the reading: letters are skipped (12a3 gives 123), a point ends the number
    // (1.9 gives 1), and a minus counts only while the value is still zero (0-5 gives -5, 5- gives
    // 5). A second minus does not turn the sign back, and a number too large stops at the greatest
    // 64-bit value.
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(game::MapSettingRow::text_to_int(text), expected) << '"' << text << '"';
}

TEST_F(Setup, ANumberFieldKeepsWhatWasTypedAndTheValueWithinItsRange) {
    // max_anomalies_active runs from 1 to 10.
    const std::pair<const char*, std::int64_t> cases[] = {
        {"50", 10}, {"0", 1}, {"abc", 1}, {"-5", 1}, {"1.9", 1}, {"x7", 7},
    };
    open_setup();
    game::MapSettingRow* r = row("max_anomalies_active");
    ASSERT_NE(r, nullptr);
    ASSERT_FALSE(r->is_boolean);
    ASSERT_NE(r->edit, nullptr);
    EXPECT_EQ(r->toggle, nullptr);
    click(r->edit);
    ASSERT_TRUE(r->edit->has_focus());
    for (const auto& [text, expected] : cases) {
        r->edit->set_text("");
        // Typed one character per frame, as a player would, so the value is worked out at each
        // stage. For 50 it is 5 first, then 50 held to 10; for x7 it is 1 after the x, then 7.
        for (const char c : std::string(text)) type(std::string(1, c));
        EXPECT_EQ(r->edit->text(), text);
        EXPECT_EQ(setting("max_anomalies_active"), Variant(expected)) << text;
        EXPECT_EQ(r->value_label->get_text(), std::to_string(expected)) << text;
    }
}

TEST_F(Setup, HoldingBackspaceInAFocusedFieldEmptiesItAndSetsTheMinimum) {
    open_setup();
    game::MapSettingRow* r = row("anomaly_chance_to_show");
    click(r->edit);
    type("75");
    EXPECT_EQ(setting("anomaly_chance_to_show"), Variant(75));
    // The field holds two characters, so one deletion would leave 7. Holding the key over three
    // frames must remove both; the empty text reads as 0, which is raised to the minimum of 1.
    p.key_down("backspace");
    p.frames(3);
    p.key_up("backspace");
    frame();
    EXPECT_EQ(r->edit->text(), "");
    EXPECT_EQ(setting("anomaly_chance_to_show"), Variant(1));
    EXPECT_EQ(r->value_label->get_text(), "1");
}

TEST_F(Setup, TypingClosesTheGateAndLeavingTheFieldAnyWayConfirmsIt) {
    open_setup();
    game::MapSettingRow* a = row("max_anomalies_active");
    game::MapSettingRow* b = row("anomaly_delay");
    click(a->edit);
    EXPECT_TRUE(g.is_input_disabled());
    EXPECT_EQ(a->value_rect->color, a->color_focus);
    type("99");
    // One press both takes the focus from a, which opens the gate, and gives it to b, which closes
    // it. The gate must end up closed, so the opening has to come first.
    click(b->edit);  // another number field: closed again for it
    EXPECT_TRUE(g.is_input_disabled());
    EXPECT_EQ(a->edit->text(), "10");  // the number in force, not what was typed
    EXPECT_EQ(a->value_rect->color, a->color_normal);
    EXPECT_EQ(b->value_rect->color, b->color_focus);
    click(row("god_mode")->toggle);  // the focus goes, the gate opens, and the click counts
    EXPECT_FALSE(b->edit->has_focus());
    EXPECT_FALSE(g.is_input_disabled());
    EXPECT_EQ(b->value_rect->color, b->color_normal);
    EXPECT_EQ(setting("god_mode"), Variant(true));
    click(a->edit);
    // The field still shows 10, so it is emptied to make the typed text exactly 0, which is held
    // to 1.
    a->edit->set_text("");
    type("0");
    tap("enter");  // Enter confirms and keeps the focus
    EXPECT_FALSE(g.is_input_disabled());
    EXPECT_TRUE(a->edit->has_focus());
    EXPECT_EQ(a->edit->text(), "1");
    tap("escape");  // leaves the field and, the gate open, closes the setup as Escape does
    EXPECT_FALSE(a->edit->has_focus());
    p.frames(30);  // the setup has closed and its rows are gone
    EXPECT_FALSE(g.is_input_disabled());
    EXPECT_TRUE(g.no_menu_opened());
    EXPECT_EQ(setting("max_anomalies_active"), Variant(1));
}

TEST_F(Setup, TogglingABooleanRowTwiceGivesBackItsValueAndTheLabelFollows) {
    open_setup();
    game::MapSettingRow* r = row("endless_mode");
    ASSERT_TRUE(r->is_boolean);
    EXPECT_EQ(r->edit, nullptr);
    ASSERT_NE(r->toggle, nullptr);
    EXPECT_EQ(r->value_label->get_text(), game::TextParser().get_text("option_off"));
    // Copied before the first click, so the later comparisons are with the Off look and not with
    // the current one.
    const platform::Color off_text = r->value_label->font_color, off_frame = r->value_rect->color;
    click(r->toggle);
    EXPECT_EQ(setting("endless_mode"), Variant(true));
    EXPECT_EQ(r->value_label->get_text(), game::TextParser().get_text("option_on"));
    // On and Off read apart by their look, not only their words.
    EXPECT_NE(r->value_label->font_color, off_text);
    EXPECT_NE(r->value_rect->color, off_frame);
    click(r->toggle);
    EXPECT_EQ(r->value_label->font_color, off_text);
    EXPECT_EQ(setting("endless_mode"), Variant(false));
    EXPECT_EQ(r->value_label->get_text(), game::TextParser().get_text("option_off"));
    EXPECT_EQ(stored("endless_mode"), Variant(false));
}

TEST_F(Setup, TheSetupShowsTheStoredRulesAndDropsEditsThatWereNeverStarted) {
    g.map_settings->change_setting("max_anomalies_active", 9);  // an edit never started
    auto* setup = open_setup();
    EXPECT_EQ(setting("max_anomalies_active"), stored("max_anomalies_active"));
    // One row per rule, in the rules' own order.
    std::vector<std::string> shown;
    // Walks only the direct children of the list, passing over those that are not setting rows, so
    // the order compared is the order on screen.
    for (const auto& c : setup->find_child("list")->children())
        if (auto* r = dynamic_cast<game::MapSettingRow*>(c.get())) shown.push_back(r->setting);
    EXPECT_EQ(shown, g.map_settings->get_settings());
    EXPECT_EQ(row("max_anomalies_active")->value_label->get_text(), std::to_string(stored("max_anomalies_active").to_int()));

    click(row("fast_time")->toggle);
    tap("escape");  // closed without starting: the edit stays in force for now
    p.frames(30);
    ASSERT_TRUE(g.no_menu_opened());
    EXPECT_EQ(setting("fast_time"), Variant(true));
    EXPECT_EQ(stored("fast_time"), Variant(false));
    open_setup();  // ... and the next opening drops it
    EXPECT_EQ(setting("fast_time"), Variant(false));
    EXPECT_EQ(row("fast_time")->value_label->get_text(), game::TextParser().get_text("option_off"));
}

TEST_F(Setup, StartFadesToBlackThenStartsTheChosenMapOnceWithTheRulesShownAndStored) {
    const auto ids = g.location_loader->get_maps();
    auto* menu = open_play();
    // The map is chosen in the play menu and nothing hands it to the setup directly; it waits in
    // current_location until the start.
    click(menu->maps.at(ids[1]));
    auto* setup = open_setup();
    click(row("max_anomalies_active")->edit);
    // The 7 has to replace the 4 already there: either order of the two digits would be held to
    // 10.
    type("7");
    tap("enter");
    click(row("god_mode")->toggle);
    click(row("fast_time")->toggle);
    int loadings = 0;
    // The comparison adds 1 for a loading scene and 0 for another. It is connected before the
    // start so that a second loading would be counted too.
    p.program().tree().scene_entered.connect([&](platform::Node* s) { loadings += s->name() == "loading"; });
    int covers = 0;
    g.faded_in.connect([&] { ++covers; });

    click(setup->get_start_button());
    EXPECT_TRUE(g.is_input_disabled());
    setup->get_start_button()->press();  // a second start changes nothing
    EXPECT_EQ(stored("max_anomalies_active"), Variant(4));  // nothing stored before the cover
    // Stops in the very frame the cover is complete, so the checks below see the state at that
    // moment. The limit of 120 frames, 2 s, keeps a fade that never ends from hanging the test.
    for (int i = 0; i < 120 && covers == 0; ++i) frame();
    ASSERT_EQ(covers, 1);
    EXPECT_EQ(stored("max_anomalies_active"), Variant(7));
    EXPECT_EQ(stored("god_mode"), Variant(true));
    EXPECT_FALSE(g.is_input_disabled());
    // The scene changes one frame after the cover, so a step is needed before looking at it.
    frame();
    EXPECT_EQ(p.program().tree().current_scene()->name(), "loading");
    EXPECT_TRUE(g.no_menu_opened());
    EXPECT_EQ(g.location_loader->current_location, ids[1]);
    // Waits at most 1200 steps, 20 s of game time, for loading to finish. If it runs out, the cast
    // below gives null and the assertion fails.
    for (int i = 0; i < 1200 && p.program().tree().current_scene()->name() != "the_game"; ++i) frame();
    auto* shift = dynamic_cast<game::TheGame*>(p.program().tree().current_scene());
    ASSERT_NE(shift, nullptr);
    EXPECT_EQ(loadings, 1);
    EXPECT_DOUBLE_EQ(shift->clock()->_speed, 1.0 / 1.5);  // the fast clock reached the shift
    EXPECT_EQ(setting("max_anomalies_active"), Variant(7));
}

TEST_F(Setup, StartIsNotTakenWhileTheScreenStillUncovers) {
    auto* setup = open_setup();
    g.fade_out();
    frame();
    setup->get_start_button()->press();
    EXPECT_FALSE(g.is_input_disabled());
    EXPECT_FALSE(setup->starting);
    p.frames(60);  // uncovered
    // The same press is now taken, so the earlier refusal came from the uncovering and not from
    // the button.
    setup->get_start_button()->press();
    EXPECT_TRUE(g.is_input_disabled());
    EXPECT_TRUE(setup->starting);
}

}  // namespace
