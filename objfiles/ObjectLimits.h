#pragma once

// The largest object the editor can hold, as decoded object data. Decoding
// stops with ObjectTooLargeError as soon as a file passes it, so that a small
// file cannot unpack into gigabytes, and the window may size what it keeps
// by it. Every part is bounded by the model's limits; the sum overstates
// every real object, since no object has all parts at their largest.

#include "objfiles/DatObject.h"

#include <cstdint>

namespace objfiles {

// The longest text a text-grid cell takes (the line editor's limit); the
// reader refuses longer ones.
constexpr std::int64_t MaxTextLength = 32767;

// The most steps a small-scenery animation sequence holds in the editor (its
// grid and the save's length word); the reader refuses longer ones, which
// would be saved back cut.
constexpr std::int64_t MaxSequenceSteps = 128;

namespace limits {

constexpr std::int64_t LargestRecord = 450; // shops and rides
// Three tables of twelve texts, each a language byte, the text and its end.
constexpr std::int64_t Texts = 3 * (12 * (1 + MaxTextLength + 1) + 1);
// Ride lists: a count of up to 32 entries of 3 bytes, then four lists of at
// most 65,535 bytes behind a length of 3 bytes.
constexpr std::int64_t VariableData = 1 + 32 * 3 + 4 * (3 + 65535);

// Records as our encoder writes them at their largest: plain rows, or
// compacted rows where every other pixel is opaque (3 bytes per 2 columns).
constexpr std::int64_t RecordBound(std::int64_t width, std::int64_t height)
{
    const std::int64_t plain = width * height;
    const std::int64_t compacted = 2 * height + height * (3 * ((width + 1) / 2) + 2);
    return plain > compacted ? plain : compacted;
}
constexpr std::int64_t TileRecord = RecordBound(TileSlotCols, TileSlotRows);
constexpr std::int64_t ViewRecord = RecordBound(ViewSlotCols, ViewSlotRows);

// Large scenery previews are the views shrunk to 64 columns: a view one
// column wide gives 64 x 32,000 plain rows.
constexpr std::int64_t LargeSceneryPreview = 64 * ViewSlotRows * 64;
// The image data of the kind that writes the most: large scenery's four
// previews and the cut tiles of 7 x 7 tiles; 256 tile images, or four view
// images with a preview, are less.
constexpr std::int64_t ImageData = 4 * LargeSceneryPreview + 4 * MaxTiles * TileRecord;
static_assert(ImageData > MaxImages * TileRecord && ImageData > 4 * ViewRecord + 112 * 112 + 2);

// 3D text carries its glyphs as read; each of 178 per tile may have a record
// of 2 KB of its own (a 45 x 45 plain image; glyphs are letters).
constexpr std::int64_t TextGlyphs = std::int64_t{TextGlyphsPerTile} * MaxTiles;
constexpr std::int64_t GlyphData = TextGlyphs * 2048;
constexpr std::int64_t ImageEntries = 4 + TextGlyphs + 4 * MaxTiles;
constexpr std::int64_t ImageSection = 8 + 16 * ImageEntries + ImageData + GlyphData;

} // namespace limits

constexpr std::int64_t MaxDecodedObjectSize = DATHeaderSize + limits::LargestRecord + limits::Texts
    + DATHeaderSize /* group reference */ + limits::VariableData + limits::ImageSection;

} // namespace objfiles
