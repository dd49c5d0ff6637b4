// Run-length coding and the checksum over about a megabyte of object data,
// the size of a large scenery object with all its images.

#include "objfiles/Container.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

using platform::MemoryStream;

namespace {

constexpr std::size_t DataSize = 1 << 20;

// Sprite rows of 64 pixels: transparent margins around an opaque span of
// shaded colour ramps, with a little noise and flat patches.
std::vector<std::uint8_t> SpriteData()
{
    std::mt19937 rng(1234);
    std::vector<std::uint8_t> out;
    out.reserve(DataSize);
    while (out.size() < DataSize) {
        const int left = static_cast<int>(rng() % 24);
        const int right = static_cast<int>(rng() % 24);
        const auto ramp = static_cast<std::uint8_t>(10 + 12 * (rng() % 18));
        for (int x = 0; x < 64; ++x) {
            if (x < left || x >= 64 - right) {
                out.push_back(0);
            } else if (rng() % 5 == 0) {
                out.push_back(static_cast<std::uint8_t>(ramp + rng() % 12));
            } else {
                out.push_back(static_cast<std::uint8_t>(ramp + (x - left) / 6 % 12));
            }
        }
    }
    out.resize(DataSize);
    return out;
}

void BM_RLEEncode(benchmark::State& state)
{
    const auto data = SpriteData();
    for (auto _ : state) {
        MemoryStream s(data);
        objfiles::RLEEncodeStream(s);
        benchmark::DoNotOptimize(s.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * DataSize);
}
BENCHMARK(BM_RLEEncode);

void BM_RLEDecode(benchmark::State& state)
{
    MemoryStream packets(SpriteData());
    objfiles::RLEEncodeStream(packets);
    for (auto _ : state) {
        MemoryStream out;
        objfiles::RLEDecode(packets, 0, out, static_cast<std::int32_t>(packets.size()));
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * DataSize);
    state.counters["ratio"] = static_cast<double>(packets.size()) / DataSize;
}
BENCHMARK(BM_RLEDecode);

void BM_Checksum(benchmark::State& state)
{
    const MemoryStream decoded(SpriteData());
    for (auto _ : state)
        benchmark::DoNotOptimize(objfiles::ObjectChecksum(decoded));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * DataSize);
}
BENCHMARK(BM_Checksum);

void BM_SaveAndOpen(benchmark::State& state)
{
    const auto data = SpriteData();
    for (auto _ : state) {
        MemoryStream s(data);
        objfiles::EncodeDATStream(s, objfiles::EncodingRunLength);
        objfiles::DecodeDATStream(s);
        benchmark::DoNotOptimize(s.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * DataSize);
}
BENCHMARK(BM_SaveAndOpen);

} // namespace
