#include <gtest/gtest.h>

#include <algorithm>

#include "game/audio/CSoundPlayer.hpp"
#include "game/content/EngineResourceLoader.hpp"
#include "game/core/GameContext.hpp"
#include "game/core/TextStore.hpp"
#include "game/ui/CAnimator.hpp"
#include "game/ui/CButton.hpp"
#include "game/ui/CLabel.hpp"
#include "game/ui/BakedStatic.hpp"
#include "game/ui/CStatic.hpp"
#include "game/ui/StaticNoise.hpp"
#include "platform/nodes/AudioStreamPlayer.hpp"
#include "platform/nodes/Button.hpp"
#include "platform/nodes/ColorRect.hpp"
#include "support/TestProgram.hpp"

namespace {

struct Widgets : ::testing::Test {
    test::TempDir dir;
    test::TestProgram p{dir.str()};
    platform::Node2D* screen = nullptr;

    void SetUp() override {
        auto s = std::make_unique<platform::Node2D>("screen");
        screen = s.get();
        game::program().tree().set_current_scene(std::move(s));
    }
    game::CButton* add_button() { return screen->add(std::make_unique<game::CButton>()); }
    std::size_t clicks_playing() const { return game::program().tree().get_nodes_in_group("_snd_btn_click").size(); }
};

}  // namespace

TEST_F(Widgets, APressDarkensFlashesAndClicksUnlessDisabled) {
    auto* b = add_button();
    int clicked = 0;
    b->clicked.connect([&] { ++clicked; });
    b->disable();
    b->press();
    EXPECT_EQ(clicked, 0);
    EXPECT_EQ(b->modulate, platform::Color(1, 1, 1, 1));
    EXPECT_EQ(clicks_playing(), 0u);

    b->enable();
    b->press();
    b->press();
    EXPECT_EQ(clicked, 2);
    EXPECT_EQ(b->modulate, platform::Color(0.7, 0.7, 0.7, 1.0));
    EXPECT_DOUBLE_EQ(b->color_rect_grn->modulate.a, 0.3);
    EXPECT_EQ(clicks_playing(), 2u);  // two overlapping sounds, each its own node
    p.frames(12);                     // 0.2 s: back to white at 1.5 per second
    EXPECT_EQ(b->modulate, platform::Color(1, 1, 1, 1));
    EXPECT_LT(b->color_rect_grn->modulate.a, 0.05);
}

TEST_F(Widgets, TheHoverHighlightSettlesThroughSlowFrames) {
    // Software GL at a few frames a second: each frame a fifth of a second.
    auto* b = add_button();
    for (bool pointed : {true, false}) {
        b->pointed = pointed;
        for (int i = 0; i < 10; ++i) {
            p.frames(1, 0.2);
            EXPECT_GE(b->color_rect_grn->modulate.a, 0.0);
            EXPECT_LE(b->color_rect_grn->modulate.a, 0.3 + 1e-9);
        }
        EXPECT_NEAR(b->color_rect_grn->modulate.a, pointed ? 0.3 : 0.0, 1e-3);
    }
}

TEST_F(Widgets, TheGateHidesTheClickAreaOnlyWhenItChanges) {
    p.game().disable_input();
    auto* b = add_button();
    EXPECT_TRUE(b->btn->visible);  // made while closed: still clickable until the next change
    b->pointed = true;
    p.game().enable_input();
    p.game().disable_input();
    EXPECT_FALSE(b->btn->visible);
    EXPECT_FALSE(b->pointed);
    int clicked = 0;
    b->clicked.connect([&] { ++clicked; });
    b->press();  // code can still press it
    EXPECT_EQ(clicked, 1);
}

TEST_F(Widgets, CaptionsComeFromTextKeysUnlessFixed) {
    struct Case {
        bool disable_textkey;
        const char* start_text;
        const char* expected;
    };
    const Case cases[] = {
        {false, "", "Report menu"},         // the text key wins over code's text
        {true, "Fixed", "Fixed"},
        {true, "", "from code"},             // kept only in this case
    };
    for (const auto& c : cases) {
        auto b = std::make_unique<game::CButton>();
        b->text_key = "kb_report_menu";
        b->disable_textkey = c.disable_textkey;
        b->start_text = c.start_text;
        b->set_text("from code");
        auto* placed = screen->add(std::move(b));
        EXPECT_EQ(placed->get_text(), c.expected);
    }
}

TEST_F(Widgets, LabelsFollowTheLanguageInUse) {
    auto l = std::make_unique<game::CLabel>();
    l->keytext_on_start = true;
    l->key = "kb_cam_left";
    auto* keyed = screen->add(std::move(l));
    auto* plain = screen->add(std::make_unique<game::CLabel>());
    plain->set_text("code text");
    EXPECT_EQ(keyed->text, "Previous camera");
    p.game().set_language("rus");  // announced before the new language is loaded
    EXPECT_EQ(keyed->text, "Previous camera");
    game::TextParser().load_language();
    p.game().language_changed.emit();
    EXPECT_EQ(keyed->text, "Предыдущая камера");
    EXPECT_EQ(plain->text, "code text");
}

TEST_F(Widgets, AnimatorEasesTowardItsTargetUntilStopped) {
    auto a = std::make_unique<game::CAnimator>();
    a->position = {100, 100};
    auto* anim = screen->add(std::move(a));
    anim->animate();  // neither movement nor tint asked for
    p.frames(10);
    EXPECT_EQ(anim->position, platform::Vector2(100, 100));

    anim->move_child = true;
    anim->move_from_start_position = true;
    anim->interpolate_speed = 0.1;
    anim->position.y += 50;  // a screen pushes it down after it entered the tree
    anim->animate();
    p.frames(5);
    anim->stop();
    const platform::Vector2 frozen = anim->position;
    EXPECT_GT(frozen.y, 100.0);
    EXPECT_LT(frozen.y, 150.0);
    p.frames(5);
    EXPECT_EQ(anim->position, frozen);
    anim->animate();
    p.frames(120);
    EXPECT_NEAR(anim->position.y, 100.0, 1e-6);
}

TEST_F(Widgets, StaticsShareTenFramesOfTheScreensGrain) {
    auto* a = screen->add(std::make_unique<game::CStatic>());
    auto* b = screen->add(std::make_unique<game::CStatic>());
    const auto* anim_a = a->find_animation("idle");
    const auto* anim_b = b->find_animation("idle");
    ASSERT_TRUE(anim_a && anim_b);
    ASSERT_EQ(anim_a->frames.size(), 10u);
    EXPECT_EQ(anim_a->frames[3], anim_b->frames[3]);
    // One pixel a grain of the screen's 1920 x 1080, drawn enlarged.
    EXPECT_EQ(anim_a->frames[0]->width() * game::CStatic::GRAIN, 1920);
    EXPECT_EQ(anim_a->frames[0]->height() * game::CStatic::GRAIN, 1080);
    EXPECT_NE(anim_a->frames[0], anim_a->frames[1]);
    EXPECT_TRUE(a->is_playing());
}

// The first frame is baked into the build; it must be the very frame the noise makes, or the
// first picture would differ from every later showing of the same frame.
TEST_F(Widgets, TheBakedFirstFrameOfTheStaticIsTheMadeOne) {
    const auto& baked = game::BAKED_STATIC_FRAME;
    ASSERT_EQ(baked.width * game::CStatic::GRAIN, 1920);
    ASSERT_EQ(baked.height * game::CStatic::GRAIN, 1080);
    const auto made = game::make_static_frame(baked.width, baked.height, baked.seed);
    ASSERT_TRUE(std::equal(made.begin(), made.end(), baked.pixels));
    EXPECT_EQ(game::CStatic::noise_frames(1920, 1080)[baked.seed]->pixels(), made);
    // The others are made a few rows at a time (a size no other test shows: nobody made it yet).
    const auto& later = game::CStatic::noise_frames(300, 90)[4];
    ASSERT_TRUE(later->pixel_job());
    EXPECT_FALSE(later->pixel_job()->step());
    EXPECT_EQ(later->pixels(), game::make_static_frame(100, 30, 4));
}

TEST_F(Widgets, SoundsPlayOnTheirBusesAndEndWithTheirScreen) {
    auto& player = *p.game().resource_loader->soundplayer;
    auto* click = player.play("btn_click");
    auto* music = player.play_music("menu_music");
    ASSERT_TRUE(click && music);
    EXPECT_EQ(click->bus(), "SFX");
    EXPECT_EQ(music->bus(), "Music");
    EXPECT_TRUE(music->stream()->loop());
    EXPECT_FALSE(click->stream()->loop());
    EXPECT_EQ(player.play("no_such_sound"), nullptr);
    p.frames(60);  // the click has ended and freed itself; the music plays on
    EXPECT_EQ(clicks_playing(), 0u);
    EXPECT_EQ(game::program().tree().get_nodes_in_group("_snd_menu_music").size(), 1u);
}
