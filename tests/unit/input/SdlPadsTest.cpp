/*
 * Drives SdlPads with SDL's virtual joysticks and checks that several pads act as one in
 * InputState. A button set on a stick reaches the input state when frame() runs: the joystick
 * update queues SDL events, and the loop passes them to SdlPads. Each change therefore needs a
 * frame() before it can be checked.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "platform/backend/sdl/SdlPads.hpp"
#include "platform/core/Log.hpp"
#include "platform/input/PadButtons.hpp"

namespace {

// Two of SDL's virtual pads, plugged in and pulled out as a player would.
struct Pads : ::testing::Test {
    void SetUp() override {
        platform::log::set_quiet(true);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
        pads = std::make_unique<platform::SdlPads>();
    }
    void TearDown() override {
        for (SDL_Joystick* j : sticks) SDL_JoystickClose(j);
        // Destroyed here and not with the fixture, so that its destructor runs before SDL's
        // subsystem is shut down.
        pads.reset();
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
    int plug_in() {
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, SDL_CONTROLLER_BUTTON_MAX, 0);
        sticks.push_back(SDL_JoystickOpen(index));
        return index;
    }
    // index is both the place in sticks and SDL's device index. Erasing the entry moves later
    // sticks down by one, in step with SDL's list.
    void pull_out(int index) {
        SDL_JoystickClose(sticks[index]);
        sticks.erase(sticks.begin() + index);
        SDL_JoystickDetachVirtual(index);
    }
    void frame() {
        input.begin_frame();
        // Comes after begin_frame(), so that the presses it brings count as news of this frame.
        SDL_JoystickUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e)) pads->handle(e, input);
    }
    void set(int pad, SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(sticks[pad], b, down); }

    std::unique_ptr<platform::SdlPads> pads;
    std::vector<SDL_Joystick*> sticks;
    platform::InputState input;
    const int a = platform::pad_button_from_name("a");
};

}  // namespace

TEST_F(Pads, TwoPadsAreOneAndAPadPulledOutLetsGoOfItsButtons) {
    plug_in();
    plug_in();
    frame();
    set(0, SDL_CONTROLLER_BUTTON_A, true);
    frame();
    EXPECT_TRUE(input.is_pad_held(a));
    EXPECT_EQ(input.pads_pressed_this_frame(), std::vector<int>{a});
    set(1, SDL_CONTROLLER_BUTTON_A, true);
    frame();
    EXPECT_TRUE(input.pads_pressed_this_frame().empty());  // the second pad's A is no new press
    set(0, SDL_CONTROLLER_BUTTON_A, false);
    frame();
    EXPECT_TRUE(input.is_pad_held(a));  // the other pad still holds it
    // Pad 1 goes with its A still down and pad 0 has let go before, so no pad holds the button any
    // more.
    pull_out(1);
    frame();
    EXPECT_FALSE(input.is_pad_held(a));
    set(0, SDL_CONTROLLER_BUTTON_A, true);
    frame();
    EXPECT_TRUE(input.is_pad_held(a));
    pads->release_all(input);  // the window lost the focus
    EXPECT_FALSE(input.is_pad_held(a));
}
