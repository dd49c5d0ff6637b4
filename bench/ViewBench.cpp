// The work behind every repaint and frame change of the four views: DrawDAT
// (write-back of an edited view, then drawing its image), a frame change with
// the lock down, and composing one view over its background. Each case sits
// beside a memcpy of the same bytes: BM_Memcpy/<bytes> shows bytes_per_second
// for the copy, and every case carries `x_memcpy`, its time over that of a
// memcpy timed in the same run.
#include "EllipseSprite.h"

#include "objfiles/DatObject.h"
#include "platform/core/Bitmap.h"
#include "sprites/GamePalette.h"
#include "views/Background.h"
#include "views/ViewGeometry.h"
#include "views/ViewRender.h"
#include "views/ZoomAndPreviews.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

using objfiles::TDATObject;
using platform::Bitmap;

namespace {

using Clock = std::chrono::steady_clock;

// The two view sizes: a 7 x 7 ride at the tallest view its slot holds, and a
// single-tile view at the normal height.
constexpr int BigWidth = 448;
constexpr int BigHeight = 500;
constexpr int TileWidth = 64;
constexpr int TileHeight = 182;

constexpr std::int64_t Bytes(int width, int height) { return std::int64_t{width} * height; }

// A flat ride of 7 x 7 tiles (view images), two frames of four views.
std::unique_ptr<TDATObject> BigRide()
{
    auto object = std::make_unique<TDATObject>();
    object->ObjectType = 0;
    object->SubType = 1;
    object->Data.assign(450, 0);
    object->NumImages = 8;
    object->NumFrames = 2;
    object->NumViews = 4;
    object->TileRows = 7;
    object->TileCols = 7;
    object->Footprint = 7;
    return object;
}

// A single-tile small scenery object of four images.
std::unique_ptr<TDATObject> SmallScenery()
{
    auto object = std::make_unique<TDATObject>();
    object->ObjectType = 1;
    object->Data.assign(28, 0);
    object->NumImages = 4;
    object->NumFrames = 1;
    object->NumViews = 4;
    object->TileRows = 1;
    object->TileCols = 1;
    object->Footprint = 1;
    return object;
}

views::ViewSettings Settings(int height)
{
    return {.verticalReference = 0, .paintBoxHeight = height, .upperLeftTransparent = true};
}

// Stores a sprite as each image of the object, one seed per image.
void FillImages(TDATObject& object, int width, int height)
{
    for (int i = 0; i < object.NumImages; ++i)
        views::WriteViewToImage(object, i % 4, i, EllipseSprite(width, height, 10 + static_cast<std::uint32_t>(i)),
                                Settings(height));
}

// The best of a few timed rounds of memcpy between two buffers of `bytes`.
double MemcpyNanoseconds(std::int64_t bytes)
{
    std::vector<std::uint8_t> from(static_cast<std::size_t>(bytes), 7), to(static_cast<std::size_t>(bytes));
    constexpr int Copies = 64;
    double best = 1e300;
    for (int round = 0; round < 8; ++round) {
        const auto start = Clock::now();
        for (int i = 0; i < Copies; ++i) {
            std::memcpy(to.data(), from.data(), from.size());
            benchmark::ClobberMemory();
        }
        const std::chrono::duration<double, std::nano> spent = Clock::now() - start;
        best = std::min(best, spent.count() / Copies);
    }
    return best;
}

// Runs `work` as the benchmark's body and adds x_memcpy: its time per
// iteration over a memcpy of `bytes`, the pixels it touches.
template <class Work>
void AgainstMemcpy(benchmark::State& state, std::int64_t bytes, Work&& work)
{
    const double copy = MemcpyNanoseconds(bytes);
    const auto start = Clock::now();
    for (auto _ : state)
        work();
    const std::chrono::duration<double, std::nano> spent = Clock::now() - start;
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["memcpy_us"] = copy / 1000;
    state.counters["x_memcpy"] = spent.count() / static_cast<double>(state.iterations()) / copy;
}

void BM_Memcpy(benchmark::State& state)
{
    const auto bytes = static_cast<std::size_t>(state.range(0));
    std::vector<std::uint8_t> from(bytes, 7), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// An edited view committed into its image and drawn again, as a frame
// change after a stroke does.
void DrawDATCase(benchmark::State& state, std::unique_ptr<TDATObject> object, int width, int height)
{
    FillImages(*object, width, height);
    Bitmap view = EllipseSprite(width, height, 3);
    const views::ViewSettings settings = Settings(height);
    AgainstMemcpy(state, Bytes(width, height), [&] {
        bool changed = true;
        benchmark::DoNotOptimize(views::DrawDAT(*object, 1, 1, view, changed, settings));
        benchmark::ClobberMemory();
    });
}

void BM_DrawDAT_View448x500(benchmark::State& state) { DrawDATCase(state, BigRide(), BigWidth, BigHeight); }
void BM_DrawDAT_Tile64x182(benchmark::State& state) { DrawDATCase(state, SmallScenery(), TileWidth, TileHeight); }

// What the window keeps for its four views, and its background.
struct FourViews {
    std::unique_ptr<TDATObject> object = BigRide();
    std::array<Bitmap, 4> bitmaps;
    std::array<bool, 4> changed{};
    std::array<int, 4> frame{};
    std::array<int, 4> imageIndex{};
    Bitmap grassTile, background, composite;
    views::ViewSettings settings = Settings(BigHeight);
    views::BackgroundSettings backgroundSettings;

    FourViews()
    {
        FillImages(*object, BigWidth, BigHeight);
        views::DrawGrassTile(grassTile);
        views::ConstructGrassBackground(background, grassTile, object->Footprint, BigHeight,
                                        views::IsRideWithBase(*object));
        backgroundSettings = {.colour = views::BackgroundColour::Grass, .grass = &background,
                              .view0Width = BigWidth, .viewHeight = BigHeight};
        for (int v = 0; v < 4; ++v) {
            bitmaps[v] = Bitmap(BigWidth, BigHeight, sprites::CreateGamePalette());
            imageIndex[v] = views::DrawDAT(*object, v, v, bitmaps[v], changed[v], settings);
        }
    }

    // The window's frame change with the lock down, view by view: commit the
    // frame shown, draw the new one, compose the view over its background.
    void LockedFrameChange(int newFrame)
    {
        TDATObject& o = *object;
        for (int v = 0; v < 4; ++v) {
            views::DrawDAT(o, v, views::CalculateIndex(o, v, frame[v]), bitmaps[v], changed[v], settings);
            imageIndex[v] = views::DrawDAT(o, v, views::CalculateIndex(o, v, newFrame), bitmaps[v], changed[v],
                                           settings);
            frame[v] = newFrame;
            views::PaintAView(v, composite, o, bitmaps[v], backgroundSettings);
            benchmark::DoNotOptimize(composite.scanLine(0));
        }
        benchmark::ClobberMemory();
    }
};

// Arg 0: scrolling through the frames; arg 1: all four views edited first.
void BM_LockedFrameChange_4x448x500(benchmark::State& state)
{
    FourViews views;
    const bool edited = state.range(0) != 0;
    int next = 1;
    AgainstMemcpy(state, 4 * Bytes(BigWidth, BigHeight), [&] {
        if (edited)
            views.changed.fill(true);
        views.LockedFrameChange(next);
        next = 1 - next;
    });
}

// One view composed over grass, as every repaint of a view box does.
void PaintCase(benchmark::State& state, std::unique_ptr<TDATObject> object, int width, int height)
{
    Bitmap tile, background, target;
    views::DrawGrassTile(tile);
    views::ConstructGrassBackground(background, tile, object->Footprint, height, false);
    const views::BackgroundSettings settings{.colour = views::BackgroundColour::Grass, .grass = &background,
                                             .view0Width = width, .viewHeight = height};
    const Bitmap source = EllipseSprite(width, height, 3);
    AgainstMemcpy(state, Bytes(width, height), [&] {
        views::PaintAView(1, target, *object, source, settings);
        benchmark::DoNotOptimize(target.scanLine(0));
        benchmark::ClobberMemory();
    });
}

void BM_PaintAView_448x500(benchmark::State& state) { PaintCase(state, BigRide(), BigWidth, BigHeight); }
void BM_PaintAView_64x182(benchmark::State& state) { PaintCase(state, SmallScenery(), TileWidth, TileHeight); }

// The zoom image of a 448 x 500 view at a factor, brought to the next frame
// (every pixel changed) and back: range 1 is 1 to make it anew instead.
void BM_ZoomImage_448x500(benchmark::State& state)
{
    const int factor = static_cast<int>(state.range(0));
    const bool anew = state.range(1) != 0;
    const std::array<Bitmap, 2> frames{EllipseSprite(BigWidth, BigHeight, 3), EllipseSprite(BigWidth, BigHeight, 4)};
    Bitmap zoom;
    views::MakeZoomImage(zoom, frames[0], BigWidth, BigHeight, factor);
    int next = 1;
    AgainstMemcpy(state, Bytes(BigWidth, BigHeight) * factor * factor, [&] {
        if (anew)
            views::MakeZoomImage(zoom, frames[static_cast<std::size_t>(next)], BigWidth, BigHeight, factor);
        else
            views::UpdateZoomImage(zoom, frames[static_cast<std::size_t>(next)], BigWidth, BigHeight, factor);
        next = 1 - next;
        benchmark::DoNotOptimize(zoom.scanLine(0));
        benchmark::ClobberMemory();
    });
}

} // namespace

BENCHMARK(BM_ZoomImage_448x500)->ArgNames({"factor", "anew"})->Args({4, 0})->Args({10, 0})->Args({10, 1})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Memcpy)->Arg(Bytes(TileWidth, TileHeight))->Arg(Bytes(BigWidth, BigHeight))
    ->Arg(4 * Bytes(BigWidth, BigHeight))->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawDAT_View448x500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawDAT_Tile64x182)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LockedFrameChange_4x448x500)->ArgName("edited")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintAView_448x500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintAView_64x182)->Unit(benchmark::kMicrosecond);
