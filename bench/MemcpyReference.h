#pragma once

// Throughput figures are read against a memcpy of the same bytes, timed in
// the same run: bytes_per_second for both, and x_memcpy, the time of one
// iteration over the time of that memcpy (4 means a quarter of its speed).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

// One memcpy of `bytes` bytes between buffers in cache: the best of many
// timed rounds, measured once per size.
inline double MemcpySeconds(std::size_t bytes)
{
    static std::map<std::size_t, double> measured;
    const auto [it, fresh] = measured.try_emplace(bytes, 0.0);
    if (fresh) {
        std::vector<std::uint8_t> from(bytes, 1), to(bytes, 0);
        double best = 1.0;
        for (int round = 0; round < 30; ++round) {
            int copies = 0;
            const auto start = Clock::now();
            std::chrono::duration<double> elapsed{};
            do {
                std::memcpy(to.data(), from.data(), bytes);
                benchmark::ClobberMemory();
                ++copies;
                elapsed = Clock::now() - start;
            } while (elapsed.count() < 1e-3);
            best = std::min(best, elapsed.count() / copies);
        }
        it->second = best;
    }
    return it->second;
}

// Call after the benchmark loop, with the time the loop started.
inline void ReportAgainstMemcpy(benchmark::State& state, std::size_t bytes, Clock::time_point loopStart)
{
    const std::chrono::duration<double> loop = Clock::now() - loopStart;
    const auto iterations = static_cast<std::int64_t>(state.iterations());
    state.SetBytesProcessed(iterations * static_cast<std::int64_t>(bytes));
    state.counters["x_memcpy"] = loop.count() / static_cast<double>(iterations) / MemcpySeconds(bytes);
}

// The memcpy itself, as a row of its own.
inline void BM_Memcpy(benchmark::State& state)
{
    const auto bytes = static_cast<std::size_t>(state.range(0));
    std::vector<std::uint8_t> from(bytes, 1), to(bytes, 0);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes));
}

} // namespace bench
