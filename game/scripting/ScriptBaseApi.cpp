// The CGameScript table: the methods every map script has on self.
#include <lua.hpp>

#include <algorithm>

#include "game/content/LocationLoader.hpp"
#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "game/scripting/MapScript.hpp"
#include "game/scripting/SandboxGuard.hpp"
#include "game/scripting/ScriptApi.hpp"
#include "platform/core/Log.hpp"

namespace game {
namespace {

const char* const BASE_KEY = "watchpost.base";

// A line of the log costs far more than an instruction: a frame's budget prints a few hundred.
constexpr double PRINT_STEPS = 5000;

// self:timer(t): suspends the running coroutine for t seconds of game time.
int base_timer(lua_State* L) {
    const double t = luaL_checknumber(L, 2);
    if (!lua_isyieldable(L)) return luaL_error(L, "timer() can only wait inside start() or a signal handler");
    lua_pushnumber(L, t < 0 ? 0 : t);
    return lua_yield(L, 1);
}

// self:get_object(key): the map object created from that object file, or nil.
int base_get_object(lua_State* L) {
    const char* key = luaL_checkstring(L, 2);
    push_object(L, Game().location_loader->get_object_in_objects_data(key));
    return 1;
}

int base_game(lua_State* L) {
    push_game(L);
    return 1;
}

int base_location_loader(lua_State* L) {
    push_location_loader(L);
    return 1;
}

// self:set_update(b): with true, update(self, delta) runs every frame of the shift.
int base_set_update(lua_State* L) {
    luaL_checktype(L, 2, LUA_TBOOLEAN);
    if (MapScript* s = MapScript::of(L)) s->set_update(lua_toboolean(L, 2));
    return 0;
}

// print(...) goes to the game's log, named after the script: one short line, its control
// characters escaped, so a map can neither flood the log nor forge lines of its own.
int base_print(lua_State* L) {
    sandbox::charge(L, PRINT_STEPS);
    std::string line;
    for (int i = 1; i <= lua_gettop(L) && line.size() <= platform::log::MAX_QUOTED; ++i) {
        if (i > 1) line += " ";
        std::size_t len = 0;
        sandbox::to_text(L, i);
        const char* text = lua_tolstring(L, -1, &len);
        line.append(text, std::min(len, platform::log::MAX_QUOTED + 1));
        lua_pop(L, 1);
    }
    MapScript* s = MapScript::of(L);
    platform::log::info("[script " + platform::log::excerpt(s ? s->key() : std::string("?")) + "] " +
                        platform::log::excerpt(line));
    return 0;
}

}  // namespace

void push_base(lua_State* L) { lua_getfield(L, LUA_REGISTRYINDEX, BASE_KEY); }

void register_base_api(lua_State* L) {
    const luaL_Reg methods[] = {
        {"timer", base_timer},
        {"get_object", base_get_object},
        {"game", base_game},
        {"location_loader", base_location_loader},
        {"set_update", base_set_update},
        {nullptr, nullptr},
    };
    luaL_newlib(L, methods);
    lua_pushvalue(L, -1);
    lua_setfield(L, LUA_REGISTRYINDEX, BASE_KEY);
    lua_setglobal(L, "CGameScript");
    lua_pushcfunction(L, base_print);
    lua_setglobal(L, "print");
}

}  // namespace game
