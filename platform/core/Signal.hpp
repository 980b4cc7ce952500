#pragma once
// Signal: a typed, synchronous notification. Receivers run inside emit(), in
// the order they were connected. A connection bound to an owner's lifetime ends
// when the owner ends; receivers connected during an emit are first called by
// the next emit; receivers disconnected during an emit are not called by it.
//
//   Signal<double> update;
//   update.connect(node->lifetime(), [](double dt) { ... });
//   update.emit(1.0 / 60.0);

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Lifetime.hpp"

namespace platform {

/// Identifies one connection for disconnect().
struct Connection {
    std::uint64_t id = 0;
    bool valid() const { return id != 0; }
};

template <class... Args>
class Signal {
public:
    using Fn = std::function<void(Args...)>;

    /// Connects a receiver that lives as long as the signal.
    Connection connect(Fn fn) { return add(LifeToken(), false, std::move(fn)); }
    /// Connects a receiver that ends with `owner`.
    Connection connect(const Lifetime& owner, Fn fn) { return add(owner.token(), true, std::move(fn)); }
    /// Connects a member function of an object with a lifetime(); ends with the object.
    template <class T>
    Connection connect(T* obj, void (T::*method)(Args...)) {
        return connect(obj->lifetime(), [obj, method](Args... a) { (obj->*method)(a...); });
    }

    void disconnect(Connection c) {
        for (auto& s : slots_)
            if (s->id == c.id) s->removed = true;
        if (emitting_ == 0) prune();
    }
    bool is_connected(Connection c) const {
        for (const auto& s : slots_)
            if (s->id == c.id && live(*s)) return true;
        return false;
    }
    /// Live connections.
    std::size_t connection_count() const {
        std::size_t n = 0;
        for (const auto& s : slots_)
            if (live(*s)) ++n;
        return n;
    }
    void disconnect_all() {
        for (auto& s : slots_) s->removed = true;
        if (emitting_ == 0) slots_.clear();
    }

    void emit(Args... args) {
        // Slots stay in the list until the outermost emit is over, and those connected
        // meanwhile come after `count`: the walk needs no copy of the list (most signals
        // are emitted every frame).
        const std::size_t count = slots_.size();
        struct Emitting {
            Signal& signal;
            explicit Emitting(Signal& s) : signal(s) { ++signal.emitting_; }
            ~Emitting() {
                if (--signal.emitting_ == 0) signal.prune();
            }
        } emitting(*this);
        for (std::size_t i = 0; i < count; ++i) {
            Slot& s = *slots_[i];  // the slot itself stays where it is while the list grows
            if (live(s)) s.fn(args...);
        }
    }

private:
    struct Slot {
        std::uint64_t id;
        LifeToken owner;
        bool owned;
        Fn fn;
        bool removed = false;
    };

    static bool live(const Slot& s) { return !s.removed && !(s.owned && s.owner.expired()); }

    Connection add(LifeToken owner, bool owned, Fn fn) {
        auto slot = std::make_shared<Slot>(Slot{++next_id_, std::move(owner), owned, std::move(fn)});
        slots_.push_back(slot);
        return Connection{slot->id};
    }

    void prune() {
        std::erase_if(slots_, [](const std::shared_ptr<Slot>& s) { return !live(*s); });
    }

    std::vector<std::shared_ptr<Slot>> slots_;
    std::uint64_t next_id_ = 0;
    int emitting_ = 0;  ///< emits under way (a receiver may emit again)
};

}  // namespace platform
