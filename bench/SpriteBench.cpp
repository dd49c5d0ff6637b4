// Encoding and decoding a typical sprite (64 x 300) and a large import
// (512 x 500), and matching a true-colour import to the game palette.
#include "platform/core/Random.h"
#include "sprites/GamePalette.h"
#include "sprites/SprxCodec.h"

#include <benchmark/benchmark.h>

#include <cstdint>

using namespace platform;
using namespace sprites;

namespace {

// Opaque blobs on a transparent ground, with a few white pixels.
Bitmap sprite(int width, int height)
{
    Bitmap b(width, height, GamePalette);
    RunTimeRandom random;
    random.setSeed(4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // In 64 bits: the products of a large image pass 2^31.
            const std::int64_t dx = x - width / 2, dy = y - height / 2, w = width, h = height;
            if (dx * dx * h * h + dy * dy * w * w < w * w * h * h / 4)
                b.setIndex(x, y, static_cast<std::uint8_t>(random.random(20) == 0 ? 255 : 10 + random.random(216)));
        }
    return b;
}

void encode(benchmark::State& state, std::uint16_t flags)
{
    const Bitmap b = sprite(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        TImageEntry entry;
        entry.Flags = flags;
        MemoryStream stream;
        EncodeSprxImage(entry, stream, b, false);
        benchmark::DoNotOptimize(stream.data());
    }
}

void decode(benchmark::State& state, std::uint16_t flags)
{
    TImageEntry entry;
    entry.Flags = flags;
    MemoryStream stream;
    EncodeSprxImage(entry, stream, sprite(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))), false);
    Bitmap b(1, 1, GamePalette);
    for (auto _ : state) {
        DecodeSprxImage(entry, stream, 0, b);
        benchmark::DoNotOptimize(b.scanLine(0));
    }
}

void BM_EncodeCompacted(benchmark::State& state) { encode(state, CompactedRows); }
void BM_DecodeCompacted(benchmark::State& state) { decode(state, CompactedRows); }
void BM_EncodePlain(benchmark::State& state) { encode(state, PlainRows); }
void BM_DecodePlain(benchmark::State& state) { decode(state, PlainRows); }

// A photo-like import: smooth gradients with noise, so most colours differ.
void BM_ConvertToGamePalette(benchmark::State& state)
{
    Bitmap source(512, 500, PixelFormat::TrueColor);
    RunTimeRandom random;
    random.setSeed(4);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            source.setPixel(x, y, rgb(static_cast<std::uint8_t>(x / 2 + random.random(8)),
                                      static_cast<std::uint8_t>(y / 2 + random.random(8)),
                                      static_cast<std::uint8_t>((x + y) / 4 + random.random(8))));
    for (auto _ : state) {
        Bitmap b = source;
        ConvertToGamePalette(b, true, false);
        benchmark::DoNotOptimize(b.scanLine(0));
    }
}

} // namespace

// 512 x 500 is past what compacted rows hold (256 wide, 65,535 bytes of
// record): their large case is the largest such blob they take.
BENCHMARK(BM_EncodeCompacted)->Args({64, 300})->Args({256, 250});
BENCHMARK(BM_DecodeCompacted)->Args({64, 300})->Args({256, 250});
BENCHMARK(BM_EncodePlain)->Args({64, 300})->Args({512, 500});
BENCHMARK(BM_DecodePlain)->Args({64, 300})->Args({512, 500});
BENCHMARK(BM_ConvertToGamePalette)->Unit(benchmark::kMillisecond);
