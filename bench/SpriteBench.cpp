// Encoding and decoding a typical sprite (64 x 300) and a large import
// (512 x 500), and matching true-colour imports to the game palette, each
// beside a memcpy of the image's bytes.
#include "MemcpyReference.h"

#include "platform/core/Random.h"
#include "sprites/GamePalette.h"
#include "sprites/SprxCodec.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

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

std::size_t pixelsOf(const benchmark::State& state)
{
    return static_cast<std::size_t>(state.range(0) * state.range(1));
}

void encode(benchmark::State& state, std::uint16_t flags)
{
    const Bitmap b = sprite(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const auto start = bench::Clock::now();
    for (auto _ : state) {
        TImageEntry entry;
        entry.Flags = flags;
        MemoryStream stream;
        EncodeSprxImage(entry, stream, b, false);
        benchmark::DoNotOptimize(stream.data());
    }
    bench::ReportAgainstMemcpy(state, pixelsOf(state), start);
}

void decode(benchmark::State& state, std::uint16_t flags)
{
    TImageEntry entry;
    entry.Flags = flags;
    MemoryStream stream;
    EncodeSprxImage(entry, stream, sprite(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))), false);
    Bitmap b(1, 1, GamePalette);
    const auto start = bench::Clock::now();
    for (auto _ : state) {
        DecodeSprxImage(entry, stream, 0, b);
        benchmark::DoNotOptimize(b.scanLine(0));
    }
    bench::ReportAgainstMemcpy(state, pixelsOf(state), start);
}

void BM_EncodeCompacted(benchmark::State& state) { encode(state, CompactedRows); }
void BM_DecodeCompacted(benchmark::State& state) { decode(state, CompactedRows); }
void BM_EncodePlain(benchmark::State& state) { encode(state, PlainRows); }
void BM_DecodePlain(benchmark::State& state) { decode(state, PlainRows); }

// 512 x 500 true-colour imports.
Bitmap randomColours()
{
    Bitmap b(512, 500, PixelFormat::TrueColor);
    std::mt19937 rng(4);
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            b.setPixel(x, y, rng() & 0xFFFFFFu);
    return b;
}

Bitmap smoothGradient()
{
    Bitmap b(512, 500, PixelFormat::TrueColor);
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            b.setPixel(x, y, rgb(static_cast<std::uint8_t>(x / 2), static_cast<std::uint8_t>(y / 2),
                                 static_cast<std::uint8_t>((x + y) / 4)));
    return b;
}

// Gradients with noise, so most colours differ.
Bitmap photoLike()
{
    Bitmap b(512, 500, PixelFormat::TrueColor);
    RunTimeRandom random;
    random.setSeed(4);
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            b.setPixel(x, y, rgb(static_cast<std::uint8_t>(x / 2 + random.random(8)),
                                 static_cast<std::uint8_t>(y / 2 + random.random(8)),
                                 static_cast<std::uint8_t>((x + y) / 4 + random.random(8))));
    return b;
}

// What the first import of a run pays on top: building the search table,
// once per process. Converting one pixel with the remap-1 greens allowed,
// which nothing before it in this run did; it can only be timed once.
void BM_FirstImportBuildsTheTable(benchmark::State& state)
{
    for (auto _ : state) {
        Bitmap one(1, 1, PixelFormat::TrueColor);
        ConvertToGamePalette(one, false, true);
        benchmark::DoNotOptimize(one.scanLine(0));
    }
}

// The bytes are the source's, four per pixel. Each iteration also copies the
// source, since the conversion replaces it: one memcpy's worth.
void BM_ConvertToGamePalette(benchmark::State& state, Bitmap (*image)())
{
    const Bitmap source = image();
    Bitmap first = source;
    ConvertToGamePalette(first, true, false); // the search table is built by now
    const auto start = bench::Clock::now();
    for (auto _ : state) {
        Bitmap b = source;
        ConvertToGamePalette(b, true, false);
        benchmark::DoNotOptimize(b.scanLine(0));
    }
    bench::ReportAgainstMemcpy(state, 4 * static_cast<std::size_t>(source.width() * source.height()), start);
}

} // namespace

// 512 x 500 is past what compacted rows hold (256 wide, 65,535 bytes of
// record): their large case is the largest such blob they take.
BENCHMARK(BM_EncodeCompacted)->Args({64, 300})->Args({256, 250});
BENCHMARK(BM_DecodeCompacted)->Args({64, 300})->Args({256, 250});
BENCHMARK(BM_EncodePlain)->Args({64, 300})->Args({512, 500});
BENCHMARK(BM_DecodePlain)->Args({64, 300})->Args({512, 500});
BENCHMARK(bench::BM_Memcpy)->Arg(64 * 300)->Arg(256 * 250)->Arg(512 * 500);

BENCHMARK(BM_FirstImportBuildsTheTable)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConvertToGamePalette, random_colours, randomColours)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConvertToGamePalette, smooth_gradient, smoothGradient)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConvertToGamePalette, photo_like, photoLike)->Unit(benchmark::kMillisecond);
BENCHMARK(bench::BM_Memcpy)->Arg(4 * 512 * 500);
