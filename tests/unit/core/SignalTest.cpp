#include <gtest/gtest.h>

#include <memory>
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
    EXPECT_EQ(sig.connection_count(), 2u);
}

TEST(Signal, ChangesDuringAnEmitTakeEffectSafely) {
    Signal<> sig;
    int late = 0, removed = 0;
    platform::Connection victim;
    sig.connect([&] {
        sig.disconnect(victim);
        sig.connect([&] { ++late; });
    });
    victim = sig.connect([&] { ++removed; });
    sig.emit();
    EXPECT_EQ(removed, 0);  // disconnected before its turn
    EXPECT_EQ(late, 0);     // connected during the emit: first called by the next one
    sig.emit();
    EXPECT_EQ(late, 1);
}
