#pragma once
// What the guards of the sandbox library share. A guard is a C closure that
// stands in for a library function: the original is its upvalue 1 (a flag of
// the guard's own is upvalue 2); once the arguments pass, it calls the
// original with them.

#include <cstddef>

struct lua_State;
typedef int (*lua_CFunction)(lua_State* L);

namespace game::sandbox {

/// The longest string a library call may build (string.rep, pack, format).
inline constexpr std::size_t MAX_RESULT = 8u * 1024u * 1024u;
/// Bytes a library call scans or decodes for one step of the frame budget.
inline constexpr double SCAN_BYTES_PER_STEP = 16;

/// Calls the original (upvalue 1) with the guard's arguments and returns all its results;
/// a yield inside it goes through.
int call_original(lua_State* L);
/// Replaces table[name] (the table on top of the stack) by `guard` over the original.
void wrap(lua_State* L, const char* name, lua_CFunction guard, bool flag = false);
/// Charges `steps` to the frame's budget; raises the script's stop when they do not fit.
void charge(lua_State* L, double steps);
/// Raises the script's stop unless `steps` fit (work whose memory is charged as it is taken).
void reserve(lua_State* L, double steps);
/// The steps of building `bytes` of memory.
double build_steps(double bytes);

/// Guards of the string, table and utf8 calls that loop over lengths the script controls
/// (SandboxWork.cpp).
void guard_library_work(lua_State* L);
/// pairs in a fixed order of keys, and tostring without addresses (SandboxOrder.cpp).
void install_fixed_order(lua_State* L);
/// Pushes the value at idx as tostring shows it (never an address) and returns it.
const char* to_text(lua_State* L, int idx);

}  // namespace game::sandbox
