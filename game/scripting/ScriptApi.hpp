#pragma once
// ScriptApi: the tables map scripts see. Each binder lives in its own file:
// ScriptBaseApi.cpp (the CGameScript methods on self), ScriptObjectApi.cpp
// (a map object: activated, camera_id, current_state, change_texture,
// connect) and ScriptGameApi.cpp (the game screen and the map loader).
// Every function checks its arguments and raises a Lua error for a wrong
// one, which fails only the script that made it.

struct lua_State;

namespace platform {
class Node;
}

namespace game {

class MapScript;

/// Installs the table CGameScript (the base of every script class) as a global.
void register_base_api(lua_State* L);
/// Pushes the game's own CGameScript table, whatever the script did to the global.
void push_base(lua_State* L);
/// Pushes a handle of a map object (nil for nullptr).
void push_object(lua_State* L, platform::Node* node);
/// Pushes a handle of the current game screen.
void push_game(lua_State* L);
/// Pushes a handle of the map loader.
void push_location_loader(lua_State* L);

}  // namespace game
