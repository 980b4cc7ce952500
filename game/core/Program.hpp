#pragma once
// Program: owns the platform pieces (OS queries, scene tree, input state, mixer)
// and the game's three singletons, and starts them in their fixed order. One
// Program is current at a time; tests make a fresh one per case with a
// temporary user folder and a fixture data root.
//
//   ProgramOptions opt; opt.data_root = "data"; opt.user_dir = tmp;
//   Program p(opt);
//   p.start();
//   for (int i = 0; i < 60; ++i) p.step(1.0 / 60.0);

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/audio/AudioServer.hpp"
#include "platform/core/BackgroundJobs.hpp"
#include "platform/layout/LayoutLoader.hpp"
#include "platform/resources/PictureQueue.hpp"
#include "platform/resources/ResourceCache.hpp"
#include "platform/resources/ShaderQueue.hpp"
#include "platform/resources/SoundQueue.hpp"
#include "platform/input/InputState.hpp"
#include "platform/os/BuildSettings.hpp"
#include "platform/os/OS.hpp"
#include "platform/scene/GuiInput.hpp"
#include "platform/scene/SceneTree.hpp"

namespace game {

class SaveStore;
class TextStore;
class GameContext;

struct ProgramOptions {
    std::string data_root;             ///< empty: the platform's default (OS::default_data_root)
    std::string user_dir;              ///< empty: the platform's per-user folder
    std::optional<std::uint64_t> seed; ///< none: a fresh random seed
    std::set<std::string> tags = platform::build::flavour_tags();  ///< "releasef", "release_a"
    bool web = false;                  ///< behave as in a web page
    std::optional<std::string> locale; ///< none: the system's locale
    bool first_screen = true;          ///< show "start" after start-up (not when going straight into a shift)
};

class Program {
public:
    explicit Program(const ProgramOptions& options);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    /// Creates the save store, text store and game context, starts them in order and
    /// shows the first screen.
    void start();
    /// One frame of the game (the caller has fed this frame's input first).
    void step(double delta);
    /// Whether a step is running now.
    bool stepping() const { return stepping_; }

    /// Builds a screen or packed layout from its path below the data root, or nullptr
    /// (with one logged error) when there is none.
    std::unique_ptr<platform::Node> instance_layout(const std::string& path);
    /// Reads and parses a layout now, so later instances cost no disk access.
    void preload_layout(const std::string& path);

    /// The window backend reports focus changes here.
    void window_focus_changed(bool focused);
    /// The window's size in window pixels, at the start and at each change.
    void window_resized(platform::Vector2 size);

    platform::OS& os() { return os_; }
    platform::SceneTree& tree() { return *tree_; }
    platform::InputState& input() { return input_; }
    platform::AudioServer& audio() { return audio_; }
    platform::ResourceCache& resources() { return *resources_; }
    /// Work done ahead of the frames that need it, and the pictures and sounds it readies.
    platform::BackgroundJobs& jobs() { return jobs_; }
    platform::PictureQueue& pictures() { return pictures_; }
    platform::SoundQueue& sounds() { return sounds_; }
    platform::ShaderQueue& shaders() { return shaders_; }
    platform::LayoutLoader& layouts() { return *layouts_; }
    SaveStore& saver() { return *saver_; }
    TextStore& text() { return *text_; }
    GameContext& game() { return *game_; }
    bool started() const { return game_ != nullptr; }
    const ProgramOptions& options() const { return options_; }

    static Program* current() { return current_; }

private:
    ProgramOptions options_;
    platform::OS os_;
    platform::InputState input_;
    platform::GuiInput gui_;
    platform::AudioServer audio_;
    platform::BackgroundJobs jobs_;
    platform::PictureQueue pictures_{jobs_};
    platform::SoundQueue sounds_{jobs_};
    platform::ShaderQueue shaders_;
    std::unique_ptr<platform::ResourceCache> resources_;
    std::unique_ptr<platform::LayoutLoader> layouts_;
    std::unique_ptr<platform::SceneTree> tree_;
    std::unique_ptr<SaveStore> saver_;
    std::unique_ptr<TextStore> text_;
    GameContext* game_ = nullptr;  // owned by the tree
    bool stepping_ = false;
    Program* previous_ = nullptr;
    static Program* current_;
};

/// The current program.
Program& program();
/// The three singletons of the current program.
SaveStore& GameSaver();
TextStore& TextParser();
GameContext& Game();

}  // namespace game
