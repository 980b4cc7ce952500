#pragma once
// A started program with the option classes registered and a bare host screen
// on which the tests open the key-binding popup and volume rows.

#include <memory>
#include <string>

#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "game/ui/OptionsClasses.hpp"
#include "platform/layout/ClassRegistry.hpp"
#include "platform/scene/Node2D.hpp"
#include "platform/scene/SceneTree.hpp"
#include "support/TestProgram.hpp"

namespace test {

inline bool register_options_once() {
    game::register_options_classes(platform::ClassRegistry::instance());
    return true;
}

struct OptionsFixture {
    explicit OptionsFixture(const std::string& user_dir) : p(user_dir) {
        p.program().tree().set_current_scene(std::make_unique<platform::Node2D>("host"));
        p.frames(1);
    }

    /// One frame in which the key goes down (the press is seen by this frame only).
    void frame_with_key_down(const std::string& name) {
        auto& input = p.program().input();
        input.begin_frame();
        input.press_key(platform::key_code_from_name(name));
        p.program().step(1.0 / 60.0);
    }
    /// A frame in which the key goes down, then one in which it comes up.
    void tap(const std::string& name) {
        frame_with_key_down(name);
        p.key_up(name);
        p.frames(1);
    }
    /// A frame in which the pad button goes down, then one in which it comes up.
    void pad_tap(const std::string& name) {
        auto& input = p.program().input();
        input.begin_frame();
        input.press_pad(platform::pad_button_from_name(name));
        p.program().step(1.0 / 60.0);
        p.pad_up(name);
        p.frames(1);
    }
    platform::Node* host() { return p.program().tree().current_scene(); }

    bool registered = register_options_once();
    TestProgram p;
    game::GameContext& g = p.game();
};

}  // namespace test
