#include "platform/core/Rng.hpp"

#include <random>

namespace platform {
namespace {

// SplitMix64's finaliser: neighbouring inputs come out far apart, so seeds of
// neighbouring steps do not start PCG on related sequences.
std::uint64_t mix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

std::uint64_t fnv1a64(std::string_view text) {
    std::uint64_t h = 14695981039346656037ULL;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    return h;
}

}  // namespace

Rng Rng::stream(std::uint64_t seed, std::string_view name, std::uint64_t step) {
    return Rng(mix(mix(mix(seed) ^ fnv1a64(name)) ^ step));
}

// PCG32 (O'Neill): small, fast, same sequence on every platform.
void Rng::set_seed(std::uint64_t seed) {
    seed_ = seed;
    state_ = 0;
    inc_ = (seed << 1u) | 1u;
    next();
    state_ += 0x853c49e6748fea9bULL ^ seed;
    next();
}

void Rng::randomize() {
    std::random_device rd;
    set_seed((static_cast<std::uint64_t>(rd()) << 32) ^ rd());
}

std::uint64_t Rng::next() {
    std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    return old;
}

std::uint32_t Rng::randi() {
    std::uint64_t old = next();
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
}

std::int64_t Rng::randi_range(std::int64_t a, std::int64_t b) {
    if (a > b) std::swap(a, b);
    const std::uint64_t span = static_cast<std::uint64_t>(b - a) + 1;
    // Rejection sampling keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    std::uint64_t r;
    do {
        r = (static_cast<std::uint64_t>(randi()) << 32) | randi();
    } while (r >= limit);
    return a + static_cast<std::int64_t>(r % span);
}

double Rng::randf() {
    return static_cast<double>(randi() >> 8) / static_cast<double>(1u << 24);
}

}  // namespace platform
