// A map whose files arrive as a package of their own (the web page): the loader
// asks for it, shows the share fetched and loads the map once it is there; a fetch
// that fails is one logged error and waits for Retry, and the player may go back
// to the menu while it downloads.
#include <gtest/gtest.h>

#include "ShiftHarness.hpp"
#include "game/content/LocationLoader.hpp"
#include "game/content/MapPackage.hpp"
#include "game/ui/CButton.hpp"
#include "platform/core/Log.hpp"

namespace {

using platform::DataPackages;

// Packages whose progress the test sets by hand.
struct ScriptedPackages : DataPackages {
    void fetch(const std::string& name) override { asked.push_back(name); }
    Progress progress(const std::string&) const override { return now; }
    std::vector<std::string> asked;
    Progress now;
};

struct PackageLoad : ::testing::Test {
    // A shipped map on the game's own data root, so the menu it falls back to is there.
    test::Shift shift{"cottage_in_hills", {}, false, WATCHPOST_DATA_ROOT};
    std::shared_ptr<ScriptedPackages> packages = std::make_shared<ScriptedPackages>();
    std::vector<std::string> heard;
    bool loaded = false;

    void SetUp() override {
        shift.loader().packages = packages;
        shift.loader().on_message.connect([this](std::string text) { heard.push_back(text); });
        shift.loader().map_loaded.connect([this] { loaded = true; });
        shift.loader().start_game();
    }
    void progress(DataPackages::State state, std::uint64_t loaded_bytes = 0, std::uint64_t total = 0) {
        packages->now.state = state;
        packages->now.loaded = loaded_bytes;
        packages->now.total = total;
    }
    std::string screen() {
        auto* s = shift.tree().current_scene();
        return s ? s->name() : "";
    }
};

}  // namespace

TEST_F(PackageLoad, TheMapWaitsForItsPackageShowingTheShareFetched) {
    shift.seconds(1);
    EXPECT_EQ(packages->asked, std::vector<std::string>{"map-cottage_in_hills"});
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), "map downloading...") << "no share while the size is unknown";

    progress(DataPackages::State::Fetching, 2'100'000, 5'000'000);
    shift.seconds(1);
    EXPECT_EQ(heard.back(), "map downloading... 42%");
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(shift.on_desk());

    progress(DataPackages::State::Ready, 5'000'000, 5'000'000);
    for (int i = 0; i < 600 && !shift.on_desk(); ++i) shift.frames();
    EXPECT_TRUE(shift.on_desk());
    EXPECT_TRUE(loaded);
    EXPECT_EQ(packages->asked.size(), 1u) << "one fetch for the whole load";
    const std::vector<std::string> after(heard.end() - 5, heard.end());
    EXPECT_EQ(after, (std::vector<std::string>{"textures loading...", "sounds loading...", "anomalies loading...",
                                               "scripts loading...", "..."}));
}

TEST_F(PackageLoad, AFailedFetchIsLoggedAndWaitsForRetry) {
    using Level = platform::log::Level;
    const int errors = platform::log::count(Level::Error);
    progress(DataPackages::State::Failed);
    packages->now.error = "no byte of map-cottage_in_hills.data came for a while: the download stalled";
    shift.seconds(1);
    EXPECT_EQ(heard.back(), "the map could not be downloaded");
    EXPECT_EQ(shift.loader().download(), game::LocationLoader::Download::Failed);
    shift.seconds(10);
    EXPECT_EQ(platform::log::count(Level::Error), errors + 1) << "one error for one failed fetch";
    EXPECT_EQ(screen(), "loading") << "the failure stays up for the player to answer";

    auto* retry = dynamic_cast<game::CButton*>(shift.tree().current_scene()->find_child("retry"));
    ASSERT_TRUE(retry && retry->visible);
    retry->press();
    EXPECT_EQ(packages->asked, (std::vector<std::string>{"map-cottage_in_hills", "map-cottage_in_hills"}));
    progress(DataPackages::State::Fetching, 1, 3);
    shift.seconds(0.5);
    EXPECT_EQ(heard.back(), "map downloading... 33%");
    EXPECT_FALSE(retry->visible);
    progress(DataPackages::State::Ready);
    for (int i = 0; i < 600 && !shift.on_desk(); ++i) shift.frames();
    EXPECT_TRUE(shift.on_desk());
}

// The player leaves a map still downloading, or failed to, at any moment: by the loading
// screen's menu button, Esc or P; the menu comes, and the map can be chosen again.
TEST_F(PackageLoad, ThePlayerLeavesADownloadForTheMenu) {
    const std::pair<DataPackages::State, std::string> cases[] = {
        {DataPackages::State::Fetching, "button"}, {DataPackages::State::Fetching, "escape"},
        {DataPackages::State::Failed, "p"},        {DataPackages::State::Failed, "button"},
    };
    for (const auto& [state, way] : cases) {
        SCOPED_TRACE(way);
        progress(state, 1, 3);
        shift.seconds(1);
        ASSERT_EQ(screen(), "loading");
        if (way == "button") {
            auto* menu = dynamic_cast<game::CButton*>(shift.tree().current_scene()->find_child("menu"));
            ASSERT_TRUE(menu && menu->visible);
            menu->press();
        } else {
            shift.program().key_down(way);
            shift.frames();
            shift.program().key_up(way);
        }
        shift.seconds(1);
        EXPECT_EQ(screen(), "menu");
        EXPECT_EQ(shift.loader().download(), game::LocationLoader::Download::None);
        EXPECT_FALSE(loaded);
        shift.loader().start_game();
    }
    progress(DataPackages::State::Ready);
    for (int i = 0; i < 600 && !shift.on_desk(); ++i) shift.frames();
    EXPECT_TRUE(shift.on_desk()) << "a map left while downloading loads the next time";
}

TEST(MapPackage, OnlyAPlainFolderNameHasAPackage) {
    const std::pair<std::string, std::string> cases[] = {
        {"russian_town", "map-russian_town"}, {"Map-2.v1", "map-Map-2.v1"}, {"", ""},   {".", ""},
        {"..", ""},                           {"a/b", ""},                  {"a b", ""}, {"%2e%2e", ""},
        {"a?b", ""},                          {"\xd0\xb4\xd0\xbe\xd0\xbc", ""},
    };
    for (const auto& [folder, package] : cases) EXPECT_EQ(game::map_package::name_of(folder), package) << folder;
}
