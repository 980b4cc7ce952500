// The budget the scripts of one map share, on the sandboxes alone: a clock and
// frames of the test's own. In these scripts work(us) takes that many
// microseconds and everything else no time at all.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "game/scripting/LuaSandbox.hpp"
#include "game/scripting/ScriptBudget.hpp"
#include "platform/core/Log.hpp"

namespace {

using std::chrono::microseconds;
using std::chrono::nanoseconds;

// The clock and the frame number are globals that every budget of this file reads, so a test moves
// time for all its scripts at once by changing them.
nanoseconds test_now{0};
std::uint64_t test_frame = 0;

// Moves the clock and returns no values to Lua. An argument that is not an integer raises a Lua
// error.
int work(lua_State* L) {
    test_now += microseconds(luaL_checkinteger(L, 1));
    return 0;
}

// Sets the clock and the frame back before it makes the budget, so no time carries over from an
// earlier test. Budgets made here are not independent: a second call also turns back the clock of
// the first.
std::shared_ptr<game::ScriptBudget> test_budget() {
    test_now = nanoseconds(0);
    test_frame = 1;
    return std::make_shared<game::ScriptBudget>([] { return test_now; }, [] { return test_frame; });
}

// A script whose functions the test calls as the game calls update.
struct Script {
    Script(const std::shared_ptr<game::ScriptBudget>& budget, const std::string& source)
        : sandbox("test/script", budget) {
        // Registered before the chunk runs, so that the source may use work even at its top level.
        lua_register(sandbox.state(), "work", work);
        EXPECT_TRUE(sandbox.run_chunk(source, "script", error)) << error;
        // Clears whatever the chunk left on the stack, so each later call starts from an empty
        // one.
        lua_settop(sandbox.state(), 0);
    }
    /// Calls global function `fn` with one number; false once the script is stopped.
    bool call(const char* fn, lua_Integer arg) {
        // The function goes on the stack first and its argument after it, the order a Lua call
        // needs. The 1 and 0 below are one argument and no results.
        lua_getglobal(sandbox.state(), fn);
        lua_pushinteger(sandbox.state(), arg);
        return sandbox.call(1, 0, error);
    }
    // Reads the state directly without running script code, so it works on a stopped script too. A
    // global that is missing or no number reads as 0.
    lua_Integer global(const char* name) {
        lua_getglobal(sandbox.state(), name);
        const lua_Integer v = lua_tointeger(sandbox.state(), -1);
        lua_pop(sandbox.state(), 1);
        return v;
    }
    // A missing global reads as false, so a chunk that ended before it set the flag fails the
    // check.
    bool flag(const char* name) {
        lua_getglobal(sandbox.state(), name);
        const bool v = lua_toboolean(sandbox.state(), -1);
        lua_pop(sandbox.state(), 1);
        return v;
    }
    game::LuaSandbox sandbox;
    std::string error;
};

// Counts until it is stopped, each step taking `us` microseconds.
const char* const COUNTER = R"(
    done = 0
    function count(us) while true do work(us) done = done + 1 end end
    function tick() done = done + 1 end
)";

}  // namespace

// With 0 the clock stands still and with 1 it moves a microsecond a turn. Equal counts therefore
// mean that the steps decided the stop and the time played no part.
TEST(ScriptBudget, AScriptStopsAtTheSameStepOnAFastAndASlowMachine) {
    std::vector<lua_Integer> counted;
    for (int us : {0, 1}) {
        auto budget = test_budget();
        Script counter(budget, COUNTER);
        EXPECT_FALSE(counter.call("count", us));
        EXPECT_NE(counter.error.find("frame budget"), std::string::npos) << counter.error;
        counted.push_back(counter.global("done"));
    }
    EXPECT_EQ(counted[0], counted[1]) << "the stop hangs on the machine's speed";
}

TEST(ScriptBudget, ShortRunsOfOneScriptShareTheFrameAndALightScriptIsSpared) {
    auto budget = test_budget();
    Script crowd(budget, COUNTER);
    Script light(budget, "function update() end");
    // The handlers of one signal: many runs in one frame, each too short for a hook.
    int runs = 0;
    while (runs < 300000 && crowd.call("tick", 0)) ++runs;
    // The loop also ends at 300000 runs. A script that was not stopped by then has an empty error
    // and fails here.
    EXPECT_NE(crowd.error.find("frame budget"), std::string::npos) << crowd.error;
    // Holds only if a run is charged at least 100 steps, however few it takes. Without such a
    // floor, very short runs could go on almost without end.
    EXPECT_LE(runs, game::ScriptBudget::STEPS_PER_FRAME / 100);
    EXPECT_TRUE(light.call("update", 0)) << "stopped for what the other script took: " << light.error;
    // A new frame brings new steps, but they do not revive a script that was stopped in an earlier
    // one.
    ++test_frame;
    EXPECT_FALSE(crowd.call("tick", 0)) << "a stopped script stays stopped";
    EXPECT_TRUE(light.call("update", 0));
}

TEST(ScriptBudget, TheWallClockStopsOnlyAsALastResortAndSaysSo) {
    auto budget = test_budget();
    Script slow(budget, COUNTER);
    // Half a second a step: far more than the frame's steps would ever take.
    const int warnings = platform::log::count(platform::log::Level::Warning);
    // Each turn costs few steps but 500000 microseconds, so the time runs out long before the
    // steps do.
    EXPECT_FALSE(slow.call("count", 500000));
    EXPECT_NE(slow.error.find("time limit"), std::string::npos) << slow.error;
    EXPECT_EQ(platform::log::count(platform::log::Level::Warning), warnings + 1);
    // The clock is looked at only in a hook, so the loop runs on past the limit until the next
    // one. The bound is 334 turns, which is 167 seconds on the test's clock.
    EXPECT_LE(slow.global("done"), 1000 / 3 + 1) << "stopped at the first hook past the limit";
}

// A count hook fires on Lua instructions and not inside a C function, so a library call that loops
// over a huge size must be charged or refused before it begins. The clock stands still here, so
// the wall clock cannot be what ends a chunk.
TEST(ScriptBudget, LibraryCallsPayForTheirWorkBeforeTheyLoop) {
    struct Case {
        const char* what;
        const char* chunk;
        const char* reason;  // a part of the error
    };
    const char* const BUDGET = "frame budget";
    // The same pack fails in two ways: alone it is "too large", but in a pcall loop that error is
    // caught each turn, and only the charges adding up can end the loop. For rep, 8 MiB passes in
    // several chunks while 9 MiB is refused.
    const Case cases[] = {
        {"concat over a lying __len", "table.concat(setmetatable({}, {__len = function() return math.maxinteger end,"
                                      " __index = function() return 'x' end}))", BUDGET},
        {"unpack of 2^31 elements", "table.unpack(setmetatable({}, {__index = function() return 1 end}), 1, 2^31)",
         BUDGET},
        {"remove shifting a lying __len", "table.remove(setmetatable({}, {__len = function() return 2^40 end}), 1)",
         "without __len"},
        {"sort of a lying __len", "table.sort(setmetatable({}, {__len = function() return 2^31 end}))",
         "without __len"},
        {"insert into a lying __len", "table.insert(setmetatable({}, {__len = function() return 2^40 end}), 1, 0)",
         "without __len"},
        {"move of 2^40 elements", "table.move({}, 1, 2^40, 2)", BUDGET},
        {"utf8.len of a long string, again and again", "local s = string.rep('x', 8 << 20) while true do utf8.len(s) end",
         BUDGET},
        {"pack of a huge field in a pcall loop", "while true do pcall(string.pack, 'c60000000', '') end", BUDGET},
        {"pack of a huge field", "string.pack('c60000000', '')", "too large"},
        {"rep past the result cap", "string.rep('x', 9 << 20)", "too large"},
        {"format past the result cap", "local s = string.rep('x', 3 << 20) string.format('%q', s)", "too large"},
        {"format of an address", "string.format('%p', {})", "'%p'"},
        {"string.byte of a long slice, again and again",
         "local s = string.rep('x', 1 << 20) while true do pcall(string.byte, s, 1, -1) end", BUDGET},
        {"concatenation doubling its string", "local s = 'x' while true do s = s .. s end", "memory cap"},
        {"concatenation of a long string, again and again", "local s = string.rep('x', 8 << 20) while true do local _ = s .. 'y' end",
         BUDGET},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A budget for each case, so the steps one chunk used up cannot stop the next.
        auto budget = test_budget();
        game::LuaSandbox sandbox("test/work", budget);
        std::string error;
        EXPECT_FALSE(sandbox.run_chunk(c.chunk, "work", error));
        // Failing is not enough: the reason must match, or a chunk with a plain script error would
        // pass as well.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(ScriptBudget, PairsAndTostringShowNoTraceOfWhereThingsLie) {
    auto budget = test_budget();
    // Both tables get the same keys in opposite order. The expected order is numbers by value,
    // then strings by alphabet, then true. Objects are numbered when first shown, and a repeat
    // keeps its number: the table is 1, the function 2, the named kind 3. The keys shown earlier
    // by order are no objects and use up no number.
    Script s(budget, R"(
        local function order(t) local out = {} for k in pairs(t) do out[#out + 1] = tostring(k) end return table.concat(out, ",") end
        local a, b = {}, {}
        local names = {"rake", "roofer", "bait", "z_left", "right_rare", "marker", "on", "idle"}
        for i = 1, #names do a[names[i]] = i end
        for i = #names, 1, -1 do b[names[i]] = i end
        a[3], a[1.5], a[true], b[true], b[1.5], b[3] = 0, 0, 0, 0, 0, 0
        same = order(a) == order(b)
        sorted = order(a) == "1.5,3,bait,idle,marker,on,rake,right_rare,roofer,z_left,true"
        local t, f = {}, function() end
        local named_kind = setmetatable({}, {__name = "kind"})
        named = tostring(t) == "table #1" and tostring(f) == "function #2" and tostring(t) == "table #1"
            and string.format("%s", f) == "function #2" and tostring(named_kind) == "kind #3"
    )");
    EXPECT_TRUE(s.flag("same")) << "pairs went by where the keys were put";
    EXPECT_TRUE(s.flag("sorted"));
    EXPECT_TRUE(s.flag("named")) << "tostring showed an address";
}

TEST(ScriptBudget, TheMapsScriptsShareTheMemoryCapAndAStoppedStateGivesItsShareBack) {
    constexpr int MIB = 1 << 20;
    auto budget = test_budget();
    // Returns the sandbox even when its chunk failed, so the caller can ask whether it was stopped
    // and decides when its memory is given back.
    const auto load = [&](std::string& error) {
        ++test_frame;  // each in a frame of its own, so only the memory binds
        auto s = std::make_unique<game::LuaSandbox>("test/holder", budget);
        // Joining the index makes a new string each turn, so a sandbox holds three of 6 MiB, 18 in
        // all, through the global HELD.
        s->run_chunk("HELD = {} for i = 1, 3 do HELD[i] = string.rep('x', 6 << 20) .. i end", "holder", error);
        return s;
    };
    std::string error;
    std::vector<std::unique_ptr<game::LuaSandbox>> held;
    for (int i = 0; i < 3; ++i) {
        held.push_back(load(error));
        EXPECT_FALSE(held.back()->stopped()) << error;
    }
    // 54 MiB held; 18 more do not fit.
    error.clear();
    auto fourth = load(error);
    EXPECT_NE(error.find("memory"), std::string::npos) << error;
    // The allocation that would pass the cap is refused, so the total stays within it even after
    // the failure.
    EXPECT_LE(budget->memory_in_use(), game::ScriptBudget::MEMORY_CAP);
    // Closes the third holder, and the next line the failed fourth. Two remain with 36 MiB, which
    // leaves 4 MiB below the checked 40 for the states themselves.
    held.pop_back();
    fourth.reset();
    EXPECT_LT(budget->memory_in_use(), std::size_t(40) * MIB) << "a closed state gives its memory back";
    // Brings the total back to 54 MiB, which fitted before, so a share that was not given back
    // would show here as a stop.
    auto fifth = load(error);
    EXPECT_FALSE(fifth->stopped()) << error;
}
