#pragma once
// Coroutine: the standard coroutine support, or the older experimental one of
// the web toolchain's standard library, under one name.

#if __has_include(<coroutine>)
#include <coroutine>
namespace platform::co {
using std::coroutine_handle;
using std::suspend_never;
}  // namespace platform::co
#else
#include <experimental/coroutine>
namespace platform::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_never;
}  // namespace platform::co
#endif
