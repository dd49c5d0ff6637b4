#pragma once

#include <cstdint>

namespace platform {

// The language run-time's generator. The grass tile and the ride base are
// drawn from seed 4 so that they look the same on every run, which makes the
// exact sequence part of what the editor shows.
class RunTimeRandom {
public:
    void setSeed(std::uint32_t seed) { seed_ = seed; }
    std::uint32_t seed() const { return seed_; }

    // A draw in 0..n-1.
    int random(int n)
    {
        seed_ = seed_ * 134775813u + 1u;
        return static_cast<int>((static_cast<std::uint64_t>(seed_) * static_cast<std::uint32_t>(n)) >> 32);
    }

private:
    std::uint32_t seed_ = 0;
};

} // namespace platform
