/*
 * Parses the command line and hands the options to app::run, whose result becomes the exit code; a
 * bad command line gives 2, help or version text 0.
 */
#include <cstdio>

#include "app/CommandLine.hpp"
#include "app/Runner.hpp"

int main(int argc, char** argv) {
    app::AppOptions options;
    std::string error;
    if (!app::parse_command_line(argc, argv, options, error)) {
        std::fprintf(stderr, "watchpost: %s\n%s", error.c_str(), app::usage().c_str());
        return 2;
    }
    if (options.show_help) {
        std::fputs(app::usage().c_str(), stdout);
        return 0;
    }
    if (options.show_version) {
        std::fputs(app::version_line().c_str(), stdout);
        return 0;
    }
    return app::run(options);
}
