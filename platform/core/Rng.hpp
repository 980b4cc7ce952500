#pragma once
// Rng: the game's random sources. All randomness goes through them, so a run
// with a fixed seed repeats exactly.

#include <cstdint>
#include <string_view>

namespace platform {

class Rng {
public:
    explicit Rng(std::uint64_t seed = 0) { set_seed(seed); }
    /// A source of its own for one user of a seed at one step: the same seed, name and
    /// step give the same numbers, any other name or step numbers unrelated to them.
    static Rng stream(std::uint64_t seed, std::string_view name, std::uint64_t step);
    void set_seed(std::uint64_t seed);
    std::uint64_t seed() const { return seed_; }
    /// Seeds from the operating system's entropy.
    void randomize();
    /// Uniform whole number from a to b, both included (a > b swaps them).
    std::int64_t randi_range(std::int64_t a, std::int64_t b);
    /// Uniform real in [0, 1).
    double randf();
    /// Uniform real in [a, b).
    double randf_range(double a, double b) { return a + (b - a) * randf(); }
    /// Raw 32 random bits.
    std::uint32_t randi();

private:
    std::uint64_t next();
    std::uint64_t seed_ = 0;
    std::uint64_t state_ = 0;
    std::uint64_t inc_ = 0;
};

}  // namespace platform
