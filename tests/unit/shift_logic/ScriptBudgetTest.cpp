// The budget the scripts of one map share, on the sandboxes alone: a clock and
// frames of the test's own make the time budget exact. In these scripts
// work(us) takes that many microseconds and everything else no time at all.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "game/scripting/LuaSandbox.hpp"
#include "game/scripting/ScriptBudget.hpp"

namespace {

using std::chrono::microseconds;
using std::chrono::nanoseconds;

nanoseconds test_now{0};
std::uint64_t test_frame = 0;

int work(lua_State* L) {
    test_now += microseconds(luaL_checkinteger(L, 1));
    return 0;
}

std::shared_ptr<game::ScriptBudget> test_budget() {
    test_now = nanoseconds(0);
    test_frame = 0;
    return std::make_shared<game::ScriptBudget>([] { return test_now; }, [] { return test_frame; });
}

// A script whose functions the test calls as the game calls update.
struct Script {
    Script(const std::shared_ptr<game::ScriptBudget>& budget, const std::string& source)
        : sandbox("test/script", budget) {
        lua_register(sandbox.state(), "work", work);
        std::string error;
        EXPECT_TRUE(sandbox.run_chunk(source, "script", error)) << error;
        lua_settop(sandbox.state(), 0);
    }
    /// Calls global function `fn` with one number; false once the script is stopped.
    bool call(const char* fn, lua_Integer arg) {
        lua_getglobal(sandbox.state(), fn);
        lua_pushinteger(sandbox.state(), arg);
        std::string error;
        return sandbox.call(1, error);
    }
    lua_Integer global(const char* name) {
        lua_getglobal(sandbox.state(), name);
        const lua_Integer v = lua_tointeger(sandbox.state(), -1);
        lua_pop(sandbox.state(), 1);
        return v;
    }
    game::LuaSandbox sandbox;
};

// `c_work`: the time goes in one library call, seen only when the call ends; `spin`: in
// many small steps of Lua, seen by the hook while the call runs. Each ends by counting.
const char* const SLOW = R"(
    done = 0
    function c_work(us) work(us) done = done + 1 end
    function spin(us) for _ = 1, us do work(1) end done = done + 1 end
)";

}  // namespace

TEST(ScriptBudget, TimeOverTheShareFrameAfterFrameStopsTheScriptTakingItOnTheThirdFrame) {
    constexpr int NO_CALL = -1;
    struct Case {
        const char* name;
        const char* fn;          // c_work or spin
        std::vector<int> frames;  // microseconds the slow script takes in each frame
        int stopped_in;           // 1-based frame in which it stops, 0 for never
    };
    const Case cases[] = {
        {"over in every frame, inside the library", "c_work", {5000, 5000, 5000, 5000}, 3},
        {"over in every frame, in Lua", "spin", {5000, 5000, 5000, 5000}, 3},
        {"far over in every frame", "spin", {100000, 100000, 100000}, 3},
        {"one heavy frame, then light ones", "spin", {100000, 10, 10, 10, 10}, 0},
        {"just within the share", "spin", {3900, 3900, 3900, 3900, 3900}, 0},
        {"two heavy frames, a light one, two heavy", "c_work", {5000, 5000, 10, 5000, 5000, 10}, 0},
        {"a frame without calls breaks the row", "c_work", {5000, 5000, NO_CALL, 5000, 5000, 5000}, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto budget = test_budget();
        Script slow(budget, SLOW);
        Script light(budget, "function update(us) work(us) end");
        int stopped_in = 0, calls = 0;  // calls up to the one stopped
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            ++test_frame;
            if (c.frames[i] == NO_CALL) continue;
            if (!stopped_in) ++calls;
            if (!slow.call(c.fn, c.frames[i]) && !stopped_in) stopped_in = static_cast<int>(i) + 1;
            // Called after the slow one, with the map's share used up: a light call is spared.
            EXPECT_TRUE(light.call("update", 20)) << "frame " << i + 1;
        }
        EXPECT_EQ(stopped_in, c.stopped_in);
        if (!c.stopped_in) continue;
        EXPECT_NE(slow.sandbox.stop_reason().find("time budget"), std::string::npos) << slow.sandbox.stop_reason();
        // In Lua it stops as the share runs out, inside the library when the call ends.
        const bool in_lua = std::string(c.fn) == "spin";
        EXPECT_EQ(slow.global("done"), calls - (in_lua ? 1 : 0));
        EXPECT_FALSE(slow.call(c.fn, 10)) << "a stopped script stays stopped";
    }
}

TEST(ScriptBudget, TheMapsScriptsShareTheMemoryCapAndAStoppedStateGivesItsShareBack) {
    constexpr int MIB = 1 << 20;
    auto budget = test_budget();
    const auto holds = [&](int mib) { return "HELD = string.rep('x', " + std::to_string(mib * MIB) + ")"; };
    const auto load = [&](int mib, std::string& error) {
        auto s = std::make_unique<game::LuaSandbox>("test/holder", budget);
        s->run_chunk(holds(mib), "holder", error);
        return s;
    };
    std::string error;
    auto first = load(20, error);
    auto second = load(20, error);
    EXPECT_FALSE(first->stopped());
    EXPECT_FALSE(second->stopped());
    // 40 MiB held; building 20 more takes 40 for a moment (the piece and the result).
    auto third = load(20, error);
    EXPECT_TRUE(third->stopped());
    EXPECT_NE(error.find("memory cap"), std::string::npos) << error;
    EXPECT_LE(budget->memory_in_use(), game::ScriptBudget::MEMORY_CAP);
    second.reset();
    EXPECT_LT(budget->memory_in_use(), std::size_t(22) * MIB) << "a closed state gives its memory back";
    auto fourth = load(20, error);
    EXPECT_FALSE(fourth->stopped()) << error;
}
