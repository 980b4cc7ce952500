#pragma once
// OS: what the game may ask of the running platform: build flavour tags,
// whether it runs in a web page, the locale's language, the project settings,
// the data root and the user folder, and the pointer mode.

#include <functional>
#include <optional>
#include <set>
#include <string>

#include "platform/core/Variant.hpp"
#include "platform/os/PointerMode.hpp"

namespace platform {

struct ProjectSettings {
    std::string name = "Watchpost";
    int window_width = 1920;   ///< configured screen size, not the window's
    int window_height = 1080;
    int forced_fps = 60;       ///< frames per second the game's timings assume
};

class OS {
public:
    /// Reads `project.ini` of the data root; missing keys keep their defaults.
    void load_project_settings();

    bool has_feature(const std::string& tag) const { return features_.count(tag) != 0; }
    void set_features(std::set<std::string> tags) { features_ = std::move(tags); }
    const std::set<std::string>& features() const { return features_; }

    /// True only in the web build, or when forced for tests.
    bool is_web() const { return web_; }
    void set_web(bool web) { web_ = web; }

    /// Language part of the locale ("en", "ru"), lower case.
    const std::string& locale_language() const { return locale_; }
    void set_locale(const std::string& locale);
    /// Reads the locale of the system (LANG / the platform's preferred locales).
    void detect_locale();

    const ProjectSettings& project() const { return project_; }

    const std::string& data_root() const { return data_root_; }
    void set_data_root(std::string dir) { data_root_ = std::move(dir); }
    /// The installed game's data root beside its binary's folder, else "data" of the
    /// current folder (a build tree started from the source folder).
    static std::string default_data_root();
    /// Path of a file below the data root.
    std::string data_path(const std::string& rel) const;

    const std::string& user_dir() const { return user_dir_; }
    void set_user_dir(std::string dir) { user_dir_ = std::move(dir); }
    std::string user_path(const std::string& rel) const;
    /// The local date and time now as "YYYY-MM-DD_HH-MM-SS" (sorts as it happened; fit
    /// for a file name on every system).
    static std::string local_time_stamp();

    PointerMode pointer_mode() const { return pointer_mode_; }
    void set_pointer_mode(PointerMode mode);
    /// The window backend listens here to apply pointer modes.
    std::function<void(PointerMode)> on_pointer_mode;

    /// Calls a function of the host page's window object without arguments (web build);
    /// the backend installs it. Does nothing when none is installed.
    void call_host_function(const std::string& name) const;
    std::function<void(const std::string&)> host_function_caller;

    /// Puts text on the system clipboard (through on_clipboard) and keeps it for clipboard_text.
    void set_clipboard_text(const std::string& text) {
        clipboard_ = text;
        if (on_clipboard) on_clipboard(text);
    }
    /// The system clipboard's text when the backend reaches one (clipboard_reader), else the
    /// last text put on it here (by the game, or by an input script without a window).
    std::string clipboard_text() const {
        if (clipboard_reader)
            if (auto text = clipboard_reader()) return *text;
        return clipboard_;
    }
    /// The window backend listens here to reach the system clipboard.
    std::function<void(const std::string&)> on_clipboard;
    /// The window backend reads the system clipboard here; none: it could not be read.
    std::function<std::optional<std::string>()> clipboard_reader;

    /// Set by the program when a quit was asked for.
    bool quit_requested = false;

private:
    std::string clipboard_;
    std::set<std::string> features_;
    bool web_ = false;
    std::string locale_ = "en";
    ProjectSettings project_;
    std::string data_root_ = "data";
    std::string user_dir_ = ".";
    PointerMode pointer_mode_ = PointerMode::Visible;
};

}  // namespace platform
