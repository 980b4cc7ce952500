/*
 * Runs a map's Lua scripts under limits on steps, memory and time. Each entry from the game
 * (run_chunk, call, resume) opens a Run, which binds the limits to that stretch of execution, and
 * ends in finish(), which turns Lua's status into a result and a message. Instruction hooks, the
 * allocator and explicit charges all feed spend(), which draws on a ScriptBudget that can be
 * shared with other sandboxes. Once stop() has recorded a reason, the running threads raise an
 * error at their next instruction and later entries are refused.
 */
#include "game/scripting/LuaSandbox.hpp"

#include <lua.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <utility>

#include "game/scripting/SandboxLibrary.hpp"
#include "game/scripting/ScriptBudget.hpp"
#include "platform/core/Log.hpp"

namespace game {
namespace {
// Instructions a hook charges ahead: the first slice of a run from the game, of a coroutine
// the script resumes or closes, and every later one.
constexpr int RUN_SLICE = 100;
constexpr int THREAD_SLICE = 100;
constexpr int HOOK_EVERY = 1000;

std::string steps_over() {
    return "frame budget exceeded: the map's scripts took over " +
           std::to_string(static_cast<long>(ScriptBudget::STEPS_PER_FRAME)) +
           " steps of work in one frame (an endless loop?)";
}

std::string last_resort_over() {
    return "time limit: the map's scripts ran for over " +
           std::to_string(std::chrono::duration_cast<std::chrono::seconds>(ScriptBudget::LAST_RESORT_TIME).count()) +
           " s in one frame";
}

std::string memory_over() {
    return "memory cap reached: the map's scripts hold " + std::to_string(ScriptBudget::MEMORY_CAP >> 20) +
           " MiB together";
}
}  // namespace

// One call or resume from the game: the budget starts, the memory cap binds, and the
// thread is the first the script runs.
class LuaSandbox::Run {
public:
    Run(LuaSandbox& sandbox, lua_State* co) : sb_(sandbox) {
        sb_.capped_ = true;
        sb_.refused_ = false;
        // Filled before the first charge below: if that charge stops the sandbox, stop() finds
        // this thread and sets its hook to fire at once.
        sb_.threads_.assign(1, co);
        lua_sethook(co, &LuaSandbox::budget_hook, LUA_MASKCOUNT, RUN_SLICE);
        sb_.budget_->begin_run();
        // Paid ahead, so even very short runs cost something. A run of 250 instructions costs 1100
        // steps: 100 here, then 1000 when the hook fires after the first 100.
        sb_.spend(RUN_SLICE);
    }
    ~Run() {
        sb_.budget_->end_run();
        // Outside a run the game's own pushes must not be refused memory, as no protected call
        // would catch the error.
        sb_.capped_ = false;
        sb_.threads_.clear();
    }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

private:
    LuaSandbox& sb_;
};

LuaSandbox::LuaSandbox(std::string name, std::shared_ptr<ScriptBudget> budget)
    : name_(std::move(name)), budget_(std::move(budget)) {
    L_ = lua_newstate(&LuaSandbox::allocate, this);
    if (!L_) return;
    // Every thread copies the main thread's extra space: the hook finds the sandbox there.
    *static_cast<LuaSandbox**>(lua_getextraspace(L_)) = this;
    // Made ahead and kept in the registry, so raising it needs no new memory even when the cap is
    // reached.
    lua_pushliteral(L_, "map script stopped");
    stopped_error_ = luaL_ref(L_, LUA_REGISTRYINDEX);
    open_sandbox_library(L_);
}

LuaSandbox::~LuaSandbox() {
    if (L_) lua_close(L_);
}

LuaSandbox* LuaSandbox::of(lua_State* L) { return *static_cast<LuaSandbox**>(lua_getextraspace(L)); }

void* LuaSandbox::allocate(void* ud, void* ptr, std::size_t osize, std::size_t nsize) {
    auto* self = static_cast<LuaSandbox*>(ud);
    // For a fresh block osize names its kind, not a size.
    const std::size_t old_size = ptr ? osize : 0;
    if (nsize == 0) {
        std::free(ptr);
        self->budget_->remove(old_size);
        return nullptr;
    }
    // Refuses growth alone: Lua relies on shrinking a block never to fail.
    if (self->capped_ && nsize > old_size && !self->may_grow(nsize - old_size))
        return nullptr;  // Lua raises "not enough memory"
    void* p = std::realloc(ptr, nsize);
    // When realloc fails, the old block is still valid and still counted, so the budget is left as
    // it was.
    if (p) {
        self->budget_->remove(old_size);
        self->budget_->add(nsize);
        if (self->capped_ && nsize > old_size) self->charge_memory(nsize - old_size);
    }
    return p;
}

bool LuaSandbox::may_grow(std::size_t more) {
    if (stopped()) return false;
    if (budget_->fits(more)) {
        // Forgets an earlier refusal, so that two separate shortages that garbage collection
        // resolved do not add up to a stop.
        refused_ = false;
        return true;
    }
    // After a refusal Lua collects all its garbage and asks again: refused twice in a row,
    // the memory is held.
    if (refused_) stop(memory_over());
    refused_ = true;
    return false;
}

void LuaSandbox::charge_memory(std::size_t bytes) {
    bytes_uncharged_ += bytes;
    const std::size_t steps = bytes_uncharged_ / ScriptBudget::BYTES_PER_STEP;
    // The remainder carries over, so many small blocks are paid for as well. If a step were 100
    // bytes, growth of 250 would charge 2 steps and keep 50; another 60 would charge 1 and keep
    // 10.
    bytes_uncharged_ %= ScriptBudget::BYTES_PER_STEP;
    // Stopping here only marks the running threads: the next instruction raises.
    spend(static_cast<double>(steps));
}

// A count from an earlier frame reads as zero, so no reset is needed when a frame begins.
double LuaSandbox::own_steps() const { return own_frame_ == budget_->frame() ? own_steps_ : 0.0; }

bool LuaSandbox::spend(double steps) {
    if (stopped()) return false;
    const double own = own_steps() + steps;
    own_frame_ = budget_->frame();
    own_steps_ = own;
    // Stops when the shared budget is used up and this script has also used its own share, so a
    // light script does not pay for a heavy neighbour. charge() stands first because it must book
    // the steps in either case.
    if (!budget_->charge(steps) && own >= ScriptBudget::SCRIPT_SHARE) stop(steps_over());
    return !stopped();
}

void LuaSandbox::charge(lua_State* L, double steps) {
    // A negative cost counts as zero; otherwise it would hand steps back to the script.
    if (!spend(std::max(steps, 0.0))) raise_stopped(L);
}

// Applies the same double test as spend() before a large piece of work, but books nothing; the
// cost itself still has to be charged.
void LuaSandbox::reserve(lua_State* L, double steps) {
    if (!stopped() && !budget_->affords(steps) && own_steps() + steps >= ScriptBudget::SCRIPT_SHARE)
        stop(steps_over());
    if (stopped()) raise_stopped(L);
}

void LuaSandbox::budget_hook(lua_State* L, lua_Debug*) {
    LuaSandbox& self = *of(L);
    if (self.spend(HOOK_EVERY)) {
        if (!self.budget_->past_last_resort()) {
            // Replaces the shorter first slice; the 1000 steps just charged pay for the
            // instructions until the next firing.
            lua_sethook(L, &LuaSandbox::budget_hook, LUA_MASKCOUNT, HOOK_EVERY);
            return;
        }
        platform::log::warning("map script " + self.name_ + ": the last-resort time stop fired");
        self.stop(last_resort_over());
    }
    lua_sethook(L, &LuaSandbox::budget_hook, LUA_MASKCOUNT, 1);
    self.raise_stopped(L);
}

void LuaSandbox::stop(std::string reason) {
    // The first reason stands, and later ones are ignored.
    if (stopped()) return;
    stop_reason_ = std::move(reason);
    // Whatever catches the error, the next instruction of each running thread raises it again.
    for (lua_State* t : threads_) lua_sethook(t, &LuaSandbox::budget_hook, LUA_MASKCOUNT, 1);
}

// Lua keeps hooks per thread, so a coroutine needs its own, and it joins threads_ for stop() to
// reach it. On false it was not set up and must not be run.
bool LuaSandbox::enter_thread(lua_State* co) {
    if (!spend(THREAD_SLICE)) return false;
    lua_sethook(co, &LuaSandbox::budget_hook, LUA_MASKCOUNT, THREAD_SLICE);
    threads_.push_back(co);
    return true;
}

// lua_error does not return; the int only allows it to be used in a return statement.
int LuaSandbox::raise_stopped(lua_State* L) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, stopped_error_);
    return lua_error(L);
}

std::string LuaSandbox::reason_of(lua_State* L) const {
    // Null for values such as tables, which are then described by their type.
    if (const char* s = lua_tostring(L, -1)) return s;
    return std::string("an error object of type ") + luaL_typename(L, -1);
}

bool LuaSandbox::finish(lua_State* L, int status, std::string& error) {
    const bool failed = status != LUA_OK && status != LUA_YIELD;
    if (failed) {
        error = reason_of(L);
        lua_pop(L, 1);
    }
    // Overrides Lua's message and even a clean status: a script that caught the stop error and
    // returned normally has still failed.
    if (stopped()) error = stop_reason_;
    return !failed && !stopped();
}

bool LuaSandbox::run_chunk(const std::string& source, const std::string& chunkname, std::string& error) {
    if (!L_ || stopped()) {
        error = L_ ? stop_reason_ : "no Lua state";
        return false;
    }
    int status = LUA_OK;
    {
        // The inner block ends the run before finish() reads the error, so turning the message
        // into text is not subject to the cap.
        Run run(*this, L_);
        // "t" accepts source text and rejects precompiled chunks; the "=" makes Lua show the name
        // as given. Loading happens inside the run, so its memory is charged too.
        status = luaL_loadbufferx(L_, source.data(), source.size(), ("=" + chunkname).c_str(), "t");
        if (status == LUA_OK) status = lua_pcall(L_, 0, 1, 0);
    }
    return finish(L_, status, error);
}

bool LuaSandbox::call(int nargs, int nresults, std::string& error) {
    if (stopped()) {
        // The caller has pushed the function and its arguments; they are removed here because no
        // lua_pcall will consume them.
        lua_pop(L_, nargs + 1);
        error = stop_reason_;
        return false;
    }
    int status = LUA_OK;
    {
        Run run(*this, L_);
        status = lua_pcall(L_, nargs, nresults, 0);
    }
    const bool ok = finish(L_, status, error);
    // The call returned normally but the sandbox was stopped, so its results are dropped and a
    // failed call leaves nothing behind.
    if (!ok && status == LUA_OK) lua_pop(L_, nresults);
    return ok;
}

int LuaSandbox::resume(lua_State* co, int nargs, int& nresults, std::string& error) {
    nresults = 0;
    if (stopped()) {
        error = stop_reason_;
        return LUA_ERRRUN;
    }
    int status = LUA_OK;
    {
        Run run(*this, co);
        status = lua_resume(co, L_, nargs, &nresults);
    }
    // Gives LUA_OK for a finished coroutine and LUA_YIELD for a paused one; each kind of failure,
    // a stop included, becomes LUA_ERRRUN.
    return finish(co, status, error) ? status : LUA_ERRRUN;
}

}  // namespace game
