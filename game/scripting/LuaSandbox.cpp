#include "game/scripting/LuaSandbox.hpp"

#include <lua.hpp>

#include <cstdlib>
#include <cstring>

#include "platform/core/Log.hpp"

namespace game {
namespace {
constexpr int HOOK_EVERY = 1000;
const char* const SANDBOX_KEY = "watchpost.sandbox";
// Plain searches cost up to subject × text compares inside one call.
constexpr std::size_t MAX_SEARCH_SUBJECT = 64 * 1024;
constexpr std::size_t MAX_SEARCH_TEXT = 256;
// More than a table within the memory cap can hold.
constexpr lua_Integer MAX_MOVE = lua_Integer(1) << 22;

bool has_pattern_specials(const char* p, std::size_t len) {
    for (std::size_t i = 0; i < len; ++i)
        if (p[i] != '\0' && std::strchr("^$*+?.([%-", p[i])) return true;
    return false;
}

// The original library function is upvalue 1 of each guard; the guard calls it with its
// own arguments once they pass.
int call_original(lua_State* L) {
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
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
    return call_original(L);
}

int guard_rep(lua_State* L) {
    std::size_t l = 0, lsep = 0;
    luaL_checklstring(L, 1, &l);
    const lua_Integer n = luaL_checkinteger(L, 2);
    luaL_optlstring(L, 3, "", &lsep);
    if (n <= 0 || l + lsep == 0) {
        lua_pushliteral(L, "");
        return 1;
    }
    if (static_cast<lua_Number>(n) * static_cast<lua_Number>(l + lsep) > static_cast<lua_Number>(LuaSandbox::MEMORY_CAP))
        return luaL_error(L, "resulting string too large");
    return call_original(L);
}

int guard_move(lua_State* L) {
    const lua_Integer f = luaL_checkinteger(L, 2);
    const lua_Integer e = luaL_checkinteger(L, 3);
    if (static_cast<lua_Number>(e) - static_cast<lua_Number>(f) >= static_cast<lua_Number>(MAX_MOVE))
        return luaL_error(L, "too many elements to move");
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

// Replaces table[name] (the table on top of the stack) by `guard` over the original.
void wrap(lua_State* L, const char* name, lua_CFunction guard, bool flag = false) {
    lua_getfield(L, -1, name);
    lua_pushboolean(L, flag);
    lua_pushcclosure(L, guard, 2);
    lua_setfield(L, -2, name);
}
}  // namespace

LuaSandbox::LuaSandbox(std::string name) : name_(std::move(name)) {
    L_ = lua_newstate(&LuaSandbox::allocate, this);
    if (!L_) return;
    lua_pushlightuserdata(L_, this);
    lua_setfield(L_, LUA_REGISTRYINDEX, SANDBOX_KEY);
    open_safe_libraries();
}

LuaSandbox::~LuaSandbox() {
    if (L_) lua_close(L_);
}

LuaSandbox* LuaSandbox::of(lua_State* L) {
    lua_getfield(L, LUA_REGISTRYINDEX, SANDBOX_KEY);
    auto* sb = static_cast<LuaSandbox*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return sb;
}

void* LuaSandbox::allocate(void* ud, void* ptr, std::size_t osize, std::size_t nsize) {
    auto* self = static_cast<LuaSandbox*>(ud);
    // For a fresh block osize names its kind, not a size.
    const std::size_t old_size = ptr ? osize : 0;
    if (nsize == 0) {
        std::free(ptr);
        self->used_ -= old_size;
        return nullptr;
    }
    if (self->capped_ && nsize > old_size && self->used_ - old_size + nsize > MEMORY_CAP)
        return nullptr;  // Lua raises "not enough memory"
    void* p = std::realloc(ptr, nsize);
    if (p) self->used_ = self->used_ - old_size + nsize;
    return p;
}

void LuaSandbox::budget_hook(lua_State* L, lua_Debug*) {
    LuaSandbox* self = of(L);
    if (!self) return;
    self->budget_left_ -= HOOK_EVERY;
    if (self->budget_left_ <= 0) luaL_error(L, "instruction budget exceeded (an endless loop?)");
}

void LuaSandbox::arm_budget(lua_State* co) {
    budget_left_ = INSTRUCTION_BUDGET;
    capped_ = true;
    lua_sethook(co, &LuaSandbox::budget_hook, LUA_MASKCOUNT, HOOK_EVERY);
}

void LuaSandbox::open_safe_libraries() {
    const luaL_Reg libs[] = {
        {LUA_GNAME, luaopen_base},        {LUA_COLIBNAME, luaopen_coroutine},
        {LUA_TABLIBNAME, luaopen_table},  {LUA_STRLIBNAME, luaopen_string},
        {LUA_MATHLIBNAME, luaopen_math},  {LUA_UTF8LIBNAME, luaopen_utf8},
    };
    for (const auto& lib : libs) {
        luaL_requiref(L_, lib.name, lib.func, 1);
        lua_pop(L_, 1);
    }
    // Whatever could reach files, other code or the collector's knobs goes.
    for (const char* name : {"dofile", "loadfile", "load", "require", "collectgarbage"}) {
        lua_pushnil(L_);
        lua_setglobal(L_, name);
    }
    lua_pushglobaltable(L_);
    wrap(L_, "setmetatable", guard_setmetatable);
    lua_pop(L_, 1);
    // string.dump gives binary chunks.
    lua_getglobal(L_, "string");
    lua_pushnil(L_);
    lua_setfield(L_, -2, "dump");
    wrap(L_, "find", guard_search, true);
    for (const char* name : {"match", "gmatch", "gsub"}) wrap(L_, name, guard_search);
    wrap(L_, "rep", guard_rep);
    lua_pop(L_, 1);
    lua_getglobal(L_, "table");
    wrap(L_, "move", guard_move);
    lua_pop(L_, 1);
    // math.random would bypass the game's one random source.
    lua_getglobal(L_, "math");
    lua_pushnil(L_);
    lua_setfield(L_, -2, "random");
    lua_pushnil(L_);
    lua_setfield(L_, -2, "randomseed");
    lua_pop(L_, 1);
}

bool LuaSandbox::run_chunk(const std::string& source, const std::string& chunkname, std::string& error) {
    if (!L_) {
        error = "no Lua state";
        return false;
    }
    if (luaL_loadbufferx(L_, source.data(), source.size(), ("=" + chunkname).c_str(), "t") != LUA_OK) {
        error = lua_tostring(L_, -1) ? lua_tostring(L_, -1) : "load failed";
        lua_pop(L_, 1);
        return false;
    }
    arm_budget(L_);
    const int rc = lua_pcall(L_, 0, 1, 0);
    disarm();
    lua_sethook(L_, nullptr, 0, 0);
    if (rc != LUA_OK) {
        error = lua_tostring(L_, -1) ? lua_tostring(L_, -1) : "error";
        lua_pop(L_, 1);
        return false;
    }
    return true;
}

}  // namespace game
