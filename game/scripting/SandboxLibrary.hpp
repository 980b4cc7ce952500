#pragma once
// The standard library as map scripts have it: only the base library (no
// load, loadfile, dofile, require, collectgarbage, and no print: the game's
// own goes to its log), coroutine, table, string (no string.dump), math (no
// random: all randomness goes through the game's one source) and utf8.
//
// The budget counts steps: Lua instructions, and the work of library calls,
// charged before they loop (SandboxWork.cpp). Whatever would run long
// unseen is closed off: finalizers (__gc runs with hooks off, at any
// allocation), pattern matching (a crafted pattern backtracks for minutes
// inside one call; find, match, gmatch and gsub take plain text only, on
// bounded lengths, charged subject times text). pairs goes in a fixed order
// and tostring shows no addresses (SandboxOrder.cpp). And what could keep a
// stopped script going is guarded (LuaSandbox.hpp): xpcall's error handlers,
// and coroutine.resume, wrap and close.

struct lua_State;

namespace game {

/// Opens that library in the fresh state of a LuaSandbox.
void open_sandbox_library(lua_State* L);

}  // namespace game
