#include "objfiles/DatObject.h"
#include "objfiles/ObjectKinds.h"
#include "objfiles/WriteSections.h"

#include "platform/core/Errors.h"

#include <algorithm>
#include <string>

namespace objfiles {

using platform::Bitmap;
using platform::MemoryStream;

namespace writer {

int ImageSection::add(TImageEntry entry, const Bitmap& bitmap)
{
    sprites::EncodeSprxImage(entry, record_, bitmap, false);
    entry.Offset = static_cast<std::int32_t>(data_.size());
    entries_.push_back(entry);
    data_.write(record_.data(), static_cast<std::int32_t>(record_.size()));
    return count() - 1;
}

std::int32_t ImageSection::addData(const std::vector<std::uint8_t>& bytes)
{
    const auto at = static_cast<std::int32_t>(data_.size());
    data_.write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    return at;
}

void ImageSection::addAt(const TImageEntry& entry)
{
    entries_.push_back(entry);
}

void ImageSection::addRecord(TImageEntry entry, const std::vector<std::uint8_t>& record)
{
    entry.Offset = addData(record);
    addAt(entry);
}

void ImageSection::decode(int k, Bitmap& bitmap)
{
    sprites::DecodeSprxImage(entries_[static_cast<std::size_t>(k)], data_, 0, bitmap);
    data_.setPosition(data_.size()); // records are appended
}

void ImageSection::addEmpty()
{
    TImageEntry entry;
    entry.Offset = static_cast<std::int32_t>(data_.size());
    entry.Width = 1;
    entry.Height = 1;
    entry.Flags = sprites::PlainRows;
    entries_.push_back(entry);
    data_.writeU8(0);
}

void ImageSection::writeTo(MemoryStream& stream) const
{
    stream.writeU32(static_cast<std::uint32_t>(entries_.size()));
    stream.writeU32(static_cast<std::uint32_t>(data_.size()));
    for (const TImageEntry& entry : entries_)
        sprites::WriteImageEntry(stream, entry);
    stream.write(data_.data(), static_cast<std::int32_t>(data_.size()));
}

void AddTileImage(TDATObject& object, ImageSection& section, int image, const TImageEntry& entry)
{
    TDATObject::ImageToBitmap(object.WorkBitmap, entry, object.ImagePixels[static_cast<std::size_t>(image)]);
    section.add(entry, object.WorkBitmap);
}

void AddTileImage(TDATObject& object, ImageSection& section, int image)
{
    AddTileImage(object, section, image, object.Images[static_cast<std::size_t>(image)]);
}

int FootprintRows(const TDATObject& object) { return std::clamp(object.TileRows, 0, MaxTileRows); }
int FootprintCols(const TDATObject& object) { return std::clamp(object.TileCols, 0, MaxTileCols); }

} // namespace writer

using writer::AddTileImage;
using writer::ImageSection;

namespace {

constexpr int TextBlockSize = 1038;

int imageCount(const TDATObject& object) { return std::clamp(object.NumImages, 0, MaxImages); }

void writeRecord(const TDATObject& object, MemoryStream& stream)
{
    const int size = ObjectKindOf(object.ObjectType).RecordSize;
    if (size == 0)
        return;
    std::vector<std::uint8_t> record(static_cast<std::size_t>(size), 0);
    std::copy_n(object.Data.begin(), std::min(object.Data.size(), record.size()), record.begin());
    stream.write(record.data(), static_cast<std::int32_t>(record.size()));
}

void writeStringTables(const TDATObject& object, MemoryStream& stream)
{
    const int tables = std::clamp(object.NumStringTables, 0, 3);
    for (int t = 0; t < tables; ++t) {
        for (int i = 0; i < 16; ++i) {
            if (LanguageCodes[static_cast<std::size_t>(i)] == 255)
                continue;
            const TLangString& slot = object.StringTables[static_cast<std::size_t>(16 * t + i)];
            stream.writeU8(slot.Language);
            stream.write(slot.Text.data(), static_cast<std::int32_t>(slot.Text.size()));
            stream.writeU8(0);
        }
        stream.writeU8(255);
    }
}

void writeSequence(const TDATObject& object, MemoryStream& stream)
{
    const std::vector<std::uint8_t>& bytes = object.ExtraData.bytes();
    const auto limit = bytes.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(bytes.size(), 129));
    const auto end = std::find(bytes.begin(), limit, std::uint8_t{255});
    stream.write(bytes.data(), static_cast<std::int32_t>(end - bytes.begin()));
    stream.writeU8(255);
}

// The edge bits that wall off the outer sides of the footprint.
std::uint8_t outerEdges(int r, int c, int rows, int cols)
{
    std::uint8_t edges = 0;
    if (r == 0)
        edges |= 1;
    if (r == rows - 1)
        edges |= 4;
    if (c == 0)
        edges |= 8;
    if (c == cols - 1)
        edges |= 2;
    return edges;
}

// Every tile at height 0 with the object's one clearance; the edge bits wall
// off the outer sides of the footprint.
void writeTileList(const TDATObject& object, MemoryStream& stream)
{
    const int rows = writer::FootprintRows(object);
    const int cols = writer::FootprintCols(object);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            std::uint8_t flags = static_cast<std::uint8_t>(object.TileGrid[static_cast<std::size_t>((r + 1) * 8 + c + 1)] << 4);
            if (object.AutoWalls)
                flags |= outerEdges(r, c, rows, cols);
            stream.writeI16(static_cast<std::int16_t>(32 * r));
            stream.writeI16(static_cast<std::int16_t>(32 * c));
            stream.writeU16(0);
            stream.writeU8(static_cast<std::uint8_t>(8 * object.Clearance));
            stream.writeU8(0);
            stream.writeU8(flags);
        }
    stream.writeU16(0xFFFF);
}

// The tiles as read, in their order, each with its place, height, clearance,
// supports byte and flags. Only a No Walls box changed since reading walls
// the tiles anew: off the outer sides, or not at all.
void writeReadTiles(const TDATObject& object, MemoryStream& stream)
{
    const TReadTiles& read = object.ReadTiles;
    for (const TTileEntry& tile : read.Tiles) {
        std::uint8_t flags = tile.Flags;
        if (object.AutoWalls != read.AutoWalls) {
            flags &= 0xF0;
            if (object.AutoWalls)
                flags |= outerEdges(tile.X / 32 + read.RowShift, tile.Y / 32 + read.ColShift, read.TileRows,
                                    read.TileCols);
        }
        stream.writeI16(tile.X);
        stream.writeI16(tile.Y);
        stream.writeU16(tile.Z);
        stream.writeU8(tile.Clearance);
        stream.writeU8(tile.Reserved);
        stream.writeU8(flags);
    }
    stream.writeU16(0xFFFF);
}

void writeVariableData(const TDATObject& object, MemoryStream& stream)
{
    switch (object.ObjectType) {
    case ShopOrRide:
        stream.write(object.ExtraData.data(), static_cast<std::int32_t>(object.ExtraData.size()));
        break;
    case SmallScenery:
        if (FieldSet(object.Data, fields::SmallScenerySequence)) {
            // A sequence the user left alone goes back as stored: the
            // editor holds at most 128 steps of it.
            MemoryStream sequence;
            writeSequence(object, sequence);
            const bool kept = !object.StoredSequence.empty() && sequence.bytes() == object.OpenedSequence;
            const std::vector<std::uint8_t>& bytes = kept ? object.StoredSequence : sequence.bytes();
            stream.write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
        }
        break;
    case LargeScenery:
        // The 3D-text block as read, in front of the tile list.
        if (FieldSet(object.Data, fields::LargeScenery3DText)) {
            std::vector<std::uint8_t> text(TextBlockSize, 0);
            std::copy_n(object.ExtraData.data(), std::min<std::int64_t>(object.ExtraData.size(), TextBlockSize),
                        text.begin());
            stream.write(text.data(), TextBlockSize);
        }
        if (object.KeepsReadTiles())
            writeReadTiles(object, stream);
        else
            writeTileList(object, stream);
        break;
    default:
        break;
    }
}

void writePlainImages(TDATObject& object, MemoryStream& stream)
{
    ImageSection section;
    // A first animation frame that is the static frame is stored once; its
    // copy would add a frame at every save.
    const bool shared = SharesStaticFrame(object);
    // A static frame that is the first animation frame goes out as entries
    // 4-7, behind the four entries that nothing shows.
    if (shared && FieldSet(object.Data, fields::SmallSceneryStaticStartsAnimation)) {
        for (int v = 0; v < 4; ++v) {
            const auto k = static_cast<std::size_t>(v);
            if (k < object.UnshownFrame.size())
                section.addRecord(object.UnshownFrame[k].Entry, object.UnshownFrame[k].Record);
            else
                AddTileImage(object, section, v);
        }
    }
    for (int i = 0; i < imageCount(object); ++i) {
        if (!(shared && i >= 4 && i < 8))
            AddTileImage(object, section, i);
    }
    section.writeTo(stream);
}

// File entry j holds view j div 2 of frame j mod 2.
void writeBannerImages(TDATObject& object, MemoryStream& stream)
{
    ImageSection section;
    for (int j = 0; j < imageCount(object); ++j)
        AddTileImage(object, section, j / 2 + 4 * (j % 2));
    section.writeTo(stream);
}

// The file places images 71 and 72 at (1, 1), trimmed or not: the reader
// gives them fixed offsets of its own, so a trim that moved them would move
// them again at every save.
void writePathImages(TDATObject& object, MemoryStream& stream)
{
    ImageSection section;
    for (int i = 0; i < imageCount(object); ++i) {
        AddTileImage(object, section, i);
        if (i == 71 || i == 72) {
            section.entry(i).XOffset = 1;
            section.entry(i).YOffset = 1;
        }
    }
    section.writeTo(stream);
}

// The first image goes out twice, as the preview in front and as itself;
// the file's offsets differ from the editor's per view and sub type.
void writePathAdditionImages(TDATObject& object, MemoryStream& stream)
{
    const int n = imageCount(object);
    ImageSection section;
    if (n > 0)
        AddTileImage(object, section, 0);
    for (int i = 0; i < n; ++i)
        AddTileImage(object, section, i);

    int dx = 0, dy = 1;
    if (object.SubType == 0) {
        dx = 14;
        dy = 7;
    } else if (object.SubType == 1 || object.SubType == 2) {
        dx = 9;
        dy = 4;
    }
    auto move = [](TImageEntry& e, int x, int y) {
        e.XOffset = static_cast<std::int16_t>(e.XOffset + x);
        e.YOffset = static_cast<std::int16_t>(e.YOffset + y);
    };
    for (int j = 0; j < section.count(); ++j) {
        TImageEntry& e = section.entry(j);
        if (j == 0) {
            if (object.SubType == 3) {
                e.XOffset = static_cast<std::int16_t>(23 - e.Width / 2);
                e.YOffset = static_cast<std::int16_t>(22 - e.Height / 2);
            } else {
                move(e, dx, 15 - dy);
            }
            continue;
        }
        const int view = (j - 1) % 4;
        if (object.SubType == 3) {
            if (view != 2)
                move(e, 0, -1);
        } else if (view == 0) {
            move(e, -dx, -15 + dy);
        } else if (view == 1) {
            move(e, -dx, -16 - dy);
        } else if (view == 2) {
            move(e, dx, -16 - dy);
        } else {
            move(e, dx, -15 + dy);
        }
    }
    section.writeTo(stream);
}

// The sloped variants are made from flat image k as written, trimmed as the
// file holds it: the skew keeps the flat image's left edge, and skewing the
// untrimmed image would move them at the next save.
void addSlopedImage(TDATObject& object, ImageSection& section, int k, std::uint8_t fromLeft, std::uint8_t sink)
{
    const TImageEntry flat = section.entry(k);
    section.decode(k, object.WorkBitmap3);
    TImageEntry sloped;
    TDATObject::SkewImage(sloped, object.WorkBitmap, flat, object.WorkBitmap3, object.WorkBitmap2, fromLeft, sink);
    section.add(sloped, object.WorkBitmap);
}

void writeWallImages(TDATObject& object, MemoryStream& stream)
{
    ImageSection section;
    const bool flatLandOnly = FieldSet(object.Data, fields::WallFlatLandOnly);
    if (WallHasSlopedImages(object.SubType)) {
        const int frames = std::clamp(object.NumFrames, 0, MaxImages / 2);
        for (int f = 0; f < frames; ++f) {
            const int s = 2 * f;
            AddTileImage(object, section, s);
            const int first = section.count() - 1;
            AddTileImage(object, section, s + 1);
            const int second = section.count() - 1;
            if (!flatLandOnly) {
                addSlopedImage(object, section, first, 1, 0);
                addSlopedImage(object, section, second, 0, 0);
                addSlopedImage(object, section, first, 1, 1);
                addSlopedImage(object, section, second, 0, 1);
            } else if (object.SubType == 1) {
                // Glass on flat land only: frames back to back, the reader passes over nothing.
            } else if (f < frames - 1) {
                // Simple on flat land only: four empty images between the sides, which the reader passes over.
                for (int k = 0; k < 4; ++k)
                    section.addEmpty();
            }
        }
    } else if (object.SubType == 2 || object.SubType == 3) {
        // Only the images of the layout: the editor pads an animated wall
        // to four images per frame, which the file must not carry. A door
        // goes out image for image, its opening right after its closed frame.
        const int count = std::min(imageCount(object), object.NumFrames * object.NumViews
                                                           + object.NumAnimFrames * object.NumAnimViews);
        for (int i = 0; i < count; ++i)
            AddTileImage(object, section, i);
    }
    section.writeTo(stream);
}

void writeImageSection(TDATObject& object, MemoryStream& stream)
{
    switch (object.ObjectType) {
    case ShopOrRide:
        if (object.SubType == 0)
            writer::WriteShopImages(object, stream);
        else if (object.SubType == 1)
            writer::WriteRideStaticImages(object, stream);
        break;
    case SmallScenery:
        writePlainImages(object, stream);
        break;
    case LargeScenery:
        writer::WriteLargeSceneryImages(object, stream);
        break;
    case Wall:
        writeWallImages(object, stream);
        break;
    case Banner:
        writeBannerImages(object, stream);
        break;
    case Path:
        writePathImages(object, stream);
        break;
    case PathAddition:
        writePathAdditionImages(object, stream);
        break;
    case ParkEntrance:
        writer::WriteParkEntranceImages(object, stream);
        break;
    default:
        break;
    }
}

} // namespace

std::vector<std::uint8_t> TDATObject::WrittenSequence() const
{
    MemoryStream sequence;
    if (ObjectType == SmallScenery && FieldSet(Data, fields::SmallScenerySequence))
        writeSequence(*this, sequence);
    return sequence.bytes();
}

// The file's image layout (previews, reordered views, sloped walls, cut
// tiles) is built from the editor's images on the fly; the model's entries
// and pixels are only read, so the editor's layout stays as it was.
void TDATObject::SaveToStream(MemoryStream& stream)
{
    // Refused before anything is written: the file would lack its images or
    // its variable data, and could not be read back.
    if (!WriterHandles(ObjectType, SubType))
        throw platform::Error("The editor cannot save an object of this kind (object type "
                              + std::to_string(ObjectType) + ", sub type " + std::to_string(SubType) + ").");
    // What the user left alone goes back as the file stored it; the rest
    // of the file is written after that record, so that it reads back.
    struct KeepStored {
        std::vector<std::uint8_t>& data;
        std::vector<std::uint8_t> edited;
        ~KeepStored()
        {
            if (!edited.empty())
                data.swap(edited);
        }
    } keep{Data, {}};
    if (!OpenedRecord.empty() && Data.size() == OpenedRecord.size()) {
        keep.edited = KeptRecord(ObjectType, StoredRecord, OpenedRecord, Data);
        Data.swap(keep.edited);
    }
    WriteHeader(stream, Header);
    writeRecord(*this, stream);
    writeStringTables(*this, stream);
    if (ObjectKindOf(ObjectType).GroupRef)
        WriteHeader(stream, GroupRef);
    writeVariableData(*this, stream);
    if (HasImages)
        writeImageSection(*this, stream);
}

} // namespace objfiles
