#pragma once
// LuaSandbox: one Lua state for one map script, with only the safe parts of
// the standard library (no io, os, package, debug, require, load of binary
// chunks, dofile), a memory cap and an instruction budget per call, so a
// third-party map can neither touch the player's machine nor hang the game.
//
// The budget counts Lua instructions, so whatever runs long without them is
// closed off too: finalizers (__gc runs with hooks off, at any allocation),
// pattern matching (a crafted pattern backtracks for minutes inside one call;
// find, match, gmatch and gsub take plain text only, on bounded lengths),
// string.rep of empty pieces and table.move over huge ranges. The memory cap
// binds the script's own code; the game's small allocations between runs
// (a coroutine for a handler, a state's name) never fail, so a script that
// hoards memory up to the cap stops at its next run instead of aborting the
// program.

#include <cstddef>
#include <string>

struct lua_State;
struct lua_Debug;

namespace game {

class LuaSandbox {
public:
    static constexpr std::size_t MEMORY_CAP = 16u * 1024u * 1024u;
    /// Instructions one call (or one resume of a coroutine) may run.
    static constexpr long INSTRUCTION_BUDGET = 2'000'000;

    /// `name` labels messages ("map/script").
    explicit LuaSandbox(std::string name);
    ~LuaSandbox();
    LuaSandbox(const LuaSandbox&) = delete;
    LuaSandbox& operator=(const LuaSandbox&) = delete;

    lua_State* state() const { return L_; }
    const std::string& name() const { return name_; }
    /// Loads text source (binary chunks refused) and runs it; its first result stays on the
    /// stack. False with the reason in `error`.
    bool run_chunk(const std::string& source, const std::string& chunkname, std::string& error);
    /// Starts the budget and the memory cap for one call or resume of thread `co` (the hook
    /// is set per thread).
    void arm_budget(lua_State* co);
    /// Ends the memory cap after that call or resume.
    void disarm() { capped_ = false; }
    std::size_t memory_in_use() const { return used_; }

    /// The sandbox of a state (from inside functions scripts call).
    static LuaSandbox* of(lua_State* L);

private:
    static void* allocate(void* ud, void* ptr, std::size_t osize, std::size_t nsize);
    static void budget_hook(lua_State* L, lua_Debug* ar);
    void open_safe_libraries();

    std::string name_;
    lua_State* L_ = nullptr;
    std::size_t used_ = 0;
    long budget_left_ = 0;
    bool capped_ = false;
};

}  // namespace game
