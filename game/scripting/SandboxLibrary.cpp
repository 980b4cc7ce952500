#include "game/scripting/SandboxLibrary.hpp"

#include <lua.hpp>

#include <cstring>

#include "game/scripting/LuaSandbox.hpp"
#include "game/scripting/SandboxGuard.hpp"
#include "game/scripting/ScriptBudget.hpp"

namespace game {
namespace sandbox {

int all_results(lua_State* L, int, lua_KContext) { return lua_gettop(L); }

int call_original(lua_State* L) {
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_callk(L, lua_gettop(L) - 1, LUA_MULTRET, 0, all_results);
    return all_results(L, LUA_OK, 0);
}

void wrap(lua_State* L, const char* name, lua_CFunction guard, bool flag) {
    lua_getfield(L, -1, name);
    lua_pushboolean(L, flag);
    lua_pushcclosure(L, guard, 2);
    lua_setfield(L, -2, name);
}

void charge(lua_State* L, double steps) { LuaSandbox::of(L)->charge(L, steps); }

void reserve(lua_State* L, double steps) { LuaSandbox::of(L)->reserve(L, steps); }

double build_steps(double bytes) { return bytes / static_cast<double>(ScriptBudget::BYTES_PER_STEP); }

}  // namespace sandbox

namespace {
using sandbox::call_original;
using sandbox::wrap;
// Plain searches cost up to subject × text compares inside one call, charged as such.
constexpr std::size_t MAX_SEARCH_SUBJECT = 64 * 1024;
constexpr std::size_t MAX_SEARCH_TEXT = 256;

bool has_pattern_specials(const char* p, std::size_t len) {
    for (std::size_t i = 0; i < len; ++i)
        if (p[i] != '\0' && std::strchr("^$*+?.([%-", p[i])) return true;
    return false;
}

// find, match, gmatch, gsub: plain text on bounded lengths (find with plain=true alike).
int guard_search(lua_State* L) {
    std::size_t ls = 0, lp = 0;
    luaL_checklstring(L, 1, &ls);
    const char* p = luaL_checklstring(L, 2, &lp);
    if (ls > MAX_SEARCH_SUBJECT) return luaL_error(L, "string too long to search (over %d bytes)", int(MAX_SEARCH_SUBJECT));
    if (lp > MAX_SEARCH_TEXT) return luaL_error(L, "search text too long (over %d bytes)", int(MAX_SEARCH_TEXT));
    const bool plain_find = lua_toboolean(L, lua_upvalueindex(2)) && lua_toboolean(L, 4);
    if (!plain_find && has_pattern_specials(p, lp))
        return luaL_error(L, "patterns are not available to map scripts; search for plain text");
    sandbox::charge(L, static_cast<double>(ls) * static_cast<double>(lp + 1) / sandbox::SCAN_BYTES_PER_STEP);
    return call_original(L);
}

// setmetatable without finalizers: __gc would run with the budget switched off.
int guard_setmetatable(lua_State* L) {
    if (lua_istable(L, 2)) {
        lua_pushliteral(L, "__gc");
        const bool gc = lua_rawget(L, 2) != LUA_TNIL;
        lua_pop(L, 1);
        if (gc) return luaL_error(L, "finalizers (__gc) are not available to map scripts");
    }
    return call_original(L);
}

// A message handler of xpcall (upvalue 1) runs only while the script may: for the budget's
// own error Lua calls it from inside the hook, with hooks off, where it could spin unwatched.
int run_message_handler(lua_State* L) {
    if (LuaSandbox::of(L)->stopped()) return 1;  // the error as it came
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, 1);
    return 1;
}

int guard_xpcall(lua_State* L) {
    luaL_checktype(L, 2, LUA_TFUNCTION);
    lua_pushvalue(L, 2);
    lua_pushcclosure(L, run_message_handler, 1);
    lua_replace(L, 2);
    return call_original(L);
}

// Calls the function below its nargs arguments while coroutine co runs for the script; its
// errors pass on once co is off the list of running threads. Refused once the script is
// stopped.
int call_for_thread(lua_State* L, lua_State* co, int nargs) {
    LuaSandbox& sandbox = *LuaSandbox::of(L);
    const int base = lua_gettop(L) - nargs - 1;
    if (!sandbox.enter_thread(co)) return sandbox.raise_stopped(L);
    const int status = lua_pcall(L, nargs, LUA_MULTRET, 0);
    sandbox.leave_thread();
    if (status != LUA_OK) return lua_error(L);
    return lua_gettop(L) - base;
}

lua_State* check_thread(lua_State* L, int arg) {
    lua_State* co = lua_tothread(L, arg);
    luaL_argexpected(L, co, arg, "thread");
    return co;
}

// coroutine.resume and coroutine.close (upvalue 1).
int guard_on_thread(lua_State* L) {
    lua_State* co = check_thread(L, 1);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    return call_for_thread(L, co, lua_gettop(L) - 1);
}

// A function made by coroutine.wrap, as the library's own: resumes its coroutine (upvalue 1)
// through coroutine.resume (upvalue 2) and raises its error in the caller, after closing its
// variables with coroutine.close (upvalue 3). The guards of those two refuse a stopped script,
// so a coroutine that died of the budget's error is never closed with its hooks off.
int wrapped_call(lua_State* L) {
    lua_State* co = lua_tothread(L, lua_upvalueindex(1));
    lua_pushvalue(L, lua_upvalueindex(2));
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_rotate(L, 1, 2);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    if (lua_toboolean(L, 1)) {
        lua_remove(L, 1);
        return lua_gettop(L);
    }
    const int status = lua_status(co);
    if (status != LUA_OK && status != LUA_YIELD) {
        lua_settop(L, 0);
        lua_pushvalue(L, lua_upvalueindex(3));
        lua_pushvalue(L, lua_upvalueindex(1));
        lua_call(L, 1, 2);  // false and the error, or true when nothing was left to close
    }
    if (lua_type(L, -1) == LUA_TSTRING) {
        luaL_where(L, 1);
        lua_insert(L, -2);
        lua_concat(L, 2);
    }
    return lua_error(L);
}

// coroutine.wrap(f), over the guarded resume (upvalue 1) and close (upvalue 2).
int guard_wrap(lua_State* L) {
    luaL_checktype(L, 1, LUA_TFUNCTION);
    lua_State* co = lua_newthread(L);
    lua_pushvalue(L, 1);
    lua_xmove(L, co, 1);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_pushvalue(L, lua_upvalueindex(2));
    lua_pushcclosure(L, wrapped_call, 3);
    return 1;
}

void guard_coroutines(lua_State* L) {
    lua_getglobal(L, "coroutine");
    wrap(L, "resume", guard_on_thread);
    wrap(L, "close", guard_on_thread);
    lua_getfield(L, -1, "resume");
    lua_getfield(L, -2, "close");
    lua_pushcclosure(L, guard_wrap, 2);
    lua_setfield(L, -2, "wrap");
    lua_pop(L, 1);
}
}  // namespace

void open_sandbox_library(lua_State* L) {
    const luaL_Reg libs[] = {
        {LUA_GNAME, luaopen_base},        {LUA_COLIBNAME, luaopen_coroutine},
        {LUA_TABLIBNAME, luaopen_table},  {LUA_STRLIBNAME, luaopen_string},
        {LUA_MATHLIBNAME, luaopen_math},  {LUA_UTF8LIBNAME, luaopen_utf8},
    };
    for (const auto& lib : libs) {
        luaL_requiref(L, lib.name, lib.func, 1);
        lua_pop(L, 1);
    }
    // Whatever could reach files, other code or the collector's knobs goes, and the stock
    // print, which writes raw to the terminal (the game gives a print of its own).
    for (const char* name : {"dofile", "loadfile", "load", "require", "collectgarbage", "print"}) {
        lua_pushnil(L);
        lua_setglobal(L, name);
    }
    lua_pushglobaltable(L);
    wrap(L, "setmetatable", guard_setmetatable);
    wrap(L, "xpcall", guard_xpcall);
    lua_pop(L, 1);
    guard_coroutines(L);
    // string.dump gives binary chunks.
    lua_getglobal(L, "string");
    lua_pushnil(L);
    lua_setfield(L, -2, "dump");
    wrap(L, "find", guard_search, true);
    for (const char* name : {"match", "gmatch", "gsub"}) wrap(L, name, guard_search);
    lua_pop(L, 1);
    sandbox::guard_library_work(L);
    sandbox::install_fixed_order(L);
    // math.random would bypass the game's one random source.
    lua_getglobal(L, "math");
    lua_pushnil(L);
    lua_setfield(L, -2, "random");
    lua_pushnil(L);
    lua_setfield(L, -2, "randomseed");
    lua_pop(L, 1);
}

}  // namespace game
