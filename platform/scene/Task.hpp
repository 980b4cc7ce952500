#pragma once
// Task: a fire-and-forget coroutine for the game's timed sequences.
//
//   Task LocationLoader::load(Node* owner) {
//       co_await wait(owner, 0.5);   // resumes half a second later...
//       step_two();                  // ...unless `owner` was freed: then the
//   }                                // coroutine is destroyed, never resumed.
//
// The coroutine starts at once and runs until its first co_await. Waits are
// one-shot timers of the scene tree bound to the owner's lifetime, so a wait
// whose owner is gone ends without effect.

#include "platform/core/Coroutine.hpp"
#include <exception>

#include "platform/core/Signal.hpp"
#include "platform/scene/Node.hpp"
#include "platform/scene/SceneTree.hpp"

namespace platform {

struct Task {
    struct promise_type {
        Task get_return_object() noexcept { return {}; }
        co::suspend_never initial_suspend() noexcept { return {}; }
        co::suspend_never final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };
};

/// Awaitable: suspends for `seconds` of game time on `owner`'s tree.
struct WaitAwaiter {
    SceneTree* tree;
    const Lifetime* owner;
    double seconds;
    const Node* pauses_with = nullptr;

    bool await_ready() const noexcept { return tree == nullptr && owner->alive(); }
    bool await_suspend(co::coroutine_handle<> h) {
        if (!owner->alive()) {
            // The owner is gone: the rest of the sequence must never run.
            h.destroy();
            return true;
        }
        tree->add_timer(*owner, seconds, [h]() mutable { h.resume(); }, false, [h]() mutable { h.destroy(); },
                        pauses_with);
        return true;
    }
    void await_resume() const noexcept {}
};

/// co_await wait(node, seconds). A node outside any tree does not suspend (the sequence
/// goes on at once); a freed node ends the sequence there; the wait stands still while
/// the node is paused.
inline WaitAwaiter wait(Node* owner, double seconds) {
    return WaitAwaiter{owner->tree(), &owner->lifetime(), seconds, owner};
}

/// co_await wait(tree, lifetime, seconds): the same for owners that are not nodes.
inline WaitAwaiter wait(SceneTree& tree, const Lifetime& owner, double seconds) {
    return WaitAwaiter{&tree, &owner, seconds};
}

/// Awaitable: suspends until the signal's next emission. If the owner ends first, the
/// sequence is destroyed without running on (when the connection is dropped).
template <class... Args>
struct SignalAwaiter {
    Signal<Args...>* signal;
    const Lifetime* owner;

    struct Pending {
        co::coroutine_handle<> handle;
        bool done = false;
        ~Pending() {
            if (!done && handle) handle.destroy();
        }
    };

    bool await_ready() const noexcept { return false; }
    bool await_suspend(co::coroutine_handle<> h) {
        if (!owner->alive()) {
            h.destroy();
            return true;
        }
        auto pending = std::make_shared<Pending>();
        pending->handle = h;
        auto conn = std::make_shared<Connection>();
        Signal<Args...>* sig = signal;
        *conn = sig->connect(*owner, [pending, conn, sig](Args...) {
            if (pending->done) return;
            pending->done = true;
            sig->disconnect(*conn);
            pending->handle.resume();
        });
        return true;
    }
    void await_resume() const noexcept {}
};

/// co_await next(signal, node): resumes at the signal's next emission, while node lives.
template <class... Args>
SignalAwaiter<Args...> next(Signal<Args...>& signal, Node* owner) {
    return SignalAwaiter<Args...>{&signal, &owner->lifetime()};
}

}  // namespace platform
