// Inputs built to cost time or memory, each with the peak heap it took
// (peak_MB): a game-folder value of thousands of path names, and bitmap
// headers declaring more pixels than their files hold.

#include "PeakMemory.h"

#include "platform/core/BmpFile.h"
#include "platform/core/Errors.h"
#include "platform/core/Registry.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {

void ReportPeak(benchmark::State& state)
{
    state.counters["peak_MB"] = static_cast<double>(bench::PeakHeapBytes()) / (1 << 20);
}

// A Wine prefix whose drive C holds the folder "Games", removed at exit.
struct Prefix {
    fs::path path = fs::temp_directory_path() / ("brindle-bench-prefix-" + std::to_string(getpid()));
    Prefix()
    {
        fs::create_directories(path / "drive_c" / "Games");
        fs::create_directories(path / "dosdevices");
        fs::create_directory_symlink("../drive_c", path / "dosdevices" / "c:");
    }
    ~Prefix() { fs::remove_all(path); }
};

const Prefix& BenchPrefix()
{
    static const Prefix prefix;
    return prefix;
}

// range(0) names after C:\GAMES. missing: names that exist nowhere, so the
// rest stands as written; climbing: "..\GAMES" over and over, every name
// found only by listing its folder.
void BM_WindowsPathToNative(benchmark::State& state, bool climbing)
{
    const std::string prefix = BenchPrefix().path.string();
    std::string path = "C:\\GAMES";
    for (std::int64_t i = 0; i < state.range(0); ++i)
        path += climbing ? (i % 2 ? "\\GAMES" : "\\..") : "\\x";
    bench::ResetPeakHeap();
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::windowsPathToNative(path, prefix));
    ReportPeak(state);
}
BENCHMARK_CAPTURE(BM_WindowsPathToNative, missing, false)->Arg(1000)->Arg(4000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowsPathToNative, climbing, true)->Arg(1000)->Arg(4000)->Arg(20000)->Unit(benchmark::kMillisecond);

void Put32(Bytes& b, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A 40-byte header declaring width x height, a grey colour table for
// depths up to 8, then the pixels given.
Bytes DeclaredBmp(std::int32_t width, std::int32_t height, int bits, std::uint32_t compression, const Bytes& pixels)
{
    const std::uint32_t table = bits <= 8 ? 4u << bits : 0;
    Bytes b{'B', 'M'};
    Put32(b, 54 + table + static_cast<std::uint32_t>(pixels.size()));
    Put32(b, 0);
    Put32(b, 54 + table);
    Put32(b, 40);
    Put32(b, static_cast<std::uint32_t>(width));
    Put32(b, static_cast<std::uint32_t>(height));
    Put32(b, 1 | static_cast<std::uint32_t>(bits) << 16);
    Put32(b, compression);
    Put32(b, static_cast<std::uint32_t>(pixels.size()));
    for (int i = 0; i < 4; ++i)
        Put32(b, 0);
    for (std::uint32_t i = 0; i < table / 4; ++i)
        Put32(b, i * 0x010101u);
    b.insert(b.end(), pixels.begin(), pixels.end());
    return b;
}

void BM_DecodeBmp(benchmark::State& state, const Bytes& file)
{
    state.counters["file_bytes"] = static_cast<double>(file.size());
    bench::ResetPeakHeap();
    bool refused = false;
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(platform::decodeBmp(file));
        } catch (const platform::InvalidBitmapError&) {
            refused = true;
        }
    }
    state.counters["refused"] = refused;
    ReportPeak(state);
}

// 217 bytes declaring 3841 x 16383 pixels of RLE4; 16384 x 4096 with no
// pixels; the largest run-length bitmaps taken, 4096 x 4096 of one run, as
// indices (RLE8) and as colours (RLE4).
BENCHMARK_CAPTURE(BM_DecodeBmp, rle4_3841x16383_217_bytes, DeclaredBmp(3841, 16383, 4, 2, Bytes(217 - 118, 0)))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeBmp, rgb_16384x4096_no_pixels, DeclaredBmp(16384, 4096, 24, 0, {}))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeBmp, rgb_4096x4096_no_pixels, DeclaredBmp(4096, 4096, 24, 0, {}))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeBmp, rle8_4096x4096, DeclaredBmp(4096, 4096, 8, 1, {255, 7, 0, 1}))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeBmp, rle4_4096x4096, DeclaredBmp(4096, 4096, 4, 2, {255, 0x17, 0, 1}))
    ->Unit(benchmark::kMillisecond);

} // namespace
