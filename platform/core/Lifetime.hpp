#pragma once
// Lifetime: the "still alive?" flag of an owner (a node or a service). Signal
// connections, timers and waits bound to an owner hold a weak token and do
// nothing once the owner's lifetime has ended.

#include <memory>

namespace platform {

using LifeToken = std::weak_ptr<const bool>;

class Lifetime {
public:
    Lifetime() : flag_(std::make_shared<const bool>(true)) {}
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    ~Lifetime() = default;

    /// A token that reads as expired once end() ran or this object is gone.
    LifeToken token() const { return flag_; }
    bool alive() const { return flag_ != nullptr; }
    /// Ends the lifetime now (the owner is being freed); every token expires.
    void end() { flag_.reset(); }

private:
    std::shared_ptr<const bool> flag_;
};

/// Weak handle to an object with a lifetime(): reads as null once the object is gone.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(T* obj) : obj_(obj), token_(obj ? obj->lifetime().token() : LifeToken()) {}
    T* get() const { return token_.expired() ? nullptr : obj_; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* obj_ = nullptr;
    LifeToken token_;
};

}  // namespace platform
