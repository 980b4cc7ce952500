#pragma once
// A fresh program per test: a temporary user folder, a data root (the game's
// own by default), a fixed seed, started and ready to step.

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "platform/core/Log.hpp"
#include "platform/input/Keys.hpp"
#include "platform/input/PadButtons.hpp"

namespace test {

/// A temporary folder removed with the object.
class TempDir {
public:
    TempDir() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                ("watchpost_test_" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string str() const { return path_.string(); }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

inline game::ProgramOptions options_for(const std::string& user_dir,
                                        const std::string& data_root = WATCHPOST_DATA_ROOT) {
    game::ProgramOptions o;
    o.data_root = data_root;
    o.user_dir = user_dir;
    o.seed = 1234;
    o.locale = "en";
    o.first_screen = false;  // tests start the screens they need
    return o;
}

/// A started program on its own user folder (or a given one, to test a second start).
class TestProgram {
public:
    explicit TestProgram(game::ProgramOptions opt) : program_(std::make_unique<game::Program>(opt)) {
        platform::log::set_quiet(true);
        program_->start();
    }
    explicit TestProgram(const std::string& user_dir, const std::string& data_root = WATCHPOST_DATA_ROOT)
        : TestProgram(options_for(user_dir, data_root)) {}

    game::Program& program() { return *program_; }
    game::GameContext& game() { return program_->game(); }

    /// Runs n frames of `delta` seconds each (1/60 s unless told).
    void frames(int n = 1, double delta = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) {
            program_->input().begin_frame();
            program_->step(delta);
        }
    }
    void key_down(const std::string& name) { program_->input().press_key(platform::key_code_from_name(name)); }
    void key_up(const std::string& name) { program_->input().release_key(platform::key_code_from_name(name)); }
    void pad_down(const std::string& name) { program_->input().press_pad(platform::pad_button_from_name(name)); }
    void pad_up(const std::string& name) { program_->input().release_pad(platform::pad_button_from_name(name)); }

private:
    std::unique_ptr<game::Program> program_;
};

}  // namespace test
