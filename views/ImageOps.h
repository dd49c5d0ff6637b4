#pragma once

#include "objfiles/DatObject.h"
#include "platform/core/Bitmap.h"
#include "views/Palette.h"
#include "views/PixelTools.h"

#include <array>
#include <cstdint>

// Whole-image operations of the views: moving an image by its offsets,
// mirroring, remapping every unlocked colour, and the wall skew.
namespace views {

enum class Edge { Top, Bottom, Left, Right };

// Whether the edge row or column of the view bitmap holds a pixel that is not 0;
// a move towards that edge is then refused.
bool EdgeHasPixel(const platform::Bitmap& view, Edge edge);

// Whether a view's frame is one all four views share: at or beyond NumFrames with one
// animation view. The move buttons then act on view 0.
bool IsSharedFrame(const objfiles::TDATObject& object, int frame);

// Moves image `index` (0-255) by (dx, dy) as 16-bit offsets.
void MoveImage(objfiles::TDATObject& object, int index, int dx, int dy);

// Moves every image 0..NumImages-1 down by dy (up for negative dy).
void MoveAllImages(objfiles::TDATObject& object, int dy);

// Columns the mirror and "Remap All" work on: the bitmap's width, for view-image objects
// at most (TileRows + TileCols) x 32; at least 1.
int MirrorWidth(const objfiles::TDATObject& object, const platform::Bitmap& view);

// Reverses the first w pixels of every row (w cut to the bitmap's width).
void MirrorColumns(platform::Bitmap& view, int w);

// The target ramp of "Remap All" by tool: 3 -> 243, 4 -> 202, 5 -> 46, 6 -> the ramp of
// drawColor (243 beyond 214), any other tool 10.
std::uint8_t RemapAllBase(int drawTool, std::uint8_t drawColor);

// The colour table of "Remap All": unlocked ramps 0-17 and 243-254 (lock ramp 18) go shade
// for shade to the ramp from `base`, 226-229 and 240-242 always; everything else stays.
std::array<std::uint8_t, 256> RemapAllTable(std::uint8_t base, const LockState& locks);

// Replaces every pixel in columns 0..w-1 and rows 0..h-1 through the table.
void ApplyColourTable(platform::Bitmap& view, int w, int h, const std::array<std::uint8_t, 256>& table);

// "Skew Left" (fromLeft 0) or "Skew Right" (1) of tile image `index`: runs SkewImage on
// its pixels and stores the result back in the slot and entry; a result taller than the
// slot's 300 rows keeps its bottom 300, its YOffset lowered by the rows cut off. Does nothing and returns false for view-image objects or an index outside
// 0-255.
bool SkewTileImage(objfiles::TDATObject& object, int index, int fromLeft);

} // namespace views
