#include "game/scripting/MapScript.hpp"

#include <lua.hpp>

#include "game/anomaly/CAnomalySystem.hpp"
#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "game/scripting/LuaSandbox.hpp"
#include "game/scripting/ScriptApi.hpp"
#include "game/shift/TheGame.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Trace.hpp"
#include "platform/os/FileSystem.hpp"

namespace game {
namespace {
const char* const SCRIPT_KEY = "watchpost.mapscript";

// __index of an instance: its class (through the class's own metatable, if it has one),
// then the base, so the game's methods are there however the class was built.
int instance_index(lua_State* L) {
    lua_pushvalue(L, 2);
    lua_gettable(L, lua_upvalueindex(1));
    if (!lua_isnil(L, -1)) return 1;
    lua_pop(L, 1);
    lua_pushvalue(L, 2);
    lua_rawget(L, lua_upvalueindex(2));
    return 1;
}

// The instance of the class at 1: class -> CGameScript, instance -> class. The base is the
// game's own table, whatever the script did to the global CGameScript.
int make_instance(lua_State* L) {
    if (!lua_getmetatable(L, 1)) {
        lua_newtable(L);
        push_base(L);
        lua_setfield(L, -2, "__index");
        lua_setmetatable(L, 1);
    }
    lua_settop(L, 1);
    lua_newtable(L);  // the instance
    lua_newtable(L);  // its metatable
    lua_pushvalue(L, 1);
    push_base(L);
    lua_pushcclosure(L, instance_index, 2);
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, -2);
    return 1;
}

int no_results(lua_State*, int, lua_KContext) { return 0; }

// method(instance, ...) for the instance at 1 and the method's name at 2, if the script has
// it: the look-up runs the script's own __index, so it runs protected like the call. A wait
// inside the method goes through.
int call_method(lua_State* L) {
    lua_pushvalue(L, 2);
    lua_gettable(L, 1);
    if (!lua_isfunction(L, -1)) return 0;
    lua_replace(L, 2);
    lua_pushvalue(L, 1);
    lua_insert(L, 3);  // method, instance, arguments
    lua_callk(L, lua_gettop(L) - 2, 0, 0, no_results);
    return 0;
}
}  // namespace

MapScript::MapScript(std::string map, std::string key) : map_(std::move(map)), key_(std::move(key)) {}

MapScript::~MapScript() {
    life_.end();
    sandbox_.reset();
}

MapScript* MapScript::of(lua_State* L) {
    lua_getfield(L, LUA_REGISTRYINDEX, SCRIPT_KEY);
    auto* s = static_cast<MapScript*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return s;
}

std::unique_ptr<MapScript> MapScript::load(const std::string& path, const std::string& map, const std::string& key,
                                           std::shared_ptr<ScriptBudget> budget) {
    std::unique_ptr<MapScript> script(new MapScript(map, key));
    auto source = platform::fs::read_text_file(path);
    if (!source) {
        script->fail("cannot read " + path);
        return script;
    }
    script->sandbox_ = std::make_unique<LuaSandbox>(map + "/" + key, std::move(budget));
    lua_State* L = script->sandbox_->state();
    if (!L) {
        script->fail("no Lua state");
        return script;
    }
    lua_pushlightuserdata(L, script.get());
    lua_setfield(L, LUA_REGISTRYINDEX, SCRIPT_KEY);
    register_base_api(L);
    std::string error;
    if (!script->sandbox_->run_chunk(*source, key + MapScript::EXTENSION, error)) {
        script->fail(error);
        return script;
    }
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        script->fail("the script must return a table (its class)");
        return script;
    }
    lua_pushcfunction(L, make_instance);
    lua_insert(L, -2);
    if (!script->sandbox_->call(1, 1, error)) {
        script->fail(error);
        return script;
    }
    script->instance_ref_ = luaL_ref(L, LUA_REGISTRYINDEX);
    return script;
}

void MapScript::push_method_call(const char* method) {
    lua_State* L = sandbox_->state();
    lua_pushcfunction(L, call_method);
    lua_rawgeti(L, LUA_REGISTRYINDEX, instance_ref_);
    lua_pushstring(L, method);
}

void MapScript::start() {
    if (dead_) return;
    push_method_call("start");
    spawn(2);
}

void MapScript::spawn(int nargs) {
    lua_State* L = sandbox_->state();
    lua_State* co = lua_newthread(L);
    const int ref = luaL_ref(L, LUA_REGISTRYINDEX);  // keeps the coroutine alive while it waits
    lua_xmove(L, co, nargs + 1);
    resume(co, ref, nargs);
}

void MapScript::resume(lua_State* co, int thread_ref, int nargs) {
    if (dead_ || shift_ended()) return;
    int nres = 0;
    std::string error;
    const int rc = sandbox_->resume(co, nargs, nres, error);
    if (rc == LUA_YIELD) {
        const double asked = nres >= 1 ? lua_tonumber(co, -1) : 0.0;
        const double seconds = asked > 0 ? asked : 0.0;  // NaN too: at once
        lua_pop(co, nres);
        // The wait belongs to this shift's screen: once the screen is gone it never resumes,
        // and while the shift stands still it does not count down.
        TheGame* screen = Game().anomaly_system->game();
        platform::LifeToken shift = screen ? screen->lifetime().token() : life_.token();
        program().tree().add_timer(
            life_,
            seconds,
            [this, co, thread_ref, shift] {
                if (dead_) return;
                if (shift.expired()) {
                    luaL_unref(sandbox_->state(), LUA_REGISTRYINDEX, thread_ref);
                    return;
                }
                resume(co, thread_ref, 0);
            },
            false, [] {}, screen);
        return;
    }
    if (rc != LUA_OK) {
        fail(error);  // closes the state, the coroutine with it
        return;
    }
    luaL_unref(sandbox_->state(), LUA_REGISTRYINDEX, thread_ref);
}

bool MapScript::shift_ended() {
    const TheGame* screen = Game().anomaly_system->game();
    return screen && screen->shift_ended();
}

void MapScript::set_update(bool on) {
    if (!on || update_connected_ || dead_) return;
    update_connected_ = true;
    TheGame* screen = Game().anomaly_system->game();
    platform::LifeToken shift = screen ? screen->lifetime().token() : life_.token();
    Game().update.connect(life_, [this, shift, screen](double delta) {
        if (!shift.expired() && !(screen && screen->is_paused())) call_update(delta);
    });
}

void MapScript::call_update(double delta) {
    if (dead_ || shift_ended()) return;
    push_method_call("update");
    lua_pushnumber(sandbox_->state(), delta);
    std::string error;
    if (!sandbox_->call(3, 0, error)) fail(error);
}

void MapScript::fail(const std::string& why) {
    if (dead_) return;
    dead_ = true;
    // A script raises what text it likes: one short line, control characters escaped.
    const std::string reason = platform::log::excerpt(why);
    platform::log::error("map script " + platform::log::excerpt(map_ + "/" + key_) + " stopped: " + reason);
    platform::trace::event("script_error", {{"map", map_}, {"script", key_}, {"reason", reason}});
    // Nothing of the script runs now (calls into a state never nest): its memory goes back
    // to the map's other scripts.
    sandbox_.reset();
}

}  // namespace game
