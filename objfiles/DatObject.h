#pragma once

#include "objfiles/Container.h"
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

    // The 112 x 112 picture a shop's preview is composed on; the window
    // that owns the picture hands it over at start-up.
    platform::Bitmap ShopBackground;

    // Image pixels live in ViewPixels when this is true, else in ImagePixels.
    bool UsesViewImages() const;

    void ClearImage(int image);
    void CopyImage(int dest, int source);
    void CopyViewImage(int dest, int source);
    static void ImageToBitmap(platform::Bitmap& bitmap, const TImageEntry& entry, const TileSlot& slot);
    static void ViewToBitmap(platform::Bitmap& bitmap, const TImageEntry& entry, const ViewSlot& slot);

    // Reading (decoded object data, header first).
    void LoadFromStream(platform::MemoryStream& stream, std::int32_t position);
    static void ReadStringTables(platform::MemoryStream& stream, std::int32_t count, TStringTables& tables);

    // Composed views of multi-tile objects.
    void PasteTileIntoView(int view, int image, std::int32_t xShift, std::int32_t yShift);
    static void GetViewBounds(const ViewSlot& buffer, std::int32_t& left, std::int32_t& top,
                              std::int32_t& right, std::int32_t& bottom);
    static void ShiftViewUp(ViewSlot& buffer, std::int32_t row);
    static void ShiftViewLeft(ViewSlot& buffer, std::int32_t column);
    void CutTileImage(int view, int row, int column, bool extendLeft, bool extendRight, TileSlot& outPixels,
                      TImageEntry& outEntry, const TImageEntry& viewEntry);
    static void ScaleBitmap(platform::Bitmap& dest, const platform::Bitmap& source, float factor);

    // The sloped variant of a flat wall image.
    static void SkewImage(TImageEntry& outEntry, platform::Bitmap& outImage, const TImageEntry& inEntry,
                          const platform::Bitmap& source, platform::Bitmap& workArea, std::uint8_t fromLeft,
                          std::uint8_t sink);

    // Writing: appends the decoded object data at the stream's position and
    // leaves the editor's image layout as it found it.
    void SaveToStream(platform::MemoryStream& stream);
};

// Little-endian access to the fixed record; out-of-record reads give 0 and
// out-of-record writes do nothing.
std::uint8_t RecordU8(const std::vector<std::uint8_t>& record, int offset);
std::uint16_t RecordU16(const std::vector<std::uint8_t>& record, int offset);
std::uint32_t RecordU32(const std::vector<std::uint8_t>& record, int offset);
void SetRecordU8(std::vector<std::uint8_t>& record, int offset, std::uint8_t value);
void SetRecordU16(std::vector<std::uint8_t>& record, int offset, std::uint16_t value);
void SetRecordU32(std::vector<std::uint8_t>& record, int offset, std::uint32_t value);

} // namespace objfiles
