// watchpost-check-map: checks map folders as the game would load them and
// prints one line per problem or warning. Exit code 0: every map is sound
// (warnings allowed); 1: problems were found; 2: a bad command line.
//
//   watchpost-check-map                         every map of data/src/maps/maps.ini
//   watchpost-check-map russian_town            one map, by id or folder name
//   watchpost-check-map path/to/data/src/maps/my_map   a folder (its data root is found from the path)

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "game/content/LocationLoader.hpp"
#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "platform/core/Log.hpp"
#include "tools/MapCheck.hpp"

namespace {

namespace fs = std::filesystem;

const char* const USAGE =
    "usage: watchpost-check-map [--data-root DIR] [MAP...]\n"
    "  MAP        a map id of src/maps/maps.ini, a folder name below src/maps/, or the path of\n"
    "             a map folder inside a data root (which then needs no --data-root)\n"
    "             (no MAP: every map of the map list)\n"
    "  --data-root DIR   the game's data folder (default: data)\n"
    "Prints one line per problem, \"file: problem\", and per warning, \"file: warning: ...\";\n"
    "exit code 1 when there is any problem (warnings alone leave it 0).\n";

// A path of the form <root>/src/maps/<folder> names its data root and folder.
bool split_map_path(const std::string& arg, std::string& root, std::string& folder) {
    std::error_code ec;
    if (arg.find('/') == std::string::npos || !fs::is_directory(arg, ec)) return false;
    const fs::path p = fs::weakly_canonical(arg, ec);
    if (ec || p.parent_path().filename() != "maps" || p.parent_path().parent_path().filename() != "src") return false;
    root = p.parent_path().parent_path().parent_path().string();
    folder = p.filename().string();
    return true;
}

// The save file of the check's program goes to a folder of its own, removed at exit.
class ScratchFolder {
public:
    ScratchFolder() {
        std::random_device rd;
        path_ = fs::temp_directory_path() / ("watchpost-check-map-" + std::to_string(rd()));
        fs::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    std::string str() const { return path_.string(); }

private:
    fs::path path_;
};

}  // namespace

int main(int argc, char** argv) {
    std::string data_root;
    std::vector<std::string> maps;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(USAGE, stdout);
            return 0;
        }
        if (arg == "--data-root") {
            if (++i >= argc) {
                std::fputs(USAGE, stderr);
                return 2;
            }
            data_root = argv[i];
            continue;
        }
        if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "watchpost-check-map: unknown option %s\n%s", arg.c_str(), USAGE);
            return 2;
        }
        std::string root, folder;
        if (split_map_path(arg, root, folder)) {
            if (!data_root.empty() && fs::weakly_canonical(data_root) != fs::path(root)) {
                std::fprintf(stderr, "watchpost-check-map: %s lies outside the data root %s\n", arg.c_str(),
                             data_root.c_str());
                return 2;
            }
            data_root = root;
            maps.push_back(folder);
        } else {
            maps.push_back(arg);
        }
    }
    if (data_root.empty()) data_root = "data";
    if (!fs::is_directory(data_root)) {
        std::fprintf(stderr, "watchpost-check-map: no data root at %s\n", data_root.c_str());
        return 2;
    }

    ScratchFolder user;
    game::ProgramOptions options;
    options.data_root = data_root;
    options.user_dir = user.str();
    options.seed = 1;
    options.locale = "en";
    options.first_screen = false;
    platform::log::set_quiet(true);
    game::Program program(options);
    program.start();
    if (maps.empty()) maps = game::Game().location_loader->get_maps();

    int problems = 0;
    for (const auto& map : maps) {
        int errors = 0, warnings = 0;
        for (const auto& p : tools::MapCheck(map).run()) {
            std::printf("%s\n", p.line().c_str());
            ++(p.warning ? warnings : errors);
        }
        std::fflush(stdout);
        std::fprintf(stderr, "%s: %d problem%s, %d warning%s\n", map.c_str(), errors, errors == 1 ? "" : "s",
                     warnings, warnings == 1 ? "" : "s");
        problems += errors;
    }
    return problems == 0 ? 0 : 1;
}
