// tools/web-budget, the web build's check of its download sizes: a page within its
// budgets passes; a start or a map package over its budget, or a part missing, fails.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "support/TestProgram.hpp"

namespace {

namespace fs = std::filesystem;

const std::string TOOL = std::string(WATCHPOST_DATA_ROOT) + "/../tools/web-budget";

// A page of files of the given sizes; the check's exit status.
int check_page(const std::map<std::string, std::uintmax_t>& sizes) {
    test::TempDir page;
    for (const auto& [name, size] : sizes) {
        { std::ofstream(page.file(name)); }
        fs::resize_file(page.file(name), size);
    }
    const int status = std::system(("'" + TOOL + "' '" + page.str() + "' >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::map<std::string, std::uintmax_t> page_with(std::uintmax_t wasm, std::uintmax_t map_data) {
    return {{"watchpost.html", 10'000},         {"watchpost.js", 300'000},       {"watchpost.wasm", wasm},
            {"watchpost.data", 1'000'000},      {"map-town.data", map_data},     {"map-town.js", 10'000},
            {"map-cottage.data", 5'000'000},    {"map-cottage.js", 10'000}};
}

}  // namespace

TEST(WebBudget, APageOverABudgetOrMissingAPartFailsTheBuild) {
    EXPECT_EQ(check_page(page_with(3'000'000, 7'000'000)), 0);
    EXPECT_EQ(check_page(page_with(3'700'000, 7'000'000)), 1) << "start over 5 MB";
    EXPECT_EQ(check_page(page_with(3'000'000, 7'990'001)), 1) << "a map over 8 MB with its loader";

    auto no_wasm = page_with(3'000'000, 7'000'000);
    no_wasm.erase("watchpost.wasm");
    EXPECT_EQ(check_page(no_wasm), 1);
    EXPECT_EQ(check_page({{"watchpost.html", 1}, {"watchpost.js", 1}, {"watchpost.wasm", 1}, {"watchpost.data", 1}}),
              1)
        << "a page without map packages";
}
