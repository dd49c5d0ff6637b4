#pragma once

// The pieces of TDATObject::SaveToStream that its two source files share.

#include "objfiles/DatObject.h"

#include <vector>

namespace objfiles::writer {

// One image section, gathered before it is written: the count, the size of
// the data area, the entries, then the records back to back. Every entry is
// the encoder's copy, so trimming never reaches the model's entries.
class ImageSection {
public:
    // Encodes bitmap as the record of entry and returns the file entry's number.
    int add(TImageEntry entry, const platform::Bitmap& bitmap);
    // Bytes for records that entries added with addAt name; returns where
    // they begin in the data area.
    std::int32_t addData(const std::vector<std::uint8_t>& bytes);
    // An image whose record is already in the data area at entry.Offset.
    void addAt(const TImageEntry& entry);
    // An entry with its own record bytes, appended.
    void addRecord(TImageEntry entry, const std::vector<std::uint8_t>& record);
    // A 1 x 1 plain-rows image of pixel 0 at offsets (0, 0).
    void addEmpty();

    // Image k as the file holds it: its entry and its record decoded.
    void decode(int k, platform::Bitmap& bitmap);

    int count() const { return static_cast<int>(entries_.size()); }
    TImageEntry& entry(int k) { return entries_[static_cast<std::size_t>(k)]; }

    void writeTo(platform::MemoryStream& stream) const;

private:
    std::vector<TImageEntry> entries_;
    platform::MemoryStream data_;
    platform::MemoryStream record_;
};

// Adds image `image` of the tile-image store, encoded with its own entry or
// with the given one, through WorkBitmap.
void AddTileImage(TDATObject& object, ImageSection& section, int image);
void AddTileImage(TDATObject& object, ImageSection& section, int image, const TImageEntry& entry);

// Image sections that compose previews or cut tiles.
void WriteShopImages(TDATObject& object, platform::MemoryStream& stream);
void WriteRideStaticImages(TDATObject& object, platform::MemoryStream& stream);
void WriteLargeSceneryImages(TDATObject& object, platform::MemoryStream& stream);
void WriteParkEntranceImages(TDATObject& object, platform::MemoryStream& stream);

// Large scenery footprints are at most 7 x 7 tiles, the size of the grid.
int FootprintRows(const TDATObject& object);
int FootprintCols(const TDATObject& object);

} // namespace objfiles::writer
