// The same seed plays the same night, so nothing a script sees may hang on
// where the system put things. The Lua library seeds its string hashes from
// the clock and from addresses, and does so inside the library where no state
// can fix it: the order of next() differs from run to run. So pairs() visits
// keys in a fixed order (numbers by value, then strings by their bytes, then
// false and true; keys of other kinds, which are told apart by address only,
// come last, in the table's own order), and tostring() names a table,
// function or coroutine by the order in which the script first showed it,
// never by its address (a game object by its kind: "watchpost.object #3").
#include <lua.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>
#include <vector>

#include "game/scripting/SandboxGuard.hpp"

namespace game::sandbox {
namespace {

const char* const SHOWN_IDS = "watchpost.shown_ids";

struct Key {
    int rank;  // 0 number, 1 string, 2 boolean, 3 anything else
    bool integer;
    lua_Integer i;
    lua_Number n;
    std::string_view text;
    int seen;  // place in the table's own order
};

Key key_at(lua_State* L, int idx, int seen) {
    Key k{3, false, 0, 0, {}, seen};
    switch (lua_type(L, idx)) {
        case LUA_TNUMBER:
            k.rank = 0;
            k.integer = lua_isinteger(L, idx);
            k.i = lua_tointeger(L, idx);
            k.n = lua_tonumber(L, idx);
            break;
        case LUA_TSTRING: {
            std::size_t len = 0;
            const char* s = lua_tolstring(L, idx, &len);
            k.rank = 1;
            k.text = std::string_view(s, len);
            break;
        }
        case LUA_TBOOLEAN:
            k.rank = 2;
            k.i = lua_toboolean(L, idx);
            break;
        default:
            break;
    }
    return k;
}

bool before(const Key& a, const Key& b) {
    if (a.rank != b.rank) return a.rank < b.rank;
    switch (a.rank) {
        case 0:
            if (a.integer && b.integer) return a.i < b.i;
            if (a.n != b.n) return a.n < b.n;
            return a.integer && !b.integer;
        case 1:
            return a.text < b.text;
        case 2:
            return a.i < b.i;
        default:
            return a.seen < b.seen;
    }
}

// The iterator of a fixed-order pairs: upvalue 1 the keys in order, 2 the table, 3 the
// place reached. A key whose value was cleared on the way is passed over, as next does.
int ordered_next(lua_State* L) {
    lua_Integer at = lua_tointeger(L, lua_upvalueindex(3));
    for (;;) {
        if (lua_rawgeti(L, lua_upvalueindex(1), ++at) == LUA_TNIL) return 0;
        lua_pushvalue(L, -1);
        if (lua_rawget(L, lua_upvalueindex(2)) != LUA_TNIL) break;
        lua_pop(L, 2);
    }
    lua_pushinteger(L, at);
    lua_replace(L, lua_upvalueindex(3));
    return 2;
}

int guard_pairs(lua_State* L) {
    if (!lua_istable(L, 1) || luaL_getmetafield(L, 1, "__pairs") != LUA_TNIL) {
        lua_settop(L, 1);
        return call_original(L);
    }
    lua_settop(L, 1);
    lua_newtable(L);  // 2: the keys as next gives them
    std::vector<Key> keys;
    lua_pushnil(L);
    while (lua_next(L, 1)) {
        lua_pop(L, 1);
        lua_pushvalue(L, -1);
        lua_rawseti(L, 2, static_cast<lua_Integer>(keys.size()) + 1);
        keys.push_back(key_at(L, -1, static_cast<int>(keys.size())));
    }
    const double n = static_cast<double>(keys.size());
    charge(L, n > 1 ? n * std::log2(n) + n : 1);
    // Strings stay alive in table 2 while their views are compared.
    std::sort(keys.begin(), keys.end(), before);
    lua_createtable(L, static_cast<int>(keys.size()), 0);  // 3: the keys in order
    for (std::size_t i = 0; i < keys.size(); ++i) {
        lua_rawgeti(L, 2, keys[i].seen + 1);
        lua_rawseti(L, 3, static_cast<lua_Integer>(i) + 1);
    }
    lua_pushvalue(L, 1);
    lua_pushinteger(L, 0);
    lua_pushcclosure(L, ordered_next, 3);
    lua_pushvalue(L, 1);
    lua_pushnil(L);
    return 3;
}

// The number by which the value at idx is shown: given in the order values are first shown.
lua_Integer shown_id(lua_State* L, int idx) {
    idx = lua_absindex(L, idx);
    if (lua_getfield(L, LUA_REGISTRYINDEX, SHOWN_IDS) != LUA_TTABLE) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_createtable(L, 0, 1);
        lua_pushliteral(L, "k");
        lua_setfield(L, -2, "__mode");
        lua_setmetatable(L, -2);
        lua_pushvalue(L, -1);
        lua_setfield(L, LUA_REGISTRYINDEX, SHOWN_IDS);
    }
    lua_pushvalue(L, idx);
    lua_Integer id = 0;
    if (lua_rawget(L, -2) == LUA_TNUMBER) {
        id = lua_tointeger(L, -1);
    } else {
        lua_pushliteral(L, "count");
        lua_rawget(L, -3);
        id = lua_tointeger(L, -1) + 1;
        lua_pop(L, 1);
        lua_pushliteral(L, "count");
        lua_pushinteger(L, id);
        lua_rawset(L, -4);
        lua_pushvalue(L, idx);
        lua_pushinteger(L, id);
        lua_rawset(L, -4);
    }
    lua_pop(L, 2);
    return id;
}

bool has_address(lua_State* L, int idx) {
    switch (lua_type(L, idx)) {
        case LUA_TTABLE:
        case LUA_TFUNCTION:
        case LUA_TTHREAD:
        case LUA_TUSERDATA:
        case LUA_TLIGHTUSERDATA:
            return true;
        default:
            return false;
    }
}

int sandbox_tostring(lua_State* L) {
    luaL_checkany(L, 1);
    to_text(L, 1);
    return 1;
}

}  // namespace

const char* to_text(lua_State* L, int idx) {
    idx = lua_absindex(L, idx);
    if (!has_address(L, idx)) return luaL_tolstring(L, idx, nullptr);
    if (luaL_getmetafield(L, idx, "__tostring") != LUA_TNIL) {
        lua_pop(L, 1);
        return luaL_tolstring(L, idx, nullptr);
    }
    const lua_Integer id = shown_id(L, idx);
    // The kind by its __name, as the library shows it (a game object: "watchpost.object").
    const int name = luaL_getmetafield(L, idx, "__name");
    if (name == LUA_TSTRING) {
        const char* text = lua_pushfstring(L, "%s #%I", lua_tostring(L, -1), static_cast<LUAI_UACINT>(id));
        lua_remove(L, -2);
        return text;
    }
    if (name != LUA_TNIL) lua_pop(L, 1);
    return lua_pushfstring(L, "%s #%I", luaL_typename(L, idx), static_cast<LUAI_UACINT>(id));
}

void install_fixed_order(lua_State* L) {
    lua_pushglobaltable(L);
    wrap(L, "pairs", guard_pairs);
    lua_pushcfunction(L, sandbox_tostring);
    lua_setfield(L, -2, "tostring");
    lua_pop(L, 1);
}

}  // namespace game::sandbox
