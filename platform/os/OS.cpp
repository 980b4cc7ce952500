/*
 * Answers the game's questions about its platform: project settings, language, file paths, local
 * time and pointer mode. Paths are joined onto data_root_ and user_dir_, so the data root has to
 * be set before load_project_settings looks for project.ini in it. detect_locale passes what it
 * finds through set_locale, and pointer modes and host calls go out through callbacks that may be
 * empty.
 */
#include "platform/os/OS.hpp"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <ctime>

#include "platform/core/AsciiCase.hpp"
#include "platform/core/ConfigFile.hpp"
#include "platform/core/Log.hpp"
#include "platform/os/BuildSettings.hpp"
#include "platform/os/FileSystem.hpp"

namespace platform {

void OS::load_project_settings() {
    ConfigFile cfg;
    ConfigError err;
    const std::string path = data_path("project.ini");
    if (!cfg.load(path, &err)) {
        log::error("project settings not loaded, using defaults: " + err.to_string());
        return;
    }
    // The present value is handed in as the fallback, so a key that is absent leaves its field as
    // it was.
    project_.name = cfg.get_value("application", "name", project_.name).to_string(project_.name);
    project_.window_width =
        static_cast<int>(cfg.get_value("display", "window_width", project_.window_width).to_int());
    project_.window_height =
        static_cast<int>(cfg.get_value("display", "window_height", project_.window_height).to_int());
    int fps = static_cast<int>(cfg.get_value("application", "forced_fps", project_.forced_fps).to_int());
    // Timings are counted in frames of this rate, so it must be positive.
    if (fps > 0)
        project_.forced_fps = fps;
    else
        log::error(path + ": forced_fps must be positive; keeping " + std::to_string(project_.forced_fps));
}

void OS::set_locale(const std::string& locale) {
    // "pt_BR.UTF-8" is cut at the underscore and gives "pt"; without a separator the whole string
    // is kept.
    const std::string lang = ascii_lower(locale.substr(0, locale.find_first_of("_-.@")));
    locale_ = lang.empty() ? "en" : lang;
}

void OS::detect_locale() {
    if (SDL_Locale* list = SDL_GetPreferredLocales()) {
        if (list[0].language) {
            set_locale(list[0].language);
            SDL_free(list);
            return;
        }
        SDL_free(list);
    }
    // Reached only when SDL names no language. "C" and "POSIX" name no human language and are
    // passed over; if nothing fits, locale_ keeps its value.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v && std::string(v) != "C" && std::string(v) != "POSIX") {
            set_locale(v);
            return;
        }
    }
}

std::string OS::data_path(const std::string& rel) const { return fs::join(data_root_, rel); }
std::string OS::user_path(const std::string& rel) const { return fs::join(user_dir_, rel); }

std::string OS::default_data_root() {
    char* base = SDL_GetBasePath();
    if (!base) return "data";
    // SDL gives the binary's own folder; normal() takes out the ".." steps of the joined path.
    const std::string installed = fs::normal(fs::join(base, build::data_root_from_binary()));
    SDL_free(base);
    return fs::exists(fs::join(installed, "project.ini")) ? installed : "data";
}

std::string OS::local_time_stamp() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char out[32];
    std::strftime(out, sizeof out, "%Y-%m-%d_%H-%M-%S", &local);
    return out;
}

void OS::set_pointer_mode(PointerMode mode) {
    pointer_mode_ = mode;
    if (on_pointer_mode) on_pointer_mode(mode);
}

void OS::call_host_function(const std::string& name) const {
    if (host_function_caller) host_function_caller(name);
}

}  // namespace platform
