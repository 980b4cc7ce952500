/*
 * Checks how the game picks its language and finds its texts: on a first run, on later runs, after
 * a change while running, and with no data files at all.
 */
#include <gtest/gtest.h>

#include "game/core/SaveStore.hpp"
#include "game/core/TextStore.hpp"
#include "support/TestProgram.hpp"

TEST(TextStore, FirstRunLanguageDependsOnlyOnWebAndLocale) {
    struct Case {
        bool web;
        const char* locale;
        const char* expected;
    };
    // The locale counts on the web alone, and there an unknown one falls back to English.
    // Elsewhere even "ru" gives "eng".
    const Case cases[] = {
        {true, "ru_RU.UTF-8", "rus"},
        {true, "de", "eng"},
        {false, "ru", "eng"},  // the first language of the languages file
        {false, "en", "eng"},
    };
    for (const auto& c : cases) {
        test::TempDir dir;
        auto opt = test::options_for(dir.str());
        opt.web = c.web;
        opt.locale = c.locale;
        test::TestProgram p(opt);
        EXPECT_EQ(game::TextParser().LANGUAGE, c.expected) << c.locale << " web=" << c.web;
        EXPECT_EQ(game::GameSaver().get_value("game", "language").to_string(), c.expected);
    }
}

TEST(TextStore, LaterRunsKeepTheStoredLanguage) {
    test::TempDir dir;
    {
        test::TestProgram p(dir.str());
        game::TextParser().set_language("rus");
    }
    auto opt = test::options_for(dir.str());
    // On a first run these two settings would give "eng", so "rus" can only come from the save.
    opt.web = true;
    opt.locale = "en";
    test::TestProgram p(opt);
    EXPECT_EQ(game::TextParser().LANGUAGE, "rus");
    EXPECT_EQ(game::TextParser().get_text("kb_report_malf"), "Сбой камеры");
}

TEST(TextStore, TextsFollowTheLanguageInUseOnly) {
    test::TempDir dir;
    test::TestProgram p(dir.str());
    auto& text = game::TextParser();
    EXPECT_EQ(text.get_text("kb_cam_left"), "Previous camera");
    text.set_language("rus");
    // Setting the language does not change the loaded texts; they follow once load_language has
    // run.
    EXPECT_EQ(text.get_text("kb_cam_left"), "Previous camera");
    text.load_language();
    EXPECT_EQ(text.get_text("kb_cam_left"), "Предыдущая камера");
    EXPECT_EQ(text.get_text("no_such_key"), "no_text");
    EXPECT_EQ(text.get_language_string("rus"), "Русский");
    EXPECT_EQ(text.get_language_string("deu"), "no_text");
    EXPECT_EQ(text.get_cfg("nonsense"), nullptr);
    EXPECT_NE(text.get_cfg("maps"), nullptr);
}

TEST(TextStore, EmptyDataRootGivesDefaultsAndNoCrash) {
    test::TempDir data, user;
    test::TestProgram p(user.str(), data.str());
    EXPECT_EQ(game::TextParser().get_text("kb_cam_left"), "no_text");
    ASSERT_NE(game::TextParser().get_cfg("keybindings"), nullptr);
    // A known table without its file is empty and not null, unlike the unknown name in the test
    // above, so its readers need no null check.
    EXPECT_TRUE(game::TextParser().get_cfg("keybindings")->empty());
    p.frames(3);
}
