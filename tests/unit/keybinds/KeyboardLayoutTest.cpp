// Key events as the window backend gets them from SDL under other keyboard
// layouts (a Russian one gives the letter keys Cyrillic key codes; French and
// Dvorak ones move Latin letters): the keys of the typing block are named by
// where they sit, so "a", "d" and "r" work in every layout. The events are
// pushed into SDL's queue and taken by the real window's poll (offscreen; the
// tests skip themselves where no window can be had).

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "game/input/CInput.hpp"
#include "game/input/CKeybindings.hpp"
#include "game/ui/CButton.hpp"
#include "game/ui/KeybindRow.hpp"
#include "game/ui/KeybindingsMenu.hpp"
#include "OptionsFixture.hpp"
#include "platform/backend/sdl/SdlWindow.hpp"

namespace {

struct Layout : ::testing::Test {
    void SetUp() override {
        platform::WindowOptions options;
        options.offscreen = true;
        window = platform::SdlWindow::open("layout test", options);
        if (!window) GTEST_SKIP() << "no window offscreen on this machine";
        std::vector<platform::WindowEvent> startup;
        window->poll(f.p.program().input(), startup);  // the window's own start-up events
    }

    // Pushes one key event as SDL would report it and runs a frame that takes it; gives the
    // key events the window reported.
    std::vector<platform::WindowEvent> frame_with(Uint32 type, SDL_Keycode sym, SDL_Scancode scancode) {
        SDL_Event e{};
        e.type = type;
        e.key.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = scancode;
        EXPECT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        auto& input = f.p.program().input();
        input.begin_frame();
        std::vector<platform::WindowEvent> events;
        window->poll(input, events);
        f.p.program().step(1.0 / 60.0);
        std::erase_if(events, [](const platform::WindowEvent& ev) {
            return ev.type != platform::WindowEvent::Type::KeyDown && ev.type != platform::WindowEvent::Type::KeyUp;
        });
        return events;
    }

    test::TempDir dir;
    test::OptionsFixture f{dir.str()};
    std::unique_ptr<platform::SdlWindow> window;
};

constexpr SDL_Keycode CYRILLIC_EF = 0x0444, CYRILLIC_VE = 0x0432, CYRILLIC_KA = 0x043A, CYRILLIC_HA = 0x0445;

}  // namespace

TEST_F(Layout, TypingBlockKeysAreNamedByWhereTheySit) {
    struct Case {
        SDL_Keycode sym;
        SDL_Scancode scancode;
        const char* name;
    };
    const Case cases[] = {
        {CYRILLIC_EF, SDL_SCANCODE_A, "a"},     // Russian
        {CYRILLIC_VE, SDL_SCANCODE_D, "d"},
        {CYRILLIC_KA, SDL_SCANCODE_R, "r"},
        {CYRILLIC_HA, SDL_SCANCODE_LEFTBRACKET, "bracketleft"},
        {'q', SDL_SCANCODE_A, "a"},             // French: its q sits where a sits elsewhere
        {'&', SDL_SCANCODE_1, "1"},             // French digits need shift
        {'m', SDL_SCANCODE_SEMICOLON, "semicolon"},  // and m sits beside l; "m" is the key of M
        {'m', SDL_SCANCODE_M, "m"},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, "escape"},  // keys outside the block keep their meaning
        {SDLK_KP_1, SDL_SCANCODE_KP_1, "kp_1"},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, "left"},
    };
    const auto& input = f.p.program().input();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::KeyCode code = platform::key_code_from_name(c.name);
        auto down = frame_with(SDL_KEYDOWN, c.sym, c.scancode);
        ASSERT_EQ(down.size(), 1u);
        EXPECT_EQ(platform::key_name_from_code(down[0].key), c.name);
        EXPECT_TRUE(input.is_key_held(code));
        auto up = frame_with(SDL_KEYUP, c.sym, c.scancode);
        ASSERT_EQ(up.size(), 1u);
        EXPECT_EQ(up[0].key, code);
        EXPECT_FALSE(input.is_key_held(code));
    }
}

TEST_F(Layout, CyrillicLetterKeysFireTheirActions) {
    game::CInput desk;
    desk.load_default_actions();  // cam_left "a", cam_right "d", report_menu "r"
    const std::pair<SDL_Keycode, SDL_Scancode> keys[] = {
        {CYRILLIC_EF, SDL_SCANCODE_A}, {CYRILLIC_VE, SDL_SCANCODE_D}, {CYRILLIC_KA, SDL_SCANCODE_R}};
    const char* actions[] = {"cam_left", "cam_right", "report_menu"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(actions[i]);
        frame_with(SDL_KEYDOWN, keys[i].first, keys[i].second);
        EXPECT_TRUE(desk.action_just_pressed(actions[i]));
        EXPECT_TRUE(desk.action_pressed(actions[i]));
        frame_with(SDL_KEYUP, keys[i].first, keys[i].second);
        EXPECT_FALSE(desk.action_pressed(actions[i]));
    }
}

TEST_F(Layout, TheEditorTakesACyrillicLetterKeyAsItsLatinName) {
    auto* menu = dynamic_cast<game::KeybindingsMenu*>(f.g.new_menu(nullptr, "keybindings"));
    ASSERT_NE(menu, nullptr);
    f.p.frames(30);
    game::KeybindRow* row = menu->keybindings.at(1).second;
    ASSERT_EQ(row->title_code, "cam_right");
    row->get_key_button()->press();
    frame_with(SDL_KEYDOWN, CYRILLIC_EF, SDL_SCANCODE_A);
    EXPECT_FALSE(row->pointed);
    EXPECT_EQ(row->get_key_button()->get_text(), "d, right, a");
    EXPECT_EQ(f.g.keybinding->load_kb("cam_right"), (platform::Array{"d", "right", "a"}));
    frame_with(SDL_KEYUP, CYRILLIC_EF, SDL_SCANCODE_A);
}
