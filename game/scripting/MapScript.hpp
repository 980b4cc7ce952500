#pragma once
// MapScript: one map script of a shift, a Lua file of the map's scripts/
// folder that returns a table acting as its class. The loader makes one
// instance per shift; `start(self)` and signal handlers run as coroutines, so
// `self:timer(t)` suspends them while the game runs on. A wait whose shift has
// ended never resumes. A script that fails (an error, or a bound of its
// LuaSandbox overrun: an endless loop, a memory bomb, a frame-eating update)
// logs one error, is traced as script_error and stops for good: its state is
// closed, so its memory goes back to the map's other scripts, and nothing
// calls into it again. The shift goes on.
//
//   local Rake = {}
//   function Rake:start()
//       self.rake = self:get_object("cam0/z_left")
//       self.rake:connect("spotted_once", function(state) self:on_spotted(state) end)
//   end
//   function Rake:on_spotted(state)
//       if state ~= "rake" then return end
//       self:timer(4)
//       ...
//   end
//   return Rake

#include <memory>
#include <string>

#include "platform/core/Lifetime.hpp"

struct lua_State;

namespace game {

class LuaSandbox;
class ScriptBudget;

class MapScript {
public:
    static constexpr const char* EXTENSION = ".lua";
    /// Signal handlers one script may connect in a shift.
    static constexpr int MAX_HANDLERS = 10000;

    /// Loads the script file and makes its instance; a script that fails to load is kept as
    /// a dead script (one logged error) so the shift goes on without it. `budget` is shared
    /// by the scripts of the map.
    static std::unique_ptr<MapScript> load(const std::string& path, const std::string& map,
                                           const std::string& key, std::shared_ptr<ScriptBudget> budget);
    ~MapScript();

    /// Calls start(self) if the script has it.
    void start();
    bool dead() const { return dead_; }
    const std::string& key() const { return key_; }

    // ---- for the binding
    /// Runs a function of the live script's main state as a new coroutine: the function and
    /// then its nargs arguments are on top of the stack; all are taken off.
    void spawn(int nargs);
    /// Connects update(self, delta) to the game's per-frame signal (once).
    void set_update(bool on);
    /// Counts a handler about to be connected; false once the script has MAX_HANDLERS.
    bool take_handler() { return handlers_ < MAX_HANDLERS && ++handlers_; }
    static MapScript* of(lua_State* L);
    platform::Lifetime& lifetime() { return life_; }

private:
    MapScript(std::string map, std::string key);
    /// Marks the script failed: one logged error and a trace line; its state is closed.
    void fail(const std::string& reason);
    void resume(lua_State* co, int thread_ref, int nargs);
    /// Pushes what calls `method` of the instance, protected, once its arguments follow.
    void push_method_call(const char* method);
    void call_update(double delta);
    /// After the shift's win or loss no script runs again: its end is the last word.
    static bool shift_ended();

    std::string map_;
    std::string key_;
    std::unique_ptr<LuaSandbox> sandbox_;
    int instance_ref_ = -2;
    bool dead_ = false;
    bool update_connected_ = false;
    int handlers_ = 0;
    platform::Lifetime life_;
};

}  // namespace game
