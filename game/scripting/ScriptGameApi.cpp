// The game screen and the map loader as scripts see them.
#include <lua.hpp>

#include <cstring>

#include "game/anomaly/CAnomalySystem.hpp"
#include "game/content/LocationLoader.hpp"
#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "game/scripting/MapScript.hpp"
#include "game/scripting/ScriptApi.hpp"
#include "game/shift/TheGame.hpp"

namespace game {
namespace {

const char* const GAME_META = "watchpost.game";
const char* const LOADER_META = "watchpost.location_loader";

// Looked up again on each use, so no handle stores a TheGame pointer; callers test the result for
// nullptr.
TheGame* screen() { return Game().anomaly_system->game(); }

// The desk a game function acts on; nullptr once the shift is gone (the call does nothing).
// Before the desk is built (the chunk, start()) the call is the script's mistake.
TheGame* desk_for(lua_State* L, const char* what) {
    TheGame* g = screen();
    // luaL_error does not return, so a caller gets either nullptr or a screen whose desk is ready.
    if (g && !g->desk_ready()) luaL_error(L, "%s: the desk is not built yet; call it once the shift runs", what);
    return g;
}

int game_animate_static(lua_State* L) {
    // Argument 1 is the handle of a colon call, so the flag is at 2. Left out or nil it means
    // true; in Lua 0 is true as well, so only false turns it off.
    const bool snd = lua_isnoneornil(L, 2) ? true : lua_toboolean(L, 2);
    if (TheGame* g = desk_for(L, "animate_static()")) g->animate_static(snd);
    return 0;
}

int game_lose(lua_State* L) {
    MapScript* script = MapScript::of(L);
    if (TheGame* g = desk_for(L, "lose_game_by_anomaly()")) g->lose_game_by_anomaly(script ? script->key() : "");
    return 0;
}

int game_index(lua_State* L) {
    const char* key = luaL_checkstring(L, 2);
    TheGame* g = screen();
    // Without a screen the value fields fall through to nil instead of raising an error.
    if (std::strcmp(key, "selected_camera") == 0 && g) {
        lua_pushinteger(L, g->selected_camera);
    } else if (std::strcmp(key, "camera_count") == 0 && g) {
        lua_pushinteger(L, g->camera_count);
    } else if (std::strcmp(key, "REPORT_IS_PENDING") == 0 && g) {
        lua_pushboolean(L, g->REPORT_IS_PENDING);
    } else if (std::strcmp(key, "animate_static") == 0) {
        // Pushed even without a screen: a late call then reaches desk_for and does nothing, where
        // a nil field would raise an error.
        lua_pushcfunction(L, game_animate_static);
    } else if (std::strcmp(key, "lose_game_by_anomaly") == 0) {
        lua_pushcfunction(L, game_lose);
    } else {
        lua_pushnil(L);
    }
    return 1;
}

int loader_get_object(lua_State* L) {
    push_object(L, Game().location_loader->get_object_in_objects_data(luaL_checkstring(L, 2)));
    return 1;
}

int loader_get_camera_name(lua_State* L) {
    // Lua copies the text during this call, so the returned string need not outlive the statement.
    lua_pushstring(L, Game().location_loader->get_camera_name(static_cast<int>(luaL_checkinteger(L, 2))).c_str());
    return 1;
}

int loader_index(lua_State* L) {
    const char* key = luaL_checkstring(L, 2);
    auto& loader = *Game().location_loader;
    if (std::strcmp(key, "current_location") == 0) {
        lua_pushstring(L, loader.current_location.c_str());
    } else if (std::strcmp(key, "camera_count") == 0) {
        lua_pushinteger(L, loader.get_camera_count());
    } else if (std::strcmp(key, "get_object") == 0) {
        lua_pushcfunction(L, loader_get_object);
    } else if (std::strcmp(key, "get_camera_name") == 0) {
        lua_pushcfunction(L, loader_get_camera_name);
    } else {
        lua_pushnil(L);
    }
    return 1;
}

void push_handle(lua_State* L, const char* meta, lua_CFunction index) {
    // The one byte holds no data; the metatable alone decides what the handle does. Each push
    // makes a new userdata and there is no __eq, so two handles of the same kind compare unequal.
    lua_newuserdatauv(L, 1, 0);
    // True only the first time in a Lua state; later calls push the metatable already registered
    // under that name, so its fields are set once.
    if (luaL_newmetatable(L, meta)) {
        lua_pushcfunction(L, index);
        lua_setfield(L, -2, "__index");
        // getmetatable in a script returns this string instead of the metatable that all handles
        // of the kind share.
        lua_pushstring(L, "locked");
        lua_setfield(L, -2, "__metatable");
    }
    lua_setmetatable(L, -2);
}

}  // namespace

void push_game(lua_State* L) { push_handle(L, GAME_META, game_index); }

void push_location_loader(lua_State* L) { push_handle(L, LOADER_META, loader_index); }

}  // namespace game
