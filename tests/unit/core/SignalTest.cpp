/*
 * Tests Signal: receivers run in connection order, a Lifetime can end a connection, and receivers
 * may connect, disconnect, emit or clear while an emit is running.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Signal.hpp"

using platform::Lifetime;
using platform::Signal;

TEST(Signal, ReceiversRunInConnectionOrderAndEndWithTheirOwner) {
    Signal<int> sig;
    std::vector<std::string> calls;
    auto owner = std::make_unique<Lifetime>();
    sig.connect([&](int v) { calls.push_back("a" + std::to_string(v)); });
    sig.connect(*owner, [&](int v) { calls.push_back("b" + std::to_string(v)); });
    sig.connect([&](int v) { calls.push_back("c" + std::to_string(v)); });
    sig.emit(1);
    owner->end();
    sig.emit(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "c1", "a2", "c2"}));
    // A connection whose owner has ended is no longer counted.
    EXPECT_EQ(sig.connection_count(), 2u);
}

TEST(Signal, ChangesDuringAnEmitTakeEffectSafely) {
    Signal<> sig;
    int late = 0, removed = 0;
    platform::Connection victim;
    sig.connect([&] {
        // Runs again in the second emit, so disconnecting an already removed connection must do no
        // harm.
        sig.disconnect(victim);
        sig.connect([&] { ++late; });
    });
    victim = sig.connect([&] { ++removed; });
    sig.emit();
    EXPECT_EQ(removed, 0);  // disconnected before its turn
    EXPECT_EQ(late, 0);     // connected during the emit: first called by the next one
    sig.emit();
    // Still 1: the receiver added during the second emit waits for a third.
    EXPECT_EQ(late, 1);
}

TEST(Signal, AReceiverMayEmitAgainDropItselfOrClearTheSignalWhileItRuns) {
    Signal<int> sig;
    std::vector<std::string> log;
    platform::Connection self;
    // The receiver's own state is read after it has dropped itself.
    self = sig.connect([&, name = std::string("first")](int depth) {
        // The nested emit finishes before this call logs, so all depth 1 entries come first.
        if (depth == 0) sig.emit(1);
        // The nested call drops the connection while the outer call is still running, so the
        // closure holding name must stay alive until both return.
        sig.disconnect(self);
        log.push_back(name + " " + std::to_string(depth));
    });
    sig.connect([&](int depth) {
        log.push_back("second " + std::to_string(depth));
        if (depth == 0) sig.disconnect_all();
    });
    sig.connect([&](int depth) { log.push_back("third " + std::to_string(depth)); });
    sig.emit(0);
    // The second cleared the signal before the third's turn in the outer emit.
    EXPECT_EQ(log, (std::vector<std::string>{"first 1", "second 1", "third 1", "first 0", "second 0"}));
    EXPECT_EQ(sig.connection_count(), 0u);
    sig.emit(0);
    EXPECT_EQ(log.size(), 5u);
}
