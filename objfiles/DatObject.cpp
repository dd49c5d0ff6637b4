// The object model: construction, the slot choice and the small image-slot
// operations.

#include "objfiles/DatObject.h"

#include "platform/core/Messages.h"
#include "sprites/GamePalette.h"

#include <algorithm>
#include <exception>

namespace objfiles {

using platform::Bitmap;

// The index is a string slot and the value its language code. Codes 8 and 12 have no slot, so code
// 9 sits in slot 8, and ReadStringTables drops a text whose code is not listed. The 255 entries
// match no text there, because that byte ends a table.
std::array<std::uint8_t, 16> LanguageCodes = {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 13, 255, 255, 255, 255};

void ResetLanguageCodes()
{
    // All 16 slots are filled first because the copy below covers just the first 12; the last four
    // must end as 255.
    LanguageCodes.fill(255);
    const std::uint8_t codes[] = {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 13};
    std::copy(std::begin(codes), std::end(codes), LanguageCodes.begin());
}

namespace {

void PrepareWorkBitmap(Bitmap& bitmap)
{
    bitmap.setPixelFormat(platform::PixelFormat::Indexed8);
    bitmap.setPalette(sprites::CreateGamePalette());
    bitmap.setWidth(1);
    bitmap.setHeight(1);
}

// Copies the entry's area of an image from a slot into a bitmap; pixels the
// slot cannot supply (beyond its rows or columns) become 0, so nothing of
// the bitmap's earlier content shows through.
template <typename Slot, int Rows, int Cols>
void SlotToBitmap(Bitmap& bitmap, const TImageEntry& entry, const Slot& slot)
{
    bitmap.setSize(entry.Width, entry.Height);
    const int width = bitmap.width();
    // A tile image 70 wide gets 64 columns from its slot and 6 zeros; the spare 65th byte of a
    // slot row is not copied.
    const int keep = std::min(width, Cols);
    for (int r = 0; r < bitmap.height(); ++r) {
        std::uint8_t* line = bitmap.scanLine(r);
        if (r < Rows) {
            std::copy_n(slot[static_cast<std::size_t>(r)].begin(), keep, line);
            std::fill(line + keep, line + width, std::uint8_t{0});
        } else {
            std::fill(line, line + width, std::uint8_t{0});
        }
    }
}

// Copies the entry's area of one slot into another, within the slot.
template <typename Slot, int Rows, int Cols>
void CopySlotArea(Slot& dest, const Slot& source, const TImageEntry& entry)
{
    // Width and Height are signed and may come from a file, so a negative one is clamped to 0 and
    // copies nothing.
    const int rows = std::clamp<int>(entry.Height, 0, Rows);
    const int cols = std::clamp<int>(entry.Width, 0, Cols);
    for (int r = 0; r < rows; ++r)
        std::copy_n(source[static_cast<std::size_t>(r)].begin(), cols, dest[static_cast<std::size_t>(r)].begin());
}

// Image numbers come from callers that keep them in range, and in the end
// from files: one outside the table or the store is refused.
bool IsTileImage(int image) { return image >= 0 && image < MaxImages; }
// View images have no entry table of their own: image n of either store is described by Images[n],
// and this tighter limit also keeps that index valid.
bool IsViewImage(int image) { return image >= 0 && image < NumViewSlots; }

} // namespace

TDATObject::TDATObject()
{
    // A failure is reported here and start-up goes on with what was built.
    try {
        // The order matters on failure: the first exception skips the bitmaps after it, which then
        // keep their default state.
        PrepareWorkBitmap(WorkBitmap);
        PrepareWorkBitmap(WorkBitmap2);
        PrepareWorkBitmap(WorkBitmap3);
    } catch (const std::exception&) {
        platform::ShowMessage("DATobject creation error");
    }
}

void TDATObject::SetImageLayout(const TImageLayout& layout)
{
    NumFrames = layout.Frames;
    NumViews = layout.Views;
    NumAnimFrames = layout.AnimFrames;
    NumAnimViews = layout.AnimViews;
}

bool SharesStaticFrame(const TDATObject& object)
{
    return object.ObjectType == SmallScenery && object.SubType == 2 && !FieldSet(object.Data, fields::SmallSceneryOwnFirstFrame)
        && object.NumImages >= 8;
}

bool TDATObject::KeepsReadTiles() const
{
    const TReadTiles& read = ReadTiles;
    // The clearance field holds 0..31: a larger clearance read shows, and is
    // saved, as 31.
    const bool clearanceKept = Clearance == read.Clearance || Clearance == std::min(read.Clearance, 31);
    if (ObjectType != LargeScenery || !read.Present || TileRows != read.TileRows || TileCols != read.TileCols || !clearanceKept)
        return false;
    // The cells of the footprint; the rest of the grid is never written.
    for (int r = 0; r < std::clamp(TileRows, 0, MaxTileRows); ++r)
        for (int c = 0; c < std::clamp(TileCols, 0, MaxTileCols); ++c) {
            const auto cell = static_cast<std::size_t>((r + 1) * 8 + (c + 1));
            if (TileGrid[cell] != read.TileGrid[cell])
                return false;
        }
    return true;
}

bool TDATObject::UsesViewImages() const
{
    if (ObjectType == LargeScenery || ObjectType == ParkEntrance)
        return true;
    if (ObjectType != ShopOrRide || SubType == 0)
        return false;
    // This animated ride keeps its images in tile slots.
    return !(SubType == 2 && FieldValue(Data, fields::RideType) == 41);
}

void TDATObject::ClearImage(int image)
{
    if (!IsTileImage(image))
        return;
    TImageEntry& entry = Images[static_cast<std::size_t>(image)];
    entry = TImageEntry{};
    entry.Width = 1;
    entry.Height = 1;
    entry.Flags = sprites::PlainRows;
    // The entry now covers this one pixel, so the old pixels around it no longer belong to the
    // image.
    ImagePixels[static_cast<std::size_t>(image)][0][0] = 0;
}

void TDATObject::CopyImage(int dest, int source)
{
    if (!IsTileImage(dest) || !IsTileImage(source))
        return;
    const auto d = static_cast<std::size_t>(dest);
    const auto s = static_cast<std::size_t>(source);
    // Pixels and entry travel together, which lets LoadFromStream exchange two images through a
    // spare one with three calls.
    if (d != s)
        CopySlotArea<TileSlot, TileSlotRows, TileSlotCols>(ImagePixels[d], ImagePixels[s], Images[s]);
    Images[d] = Images[s];
}

void TDATObject::CopyViewImage(int dest, int source)
{
    if (!IsViewImage(dest) || !IsViewImage(source))
        return;
    const auto d = static_cast<std::size_t>(dest);
    const auto s = static_cast<std::size_t>(source);
    if (d != s)
        CopySlotArea<ViewSlot, ViewSlotRows, ViewSlotCols>(ViewPixels[d], ViewPixels[s], Images[s]);
    // This also changes the entry that tile slot dest goes by, since both stores share the table.
    Images[d] = Images[s];
}

std::vector<std::uint8_t> TDATObject::TextGlyphRecord(std::size_t g) const
{
    if (g >= TextGlyphs.size())
        return {};
    const auto from = static_cast<std::size_t>(std::max(TextGlyphs[g].Entry.Offset, 0));
    const std::size_t to = std::min(from + static_cast<std::size_t>(std::max(TextGlyphs[g].Size, 0)), TextGlyphData.size());
    if (from >= to)
        return {};
    return std::vector<std::uint8_t>(TextGlyphData.begin() + static_cast<std::ptrdiff_t>(from),
                                     TextGlyphData.begin() + static_cast<std::ptrdiff_t>(to));
}

void TDATObject::ImageToBitmap(Bitmap& bitmap, const TImageEntry& entry, const TileSlot& slot)
{
    SlotToBitmap<TileSlot, TileSlotRows, TileSlotCols>(bitmap, entry, slot);
}

void TDATObject::ViewToBitmap(Bitmap& bitmap, const TImageEntry& entry, const ViewSlot& slot)
{
    SlotToBitmap<ViewSlot, ViewSlotRows, ViewSlotCols>(bitmap, entry, slot);
}

namespace {

bool InRecord(const std::vector<std::uint8_t>& record, int offset, int size)
{
    // The sign test must come first: -1 converted to an unsigned size and increased by 2 wraps to
    // 1 and would pass. In a 14-byte record a 2-byte field fits at offset 12 but not at 13.
    return offset >= 0 && static_cast<std::size_t>(offset) + static_cast<std::size_t>(size) <= record.size();
}

} // namespace

std::uint8_t RecordU8(const std::vector<std::uint8_t>& record, int offset)
{
    // A result of 0 can mean a stored zero or an offset outside the record; callers cannot tell
    // them apart.
    return InRecord(record, offset, 1) ? record[static_cast<std::size_t>(offset)] : 0;
}

std::uint16_t RecordU16(const std::vector<std::uint8_t>& record, int offset)
{
    if (!InRecord(record, offset, 2))
        return 0;
    const auto* p = record.data() + offset;
    // Bytes 0x34 0x12 give 0x1234 whatever the byte order or alignment rules of the host.
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t RecordU32(const std::vector<std::uint8_t>& record, int offset)
{
    if (!InRecord(record, offset, 4))
        return 0;
    const auto* p = record.data() + offset;
    // Each byte is widened to unsigned before its shift, as a top byte of 0x80 or more shifted by
    // 24 would not fit a signed int.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8)
        | (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

void SetRecordU8(std::vector<std::uint8_t>& record, int offset, std::uint8_t value)
{
    if (InRecord(record, offset, 1))
        record[static_cast<std::size_t>(offset)] = value;
}

void SetRecordU16(std::vector<std::uint8_t>& record, int offset, std::uint16_t value)
{
    // A field that fits only in part is not written at all, so no half-changed value is left
    // behind.
    if (!InRecord(record, offset, 2))
        return;
    record[static_cast<std::size_t>(offset)] = static_cast<std::uint8_t>(value);
    record[static_cast<std::size_t>(offset) + 1] = static_cast<std::uint8_t>(value >> 8);
}

void SetRecordU32(std::vector<std::uint8_t>& record, int offset, std::uint32_t value)
{
    if (!InRecord(record, offset, 4))
        return;
    // Byte i takes bits 8i to 8i+7, so 0x11223344 is stored as 44 33 22 11.
    for (int i = 0; i < 4; ++i)
        record[static_cast<std::size_t>(offset + i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::vector<std::uint8_t> KeptRecord(int type, const std::vector<std::uint8_t>& stored,
                                     const std::vector<std::uint8_t>& opened, const std::vector<std::uint8_t>& now)
{
    if (stored.size() != now.size() || opened.size() != now.size())
        return now;
    // Per byte, the bits that go as one: all eight, but for the one-byte
    // flag fields, whose bits go each on its own.
    std::vector<std::uint8_t> kept = stored;
    std::vector<std::uint8_t> flagBits(now.size(), 0);
    for (const TRecordField& f : ObjectKindOf(type).Fields)
        if (f.Size == 1 && f.Mask != 0xFF && f.Offset >= 0 && static_cast<std::size_t>(f.Offset) < now.size())
            flagBits[static_cast<std::size_t>(f.Offset)] |= static_cast<std::uint8_t>(f.Mask);
    for (std::size_t i = 0; i < now.size(); ++i) {
        const auto changed = static_cast<std::uint8_t>(opened[i] ^ now[i]);
        std::uint8_t take = static_cast<std::uint8_t>(changed & flagBits[i]); // flag bits the user changed
        if ((changed & ~flagBits[i]) != 0)
            take |= static_cast<std::uint8_t>(~flagBits[i]); // the rest of the byte goes as one
        kept[i] = static_cast<std::uint8_t>((stored[i] & ~take) | (now[i] & take));
    }
    for (const TRecordField& f : NumberFieldsOf(type)) {
        if (f.Offset < 0 || static_cast<std::size_t>(f.Offset + f.Size) > now.size())
            continue;
        const auto from = now.begin() + f.Offset;
        const auto to = from + f.Size;
        const bool changed = !std::equal(from, to, opened.begin() + f.Offset);
        std::copy(changed ? from : stored.begin() + f.Offset, changed ? to : stored.begin() + f.Offset + f.Size,
                  kept.begin() + f.Offset);
    }
    return kept;
}

} // namespace objfiles
