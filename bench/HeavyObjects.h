#pragma once

// The heaviest objects the tests build, for the open and save benchmarks: the
// path with the most images, the largest footprint and animated small scenery
// filling the image table. Each case has a memcpy of the object's decoded
// size beside it, so that the ratio can be read off the two times.

#include "tests/fixtures/SampleObjects.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace heavy {

// The sample's file as the game reads it (run-length encoded).
inline samples::Bytes FileOf(const char* fixture)
{
    return samples::FileOf(samples::FixtureNamed(fixture)->build());
}

// Copies `size` bytes once per iteration.
inline void Memcpy(benchmark::State& state, std::size_t size)
{
    const std::vector<std::uint8_t> source(size, 0x5A);
    std::vector<std::uint8_t> dest(size);
    for (auto _ : state) {
        std::memcpy(dest.data(), source.data(), size);
        benchmark::DoNotOptimize(dest.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(size));
}

} // namespace heavy
