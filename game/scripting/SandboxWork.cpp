// Library calls that loop over lengths a script controls run no Lua
// instruction while they loop, so the hook never sees them: each is charged
// for its elements or bytes before it starts, and a length that could never
// be paid for (a proxy whose __len or __index lies: maxinteger, 2^31
// elements) is refused before one element is visited. What a call builds is
// capped at MAX_RESULT and its memory is charged as it is taken
// (LuaSandbox.cpp).
#include <lua.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "game/scripting/SandboxGuard.hpp"

namespace game::sandbox {
namespace {

double as_steps(lua_Integer n) { return n > 0 ? static_cast<double>(n) : 0.0; }

// A start position of the string library: negative counts from the end, clamped to 1.
lua_Integer start_of(lua_Integer pos, std::size_t len) {
    const auto n = static_cast<lua_Integer>(len);
    if (pos > 0) return pos;
    if (pos == 0 || pos < -n) return 1;
    return n + pos + 1;
}

// An end position of the string library: negative counts from the end, clamped to len.
lua_Integer end_of(lua_Integer pos, std::size_t len) {
    const auto n = static_cast<lua_Integer>(len);
    if (pos > n) return n;
    if (pos >= 0) return pos;
    if (pos < -n) return 0;
    return n + pos + 1;
}

// Bytes from i to j of the string at 1 (string.byte, utf8.codepoint, utf8.len).
double slice_bytes(lua_State* L, lua_Integer default_i, bool j_defaults_to_i, lua_Integer default_j) {
    std::size_t len = 0;
    luaL_checklstring(L, 1, &len);
    const lua_Integer given_i = luaL_optinteger(L, 2, default_i);
    const lua_Integer i = start_of(given_i, len);
    const lua_Integer j = end_of(luaL_optinteger(L, 3, j_defaults_to_i ? given_i : default_j), len);
    return j >= i ? static_cast<double>(j - i + 1) : 0.0;
}

void check_result_size(lua_State* L, double bytes) {
    if (bytes > static_cast<double>(MAX_RESULT))
        luaL_error(L, "resulting string too large (over %d MiB)", int(MAX_RESULT >> 20));
    reserve(L, build_steps(bytes));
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
    check_result_size(L, as_steps(n) * static_cast<double>(l + lsep));
    return call_original(L);
}

// What string.pack could build: every size the format names, padding and the strings.
int guard_pack(lua_State* L) {
    std::size_t flen = 0;
    const char* fmt = luaL_checklstring(L, 1, &flen);
    double bytes = 0;
    for (std::size_t i = 0; i < flen;) {
        if (!std::isdigit(static_cast<unsigned char>(fmt[i]))) {
            bytes += 16;  // the widest option with its alignment
            ++i;
            continue;
        }
        double size = 0;
        for (; i < flen && std::isdigit(static_cast<unsigned char>(fmt[i])); ++i) size = size * 10 + (fmt[i] - '0');
        if (size > static_cast<double>(MAX_RESULT)) return luaL_error(L, "pack size too large in the format");
        bytes += size;
    }
    for (int arg = 2; arg <= lua_gettop(L); ++arg)
        if (lua_type(L, arg) == LUA_TSTRING) bytes += static_cast<double>(lua_rawlen(L, arg));
    charge(L, static_cast<double>(flen));
    check_result_size(L, bytes);
    return call_original(L);
}

// string.packsize and unpack: work in the length of the format.
int guard_format_length(lua_State* L) {
    std::size_t flen = 0;
    luaL_checklstring(L, 1, &flen);
    charge(L, static_cast<double>(flen));
    return call_original(L);
}

// string.format: %p would show an address; the result is as long as its pieces (a string
// quoted by %q takes up to four bytes a byte, a number a few hundred).
int guard_format(lua_State* L) {
    std::size_t flen = 0;
    const char* fmt = luaL_checklstring(L, 1, &flen);
    bool quoted = false;
    for (std::size_t i = 0; i + 1 < flen; ++i) {
        if (fmt[i] != '%') continue;
        std::size_t k = i + 1;
        while (k < flen && std::strchr("-+ #0123456789.", fmt[k])) ++k;
        if (k < flen && fmt[k] == 'p') return luaL_error(L, "'%%p' is not available to map scripts");
        quoted = quoted || (k < flen && fmt[k] == 'q');
        i = k;
    }
    const double per_byte = quoted ? 4 : 1;
    double bytes = static_cast<double>(flen);
    for (int arg = 2; arg <= lua_gettop(L); ++arg) {
        const int type = lua_type(L, arg);
        if (type == LUA_TTABLE || type == LUA_TFUNCTION || type == LUA_TTHREAD || type == LUA_TUSERDATA ||
            type == LUA_TLIGHTUSERDATA) {
            to_text(L, arg);  // %s as tostring shows it, without an address
            lua_replace(L, arg);
        }
        bytes += lua_type(L, arg) == LUA_TSTRING ? per_byte * static_cast<double>(lua_rawlen(L, arg)) + 2 : 512;
    }
    check_result_size(L, bytes);
    return call_original(L);
}

// string.byte and utf8.codepoint: a value for each byte of the slice.
int guard_byte_slice(lua_State* L) {
    charge(L, slice_bytes(L, 1, true, 0));
    return call_original(L);
}

// utf8.len: decodes its slice.
int guard_decode(lua_State* L) {
    charge(L, slice_bytes(L, 1, false, -1) / SCAN_BYTES_PER_STEP);
    return call_original(L);
}

// utf8.offset: walks at most the whole string.
int guard_offset(lua_State* L) {
    std::size_t len = 0;
    luaL_checklstring(L, 1, &len);
    const double n = std::fabs(static_cast<double>(luaL_checkinteger(L, 2)));
    charge(L, std::min(static_cast<double>(len), n * 4) / SCAN_BYTES_PER_STEP);
    return call_original(L);
}

// tonumber of a string, and utf8.codes (which skips a run of stray bytes in one step), may
// read all of it.
int guard_scan(lua_State* L) {
    if (lua_type(L, 1) == LUA_TSTRING) charge(L, static_cast<double>(lua_rawlen(L, 1)) / SCAN_BYTES_PER_STEP);
    return call_original(L);
}

// Functions over all their arguments: string.char, utf8.char, table.pack, select.
int guard_arguments(lua_State* L) {
    charge(L, lua_gettop(L));
    return call_original(L);
}

// The range i..j of table.concat and table.unpack, j from #t (its __len) once: the
// original is given the bounds, so a __len that answers differently the second time
// cannot slip past the charge.
int guard_range(lua_State* L) {
    const bool concat = lua_toboolean(L, lua_upvalueindex(2));
    const int i_arg = concat ? 3 : 2;
    lua_settop(L, i_arg + 1);
    const lua_Integer i = luaL_optinteger(L, i_arg, 1);
    const lua_Integer j = lua_isnil(L, i_arg + 1) ? luaL_len(L, 1) : luaL_checkinteger(L, i_arg + 1);
    lua_pushinteger(L, i);
    lua_replace(L, i_arg);
    lua_pushinteger(L, j);
    lua_replace(L, i_arg + 1);
    charge(L, static_cast<double>(j) - static_cast<double>(i) + 1);
    return call_original(L);
}

int guard_move(lua_State* L) {
    const lua_Integer f = luaL_checkinteger(L, 2);
    const lua_Integer e = luaL_checkinteger(L, 3);
    charge(L, static_cast<double>(e) - static_cast<double>(f) + 1);
    return call_original(L);
}

// #t of a table that table.insert, remove and sort shift or order: the library reads it
// again itself, so a __len, which could answer otherwise the second time, is refused.
lua_Integer plain_length(lua_State* L, const char* what) {
    luaL_checktype(L, 1, LUA_TTABLE);
    if (luaL_getmetafield(L, 1, "__len") != LUA_TNIL)
        luaL_error(L, "%s takes tables without __len", what);
    return static_cast<lua_Integer>(lua_rawlen(L, 1));
}

int guard_insert(lua_State* L) {
    const lua_Integer n = plain_length(L, "table.insert");
    const lua_Integer pos = lua_gettop(L) >= 3 ? luaL_checkinteger(L, 2) : n + 1;
    charge(L, static_cast<double>(n) - static_cast<double>(pos) + 2);
    return call_original(L);
}

int guard_remove(lua_State* L) {
    const lua_Integer n = plain_length(L, "table.remove");
    const lua_Integer pos = luaL_optinteger(L, 2, n);
    charge(L, static_cast<double>(n) - static_cast<double>(pos) + 2);
    return call_original(L);
}

// Sorting n elements: about n log2 n comparisons, twice that for a hostile order.
int guard_sort(lua_State* L) {
    const double n = static_cast<double>(plain_length(L, "table.sort"));
    charge(L, n > 1 ? 2 * n * std::log2(n) : 1);
    return call_original(L);
}

void wrap_in(lua_State* L, const char* lib, std::initializer_list<std::pair<const char*, lua_CFunction>> guards,
             bool flag = false) {
    lua_getglobal(L, lib);
    for (const auto& [name, guard] : guards) wrap(L, name, guard, flag);
    lua_pop(L, 1);
}

}  // namespace

void guard_library_work(lua_State* L) {
    wrap_in(L, LUA_STRLIBNAME,
            {{"rep", guard_rep}, {"pack", guard_pack}, {"packsize", guard_format_length},
             {"unpack", guard_format_length}, {"format", guard_format}, {"byte", guard_byte_slice},
             {"char", guard_arguments}});
    wrap_in(L, LUA_UTF8LIBNAME,
            {{"len", guard_decode}, {"codepoint", guard_byte_slice}, {"offset", guard_offset},
             {"codes", guard_scan}, {"char", guard_arguments}});
    wrap_in(L, LUA_TABLIBNAME,
            {{"move", guard_move}, {"insert", guard_insert}, {"remove", guard_remove}, {"sort", guard_sort},
             {"pack", guard_arguments}, {"unpack", guard_range}});
    wrap_in(L, LUA_TABLIBNAME, {{"concat", guard_range}}, true);
    lua_pushglobaltable(L);
    wrap(L, "tonumber", guard_scan);
    wrap(L, "select", guard_arguments);
    lua_pop(L, 1);
}

}  // namespace game::sandbox
