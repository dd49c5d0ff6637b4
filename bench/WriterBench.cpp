// Writing the two kinds of object whose save does the most work: a large
// scenery object of 3 x 3 tiles (previews scaled, 36 tile images cut out of
// the composed views) and a simple wall of two frames (four sloped images
// per frame); then saving the heaviest objects into their files.
#include "objfiles/DatObject.h"
#include "platform/core/Random.h"

#include "bench/HeavyObjects.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace objfiles;

namespace {

// The sizes and offsets are narrowed to 16 bits, so callers must pass values that fit. The entry
// is marked as compacted rows, the format in which index 0 pixels are left out.
TImageEntry entryOf(int width, int height, int x, int y)
{
    TImageEntry e;
    e.Width = static_cast<std::int16_t>(width);
    e.Height = static_cast<std::int16_t>(height);
    e.XOffset = static_cast<std::int16_t>(x);
    e.YOffset = static_cast<std::int16_t>(y);
    e.Flags = sprites::CompactedRows;
    return e;
}

// An opaque ellipse of varied colours, transparent around it.
template <typename Slot>
void paintBlob(Slot& slot, int width, int height, platform::RunTimeRandom& random)
{
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The ellipse equation is multiplied out to stay in integers. For 192 x 220 the limit
            // is 192² * 220² / 4 = 446,054,400; the leftmost pixel of the middle row (dx = -96, dy
            // = 0) gives exactly that and so stays transparent. The product before the division,
            // 1,784,217,600, still fits a 32-bit long, but a much larger image would not.
            const long dx = x - width / 2, dy = y - height / 2;
            const bool inside = dx * dx * height * height + dy * dy * width * width
                < static_cast<long>(width) * width * height * height / 4;
            // Adding 10 keeps opaque pixels away from index 0, which means transparent. A number
            // is drawn only for inside pixels, so the shape also determines the random sequence.
            slot[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] =
                inside ? static_cast<std::uint8_t>(10 + random.random(216)) : 0;
        }
}

std::unique_ptr<TDATObject> newObject(int type, int recordSize)
{
    auto o = std::make_unique<TDATObject>();
    o->ObjectType = type;
    o->Header.Flags = static_cast<std::uint32_t>(type);
    // Record bytes a builder does not set stay 0; recordSize must cover every byte it sets later,
    // such as Data[7] of the wall.
    o->Data.assign(static_cast<std::size_t>(recordSize), 0);
    o->NumStringTables = 1;
    o->StringTables[0].Text = "Benchmark object";
    o->HasImages = true;
    o->HasGroupRef = true;
    return o;
}

std::unique_ptr<TDATObject> largeScenery()
{
    auto o = newObject(2, 26);
    o->NumFrames = 1;
    o->NumViews = 4;
    o->NumImages = 4;
    o->TileRows = o->TileCols = o->Footprint = 3;
    // Must agree with TileRows * TileCols; 9 tiles in 4 views make the 36 tile images.
    o->NumTiles = 9;
    o->Clearance = 12;
    o->AutoWalls = true;
    o->TileGrid.fill(15);
    platform::RunTimeRandom random;
    // A fixed seed gives the same pixels, and so the same encoding work, in every run.
    random.setSeed(7);
    for (int v = 0; v < 4; ++v) {
        // An x offset of -96 is half the width, which centres the view on its origin.
        o->Images[static_cast<std::size_t>(v)] = entryOf(192, 220, -96, -180);
        paintBlob(o->ViewPixels[static_cast<std::size_t>(v)], 192, 220, random);
    }
    return o;
}

std::unique_ptr<TDATObject> twoFrameWall()
{
    auto o = newObject(3, 14);
    o->Data[7] = 0x08; // two-sided: two frames
    o->NumFrames = 2;
    o->NumViews = 2;
    // Two frames of two views each.
    o->NumImages = 4;
    platform::RunTimeRandom random;
    random.setSeed(7);
    for (int i = 0; i < 4; ++i) {
        // Even images lie left of the origin (-32 to 0) and odd ones right of it (0 to 32).
        o->Images[static_cast<std::size_t>(i)] = entryOf(32, 120, i % 2 == 0 ? -32 : 0, -110);
        paintBlob(o->ImagePixels[static_cast<std::size_t>(i)], 32, 120, random);
    }
    return o;
}

void save(benchmark::State& state, TDATObject& object)
{
    for (auto _ : state) {
        // A new stream per iteration makes each save start from empty, so its allocations are
        // timed too. The object is reused, which relies on saving leaving it as it was.
        platform::MemoryStream stream;
        object.SaveToStream(stream);
        benchmark::DoNotOptimize(stream.data());
    }
}

void BM_SaveLargeScenery3x3(benchmark::State& state)
{
    const auto o = largeScenery();
    save(state, *o);
}

void BM_SaveTwoFrameWall(benchmark::State& state)
{
    const auto o = twoFrameWall();
    save(state, *o);
}

} // namespace

BENCHMARK(BM_SaveLargeScenery3x3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveTwoFrameWall)->Unit(benchmark::kMicrosecond);

// Saving the heaviest objects as opened from their files: the object data
// and its encoding, each beside a memcpy of the decoded object data.
namespace {

std::unique_ptr<TDATObject> opened(const char* fixture)
{
    auto o = std::make_unique<TDATObject>();
    platform::MemoryStream stream(heavy::FileOf(fixture));
    // Decoding replaces the stream's content with header and plain object data, the form
    // LoadFromStream takes.
    DecodeDATStream(stream);
    o->LoadFromStream(stream, 0);
    return o;
}

void BM_SaveObject(benchmark::State& state, const char* fixture)
{
    const auto o = opened(fixture);
    std::int64_t decodedSize = 0;
    for (auto _ : state) {
        platform::MemoryStream stream;
        o->SaveToStream(stream);
        // Taken before encoding, which replaces the stream with the shorter or longer file image.
        decodedSize = stream.size();
        EncodeDATStream(stream, EncodingRunLength);
        benchmark::DoNotOptimize(stream.data());
    }
    // Throughput counts decoded bytes, header included, so it compares directly with the memcpy
    // benchmark.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * decodedSize);
    state.counters["images"] = o->NumImages;
}

void BM_SaveMemcpy(benchmark::State& state, const char* fixture)
{
    const auto o = opened(fixture);
    platform::MemoryStream stream;
    // One untimed save, needed only to learn how many bytes to copy.
    o->SaveToStream(stream);
    heavy::Memcpy(state, static_cast<std::size_t>(stream.size()));
}

} // namespace

// Each pair shares a capture name and fixture, so its two results can be matched in the report.
BENCHMARK_CAPTURE(BM_SaveObject, path_187_images, "path-piers")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SaveMemcpy, path_187_images, "path-piers")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SaveObject, large_scenery_7x7, "large-scenery-7x7")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SaveMemcpy, large_scenery_7x7, "large-scenery-7x7")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SaveObject, small_scenery_256_images, "small-scenery-animated-256")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SaveMemcpy, small_scenery_256_images, "small-scenery-animated-256")
    ->Unit(benchmark::kMicrosecond);
