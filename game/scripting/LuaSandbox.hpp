#pragma once
// LuaSandbox: one Lua state for one map script, with only the safe parts of
// the standard library (SandboxLibrary.hpp), and bounds a third-party map
// cannot talk its way past: the steps of work per frame and the memory cap
// its map's scripts share (ScriptBudget.hpp).
//
// Whatever the script overruns, it is stopped for good: the run in progress
// unwinds and every later call, resume and wait is refused. Lua's own error
// handling could catch the budget's error (pcall, xpcall, coroutines,
// __close and other metamethods), so stopping does not rest on one error:
// from the stop on, every thread the script is running raises again at each
// instruction, the error handlers of xpcall are skipped (Lua runs them for
// the hook's error with hooks off), and no coroutine is resumed or closed (a
// coroutine that died of the hook's error would run its __close with hooks
// off). To know the threads it is running, the sandbox follows every resume
// and close the script makes. Instructions are charged ahead, a slice at a
// time, each slice when the hook that opens it fires: a run that ends before
// its next hook has paid for what it ran, and a crowd of short runs (handlers,
// coroutines) pays at least a slice each. Memory the script takes is charged
// as it is taken; should that use up the frame's steps inside one
// instruction, the next instruction stops the script.
//
// The memory cap binds the script's own code; the game's small allocations
// between runs (a coroutine for a handler, a state's name) never fail.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct lua_State;
struct lua_Debug;

namespace game {

class ScriptBudget;

class LuaSandbox {
public:
    /// `name` labels messages ("map/script"); `budget` is shared by the scripts of one map.
    LuaSandbox(std::string name, std::shared_ptr<ScriptBudget> budget);
    ~LuaSandbox();
    LuaSandbox(const LuaSandbox&) = delete;
    LuaSandbox& operator=(const LuaSandbox&) = delete;

    lua_State* state() const { return L_; }
    const std::string& name() const { return name_; }

    /// Loads text source (binary chunks refused) and runs it; its first result stays on the
    /// stack. False with the reason in `error`.
    bool run_chunk(const std::string& source, const std::string& chunkname, std::string& error);
    /// Calls the function below its `nargs` arguments on top of the main state, leaving
    /// `nresults` results. False, with nothing left, and the reason in `error`.
    bool call(int nargs, int nresults, std::string& error);
    /// Resumes coroutine `co` of this state with `nargs` values on its stack: LUA_OK or
    /// LUA_YIELD with `nresults` values on its stack, else an error status with the reason
    /// in `error`.
    int resume(lua_State* co, int nargs, int& nresults, std::string& error);

    /// Stopped by a bound (the reason says which): every entry above is refused from then on.
    bool stopped() const { return !stop_reason_.empty(); }
    const std::string& stop_reason() const { return stop_reason_; }

    // ---- for the library guards
    /// Charges `steps` of work a library call is about to do; raises the script's stop
    /// in `L` when they are more than the frame has left.
    void charge(lua_State* L, double steps);
    /// Raises the script's stop in `L` unless `steps` more fit in the frame (for work whose
    /// memory the allocator will charge as it is taken).
    void reserve(lua_State* L, double steps);
    /// Raises the stopped script's error in `L` (made in advance: raising needs no memory).
    int raise_stopped(lua_State* L);
    /// Coroutine `co` is to run for the script (a resume, a close) until the matching
    /// leave_thread. Each such run pays a slice of steps up front, so a crowd of
    /// coroutines that each end within their first slice is counted too.
    /// False, and nothing to leave, once the script is stopped.
    bool enter_thread(lua_State* co);
    void leave_thread() { threads_.pop_back(); }

    /// The sandbox of a state or of any of its threads.
    static LuaSandbox* of(lua_State* L);

private:
    class Run;
    static void* allocate(void* ud, void* ptr, std::size_t osize, std::size_t nsize);
    static void budget_hook(lua_State* L, lua_Debug* ar);
    bool may_grow(std::size_t more);
    void stop(std::string reason);
    std::string reason_of(lua_State* L) const;
    /// Charges `steps`; false when the script is stopped (now or before). See ScriptBudget.hpp
    /// for when it stops.
    bool spend(double steps);
    /// What this script took of the frame now.
    double own_steps() const;
    /// Charges the steps of `bytes` more memory.
    void charge_memory(std::size_t bytes);
    /// After a run: false when it failed or stopped, the reason in `error`.
    bool finish(lua_State* L, int status, std::string& error);

    std::string name_;
    std::shared_ptr<ScriptBudget> budget_;
    lua_State* L_ = nullptr;
    int stopped_error_ = 0;               // registry reference
    std::size_t bytes_uncharged_ = 0;     // less than a step's worth, carried to the next
    std::uint64_t own_frame_ = 0;         // the frame of own_steps_
    double own_steps_ = 0;
    bool capped_ = false;                 // during a run
    bool refused_ = false;                // the last request for memory was refused
    std::vector<lua_State*> threads_;     // running now, outermost first
    std::string stop_reason_;
};

}  // namespace game
