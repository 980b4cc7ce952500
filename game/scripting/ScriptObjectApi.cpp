// A map object as scripts see it: a weak handle that reads as gone once the
// object is freed with its shift.
#include <lua.hpp>

#include <cstring>
#include <new>

#include "game/anomaly/CAnomaly.hpp"
#include "game/scripting/LuaSandbox.hpp"
#include "game/scripting/MapScript.hpp"
#include "game/scripting/SandboxGuard.hpp"
#include "game/scripting/ScriptApi.hpp"

namespace game {
namespace {

const char* const OBJECT_META = "watchpost.object";
// A connection is kept by the game, outside the script's memory: it costs like a hundred
// instructions, and there are at most MapScript::MAX_HANDLERS of them.
constexpr double CONNECT_STEPS = 100;

struct ObjectHandle {
    platform::Weak<platform::Node> node;
};

ObjectHandle* check_handle(lua_State* L) {
    return static_cast<ObjectHandle*>(luaL_checkudata(L, 1, OBJECT_META));
}

// The anomaly behind the handle, or nullptr once the object is gone with its shift; a
// live object of another kind is the script's mistake.
CAnomaly* anomaly_of(lua_State* L) {
    platform::Node* n = check_handle(L)->node.get();
    auto* a = dynamic_cast<CAnomaly*>(n);
    if (n && !a) luaL_error(L, "%s is not an anomaly: it has no signals and no texture to change", n->name().c_str());
    return a;
}

int object_change_texture(lua_State* L) {
    CAnomaly* a = anomaly_of(L);
    if (!a) return 0;
    if (lua_isstring(L, 2))
        a->change_texture(platform::Variant(std::string(lua_tostring(L, 2))));
    else
        a->change_texture(platform::Variant());
    return 0;
}

// obj:connect(signal, fn): fn runs as a coroutine of the script on each emission.
int object_connect(lua_State* L) {
    CAnomaly* a = anomaly_of(L);
    const char* signal = luaL_checkstring(L, 2);
    luaL_checktype(L, 3, LUA_TFUNCTION);
    MapScript* script = MapScript::of(L);
    if (!a || !script) return 0;
    if (!script->take_handler())
        return luaL_error(L, "too many signal handlers (a script may connect %d)", MapScript::MAX_HANDLERS);
    sandbox::charge(L, CONNECT_STEPS);
    lua_pushvalue(L, 3);
    const int fn_ref = luaL_ref(L, LUA_REGISTRYINDEX);
    // Handlers start on the script's main state, whichever coroutine connected them.
    lua_State* main = LuaSandbox::of(L)->state();
    auto call = [script, main, fn_ref](const char* arg) {
        if (script->dead()) return;  // its state is closed
        lua_rawgeti(main, LUA_REGISTRYINDEX, fn_ref);
        if (arg) lua_pushstring(main, arg);
        script->spawn(arg ? 1 : 0);
    };
    if (std::strcmp(signal, "spotted_once") == 0)
        a->spotted_once.connect(script->lifetime(), [call](std::string state) { call(state.c_str()); });
    else if (std::strcmp(signal, "animation_finished") == 0)
        a->animation_finished.connect(script->lifetime(), [call](std::string anim) { call(anim.c_str()); });
    else if (std::strcmp(signal, "activated") == 0)
        a->activated_signal.connect(script->lifetime(), [call] { call(nullptr); });
    else
        return luaL_error(L, "unknown signal '%s' (spotted_once, animation_finished, activated)", signal);
    return 0;
}

int object_index(lua_State* L) {
    platform::Node* n = check_handle(L)->node.get();
    const char* key = luaL_checkstring(L, 2);
    auto* a = dynamic_cast<CAnomaly*>(n);
    if (std::strcmp(key, "exists") == 0) {
        lua_pushboolean(L, n != nullptr);
    } else if (std::strcmp(key, "name") == 0 && n) {
        lua_pushstring(L, n->name().c_str());
    } else if (std::strcmp(key, "activated") == 0) {
        lua_pushboolean(L, a && a->activated);
    } else if (std::strcmp(key, "camera_id") == 0 && a) {
        lua_pushinteger(L, a->camera_id);
    } else if (std::strcmp(key, "current_state") == 0 && a) {
        lua_pushstring(L, a->current_state.c_str());
    } else if (std::strcmp(key, "current_texture") == 0 && a) {
        lua_pushstring(L, a->current_texture.c_str());
    } else if (std::strcmp(key, "change_texture") == 0) {
        lua_pushcfunction(L, object_change_texture);
    } else if (std::strcmp(key, "connect") == 0) {
        lua_pushcfunction(L, object_connect);
    } else {
        lua_pushnil(L);
    }
    return 1;
}

int object_gc(lua_State* L) {
    check_handle(L)->~ObjectHandle();
    return 0;
}

}  // namespace

void push_object(lua_State* L, platform::Node* node) {
    if (!node) {
        lua_pushnil(L);
        return;
    }
    void* mem = lua_newuserdatauv(L, sizeof(ObjectHandle), 0);
    new (mem) ObjectHandle{platform::Weak<platform::Node>(node)};
    if (luaL_newmetatable(L, OBJECT_META)) {
        lua_pushcfunction(L, object_index);
        lua_setfield(L, -2, "__index");
        lua_pushcfunction(L, object_gc);
        lua_setfield(L, -2, "__gc");
        lua_pushstring(L, "locked");
        lua_setfield(L, -2, "__metatable");
    }
    lua_setmetatable(L, -2);
}

}  // namespace game
