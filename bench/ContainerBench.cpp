// Run-length coding, rotation and the checksum over a megabyte of object
// data, the size of a large scenery object with all its images, each beside
// a memcpy of the same megabyte.

#include "MemcpyReference.h"

#include "objfiles/Container.h"
#include "platform/core/Random.h"
#include "sprites/GamePalette.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

using platform::MemoryStream;

namespace {

constexpr std::size_t DataSize = 1 << 20;

// Sprite rows of 64 pixels: transparent margins around an opaque span of
// shaded colour ramps, with a little noise and flat patches.
std::vector<std::uint8_t> SpriteRows()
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

// A 1024 x 1024 photo-like picture (gradients with noise) as an import
// turns it into game colours.
std::vector<std::uint8_t> ImportedPicture()
{
    platform::Bitmap picture(1024, 1024, platform::PixelFormat::TrueColor);
    platform::RunTimeRandom random;
    random.setSeed(4);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, platform::rgb(static_cast<std::uint8_t>(x / 4 + random.random(8)),
                                                 static_cast<std::uint8_t>(y / 4 + random.random(8)),
                                                 static_cast<std::uint8_t>((x + y) / 8 + random.random(8))));
    sprites::ConvertToGamePalette(picture, false, false);
    std::vector<std::uint8_t> out;
    for (int y = 0; y < picture.height(); ++y)
        out.insert(out.end(), picture.scanLine(y), picture.scanLine(y) + picture.width());
    return out;
}

// Not image-like: no two neighbours equal, so every packet is a literal of
// 125 bytes. What the decoder does when packets are long.
std::vector<std::uint8_t> Noise()
{
    std::mt19937 rng(5);
    std::vector<std::uint8_t> out(DataSize);
    for (std::size_t i = 0; i < out.size(); ++i)
        do
            out[i] = static_cast<std::uint8_t>(rng());
        while (i > 0 && out[i] == out[i - 1]);
    return out;
}

void BM_RLEEncode(benchmark::State& state, std::vector<std::uint8_t> (*data)())
{
    const auto plain = data();
    const auto start = bench::Clock::now();
    for (auto _ : state) {
        MemoryStream s(plain);
        objfiles::RLEEncodeStream(s);
        benchmark::DoNotOptimize(s.data());
    }
    bench::ReportAgainstMemcpy(state, DataSize, start);
}

// Speed in decoded bytes. "packets" is how many a megabyte makes: each costs
// a few nanoseconds whatever its length, see BM_RLEHeaderWalk.
void BM_RLEDecode(benchmark::State& state, std::vector<std::uint8_t> (*data)())
{
    MemoryStream packets(data());
    objfiles::RLEEncodeStream(packets);
    const auto start = bench::Clock::now();
    for (auto _ : state) {
        MemoryStream out;
        objfiles::RLEDecode(packets, 0, out, static_cast<std::int32_t>(packets.size()));
        benchmark::DoNotOptimize(out.data());
    }
    bench::ReportAgainstMemcpy(state, DataSize, start);
    int count = 0;
    for (std::int64_t i = 0; i < packets.size(); i += packets.data()[i] < 0x80 ? packets.data()[i] + 2 : 2)
        ++count;
    state.counters["packets"] = count;
    state.counters["ratio"] = static_cast<double>(packets.size()) / DataSize;
}

// Only stepping from packet header to packet header, copying nothing: what
// any decoder of this format pays at least.
void BM_RLEHeaderWalk(benchmark::State& state, std::vector<std::uint8_t> (*data)())
{
    MemoryStream packets(data());
    objfiles::RLEEncodeStream(packets);
    const std::uint8_t* p = packets.data();
    const std::int64_t size = packets.size();
    const auto start = bench::Clock::now();
    for (auto _ : state) {
        std::int64_t produced = 0;
        for (std::int64_t i = 0; i < size;) {
            const bool literal = p[i] < 0x80;
            produced += literal ? p[i] + 1 : 257 - p[i];
            i += literal ? p[i] + 2 : 2;
        }
        benchmark::DoNotOptimize(produced);
    }
    bench::ReportAgainstMemcpy(state, DataSize, start);
}

BENCHMARK_CAPTURE(BM_RLEEncode, sprite_rows, SpriteRows);
BENCHMARK_CAPTURE(BM_RLEEncode, imported_picture, ImportedPicture);
BENCHMARK_CAPTURE(BM_RLEDecode, sprite_rows, SpriteRows);
BENCHMARK_CAPTURE(BM_RLEDecode, imported_picture, ImportedPicture);
BENCHMARK_CAPTURE(BM_RLEDecode, noise, Noise);
BENCHMARK_CAPTURE(BM_RLEHeaderWalk, sprite_rows, SpriteRows);
BENCHMARK_CAPTURE(BM_RLEHeaderWalk, imported_picture, ImportedPicture);

void BM_Rotate(benchmark::State& state)
{
    MemoryStream s(SpriteRows());
    const auto start = bench::Clock::now();
    for (auto _ : state) {
        objfiles::RotateEncodeStream(s);
        benchmark::DoNotOptimize(s.data());
    }
    bench::ReportAgainstMemcpy(state, DataSize, start);
}
BENCHMARK(BM_Rotate);

void BM_Checksum(benchmark::State& state)
{
    const MemoryStream decoded(SpriteRows());
    const auto start = bench::Clock::now();
    for (auto _ : state)
        benchmark::DoNotOptimize(objfiles::ObjectChecksum(decoded));
    bench::ReportAgainstMemcpy(state, DataSize, start);
}
BENCHMARK(BM_Checksum);

void BM_SaveAndOpen(benchmark::State& state)
{
    const auto data = SpriteRows();
    const auto start = bench::Clock::now();
    for (auto _ : state) {
        MemoryStream s(data);
        objfiles::EncodeDATStream(s, objfiles::EncodingRunLength);
        objfiles::DecodeDATStream(s);
        benchmark::DoNotOptimize(s.data());
    }
    bench::ReportAgainstMemcpy(state, DataSize, start);
}
BENCHMARK(BM_SaveAndOpen);

BENCHMARK(bench::BM_Memcpy)->Arg(DataSize);

} // namespace
