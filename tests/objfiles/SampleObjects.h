#pragma once

// Object files of every kind the editor opens, with images large enough to
// see: for looking at the main window's layouts (the screenshot tool), the
// layout checks, round trips through the window, the corpus tool and the
// fuzzers' seeds. Each fixture says what it shows.

#include "objfiles/Container.h"
#include "tests/objfiles/ObjectDataBuilder.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace samples {

using objtest::Bytes;
using objtest::ObjectDataBuilder;

// A plain-rows box of one shade of a palette ramp with a darker frame, so
// that an image and its edges show in a view.
inline Bytes BoxRecord(int width, int height, int ramp)
{
    const auto base = static_cast<std::uint8_t>(10 + 12 * ramp);
    std::vector<Bytes> rows(static_cast<std::size_t>(height), Bytes(static_cast<std::size_t>(width)));
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            const bool edge = r == 0 || c == 0 || r == height - 1 || c == width - 1;
            rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] =
                static_cast<std::uint8_t>(base + (edge ? 2 : 7 + (r / 8) % 3));
        }
    }
    return objtest::PlainRecord(rows);
}

// Appends `count` boxes of width x height at (x, y), the ramp changing from
// image to image.
inline void Boxes(ObjectDataBuilder& b, int count, int width, int height, int x, int y, int firstRamp = 2)
{
    for (int i = 0; i < count; ++i)
        b.Image(objtest::Entry(width, height, x, y), BoxRecord(width, height, (firstRamp + i) % 18));
}

// The name in the two interface languages' own slots and one more.
inline void Names(ObjectDataBuilder& b, const std::string& name, int tables = 1)
{
    for (int t = 0; t < tables; ++t) {
        const std::string prefix = t == 0 ? "" : t == 1 ? "About " : "More on ";
        b.Text(t, 0, prefix + name).Text(t, 1, prefix + name).Text(t, 3, prefix + name + " (Deutsch)");
    }
}

// A large-scenery tile list of rows x cols tiles, every quarter occupied.
inline Bytes Tiles(int rows, int cols)
{
    Bytes tiles;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const Bytes tile = objtest::TileEntry(static_cast<std::int16_t>(32 * r), static_cast<std::int16_t>(32 * c),
                                                  0, 32, 0xF0);
            tiles.insert(tiles.end(), tile.begin(), tile.end());
        }
    }
    const Bytes end = objtest::TileListEnd();
    tiles.insert(tiles.end(), end.begin(), end.end());
    return tiles;
}

// Large scenery of rows x cols tiles: four previews, then a box on every tile
// in every view; `height` makes the boxes tall.
inline ObjectDataBuilder LargeScenery(int rows, int cols, int height = 40)
{
    ObjectDataBuilder b(2);
    b.RecordByte(6, 8).RecordByte(7, 0x01 | 0x10).RecordByte(8, 150);
    b.VariableData(Tiles(rows, cols));
    Names(b, "Castle " + std::to_string(rows) + " x " + std::to_string(cols));
    objtest::Bytes preview = BoxRecord(8, 8, 5);
    for (int i = 0; i < 4; ++i)
        b.Image(objtest::Entry(8, 8), preview);
    Boxes(b, 4 * rows * cols, 40, height, -20, -height - 8);
    return b;
}

struct Fixture {
    const char* name;
    const char* shows;
    std::function<ObjectDataBuilder()> build;
};

inline const std::vector<Fixture>& Fixtures()
{
    static const std::vector<Fixture> fixtures = {
        {"small-scenery", "a full-tile tree with price, refund, clearance, cursor and both remap colours",
         [] {
             ObjectDataBuilder b(1);
             b.RecordByte(6, 0x01 | 0x08).RecordByte(7, 0x04).RecordByte(8, 0x08).RecordByte(10, 32);
             b.RecordByte(11, 8).RecordByte(12, 45).RecordByte(14, 20);
             Names(b, "Oak Tree");
             Boxes(b, 4, 40, 90, -20, -110);
             return b;
         }},
        {"small-scenery-animated", "an animated statue of 5 frames with a sequence of 8 steps",
         [] {
             ObjectDataBuilder b(1);
             b.RecordByte(6, 0x01 | 0x10).RecordByte(7, 0x80).RecordByte(8, 0x20).RecordByte(12, 30);
             b.RecordByte(20, 2).RecordByte(22, 7).RecordByte(24, 8);
             b.VariableData({0, 1, 2, 3, 3, 2, 1, 0, 255});
             Names(b, "Dancing Statue");
             Boxes(b, 20, 30, 60, -15, -80);
             return b;
         }},
        {"small-scenery-tall", "a tower whose images are taller than a normal view",
         [] {
             ObjectDataBuilder b(1);
             b.RecordByte(6, 0x01).RecordByte(12, 90);
             Names(b, "Clock Tower");
             Boxes(b, 4, 30, 260, -15, -270);
             return b;
         }},
        {"large-scenery-1x2", "large scenery of 1 x 2 tiles: no previews", [] { return LargeScenery(1, 2); }},
        {"large-scenery-2x2", "large scenery of 2 x 2 tiles with its previews", [] { return LargeScenery(2, 2); }},
        {"large-scenery-3x3", "large scenery of 3 x 3 tiles with its previews", [] { return LargeScenery(3, 3); }},
        {"large-scenery-7x7", "the largest footprint: views wider than the window can take",
         [] { return LargeScenery(7, 7); }},
        {"large-scenery-tall", "large scenery of 2 x 2 tiles whose views are taller than a single tile's",
         [] { return LargeScenery(2, 2, 300); }},
        {"wall", "a two-sided wall with all three remap colours",
         [] {
             ObjectDataBuilder b(3);
             b.RecordByte(6, 15).RecordByte(7, 0x08 | 0x01 | 0x40 | 0x80).RecordByte(8, 4).RecordByte(10, 200);
             b.RecordByte(13, 255);
             Names(b, "Brick Wall");
             Boxes(b, 12, 32, 48, -16, -60);
             return b;
         }},
        {"wall-door", "a door: four views of 9 frames",
         [] {
             ObjectDataBuilder b(3);
             b.RecordByte(7, 0x10).RecordByte(8, 4).RecordByte(10, 100);
             Names(b, "Garden Door");
             Boxes(b, 4 + 36, 32, 48, -16, -60);
             return b;
         }},
        {"banner", "a banner of two frames",
         [] {
             ObjectDataBuilder b(4);
             b.RecordByte(6, 17).RecordByte(7, 0x01).RecordByte(8, 100);
             Names(b, "Flag Banner");
             Boxes(b, 8, 30, 40, -15, -60);
             return b;
         }},
        {"path", "a lattice path: one view of 168 frames",
         [] {
             ObjectDataBuilder b(5);
             b.RecordByte(10, 0).RecordByte(11, 0x02);
             Names(b, "Stone Path");
             Boxes(b, 168, 64, 32, -32, -32);
             return b;
         }},
        {"path-addition", "a lamp of two frames",
         [] {
             ObjectDataBuilder b(6);
             b.RecordByte(6, 0x04).RecordByte(8, 0).RecordByte(9, 14).RecordByte(10, 100);
             Names(b, "Street Lamp");
             Boxes(b, 1 + 8, 10, 60, -5, -70); // the preview, then two frames of four views
             return b;
         }},
        {"park-entrance", "a park entrance: three tiles in a row, with previews",
         [] {
             ObjectDataBuilder b(8);
             b.RecordByte(6, 3).RecordByte(7, 20);
             Names(b, "Castle Gate");
             Boxes(b, 12, 40, 80, -20, -90);
             return b;
         }},
        {"scenario-text", "a scenario text: no images, three text tables",
         [] {
             ObjectDataBuilder b(10);
             b.RecordByte(6, 0x01);
             Names(b, "Dry Valley", 3);
             return b;
         }},
        {"shop", "a souvenir stall selling two items",
         [] {
             ObjectDataBuilder b(0);
             b.RecordByte(12, 32).RecordByte(13, 255).RecordByte(14, 255).RecordByte(448, 2).RecordByte(449, 39);
             b.VariableData({0, 0, 0, 0, 0});
             Names(b, "Hat Stall", 3);
             Boxes(b, 3 + 4, 40, 60, -20, -70);
             return b;
         }},
        {"ride-static", "a static ride of 3 x 3 tiles with its ratings and previews",
         [] {
             ObjectDataBuilder b(0);
             b.RecordByte(12, 39).RecordByte(13, 255).RecordByte(14, 255).RecordByte(37, 16);
             b.RecordByte(434, 10).RecordByte(435, 20).RecordByte(436, 30).RecordByte(446, 1).RecordByte(447, 255);
             b.VariableData({0, 0, 0, 0, 0});
             Names(b, "Merry-Go-Round", 3);
             Boxes(b, 3, 40, 40, -20, -40);
             Boxes(b, 4, 150, 110, -75, -90);
             return b;
         }},
    };
    return fixtures;
}

inline const Fixture* FixtureNamed(const std::string& name)
{
    for (const Fixture& f : Fixtures())
        if (name == f.name)
            return &f;
    return nullptr;
}

// The builder's object data as a file, run-length encoded as the game's are.
inline Bytes FileOf(const ObjectDataBuilder& b)
{
    platform::MemoryStream s = b.Stream();
    objfiles::EncodeDATStream(s, objfiles::EncodingRunLength);
    return s.bytes();
}

} // namespace samples
