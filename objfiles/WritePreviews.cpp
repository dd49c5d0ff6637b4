// Image sections of the objects whose file holds images the editor does not:
// shop and ride previews, large-scenery previews and the tile images of
// large scenery and park entrances.
#include "objfiles/DatObject.h"
#include "objfiles/WriteSections.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>
#include <vector>

namespace objfiles::writer {

using platform::Bitmap;
using platform::MemoryStream;

namespace {

constexpr int PreviewSize = 112;
constexpr int PreviewCentre = 56;

// Remap colour 1 (243-254) shows as ramp 4 in a preview, white as 70.
std::uint8_t previewColour(std::uint8_t value)
{
    return value >= 243 ? static_cast<std::uint8_t>(value + 71) : value;
}

void addPreview(ImageSection& section, const Bitmap& picture)
{
    TImageEntry entry;
    entry.Width = PreviewSize;
    entry.Height = PreviewSize;
    entry.Flags = sprites::PlainRows;
    section.add(entry, picture);
}

void startShopPreview(TDATObject& object)
{
    Bitmap& picture = object.WorkBitmap;
    picture.setSize(PreviewSize, PreviewSize);
    // Without a background handed over, the preview is composed on index 0.
    picture.fillIndex(0);
    const Bitmap& background = object.ShopBackground;
    for (int y = 0; y < std::min(PreviewSize, background.height()); ++y)
        for (int x = 0; x < std::min(PreviewSize, background.width()); ++x)
            picture.setIndex(x, y, background.index(x, y));
}

void drawOnShopPreview(TDATObject& object, int image)
{
    const TImageEntry& entry = object.Images[static_cast<std::size_t>(image)];
    const TileSlot& slot = object.ImagePixels[static_cast<std::size_t>(image)];
    const int rows = std::min<int>(entry.Height, TileSlotRows);
    const int cols = std::min<int>(entry.Width, TileSlotCols);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const std::uint8_t value = slot[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            // setIndex drops the pixels that fall outside the picture.
            if (value != 0)
                object.WorkBitmap.setIndex(PreviewCentre + entry.XOffset + c, PreviewCentre + entry.YOffset + r,
                                           previewColour(value));
        }
}

// View 2 of the ride, centred on 112 x 112 (or its top-left part when
// larger); the margin and the image's own pixels of index 1 go transparent.
void buildRidePreview(TDATObject& object)
{
    const TImageEntry& entry = object.Images[2];
    const ViewSlot& slot = object.ViewPixels[2];
    const int width = std::clamp<int>(entry.Width, 0, PreviewSize);
    const int height = std::clamp<int>(entry.Height, 0, PreviewSize);
    const int left = width < PreviewSize ? (PreviewSize - 1 - width) / 2 : 0;
    const int top = height < PreviewSize ? (PreviewSize - 1 - height) / 2 : 0;

    Bitmap& picture = object.WorkBitmap;
    picture.setSize(PreviewSize, PreviewSize);
    picture.fillIndex(0);
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c) {
            const std::uint8_t value = previewColour(slot[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
            picture.setIndex(left + c, top + r, value == 1 ? 0 : value);
        }
}

bool blank(const Bitmap& bitmap)
{
    for (int y = 0; y < bitmap.height(); ++y) {
        const std::uint8_t* row = bitmap.scanLine(y);
        if (std::any_of(row, row + bitmap.width(), [](std::uint8_t p) { return p != 0; }))
            return false;
    }
    return true;
}

// The view shrunk to 64 pixels wide, centred on the point 32 rows down.
void addLargeSceneryPreview(TDATObject& object, ImageSection& section, int view)
{
    const TImageEntry& entry = object.Images[static_cast<std::size_t>(view)];
    TDATObject::ViewToBitmap(object.WorkBitmap, entry, object.ViewPixels[static_cast<std::size_t>(view)]);
    int k;
    if (blank(object.WorkBitmap)) {
        // A view without pixels has nothing to shrink: its preview is the
        // empty image, whether the view is the empty box opening gives it
        // or the clear pixel a drawn view is trimmed to.
        section.addEmpty();
        k = section.count() - 1;
    } else {
        TDATObject::ScaleBitmap(object.WorkBitmap2, object.WorkBitmap,
                                static_cast<float>(object.WorkBitmap.width()) / 64.0f);
        TImageEntry preview = entry;
        preview.Flags = sprites::PlainRows;
        k = section.add(preview, object.WorkBitmap2);
    }
    TImageEntry& written = section.entry(k);
    written.XOffset = static_cast<std::int16_t>(-(written.Width / 2));
    written.YOffset = static_cast<std::int16_t>(32 - written.Height / 2);
}

// `lift` raises a cut piece by the rows the reader lowers its tile's image
// by for the tile's height; the empty placeholder stays as it is.
void addCutTile(TDATObject& object, ImageSection& section, int slot, int viewImage, int row, int column,
                bool extendLeft, bool extendRight, int lift = 0)
{
    TImageEntry tile;
    object.CutTileImage(viewImage, row, column, extendLeft, extendRight,
                        object.ImagePixels[static_cast<std::size_t>(slot)], tile,
                        object.Images[static_cast<std::size_t>(viewImage)]);
    if (tile.Flags == sprites::CompactedRows)
        tile.YOffset = static_cast<std::int16_t>(std::clamp(tile.YOffset + lift, -32768, 32767));
    AddTileImage(object, section, slot, tile);
}

// Which halves of tile (row, column) a full footprint cuts for view v: a
// tile contributes only where it lies on that view's front edges.
std::array<bool, 2> frontHalves(int view, int row, int column, int rows, int cols)
{
    switch (view) {
    case 0: return {row == rows - 1, column == cols - 1};
    case 1: return {column == cols - 1, row == 0};
    case 2: return {row == 0, column == 0};
    default: return {column == 0, row == rows - 1};
    }
}

// The strip of view v that a tile's left half covers, in steps of 32
// columns (its right half is the next one), as the cut places tiles.
int leftStrip(int view, int row, int column)
{
    switch (view) {
    case 0: return column - row - 1;
    case 1: return -column - row - 1;
    case 2: return row - column - 1;
    default: return column + row - 1;
    }
}

// The tiles as read, in their order: each strip of a view goes to the tile
// a full footprint gives it, or, where that tile is not in the list, to the
// first tile that covers the strip, so that no strip is cut twice or lost.
// Each piece is raised by its tile's height, the inverse of the reader's
// shift, so that it lands where it was drawn.
void addReadTiles(TDATObject& object, ImageSection& section)
{
    const TReadTiles& read = object.ReadTiles;
    const int n = static_cast<int>(std::min<std::size_t>(read.Tiles.size(), MaxTiles));
    const auto place = [&read](int i) {
        const TTileEntry& tile = read.Tiles[static_cast<std::size_t>(i)];
        return std::pair{tile.X / 32 + read.RowShift, tile.Y / 32 + read.ColShift};
    };
    std::vector<std::array<std::array<bool, 2>, 4>> owns(static_cast<std::size_t>(n));
    for (int v = 0; v < 4; ++v) {
        std::map<int, int> owner;
        for (bool byFront : {true, false})
            for (int i = 0; i < n; ++i) {
                const auto [row, column] = place(i);
                const std::array<bool, 2> front = frontHalves(v, row, column, read.TileRows, read.TileCols);
                for (int h = 0; h < 2; ++h)
                    if (!byFront || front[static_cast<std::size_t>(h)])
                        owner.try_emplace(leftStrip(v, row, column) + h, i);
            }
        for (int i = 0; i < n; ++i) {
            const auto [row, column] = place(i);
            for (int h = 0; h < 2; ++h)
                owns[static_cast<std::size_t>(i)][static_cast<std::size_t>(v)][static_cast<std::size_t>(h)] =
                    owner[leftStrip(v, row, column) + h] == i;
        }
    }
    for (int i = 0; i < n; ++i) {
        const auto [row, column] = place(i);
        const int lift = 16 * (read.Tiles[static_cast<std::size_t>(i)].Z >> 4);
        const auto& halves = owns[static_cast<std::size_t>(i)];
        for (int v = 0; v < 4; ++v)
            addCutTile(object, section, 4 + 4 * i + v, v, row, column, halves[static_cast<std::size_t>(v)][0],
                       halves[static_cast<std::size_t>(v)][1], lift);
    }
}

} // namespace

// A two-frame shop has one preview, of view 1 of both frames; the others
// one frame and three previews, of which the first is drawn.
void WriteShopImages(TDATObject& object, MemoryStream& stream)
{
    ImageSection section;
    startShopPreview(object);
    // The ride type as the reader takes it from the record written, which
    // may hold the three bytes as the file stored them.
    int rideType = 255;
    for (const TRecordField& byte : fields::RideTypes)
        if (FieldValue(object.Data, byte) != 255)
            rideType = static_cast<int>(FieldValue(object.Data, byte));
    if (IsTwoFrameShop(rideType)) {
        drawOnShopPreview(object, 1);
        drawOnShopPreview(object, 5);
        addPreview(section, object.WorkBitmap);
        for (int image : {4, 7, 6, 3, 0, 5, 2, 1})
            AddTileImage(object, section, image);
    } else {
        drawOnShopPreview(object, 1);
        addPreview(section, object.WorkBitmap);
        section.addEmpty();
        section.addEmpty();
        for (int i = 0; i < std::clamp(object.NumImages, 0, MaxImages); ++i)
            AddTileImage(object, section, i);
    }
    section.writeTo(stream);
}

// The views go out 22 rows lower per extra tile of the footprint; the
// reader lifts them back.
void WriteRideStaticImages(TDATObject& object, MemoryStream& stream)
{
    ImageSection section;
    buildRidePreview(object);
    addPreview(section, object.WorkBitmap);
    section.addEmpty();
    section.addEmpty();
    const int lift = 22 * (object.Footprint - 1);
    for (int i = 0; i < std::clamp(object.NumImages, 0, NumViewSlots); ++i) {
        TImageEntry entry = object.Images[static_cast<std::size_t>(i)];
        entry.YOffset = static_cast<std::int16_t>(entry.YOffset + lift);
        TDATObject::ViewToBitmap(object.WorkBitmap, entry, object.ViewPixels[static_cast<std::size_t>(i)]);
        section.add(entry, object.WorkBitmap);
    }
    section.writeTo(stream);
}

// Four previews, the glyphs of 3D text, then per tile its images for views
// 0-3 cut out of the composed views: the tiles as read while the object
// keeps them, else row by row over the footprint.
void WriteLargeSceneryImages(TDATObject& object, MemoryStream& stream)
{
    const int rows = FootprintRows(object);
    const int cols = FootprintCols(object);
    const bool keep = object.KeepsReadTiles();
    const int tiles = keep ? static_cast<int>(std::min<std::size_t>(object.ReadTiles.Tiles.size(), MaxTiles))
                           : rows * cols;
    ImageSection section;
    for (int v = 0; v < 4; ++v)
        addLargeSceneryPreview(object, section, v);
    // 3D text: the glyphs as read, 178 for every tile written, their records
    // written once and shared as they were. A footprint changed since
    // reading gets empty images for the glyphs it lacks and leaves out those
    // beyond.
    if (FieldSet(object.Data, fields::LargeScenery3DText)) {
        const std::size_t glyphs = static_cast<std::size_t>(TextGlyphsPerTile) * static_cast<std::size_t>(tiles);
        const std::int32_t base = section.addData(object.TextGlyphData);
        for (std::size_t g = 0; g < glyphs; ++g) {
            if (g < object.TextGlyphs.size()) {
                TImageEntry entry = object.TextGlyphs[g].Entry;
                entry.Offset += base;
                section.addAt(entry);
            } else {
                section.addEmpty();
            }
        }
    }
    if (keep) {
        addReadTiles(object, section);
    } else {
        for (int t = 0; t < rows * cols; ++t) {
            const int row = t / cols;
            const int column = t % cols;
            const std::array<std::array<bool, 2>, 4> front = {
                frontHalves(0, row, column, rows, cols), frontHalves(1, row, column, rows, cols),
                frontHalves(2, row, column, rows, cols), frontHalves(3, row, column, rows, cols)};
            for (int v = 0; v < 4; ++v)
                addCutTile(object, section, 4 + 4 * t + v, v, row, column, front[static_cast<std::size_t>(v)][0],
                           front[static_cast<std::size_t>(v)][1]);
        }
    }
    section.writeTo(stream);
}

// Per view: the middle tile (view images 4-7 hold it alone), then the tiles
// of columns 0 and 2.
void WriteParkEntranceImages(TDATObject& object, MemoryStream& stream)
{
    ImageSection section;
    for (int v = 0; v < 4; ++v) {
        addCutTile(object, section, 3 * v, v + 4, 0, 1, true, true);
        addCutTile(object, section, 3 * v + 1, v, 0, 0, true, true);
        addCutTile(object, section, 3 * v + 2, v, 0, 2, true, true);
    }
    section.writeTo(stream);
}

} // namespace objfiles::writer
