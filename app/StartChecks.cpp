/*
 * Checks the paths in the parsed options and returns at the first bad one, so `error` describes a
 * single option even when several are wrong.
 */
#include "app/StartChecks.hpp"

#include "platform/os/FileSystem.hpp"

namespace app {

bool check_start_paths(const AppOptions& options, std::string& error) {
    const std::string& data_root = options.program.data_root;
    // An empty root passes unchecked; so does an empty dump path below.
    if (!data_root.empty() && !platform::fs::is_dir(data_root)) {
        error = "--data-root " + data_root + " is not a folder";
        return false;
    }
    for (const Screenshot& s : options.screenshots) {
        if (!platform::fs::can_write_file(s.path)) {
            error = "--screenshot " + std::to_string(s.frame) + ":" + s.path + ": the picture cannot be written there";
            return false;
        }
    }
    if (!options.dump_file.empty() && !platform::fs::can_write_file(options.dump_file)) {
        error = "--dump " + options.dump_file + ": the dump cannot be written there";
        return false;
    }
    return true;
}

}  // namespace app
