#include "game/scripting/LuaSandbox.hpp"

#include <lua.hpp>

#include <cstdlib>

#include "platform/core/Log.hpp"

namespace game {
namespace {
constexpr int HOOK_EVERY = 1000;
const char* const SANDBOX_KEY = "watchpost.sandbox";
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
    if (nsize > old_size && self->used_ - old_size + nsize > MEMORY_CAP) return nullptr;  // Lua raises "not enough memory"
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
    // string.dump gives binary chunks.
    lua_getglobal(L_, "string");
    lua_pushnil(L_);
    lua_setfield(L_, -2, "dump");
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
    lua_sethook(L_, nullptr, 0, 0);
    if (rc != LUA_OK) {
        error = lua_tostring(L_, -1) ? lua_tostring(L_, -1) : "error";
        lua_pop(L_, 1);
        return false;
    }
    return true;
}

}  // namespace game
