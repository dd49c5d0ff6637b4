#pragma once

#include "objfiles/Container.h"
#include "objfiles/ObjectKinds.h"
#include "platform/core/Bitmap.h"
#include "platform/core/MemoryStream.h"
#include "sprites/SprxCodec.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace objfiles {

using sprites::TImageEntry;

// One text slot: a language code and the text in that language
// (Windows-1252 bytes).
struct TLangString {
    std::uint8_t Language = 0;
    std::string Text;
};

// Three string tables of 16 slots: table t is elements 16t..16t+15, and slot
// i of every table belongs to language LanguageCodes[i].
using TStringTables = std::array<TLangString, 48>;

// Language code of string slot i and text-grid row i; 255 marks a slot
// without a language.
extern std::array<std::uint8_t, 16> LanguageCodes;
void ResetLanguageCodes();

constexpr int MaxImages = 256;
constexpr int NumViewSlots = 44;
constexpr int TileSlotRows = 300;
constexpr int TileSlotCols = 64;
constexpr int ViewSlotRows = 500;
constexpr int ViewSlotCols = 512;

// Pixels of one image; rows are declared one byte wider than used.
using TileSlot = std::array<std::array<std::uint8_t, TileSlotCols + 1>, TileSlotRows>;
using ViewSlot = std::array<std::array<std::uint8_t, ViewSlotCols + 1>, ViewSlotRows>;

// A footprint holds at most 7 x 7 tiles: TileGrid keeps a border row and
// column for tiles at position -1.
constexpr int MaxTileRows = 7;
constexpr int MaxTileCols = 7;
constexpr int MaxTiles = MaxTileRows * MaxTileCols;

// One tile of a large scenery object's tile list, as stored (9 bytes).
struct TTileEntry {
    std::int16_t X = 0;          // tile row x 32
    std::int16_t Y = 0;          // tile column x 32
    std::uint16_t Z = 0;         // height; the views use Z >> 4
    std::uint8_t Clearance = 0;  // the object's height uses Clearance >> 3
    std::uint8_t Reserved = 0;
    std::uint8_t Flags = 0;      // high nibble quadrant mask, low nibble edge walls
};
constexpr int TileEntrySize = 9;

// A large scenery object's tile list as the reader found it, with the
// footprint, layout grid, clearance and walls it gave the object.
struct TReadTiles {
    bool Present = false;            // set by the reader of large scenery
    std::vector<TTileEntry> Tiles;   // as stored, in file order
    std::int32_t RowShift = 0;       // the tile's row in the footprint is X / 32 + RowShift
    std::int32_t ColShift = 0;       // and its column Y / 32 + ColShift
    std::int32_t TileRows = 0;
    std::int32_t TileCols = 0;
    std::int32_t Clearance = 0;
    std::array<std::uint8_t, 64> TileGrid{};
    bool AutoWalls = false;
};

// Large scenery with 3D text stores this many glyph images per tile after
// its previews.
constexpr int TextGlyphsPerTile = 178;

// One glyph image of 3D text: its entry, whose Offset counts from the start
// of the object's glyph data, and the size of its record there.
struct TTextGlyph {
    TImageEntry Entry;
    std::int32_t Size = 0;
};

// An image kept as stored: its entry (Offset as read) and the bytes of its
// record.
struct TStoredImage {
    TImageEntry Entry;
    std::vector<std::uint8_t> Record;
};

// One object held in memory: header, fixed record, texts, variable data,
// image table and the pixels of every image, with the layout counts that say
// how the images form frames, views and tiles. The windows read and write
// the fields directly.
class TDATObject {
public:
    TDATObject();
    TDATObject(const TDATObject&) = delete;
    TDATObject& operator=(const TDATObject&) = delete;

    platform::Bitmap WorkBitmap;
    platform::Bitmap WorkBitmap2;
    platform::Bitmap WorkBitmap3;
    std::int32_t ObjectType = 0;
    std::int32_t SubType = 0;
    TDATHeader Header;
    std::vector<std::uint8_t> Data; // the fixed record; empty when there is none
    std::int32_t NumStringTables = 0;
    TStringTables StringTables;
    bool HasGroupRef = false;
    TDATHeader GroupRef;
    platform::MemoryStream ExtraData;
    bool HasImages = false;
    std::int32_t NumImagesRead = 0;
    std::int32_t NumImages = 0;
    std::int32_t NumFrames = 0;
    std::int32_t NumAnimFrames = 0;
    std::int32_t NumTiles = 0;
    std::int32_t Footprint = 0;
    std::int32_t NumViews = 0;
    std::int32_t NumAnimViews = 0;
    std::int32_t ImageDataSize = 0;
    std::int32_t ImageTablePos = 0;
    std::array<TImageEntry, MaxImages> Images{};
    std::array<TileSlot, MaxImages> ImagePixels{};
    std::array<ViewSlot, NumViewSlots> ViewPixels{};
    std::int32_t TileRows = 0;
    std::int32_t TileCols = 0;
    std::int32_t Clearance = 0;
    std::array<std::uint8_t, 64> TileGrid{};
    bool AutoWalls = false;

    // Large scenery: the tiles as read. While the object keeps the
    // footprint, the layout grid and the clearance they gave it, the writer
    // puts every tile back with its height, clearance and supports byte,
    // and its image where it was drawn; otherwise every tile goes out flat
    // with the object's one clearance. A new object clears them.
    TReadTiles ReadTiles;
    bool KeepsReadTiles() const;

    // Animated small scenery whose static frame is its first animation
    // frame (record byte 8 bit 0x01 without 0x20): the file's entries 0-3,
    // which nothing shows, as read (entries with Offset as read, and their
    // records), written back in their place.
    std::vector<TStoredImage> UnshownFrame;

    // The fixed record as the file stored it, and as the save wrote it
    // right after opening (the editor brings some stored values into the
    // form of its controls). While both are set, the writer keeps the
    // stored value of every field the user left alone (KeptRecord). A new
    // object clears them.
    std::vector<std::uint8_t> StoredRecord;
    std::vector<std::uint8_t> OpenedRecord;
    // Small scenery with a sequence: the sequence's bytes as stored and as
    // the save wrote them right after opening; while the save would write
    // the latter, it writes the former. A new object clears them.
    std::vector<std::uint8_t> StoredSequence;
    std::vector<std::uint8_t> OpenedSequence;
    // The sequence's bytes as the writer makes them from the model.
    std::vector<std::uint8_t> WrittenSequence() const;

    // Large scenery with 3D text (record byte 7 bit 0x04): the glyph images
    // as read, written back in their place; the 1038-byte text block is the
    // start of ExtraData. Neither is shown or edited. Every stored byte of
    // the glyph records is kept once in TextGlyphData, however many entries
    // name it: files may point thousands of glyphs at one record.
    std::vector<TTextGlyph> TextGlyphs;
    std::vector<std::uint8_t> TextGlyphData;
    // The record bytes of glyph g (a copy).
    std::vector<std::uint8_t> TextGlyphRecord(std::size_t g) const;

    // The 112 x 112 picture a shop's preview is composed on; the window
    // that owns the picture hands it over at start-up.
    platform::Bitmap ShopBackground;

    // Image pixels live in ViewPixels when this is true, else in ImagePixels.
    bool UsesViewImages() const;

    // Sets NumFrames, NumViews, NumAnimFrames and NumAnimViews.
    void SetImageLayout(const TImageLayout& layout);

    // The image operations do nothing with an image number outside the
    // table (0-255) or, for view images, the view store (0-43).
    // Entry := 1 x 1 plain rows at (0, 0); tile pixel [0][0] := 0, the rest
    // of the slot is kept.
    void ClearImage(int image);
    // Copy the source entry's area of its slot (within the slot) and the
    // entry itself; the rest of the destination slot is kept.
    void CopyImage(int dest, int source);
    void CopyViewImage(int dest, int source);
    // Size the bitmap to the entry and copy the slot into it; bitmap pixels
    // beyond the slot's rows or columns become 0.
    static void ImageToBitmap(platform::Bitmap& bitmap, const TImageEntry& entry, const TileSlot& slot);
    static void ViewToBitmap(platform::Bitmap& bitmap, const TImageEntry& entry, const ViewSlot& slot);

    // Reading (decoded object data, header first). Raises
    // platform::StreamReadError for data that ends early and platform::Error
    // for an object the model cannot hold (more than 256 images, an image
    // larger than its slot, a footprint beyond 7 x 7 tiles); the object then
    // keeps what was read so far, and a refused one no images.
    void LoadFromStream(platform::MemoryStream& stream, std::int32_t position);
    static void ReadStringTables(platform::MemoryStream& stream, std::int32_t count, TStringTables& tables);

    // Composed views of multi-tile objects. A view buffer's reference point
    // lies at column 32 x Footprint, row 468 while tiles are pasted into it.
    // Draws the opaque pixels of tile image `image` into view slot `view`;
    // pixels beyond the buffer land on its edge. Nothing for an image or view
    // number outside its store.
    void PasteTileIntoView(int view, int image, std::int32_t xShift, std::int32_t yShift);
    // The box of the non-zero pixels; without any, 512, 500, -1, -1.
    static void GetViewBounds(const ViewSlot& buffer, std::int32_t& left, std::int32_t& top,
                              std::int32_t& right, std::int32_t& bottom);
    // Move the content up (left) so that row (column) `row` becomes 0; the
    // vacated tail keeps its pixels, and a row outside the buffer moves
    // nothing.
    static void ShiftViewUp(ViewSlot& buffer, std::int32_t row);
    static void ShiftViewLeft(ViewSlot& buffer, std::int32_t column);
    // Cuts the image of tile (row, column) out of composed view image `view`
    // (its direction is view mod 4), described by viewEntry: the tile's left
    // half, right half or both; with neither, the 1 x 1 placeholder of
    // colour 1, as for a view number outside the store. A cut taller than a
    // tile slot raises platform::Error.
    void CutTileImage(int view, int row, int column, bool extendLeft, bool extendRight, TileSlot& outPixels,
                      TImageEntry& outEntry, const TImageEntry& viewEntry);
    // Nearest-pixel scaling to the source's size divided by factor (halves
    // round to even); no positive factor or an empty source gives the empty
    // 1 x 1 image of index 0.
    static void ScaleBitmap(platform::Bitmap& dest, const platform::Bitmap& source, float factor);
    // The reader's last step for large scenery and park entrances: joins the
    // tile images (tile slots 0 .. NumImages - 1) into composed views in
    // view slots 0-3 (0-7 for a park entrance).
    void ComposeViews(const std::vector<TTileEntry>& tiles);

    // The sloped variant of a flat wall image.
    static void SkewImage(TImageEntry& outEntry, platform::Bitmap& outImage, const TImageEntry& inEntry,
                          const platform::Bitmap& source, platform::Bitmap& workArea, std::uint8_t fromLeft,
                          std::uint8_t sink);

    // Writing: appends the decoded object data at the stream's position and
    // leaves the editor's image layout as it found it. Raises platform::Error,
    // writing nothing, for a kind it cannot write whole (WriterHandles).
    void SaveToStream(platform::MemoryStream& stream);

private:
    void ReadObjectData(platform::MemoryStream& stream, std::int32_t position);
    void SettleComposedViews();
};

// Animated small scenery whose record byte 8 lacks bit 0x20 stores its
// static frame and its first animation frame as one: without 0x01 the
// animation starts again at the static frame, with 0x01 the static frame is
// the first animation frame. The two are then one image, images 0-3: the
// views show and edit those for either frame, and the writer leaves out the
// reader's copy in images 4-7.
bool SharesStaticFrame(const TDATObject& object);

// Little-endian access to the fixed record; out-of-record reads give 0 and
// out-of-record writes do nothing.
std::uint8_t RecordU8(const std::vector<std::uint8_t>& record, int offset);
std::uint16_t RecordU16(const std::vector<std::uint8_t>& record, int offset);
std::uint32_t RecordU32(const std::vector<std::uint8_t>& record, int offset);
void SetRecordU8(std::vector<std::uint8_t>& record, int offset, std::uint8_t value);
void SetRecordU16(std::vector<std::uint8_t>& record, int offset, std::uint16_t value);
void SetRecordU32(std::vector<std::uint8_t>& record, int offset, std::uint32_t value);

// The record a save writes: `now` where it differs from `opened`, `stored`
// elsewhere, by field. A several-byte number (NumberFieldsOf) goes whole, a
// one-byte flag field of the kinds table bit by bit, every other byte as a
// byte. Records of other sizes than `now` give `now`.
std::vector<std::uint8_t> KeptRecord(int type, const std::vector<std::uint8_t>& stored,
                                     const std::vector<std::uint8_t>& opened, const std::vector<std::uint8_t>& now);

} // namespace objfiles
