// Reading whole objects: a large scenery object of 3 x 3 tiles (nine tiles
// composed into four views) and a path of 168 images; then opening the
// heaviest objects from their files.

#include "objfiles/DatObject.h"

#include "bench/HeavyObjects.h"
#include "tests/fixtures/ObjectDataBuilder.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace objtest;

namespace {

// Tile images of 64 x 40 compacted rows, as a building's walls would be.
Bytes LargeScenery3x3()
{
    ObjectDataBuilder b(2);
    Bytes tiles;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const Bytes t =
                TileEntry(static_cast<std::int16_t>(32 * r), static_cast<std::int16_t>(32 * c), 0, 64, 0xF0);
            tiles.insert(tiles.end(), t.begin(), t.end());
        }
    const Bytes end = TileListEnd();
    tiles.insert(tiles.end(), end.begin(), end.end());
    b.VariableData(tiles);
    b.TaggedImages(4, 200);
    for (int i = 0; i < 36; ++i)
        b.Image(Entry(64, 40, -32, -40, sprites::CompactedRows),
                CompactedRecord(40, 0, 64, static_cast<std::uint8_t>(10 + i)));
    return b.Build();
}

// Path images: 64 x 32 plain rows per tile piece.
Bytes Path168()
{
    ObjectDataBuilder b(5);
    for (int i = 0; i < 168; ++i)
        b.SolidImage(Entry(64, 32, -32, -16), static_cast<std::uint8_t>(10 + i % 200));
    return b.Build();
}

void Load(benchmark::State& state, const Bytes& data)
{
    auto object = std::make_unique<objfiles::TDATObject>();
    platform::MemoryStream stream(data);
    for (auto _ : state) {
        object->LoadFromStream(stream, 0);
        benchmark::DoNotOptimize(object->Images.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(data.size()));
}

void BM_LoadLargeScenery3x3(benchmark::State& state)
{
    Load(state, LargeScenery3x3());
}
BENCHMARK(BM_LoadLargeScenery3x3);

void BM_LoadPath168(benchmark::State& state)
{
    Load(state, Path168());
}
BENCHMARK(BM_LoadPath168);

} // namespace

// Opening the heaviest objects: the decoding of the file and the reading of
// the model, each beside a memcpy of the decoded object data.
namespace {

void BM_OpenObject(benchmark::State& state, const char* fixture)
{
    const Bytes file = heavy::FileOf(fixture);
    auto object = std::make_unique<objfiles::TDATObject>();
    std::int64_t decodedSize = 0;
    for (auto _ : state) {
        platform::MemoryStream stream(file);
        objfiles::DecodeDATStream(stream);
        object->LoadFromStream(stream, 0);
        decodedSize = stream.size();
        benchmark::DoNotOptimize(object->Images.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * decodedSize);
    state.counters["images"] = object->NumImages;
}

void BM_OpenMemcpy(benchmark::State& state, const char* fixture)
{
    platform::MemoryStream stream(heavy::FileOf(fixture));
    objfiles::DecodeDATStream(stream);
    heavy::Memcpy(state, static_cast<std::size_t>(stream.size()));
}

} // namespace

BENCHMARK_CAPTURE(BM_OpenObject, path_187_images, "path-piers")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OpenMemcpy, path_187_images, "path-piers")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OpenObject, large_scenery_7x7, "large-scenery-7x7")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OpenMemcpy, large_scenery_7x7, "large-scenery-7x7")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OpenObject, small_scenery_256_images, "small-scenery-animated-256")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OpenMemcpy, small_scenery_256_images, "small-scenery-animated-256")
    ->Unit(benchmark::kMicrosecond);
