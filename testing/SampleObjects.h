#pragma once

// Object files of every kind the editor opens, with images large enough to
// see: for looking at the main window's layouts (the screenshot tool), the
// layout checks, round trips through the window, the corpus tool and the
// fuzzers' seeds. Each fixture says what it shows.

#include "objfiles/Container.h"
#include "testing/ObjectDataBuilder.h"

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

// A shop or ride of this ride type (in record byte 12) with empty ride lists.
inline ObjectDataBuilder RideObject(std::uint8_t rideType)
{
    ObjectDataBuilder b(0);
    b.RecordByte(12, rideType).RecordByte(13, 255).RecordByte(14, 255);
    b.VariableData({0, 0, 0, 0, 0});
    return b;
}

// A scenery-group reference to the group of that name (8 characters).
inline objfiles::TDATHeader GroupNamed(const char (&name)[9])
{
    objfiles::TDATHeader ref;
    ref.Flags = 7;
    std::copy(name, name + 8, ref.Name.begin());
    return ref;
}

// A door: four views of its closed frame, then eight opening frames that
// narrow as it opens, so that every frame differs from the one before.
inline ObjectDataBuilder DoorLayout(std::uint8_t byte7, const std::string& name)
{
    ObjectDataBuilder b(3);
    b.RecordByte(7, byte7).RecordByte(8, 4).RecordByte(10, 100);
    Names(b, name);
    for (int f = 0; f < 9; ++f)
        Boxes(b, 4, 32 - 3 * f, 48, -16, -60, 4 * f);
    return b;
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

// A staircase of 1 x 4 tiles rising 32 a step, stored as real objects
// store one: each tile with its own height, clearance and supports byte,
// walls on some edges only, and images as tall as their steps.
inline ObjectDataBuilder Staircase()
{
    ObjectDataBuilder b(2);
    b.RecordByte(6, 8).RecordByte(7, 0x01).RecordByte(8, 120);
    const std::uint8_t clearance[] = {32, 48, 80, 112};
    const std::uint8_t supports[] = {0, 1, 0, 1};
    const std::uint8_t flags[] = {0xF8, 0xF0, 0xF1, 0xF2};
    Bytes tiles;
    for (int c = 0; c < 4; ++c) {
        const auto at = static_cast<std::int16_t>(32 * c);
        const Bytes tile = objtest::TileEntry(0, at, static_cast<std::uint16_t>(at), clearance[c], flags[c], supports[c]);
        tiles.insert(tiles.end(), tile.begin(), tile.end());
    }
    const Bytes end = objtest::TileListEnd();
    tiles.insert(tiles.end(), end.begin(), end.end());
    b.VariableData(tiles);
    Names(b, "Staircase");
    const Bytes preview = BoxRecord(8, 8, 5);
    for (int i = 0; i < 4; ++i)
        b.Image(objtest::Entry(8, 8), preview);
    for (int c = 0; c < 4; ++c)
        Boxes(b, 4, 40, 30 + 8 * c, -20, -38 - 8 * c, 2 + 4 * c);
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
        {"small-scenery",
         "a full-tile tree of a scenery group with price, refund, clearance, cursor and both remap colours",
         [] {
             ObjectDataBuilder b(1);
             b.RecordByte(6, 0x01 | 0x08).RecordByte(7, 0x04).RecordByte(8, 0x08).RecordByte(10, 32);
             b.RecordByte(11, 8).RecordByte(12, 45).RecordByte(14, 20).GroupRef(GroupNamed("SCGTREES"));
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
             Boxes(b, 2 * 2 + 4, 32, 48, -16, -60); // two frames of two views, four sloped images
             return b;
         }},
        {"wall-door", "a door for slopes too: four views of a closed frame and 8 opening frames, each its own",
         [] { return DoorLayout(0x10, "Garden Door"); }},
        {"banner", "a banner of two frames",
         [] {
             ObjectDataBuilder b(4);
             b.RecordByte(6, 17).RecordByte(7, 0x01).RecordByte(8, 100).GroupRef(GroupNamed("SCGBANNR"));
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
             ObjectDataBuilder b = RideObject(32);
             b.RecordByte(448, 2).RecordByte(449, 39);
             Names(b, "Hat Stall", 3);
             Boxes(b, 3 + 4, 40, 60, -20, -70);
             return b;
         }},
        {"ride-static", "a static ride of 3 x 3 tiles with its ratings and previews",
         [] {
             ObjectDataBuilder b = RideObject(39);
             b.RecordByte(37, 16);
             b.RecordByte(434, 10).RecordByte(435, 20).RecordByte(436, 30).RecordByte(446, 1).RecordByte(447, 255);
             Names(b, "Merry-Go-Round", 3);
             Boxes(b, 3, 40, 40, -20, -40);
             Boxes(b, 4, 150, 110, -75, -90);
             return b;
         }},
    };
    return fixtures;
}

// Small scenery of `frames` frames of four views, then `animated` animation
// images, all small boxes.
inline ObjectDataBuilder SmallSceneryLayout(std::uint8_t byte6, std::uint8_t byte7, int frames, int animated,
                                            const std::string& name)
{
    ObjectDataBuilder b(1);
    b.RecordByte(6, byte6).RecordByte(7, byte7).RecordByte(12, 20);
    Names(b, name);
    Boxes(b, 4 * frames + animated, 16, 24, -8, -30);
    return b;
}

inline ObjectDataBuilder WallLayout(std::uint8_t byte7, std::uint8_t byte9, int images, const std::string& name)
{
    ObjectDataBuilder b(3);
    b.RecordByte(7, byte7).RecordByte(8, 4).RecordByte(9, byte9).RecordByte(10, 50).RecordByte(13, 255);
    Names(b, name);
    Boxes(b, images, 16, 24, -8, -30);
    return b;
}

inline ObjectDataBuilder PathAdditionLayout(std::uint8_t subType, std::uint8_t byte6, int frames,
                                            const std::string& name)
{
    ObjectDataBuilder b(6);
    b.RecordByte(6, byte6).RecordByte(8, subType).RecordByte(10, 40);
    Names(b, name);
    Boxes(b, 1 + 4 * frames, 8, 20, -4, -24);
    return b;
}

// The sub types the fixtures above leave out, each with small images, so that
// the corpus tool and the fuzzers' seeds cover every sub type the editor
// opens.
inline const std::vector<Fixture>& LayoutFixtures()
{
    static const std::vector<Fixture> fixtures = {
        {"small-scenery-glass", "small scenery of two frames (sub type 1)",
         [] { return SmallSceneryLayout(0x01, 0x02, 2, 0, "Glass Pane"); }},
        {"small-scenery-garden", "small scenery of three frames (sub type 3)",
         [] { return SmallSceneryLayout(0x01 | 0x20, 0, 3, 0, "Flower Bed"); }},
        {"small-scenery-fountain", "a fountain: 16 animation frames of one view (sub type 4)",
         [] { return SmallSceneryLayout(0x01 | 0x10, 0x08, 1, 16, "Fountain"); }},
        {"small-scenery-fountain-x4", "a fountain of two frames and 32 animation frames (sub type 5)",
         [] { return SmallSceneryLayout(0x01 | 0x10, 0x10, 2, 32, "Big Fountain"); }},
        {"small-scenery-clock", "a clock: two frames and 108 animation frames (sub type 6)",
         [] { return SmallSceneryLayout(0x01 | 0x10, 0x20, 2, 108, "Clock"); }},
        {"small-scenery-one-view", "animation frames of one view only (sub type 7)",
         [] { return SmallSceneryLayout(0x01 | 0x10, 0x40, 0, 16, "Weather Vane"); }},
        {"small-scenery-animated-shared", "animated small scenery whose first animation frame is its static frame",
         [] {
             ObjectDataBuilder b = SmallSceneryLayout(0x01 | 0x10, 0x80, 4, 0, "Swing");
             b.RecordByte(20, 1).RecordByte(22, 3).RecordByte(24, 4).VariableData({0, 1, 2, 3, 255});
             return b;
         }},
        {"small-scenery-animated-from-static",
         "animated small scenery whose static frame is its first animation frame, after four entries no frame shows",
         [] {
             ObjectDataBuilder b = SmallSceneryLayout(0x01 | 0x10, 0x80, 4, 0, "Fan");
             b.RecordByte(8, 0x01).RecordByte(20, 2).RecordByte(22, 3).RecordByte(24, 4).VariableData({0, 1, 2, 1, 255});
             return b;
         }},
        {"wall-flat", "a simple wall for flat land only: no sloped images",
         [] { return WallLayout(0x04, 0, 2, "Low Fence"); }},
        {"wall-glass", "a glass wall: two frames of two views and four sloped images",
         [] { return WallLayout(0x02, 0, 2 * 2 + 4, "Glass Wall"); }},
        {"wall-animated", "an animated wall: eight frames of two views",
         [] { return WallLayout(0, 0x10, 8 * 2, "Waterfall Wall"); }},
        {"path-tiled", "a path of sub type 1: 146 images",
         [] {
             ObjectDataBuilder b(5);
             b.RecordByte(10, 1);
             Names(b, "Tiled Path");
             Boxes(b, 146, 16, 8, -8, -8);
             return b;
         }},
        {"path-addition-lamp-one-frame", "a lamp of one frame, which the editor gives a second",
         [] { return PathAdditionLayout(0, 0, 1, "Dim Lamp"); }},
        {"path-addition-bin", "a litter bin: three frames", [] { return PathAdditionLayout(1, 0, 3, "Litter Bin"); }},
        {"path-addition-bench", "a bench: two frames", [] { return PathAdditionLayout(2, 0, 2, "Bench"); }},
        {"path-addition-fountain", "a jumping fountain: one frame",
         [] { return PathAdditionLayout(3, 0x10, 1, "Jumping Fountain"); }},
        {"path-addition-4", "a path addition of sub type 4", [] { return PathAdditionLayout(4, 0, 1, "Queue Sign"); }},
        {"shop-two-frames", "a shop of ride type 36: one preview, two frames",
         [] {
             ObjectDataBuilder b = RideObject(36);
             b.RecordByte(448, 5).RecordByte(449, 255);
             Names(b, "Drinks Stall", 3);
             Boxes(b, 1 + 2 * 4, 24, 32, -12, -40);
             return b;
         }},
    };
    return fixtures;
}

// Files whose fields the first save brings into its own form, or that
// carry what the controls of another object could leak into.
inline const std::vector<Fixture>& UnusualFixtures()
{
    static const std::vector<Fixture> fixtures = {
        {"odd-small-scenery", "price 0, a refund above it, a cursor past the list, animation words on a still object",
         [] {
             ObjectDataBuilder b(1);
             b.RecordByte(6, 0x01).RecordByte(11, 30).RecordByte(14, 0xE2).RecordByte(15, 0xFF); // refund -30
             b.RecordByte(20, 5).RecordByte(22, 6).RecordByte(24, 7);
             Names(b, "Odd Tree");
             Boxes(b, 4, 20, 30, -10, -40);
             return b;
         }},
        {"compacted-small-scenery", "compacted images with blank columns around them, one all white",
         [] {
             ObjectDataBuilder b(1);
             b.RecordByte(6, 0x01).RecordByte(12, 10);
             for (int v = 0; v < 4; ++v)
                 b.Image(objtest::Entry(30, 40, -15, -50, sprites::CompactedRows),
                         objtest::CompactedRecord(40, 5, 12, v == 3 ? 255 : static_cast<std::uint8_t>(40 + v)));
             return b;
         }},
        {"long-sequence", "130 animation steps, of which the sequence keeps 128",
         [] {
             ObjectDataBuilder b(1);
             b.RecordByte(6, 0x01 | 0x10).RecordByte(7, 0x80).RecordByte(8, 0x20).RecordByte(20, 2);
             Bytes sequence;
             for (int i = 0; i < 130; ++i)
                 sequence.push_back(static_cast<std::uint8_t>(i % 4));
             sequence.push_back(255);
             b.VariableData(sequence);
             Boxes(b, 20, 10, 10, -5, -20);
             return b;
         }},
        {"odd-large-scenery",
         "price 40000 and refund 600, unused bytes 12-15, a text style without Scrolling, a tile raised past "
         "the clearance field's range, and a footprint of 2 x 2 with a cell left out",
         [] {
             ObjectDataBuilder b(2);
             b.RecordByte(6, 8).RecordByte(8, 0x40).RecordByte(9, 0x9C).RecordByte(10, 0x58).RecordByte(11, 0x02);
             b.RecordByte(12, 1).RecordByte(15, 9).RecordByte(17, 5);
             Bytes tiles = objtest::TileEntry(0, 0, 64, 255, 0xF0);
             for (const Bytes& tile : {objtest::TileEntry(0, 32, 0, 32, 0xF0), objtest::TileEntry(32, 0, 0, 32, 0xF0),
                                       objtest::TileListEnd()})
                 tiles.insert(tiles.end(), tile.begin(), tile.end());
             b.VariableData(tiles);
             Boxes(b, 4, 8, 8, 0, 0);
             Boxes(b, 12, 40, 40, -20, -48);
             return b;
         }},
        {"large-scenery-3d-text", "3D text: a scrolling text style, its block and 178 glyph images",
         [] {
             ObjectDataBuilder b(2);
             b.RecordByte(7, 0x04 | 0x08).RecordByte(8, 20).RecordByte(17, 2);
             Bytes data(1038, 7);
             for (const Bytes& tile : {objtest::TileEntry(0, 0, 0, 32, 0xF0), objtest::TileListEnd()})
                 data.insert(data.end(), tile.begin(), tile.end());
             b.VariableData(data);
             b.TaggedImages(4 + 178);
             Boxes(b, 4, 30, 30, -15, -40);
             return b;
         }},
        {"odd-wall", "a translucent wall with price 55, cursor 30 and scrolling style 7",
         [] {
             ObjectDataBuilder b(3);
             b.RecordByte(6, 30).RecordByte(8, 4).RecordByte(9, 0x03).RecordByte(10, 55).RecordByte(13, 7);
             Boxes(b, 6, 32, 48, -16, -60);
             return b;
         }},
        {"odd-banner", "a banner of style 40 and price 7000",
         [] {
             ObjectDataBuilder b(4);
             b.RecordByte(6, 40).RecordByte(8, 0x58).RecordByte(9, 0x1B);
             Boxes(b, 8, 20, 30, -10, -40);
             return b;
         }},
        {"odd-bench", "a bench with cursor 3, no flags and price 55",
         [] {
             ObjectDataBuilder b(6);
             b.RecordByte(8, 2).RecordByte(9, 3).RecordByte(10, 55);
             Boxes(b, 1 + 8, 20, 20, -10, -30);
             return b;
         }},
        {"odd-park-entrance", "a park entrance of style 200",
         [] {
             ObjectDataBuilder b(8);
             b.RecordByte(6, 200).RecordByte(7, 20);
             Boxes(b, 12, 40, 60, -20, -70);
             return b;
         }},
        {"odd-shop", "a shop selling an item no list holds",
         [] {
             ObjectDataBuilder b = RideObject(32);
             b.RecordByte(448, 3).RecordByte(449, 39);
             Boxes(b, 3 + 4, 30, 40, -15, -50);
             return b;
         }},
        {"odd-ride", "a ride of capacity 40, menu categories 7 and 9 and excitement 100",
         [] {
             ObjectDataBuilder b = RideObject(39);
             b.RecordByte(37, 40).RecordByte(46, 0x01);
             b.RecordByte(434, 100).RecordByte(446, 7).RecordByte(447, 9);
             Boxes(b, 3 + 4, 60, 40, -30, -50);
             return b;
         }},
        {"ride-after-remap", "a ride type without remap colours",
         [] {
             ObjectDataBuilder b = RideObject(71);
             b.RecordByte(37, 16).RecordByte(447, 255);
             Boxes(b, 3 + 4, 60, 40, -30, -50);
             return b;
         }},
        {"texts-every-byte",
         "a name of every byte 1-255 in all twelve languages, and texts in languages without a slot",
         [] {
             ObjectDataBuilder b(1);
             b.RecordByte(6, 0x01).RecordByte(12, 10);
             std::string every;
             for (int c = 1; c < 256; ++c)
                 every.push_back(static_cast<char>(c));
             for (std::uint8_t language : {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 13})
                 b.Text(0, language, every.substr(language));
             b.Text(0, 8, "dropped").Text(0, 12, "dropped too").Text(0, 1, "  spaced  ");
             Boxes(b, 4, 16, 16, -8, -20);
             return b;
         }},
        {"small-scenery-quarter", "a quarter-tile flower pot with Overlap",
         [] {
             ObjectDataBuilder b(1);
             b.RecordByte(6, 0x02 | 0x08).RecordByte(12, 5);
             Names(b, "Flower Pot");
             Boxes(b, 4, 12, 20, -6, -26);
             return b;
         }},
        {"small-scenery-half", "a half-tile bush",
         [] {
             ObjectDataBuilder b(1);
             b.RecordByte(6, 0x01).RecordByte(9, 0x01).RecordByte(12, 5);
             Names(b, "Bush");
             Boxes(b, 4, 20, 20, -10, -26);
             return b;
         }},
        {"small-scenery-diagonal-overlap", "a diagonal full-tile wall piece with Overlap, which holds its images as stored",
         [] {
             ObjectDataBuilder b(1);
             b.RecordByte(6, 0x01 | 0x02).RecordByte(7, 0x01).RecordByte(12, 5);
             Names(b, "Corner");
             Boxes(b, 4, 32, 30, -16, -40);
             return b;
         }},
        {"small-scenery-three-quarter", "a three-quarter tile block without supports, its paint-supports bit set",
         [] {
             ObjectDataBuilder b(1);
             b.RecordByte(6, 0x01).RecordByte(7, 0x01).RecordByte(9, 0x02 | 0x04).RecordByte(8, 0x10);
             Names(b, "Block");
             Boxes(b, 4, 32, 30, -16, -40);
             return b;
         }},
        {"wall-two-sided-flat", "a two-sided simple wall for flat land only",
         [] { return WallLayout(0x08 | 0x04, 0, 2 * 2 + 4, "Flat Fence"); }},
        {"wall-glass-flat", "a glass wall for flat land only: its frames back to back",
         [] { return WallLayout(0x02 | 0x04, 0, 2 * 2, "Flat Glass"); }},
        {"large-scenery-staircase", "a staircase whose tiles stand at heights 0 to 96, each with its own clearance and supports byte",
         [] { return Staircase(); }},
        {"wall-door-flat", "a door for flat land only: the same layout as one for slopes",
         [] { return DoorLayout(0x10 | 0x04, "Flat Door"); }},
        {"wall-third-colour", "a wall of remap colour 3 without remap colour 2",
         [] { return WallLayout(0x80, 0, 2 + 4, "Third Colour"); }},
        {"park-entrance-high", "a park entrance whose scroll height is beyond the field's 100",
         [] {
             ObjectDataBuilder b(8);
             b.RecordByte(6, 3).RecordByte(7, 130);
             Names(b, "High Gate");
             Boxes(b, 12, 20, 30, -10, -40);
             return b;
         }},
        {"banner-still", "a banner without scrolling text",
         [] {
             ObjectDataBuilder b(4);
             b.RecordByte(6, 255).RecordByte(8, 50);
             Names(b, "Still Banner");
             Boxes(b, 8, 20, 30, -10, -40);
             return b;
         }},
        {"path-tiled-piers", "a path of sub type 1 with piers: 165 images",
         [] {
             ObjectDataBuilder b(5);
             b.RecordByte(10, 1).RecordByte(11, 0x01 | 0x04);
             Names(b, "Tiled Pier");
             Boxes(b, 165, 16, 8, -8, -8);
             return b;
         }},
        {"path-unknown-kind", "a path of a kind without images", [] {
             ObjectDataBuilder b(5);
             b.RecordByte(10, 2);
             Names(b, "Odd Path");
             return b;
         }},
        {"path-addition-lamp-tv", "a lamp with Queue TV", [] { return PathAdditionLayout(0, 0x04, 2, "TV Lamp").RecordByte(7, 0x01); }},
        {"path-addition-fountain-both", "a jumping fountain of both water and snow",
         [] { return PathAdditionLayout(3, 0x10 | 0x20, 1, "Mixed Fountain"); }},
        {"large-scenery-offset-tiles", "large scenery whose tiles start at row and column -1, raised and partly occupied",
         [] {
             ObjectDataBuilder b(2);
             b.RecordByte(7, 0x01).RecordByte(8, 90);
             Bytes tiles;
             for (const Bytes& tile : {objtest::TileEntry(-32, -32, 16, 32, 0x40), objtest::TileEntry(-32, 0, 0, 48, 0xF0),
                                       objtest::TileEntry(0, -32, 32, 32, 0x3F), objtest::TileEntry(0, 0, 0, 32, 0xF5),
                                       objtest::TileListEnd()})
                 tiles.insert(tiles.end(), tile.begin(), tile.end());
             b.VariableData(tiles);
             Names(b, "Stepped Rock");
             Boxes(b, 4, 8, 8, 0, 0);
             Boxes(b, 16, 40, 40, -20, -48);
             return b;
         }},
        {"large-scenery-no-tiles", "large scenery without tiles: only its previews", [] {
             ObjectDataBuilder b(2);
             b.RecordByte(8, 10).VariableData(objtest::TileListEnd());
             Names(b, "Nothing");
             Boxes(b, 4, 8, 8, 0, 0);
             return b;
         }},
        {"shop-food", "a food stall selling two foods", [] {
             ObjectDataBuilder b = RideObject(28);
             b.RecordByte(448, 6).RecordByte(449, 52);
             Names(b, "Burger Bar", 3);
             Boxes(b, 3 + 4, 30, 40, -15, -50);
             return b;
         }},
        {"shop-balloons", "a souvenir stall of remappable balloons, its flag 0x80000 clear", [] {
             ObjectDataBuilder b = RideObject(32);
             b.RecordByte(448, 0).RecordByte(449, 255);
             Names(b, "Balloons", 3);
             Boxes(b, 3 + 4, 30, 40, -15, -50);
             return b;
         }},
        {"shop-restroom", "a restroom of ride type 48: two frames, one preview", [] {
             ObjectDataBuilder b = RideObject(255);
             b.RecordByte(13, 48);
             b.RecordByte(448, 255).RecordByte(449, 255);
             Names(b, "Toilets", 3);
             Boxes(b, 1 + 8, 24, 32, -12, -40);
             return b;
         }},
        {"ride-49", "a static ride of ride type 49 with remap colour 2", [] {
             ObjectDataBuilder b = RideObject(49);
             b.RecordByte(37, 0).RecordByte(46, 0x01);
             b.RecordByte(434, 75).RecordByte(446, 4).RecordByte(447, 255);
             Names(b, "Swing Ride", 3);
             Boxes(b, 3 + 4, 60, 40, -30, -50);
             return b;
         }},
        {"scenario-pennavale", "a scenario text with its flag set and other bits beside it", [] {
             ObjectDataBuilder b(10);
             b.RecordByte(6, 0x01 | 0x10).RecordByte(7, 0x80);
             Names(b, "Lost Island", 3);
             return b;
         }},
        {"small-scenery-no-walls",
         "a hedge of a scenery group, with No Walls and a clearance byte that is no multiple of 8",
         [] {
             ObjectDataBuilder b(1);
             b.RecordByte(6, 0x01).RecordByte(8, 0x04).RecordByte(10, 11).RecordByte(12, 15);
             b.GroupRef(GroupNamed("SCGHEDGE"));
             Names(b, "Hedge");
             Boxes(b, 4, 30, 20, -15, -30);
             return b;
         }},
        {"wall-high", "a wall of a scenery group whose clearance byte is beyond the field's 31",
         [] {
             ObjectDataBuilder b = WallLayout(0x04, 0, 2, "High Wall");
             b.RecordByte(8, 40).GroupRef(GroupNamed("SCGWALLS"));
             return b;
         }},
    };
    return fixtures;
}

// The most images the model takes of two layouts. Kept out of Fixtures(): the
// window tests would only spend time on them; the benchmarks, the corpus tool
// and the fuzzers' seeds use them.
inline const std::vector<Fixture>& HeavyFixtures()
{
    static const std::vector<Fixture> fixtures = {
        {"path-piers", "a lattice path with piers: 187 images, the most a path has",
         [] {
             ObjectDataBuilder b(5);
             b.RecordByte(10, 0).RecordByte(11, 0x01 | 0x02);
             Names(b, "Pier Path");
             Boxes(b, 187, 64, 32, -32, -32);
             return b;
         }},
        {"small-scenery-animated-256",
         "animated small scenery filling the image table: 4 static and 252 animation images, 64 steps",
         [] {
             ObjectDataBuilder b(1);
             b.RecordByte(6, 0x01 | 0x10).RecordByte(7, 0x80).RecordByte(8, 0x20).RecordByte(12, 60);
             b.RecordByte(20, 3).RecordByte(22, 63).RecordByte(24, 64);
             Bytes sequence;
             for (int step = 0; step < 64; ++step)
                 sequence.push_back(static_cast<std::uint8_t>(step % 63));
             sequence.push_back(255);
             b.VariableData(sequence);
             Names(b, "Windmill");
             Boxes(b, 256, 30, 60, -15, -80);
             return b;
         }},
    };
    return fixtures;
}

// Samples the editor opens but refuses to save, with the error the save
// shows: nothing is written, and a file it was to replace stays as it was.
struct SaveRefusal {
    const char* name;
    const char* error;
};

inline const SaveRefusal SaveRefusals[] = {
    // Its cut tiles would not fit a tile image, nor open again.
    {"large-scenery-tall", "A tile of the north-east view is taller than 300 pixels, more than a tile image can hold."},
};

// The save's error for the sample of this name; null for one that saves.
inline const char* SaveRefusalOf(const std::string& name)
{
    for (const SaveRefusal& r : SaveRefusals)
        if (name == r.name)
            return r.error;
    return nullptr;
}

// Kinds the open command refuses, each with a message: types 11-15 share
// one that names the type.
inline const std::vector<Fixture>& RefusedFixtures()
{
    static const std::vector<Fixture> fixtures = {
        {"scenery-group", "a scenery group of two entries",
         [] {
             ObjectDataBuilder b(7);
             Bytes entries;
             for (const char* name : {"TREE1   ", "CASTLE1 "}) {
                 entries.push_back(1);
                 entries.insert(entries.end(), {0, 0, 0});
                 entries.insert(entries.end(), name, name + 8);
                 entries.insert(entries.end(), {0, 0, 0, 0});
             }
             entries.push_back(0xFF);
             b.VariableData(entries);
             Names(b, "Castle Things");
             Boxes(b, 2, 28, 28, 0, 0);
             return b;
         }},
        {"water", "a water object",
         [] {
             ObjectDataBuilder b(9);
             Names(b, "Green Water");
             Boxes(b, 1 + 6, 32, 16, 0, 0); // a frame and six animation frames
             return b;
         }},
        {"ride-41", "a ride of ride type 41, which the editor does not handle",
         [] {
             ObjectDataBuilder b = RideObject(41);
             Names(b, "Log Flume", 3);
             Boxes(b, 7, 16, 16, -8, -16);
             return b;
         }},
        {"type-11", "an object of type 11, a kind the editor has no name for",
         [] {
             ObjectDataBuilder b(11);
             b.Record({1, 2, 3, 4, 5, 6, 7, 8});
             return b;
         }},
        {"type-12", "an object of type 12, a kind the editor has no name for",
         [] {
             ObjectDataBuilder b(12);
             b.Record({1, 2, 3, 4, 5, 6, 7, 8});
             return b;
         }},
        {"type-13", "an object of type 13, a kind the editor has no name for",
         [] {
             ObjectDataBuilder b(13);
             b.Record({1, 2, 3, 4, 5, 6, 7, 8});
             return b;
         }},
        {"type-14", "an object of type 14, a kind the editor has no name for",
         [] {
             ObjectDataBuilder b(14);
             b.Record({1, 2, 3, 4, 5, 6, 7, 8});
             return b;
         }},
        {"type-15", "an object of type 15, a kind the editor has no name for",
         [] {
             ObjectDataBuilder b(15);
             b.Record({1, 2, 3, 4, 5, 6, 7, 8});
             return b;
         }},
    };
    return fixtures;
}

inline const Fixture* FixtureNamed(const std::string& name)
{
    for (const auto* list : {&Fixtures(), &LayoutFixtures(), &UnusualFixtures(), &HeavyFixtures(), &RefusedFixtures()})
        for (const Fixture& f : *list)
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
