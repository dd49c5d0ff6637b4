// Reading decoded object data into the object model: header, fixed record,
// texts, group reference, variable data, then the image table in editor
// order and the pixels of every image.

#include "objfiles/DatObject.h"
#include "objfiles/ObjectKinds.h"
#include "objfiles/ObjectLimits.h"

#include "platform/core/Errors.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <unordered_map>

namespace objfiles {

using platform::MemoryStream;
using sprites::TImageEntry;

namespace {

constexpr int ImageEntrySize = 16;

struct RideLayout {
    int rideType;
    int subType;
    int frames, views, animFrames, animViews;
    int footprint;
};

constexpr RideLayout RideLayouts[] = {
    {28, 0, 1, 4, 0, 0, 1},    {30, 0, 1, 4, 0, 0, 1},    {32, 0, 1, 4, 0, 0, 1},   {35, 0, 1, 4, 0, 0, 1},
    {45, 0, 1, 4, 0, 0, 1},    {36, 0, 2, 4, 0, 0, 1},    {48, 0, 2, 4, 0, 0, 1},   {39, 1, 1, 4, 0, 0, 3},
    {49, 1, 1, 4, 0, 0, 3},    {71, 1, 1, 4, 0, 0, 3},    {26, 2, 16, 2, 0, 0, 3},  {27, 2, 24, 1, 0, 0, 3},
    {33, 2, 32, 1, 68, 1, 3},  {37, 2, 8, 4, 128, 4, 3},  {38, 2, 35, 4, 0, 0, 2},  {40, 2, 76, 1, 0, 0, 3},
    {41, 2, 88, 4, 88, 4, 1},  {46, 2, 24, 1, 216, 1, 3}, {47, 2, 1, 4, 18, 4, 3},  {77, 2, 1, 4, 6, 4, 3},
    {81, 2, 4, 4, 57, 4, 4},   {12, 3, 1, 1, 4, 2, 1},    {14, 3, 8, 1, 14, 2, 1},  {25, 3, 0, 0, 32, 4, 1},
    {43, 3, 4, 4, 16, 4, 1},   {69, 3, 1, 4, 8, 2, 1},    {70, 3, 0, 0, 32, 2, 1},  {8, 4, 0, 0, 32, 2, 1},
};

int SmallScenerySubType(const std::vector<std::uint8_t>& record)
{
    using namespace fields;
    if (FieldSet(record, SmallSceneryAnimated)) {
        if (FieldSet(record, SmallSceneryClock))
            return 6;
        if (FieldSet(record, SmallSceneryFountain))
            return 4;
        if (FieldSet(record, SmallSceneryFountainX4))
            return 5;
        if (FieldSet(record, SmallSceneryOneView))
            return 7;
        return 2;
    }
    if (FieldSet(record, SmallSceneryGlass))
        return 1;
    if (FieldSet(record, SmallSceneryGarden))
        return 3;
    return 0;
}

int WallSubType(const std::vector<std::uint8_t>& record)
{
    if (FieldSet(record, fields::WallAnimation))
        return 2;
    if (FieldSet(record, fields::WallDoor))
        return 3;
    if (FieldSet(record, fields::WallGlass))
        return 1;
    return 0;
}

// The variable data is read without raising: a list that runs into the end
// of the data ends there. Every byte read is kept, as stored.
class VariableData {
public:
    VariableData(MemoryStream& in, MemoryStream& out) : in_(in), out_(out) {}

    bool Byte(std::uint8_t& value) { return Copy(&value, 1); }

    bool Word(std::uint16_t& value)
    {
        std::uint8_t b[2];
        if (!Copy(b, 2))
            return false;
        value = static_cast<std::uint16_t>(b[0] | (b[1] << 8));
        return true;
    }

    // Passes the bytes up to and including the first `mark` through at
    // once; false when the data ends first.
    bool ThroughMark(std::uint8_t mark)
    {
        const std::int64_t from = std::min(in_.position(), in_.size());
        const std::uint8_t* begin = in_.data() + from;
        const std::uint8_t* end = in_.data() + in_.size();
        const std::uint8_t* found = std::find(begin, end, mark);
        const bool marked = found != end;
        const std::int64_t n = (found - begin) + (marked ? 1 : 0);
        out_.write(begin, static_cast<std::int32_t>(n));
        in_.setPosition(from + n);
        return marked;
    }

    // The bytes before the first `mark`, or before the end of the data.
    std::int64_t BytesBefore(std::uint8_t mark) const
    {
        const std::int64_t from = std::min(in_.position(), in_.size());
        const std::uint8_t* begin = in_.data() + from;
        const std::uint8_t* end = in_.data() + in_.size();
        return std::find(begin, end, mark) - begin;
    }

    // Passes count bytes through; false when the data ends first.
    bool Skip(std::int64_t count)
    {
        std::uint8_t chunk[1024];
        while (count > 0) {
            const auto n = static_cast<std::int32_t>(std::min<std::int64_t>(count, sizeof chunk));
            if (!Copy(chunk, n))
                return false;
            count -= n;
        }
        return true;
    }

private:
    bool Copy(std::uint8_t* bytes, std::int32_t count)
    {
        const std::int32_t got = in_.read(bytes, count);
        out_.write(bytes, got);
        return got == count;
    }

    MemoryStream& in_;
    MemoryStream& out_;
};

void ReadRideLists(VariableData& data)
{
    std::uint8_t n = 0;
    if (!data.Byte(n) || !data.Skip(3 * (n == 255 ? 32 : n)))
        return;
    for (int list = 0; list < 4; ++list) {
        std::uint8_t shortLength = 0;
        if (!data.Byte(shortLength))
            return;
        std::uint16_t length = shortLength;
        if (shortLength == 255 && !data.Word(length))
            return;
        if (!data.Skip(length))
            return;
    }
}

void ReadGroupEntries(VariableData& data)
{
    std::uint8_t first = 0;
    while (data.Byte(first) && first != 0xFF) {
        if (!data.Skip(15))
            return;
    }
}

// A file beyond the model's limits is refused. The object then holds no
// images, whatever the counts read so far say, so that nothing works on
// entries or slots of a layout that was never read.
[[noreturn]] void Refuse(TDATObject& object, const char* message)
{
    object.NumImages = 0;
    throw platform::Error(message);
}

[[noreturn]] void TooManyImages(TDATObject& object)
{
    Refuse(object, "This object has more images than the editor can hold (at most 256).");
}

// The sequence up to its end mark; one longer than the editor holds is
// refused before it is copied.
void ReadSequence(VariableData& data, TDATObject& object)
{
    if (data.BytesBefore(255) > MaxSequenceSteps)
        Refuse(object, "This object has an animation sequence longer than the editor can hold (at most 128 steps).");
    data.ThroughMark(255);
}

// Large scenery: the 3D-text block, then the tile list up to its end mark.
// The layout is normalised so that its rows and columns count from 0.
void ReadTileList(VariableData& data, TDATObject& object, std::vector<TTileEntry>& tiles)
{
    object.TileGrid.fill(0);
    object.Clearance = 0;
    // Edge walls on any tile: the writer walls off the outer edges again.
    object.AutoWalls = false;
    if (FieldSet(object.Data, fields::LargeScenery3DText))
        data.Skip(1038);

    object.NumTiles = 0;
    int minRow = 0, maxRow = 0, minCol = 0, maxCol = 0;
    for (;;) {
        TTileEntry tile;
        std::uint16_t x = 0, y = 0;
        if (!data.Word(x) || x == 0xFFFF)
            break;
        if (!data.Word(y) || !data.Word(tile.Z) || !data.Byte(tile.Clearance) || !data.Byte(tile.Reserved)
            || !data.Byte(tile.Flags))
            break;
        tile.X = static_cast<std::int16_t>(x);
        tile.Y = static_cast<std::int16_t>(y);
        // The grid has room for 7 x 7 tiles at positions -1 to 6; anything
        // else would be saved back as a different object.
        if (static_cast<int>(tiles.size()) == MaxTiles)
            Refuse(object, "This large scenery object has more than 49 tiles.");
        const int row = tile.X / 32;
        const int col = tile.Y / 32;
        if (row < -1 || row > 6 || col < -1 || col > 6)
            Refuse(object, "This large scenery object has a tile outside the 7 x 7 tile layout.");
        minRow = std::min(minRow, row);
        maxRow = std::max(maxRow, row);
        minCol = std::min(minCol, col);
        maxCol = std::max(maxCol, col);
        object.Clearance = std::max<std::int32_t>(object.Clearance, (tile.Z >> 4) + (tile.Clearance >> 3));
        object.TileGrid[static_cast<std::size_t>((row + 1) * 8 + (col + 1))] = tile.Flags >> 4;
        if (tile.Flags & 0x0F)
            object.AutoWalls = true;
        tiles.push_back(tile);
        ++object.NumTiles;
    }

    if (maxRow - minRow + 1 > MaxTileRows || maxCol - minCol + 1 > MaxTileCols)
        Refuse(object, "This large scenery object is larger than 7 x 7 tiles.");
    object.TileCols = maxCol - minCol + 1;
    object.TileRows = maxRow - minRow + 1;
    object.Footprint = std::max({1, object.TileRows, object.TileCols});

    TReadTiles& read = object.ReadTiles;
    read.Tiles = tiles;
    read.RowShift = -minRow;
    read.ColShift = -minCol;
    for (TTileEntry& tile : tiles) {
        if (minCol < 0)
            tile.Y = static_cast<std::int16_t>(tile.Y - 32 * minCol);
        if (minRow < 0)
            tile.X = static_cast<std::int16_t>(tile.X - 32 * minRow);
    }

    // Cell [r][c] is grid byte (r + 1) * 8 + (c + 1); the border row and
    // column left behind keep their bytes.
    auto cell = [&object](int r, int c) -> std::uint8_t& {
        return object.TileGrid[static_cast<std::size_t>((r + 1) * 8 + (c + 1))];
    };
    const int f = object.Footprint;
    if (minRow == -1) {
        for (int r = f - 2; r >= -1; --r)
            for (int c = -1; c <= f - 1; ++c)
                cell(r + 1, c) = cell(r, c);
    }
    if (minCol == -1) {
        for (int c = f - 2; c >= -1; --c)
            for (int r = -1; r <= f - 1; ++r)
                cell(r, c + 1) = cell(r, c);
    }
    for (int r = 1; r <= object.TileRows - 2; ++r)
        for (int c = 1; c <= object.TileCols - 2; ++c)
            cell(r, c) = 15;

    read.Present = true;
    read.TileRows = object.TileRows;
    read.TileCols = object.TileCols;
    read.Clearance = object.Clearance;
    read.TileGrid = object.TileGrid;
    read.AutoWalls = object.AutoWalls;
}

void AddY(TImageEntry& entry, int dy)
{
    entry.YOffset = static_cast<std::int16_t>(entry.YOffset + dy);
}

void AddX(TImageEntry& entry, int dx)
{
    entry.XOffset = static_cast<std::int16_t>(entry.XOffset + dx);
}

// The editor holds path additions moved from their stored offsets by view
// and kind; the writer moves them back.
void MovePathAddition(TImageEntry& entry, int view, int subType)
{
    if (subType == 3) {
        if (view != 2)
            AddY(entry, 1);
        return;
    }
    int dx = 0, dy = 1;
    if (subType == 0) {
        dx = 14;
        dy = 7;
    } else if (subType == 1 || subType == 2) {
        dx = 9;
        dy = 4;
    }
    switch (view) {
    case 0: AddX(entry, dx); AddY(entry, 15 - dy); break;
    case 1: AddX(entry, dx); AddY(entry, 16 + dy); break;
    case 2: AddX(entry, -dx); AddY(entry, 16 + dy); break;
    default: AddX(entry, -dx); AddY(entry, 15 - dy); break;
    }
}

// An image cut to its slot would be saved back cut: such a file is refused.
// A negative width or height is an empty image.
template <int Rows, int Cols>
void CheckSlotSize(TDATObject& object, const TImageEntry& entry, const char* message)
{
    if (entry.Width > 0 && entry.Height > 0 && (entry.Width > Cols || entry.Height > Rows))
        Refuse(object, message);
}

// Decodes one image into its slot; an empty image leaves the slot as it is.
// Compacted rows cannot hold white, and neither can the tiles of multi-tile
// objects, which are saved as compacted rows: a damaged file's white goes
// here rather than at the first save, which would otherwise keep it in the
// plain-row previews of the views but not in the tiles.
template <typename Slot>
void DecodeIntoSlot(const TImageEntry& entry, MemoryStream& stream, std::int32_t base, platform::Bitmap& work,
                    Slot& slot, bool savedCompacted)
{
    if (entry.Width <= 0 || entry.Height <= 0)
        return;
    sprites::DecodeSprxImage(entry, stream, base, work);
    const bool dropWhite = savedCompacted || entry.Flags == sprites::CompactedRows;
    for (int r = 0; r < work.height(); ++r) {
        const std::uint8_t* row = work.scanLine(r);
        auto& line = slot[static_cast<std::size_t>(r)];
        if (dropWhite)
            std::transform(row, row + work.width(), line.begin(), [](std::uint8_t p) { return p == 255 ? 0 : p; });
        else
            std::copy_n(row, work.width(), line.begin());
    }
}

// Where an image record that begins at `start` ends, walked as the decoder
// reads it: plain rows Width x Height bytes, compacted rows the row table
// and the runs of its rows, any other kind nothing. Raising reads.
std::int64_t RecordEnd(const TImageEntry& entry, MemoryStream& stream, std::int64_t start)
{
    std::int64_t end = start;
    if (entry.Flags == sprites::PlainRows) {
        end = start + std::int64_t{std::max<std::int16_t>(entry.Width, 0)} * std::max<std::int16_t>(entry.Height, 0);
    } else if (entry.Flags == sprites::CompactedRows) {
        if (start < 0)
            throw platform::StreamReadError();
        stream.setPosition(start);
        const std::uint16_t table = stream.readU16();
        stream.setPosition(start + table);
        for (int row = 0; row < table / 2; ++row) {
            std::uint8_t count;
            do {
                count = stream.readU8();
                stream.readU8();
                stream.seek(count & 0x7F, platform::SeekOrigin::Current);
            } while ((count & 0x80) == 0);
        }
        // The word that gives the table's size is read even when the table
        // holds no row; a record kept without it would not read back.
        end = std::max(stream.position(), start + 2);
    }
    if (end != start && (start < 0 || end > stream.size()))
        throw platform::StreamReadError();
    return end;
}

// The glyph entries that follow the previews, and the bytes of their
// records, each stored byte once: records that several entries name, or that
// overlap, share their bytes. The records keep their order in the file and
// lose what lies between them, so a saved file reads back the same.
void ReadTextGlyphs(MemoryStream& stream, TDATObject& object, std::int64_t count, std::int64_t dataStart)
{
    object.TextGlyphs.resize(static_cast<std::size_t>(count));
    std::vector<std::pair<std::int64_t, std::int64_t>> spans; // [start, end) in the stream, per glyph
    spans.reserve(static_cast<std::size_t>(count));
    for (TTextGlyph& glyph : object.TextGlyphs)
        sprites::ReadImageEntry(stream, glyph.Entry);
    const std::int64_t next = stream.position();

    // A compacted record is walked once, however many entries name it.
    std::unordered_map<std::int64_t, std::int64_t> compactedEnds;
    for (const TTextGlyph& glyph : object.TextGlyphs) {
        const std::int64_t start = dataStart + glyph.Entry.Offset;
        std::int64_t end;
        if (glyph.Entry.Flags == sprites::CompactedRows) {
            const auto known = compactedEnds.find(start);
            end = known != compactedEnds.end() ? known->second : compactedEnds[start] = RecordEnd(glyph.Entry, stream, start);
        } else {
            end = RecordEnd(glyph.Entry, stream, start);
        }
        spans.emplace_back(start, end);
    }
    stream.setPosition(next);

    // Join the spans into runs of bytes, in file order.
    std::vector<std::pair<std::int64_t, std::int64_t>> runs;
    for (const auto& span : spans)
        if (span.second > span.first)
            runs.push_back(span);
    std::sort(runs.begin(), runs.end());
    std::vector<std::pair<std::int64_t, std::int64_t>> joined; // stream start, data start
    std::vector<std::uint8_t>& data = object.TextGlyphData;
    data.clear();
    std::int64_t covered = std::numeric_limits<std::int64_t>::min();
    for (const auto& [start, end] : runs) {
        if (start >= covered) {
            joined.emplace_back(start, static_cast<std::int64_t>(data.size()));
            covered = start;
        }
        if (end > covered) {
            data.insert(data.end(), stream.data() + covered, stream.data() + end);
            covered = end;
        }
    }

    for (std::size_t g = 0; g < object.TextGlyphs.size(); ++g) {
        TTextGlyph& glyph = object.TextGlyphs[g];
        const auto [start, end] = spans[g];
        glyph.Size = static_cast<std::int32_t>(end - start);
        if (end == start) {
            glyph.Entry.Offset = 0;
            continue;
        }
        const auto run = std::prev(std::upper_bound(joined.begin(), joined.end(), std::pair{start, std::numeric_limits<std::int64_t>::max()}));
        glyph.Entry.Offset = static_cast<std::int32_t>(run->second + (start - run->first));
    }
}

// The bytes of an image record as stored, walked as the decoder reads it:
// plain rows Width x Height bytes, compacted rows the row table and the runs
// of its rows, any other kind none. Raising reads.
std::vector<std::uint8_t> RecordBytes(const TImageEntry& entry, MemoryStream& stream, std::int64_t base)
{
    const std::int64_t start = base + entry.Offset;
    const std::int64_t end = RecordEnd(entry, stream, start);
    if (end == start)
        return {};
    return std::vector<std::uint8_t>(stream.data() + start, stream.data() + end);
}

// Sets the sub type and the layout counts from the type and its record;
// returns the ride type of a shop or ride (folded into record byte 12).
int SetLayoutCounts(TDATObject& o)
{
    o.SubType = 0;
    o.NumFrames = 0;
    o.NumViews = 0;
    o.NumAnimFrames = 0;
    o.NumAnimViews = 0;
    int rideType = 0;
    switch (o.ObjectType) {
    case ShopOrRide: {
        rideType = 255;
        for (const TRecordField& field : fields::RideTypes) {
            if (FieldValue(o.Data, field) != 255)
                rideType = static_cast<int>(FieldValue(o.Data, field));
        }
        SetRecordU8(o.Data, fields::RideType.Offset, static_cast<std::uint8_t>(rideType));
        SetRecordU8(o.Data, fields::RideType2.Offset, 255);
        SetRecordU8(o.Data, fields::RideType3.Offset, 255);
        o.SubType = -1;
        for (const RideLayout& ride : RideLayouts) {
            if (ride.rideType != rideType)
                continue;
            o.SubType = ride.subType;
            o.NumFrames = ride.frames;
            o.NumViews = ride.views;
            o.NumAnimFrames = ride.animFrames;
            o.NumAnimViews = ride.animViews;
            o.Footprint = o.TileRows = o.TileCols = ride.footprint;
        }
        break;
    }
    case SmallScenery: {
        o.SubType = SmallScenerySubType(o.Data);
        o.SetImageLayout(SmallSceneryLayouts[o.SubType]);
        break;
    }
    case LargeScenery:
    case Banner:
    case ParkEntrance:
        o.NumFrames = o.ObjectType == LargeScenery ? 1 : 2;
        o.NumViews = 4;
        break;
    case Wall: {
        o.SubType = WallSubType(o.Data);
        o.SetImageLayout(WallLayouts[o.SubType]);
        break;
    }
    case Path:
        o.SubType = static_cast<std::int32_t>(FieldValue(o.Data, fields::PathSubType));
        o.NumFrames = o.SubType == 0 ? 168 : o.SubType == 1 ? 146 : 0;
        if (FieldSet(o.Data, fields::PathPierImages))
            o.NumFrames += 19;
        o.NumViews = o.SubType <= 1 ? 1 : 0;
        break;
    case PathAddition: {
        o.SubType = static_cast<std::int32_t>(FieldValue(o.Data, fields::PathAdditionSubType));
        const int lampFrames = FieldSet(o.Data, fields::PathAdditionTwoFrames) ? 2 : 1;
        o.NumFrames = o.SubType == 0 ? lampFrames : o.SubType == 1 ? 3 : o.SubType == 2 ? 2 : 1;
        o.NumViews = 4;
        break;
    }
    case SceneryGroup:
        o.NumFrames = 1;
        o.NumViews = 2;
        break;
    case Water:
        o.NumFrames = 1;
        o.NumViews = 1;
        o.NumAnimFrames = 6;
        o.NumAnimViews = 1;
        break;
    default: break;
    }
    return rideType;
}

// Steps through the image table and puts the entries the editor keeps into
// editor order; previews, 3D-text glyphs and sloped wall images are passed
// over. Sets the animation frames of sub-type-2 small scenery and the final
// image count.
void ReadImageTable(MemoryStream& stream, TDATObject& object, std::uint32_t count, std::int64_t dataStart,
                    int rideType)
{
    auto skip = [&stream](std::int64_t entries) {
        stream.seek(ImageEntrySize * entries, platform::SeekOrigin::Current);
    };
    auto read = [&stream, &object](std::int64_t index) -> TImageEntry& {
        TImageEntry& entry = object.Images[static_cast<std::size_t>(index)];
        sprites::ReadImageEntry(stream, entry);
        return entry;
    };
    const std::vector<std::uint8_t>& record = object.Data;
    const int type = object.ObjectType;

    switch (type) {
    case ShopOrRide: skip(IsTwoFrameShop(rideType) ? 1 : 3); break;
    case SmallScenery:
        // Signed: fewer than four stored images give no frame, not -1.
        if (object.SubType == 2)
            object.NumAnimFrames = static_cast<std::int32_t>(std::max<std::int64_t>(std::int64_t{count} / 4 - 1, 0));
        break;
    case LargeScenery:
        skip(4);
        // The 3D-text glyphs are kept as stored, entries and records, for
        // the writer to put back in their place.
        if (FieldSet(record, fields::LargeScenery3DText))
            ReadTextGlyphs(stream, object, std::int64_t{TextGlyphsPerTile} * object.NumTiles, dataStart);
        break;
    case Wall:
        if (object.SubType == 0 && FieldSet(record, fields::WallTwoSides))
            object.NumFrames = 2;
        break;
    case PathAddition: skip(1); break;
    default: break;
    }

    // Layouts the 256-entry table cannot hold are refused rather than kept
    // in part, which would be saved back as a different object.
    const std::int64_t staticImages = std::int64_t{object.NumTiles} * object.NumFrames * object.NumViews;
    if (staticImages > MaxImages)
        TooManyImages(object);

    if (type == 4) {
        // File entry j is view j div 2 of frame j mod 2.
        for (int j = 0; j < 8; ++j)
            read(4 * (j % 2) + j / 2);
    } else if (type == 8) {
        for (int j = 0; j < 12; ++j)
            read(j);
    } else {
        const std::int64_t perFrame = std::int64_t{object.NumViews} * object.NumTiles;
        for (int f = 0; f < object.NumFrames; ++f) {
            for (std::int64_t i = 0; i < perFrame; ++i) {
                TImageEntry& entry = read(std::int64_t{f} * object.NumViews + i);
                if (type == 0)
                    AddY(entry, -(object.SubType == 1 ? 22 : 16) * (object.Footprint - 1));
                else if (type == 6)
                    MovePathAddition(entry, static_cast<int>(i % 4), object.SubType);
            }
            // Sloped variants follow the first frame of a simple or glass
            // wall unless it is for flat land only; two-sided simple walls
            // have four images there either way. A door has none: its images
            // after the closed frame are its opening. The writer follows this.
            if (type == 3 && f == 0 && WallHasSlopedImages(object.SubType)
                && (!FieldSet(record, fields::WallFlatLandOnly)
                    || (object.SubType == 0 && FieldSet(record, fields::WallTwoSides))))
                skip(4);
        }
        if (type == 1 && object.SubType == 2 && !FieldSet(record, fields::SmallSceneryOwnFirstFrame)) {
            if (FieldSet(record, fields::SmallSceneryStaticStartsAnimation)) {
                // Entries 0-3 are no frame; they are kept for the writer.
                // Records that lie outside the data are not kept: the writer
                // then puts the static frame there, as nothing reads them.
                const std::int64_t next = stream.position();
                try {
                    for (int v = 0; v < 4 && v < static_cast<std::int64_t>(count); ++v) {
                        TStoredImage unshown;
                        unshown.Entry = object.Images[static_cast<std::size_t>(v)];
                        unshown.Record = RecordBytes(unshown.Entry, stream, dataStart);
                        object.UnshownFrame.push_back(std::move(unshown));
                    }
                } catch (const platform::StreamReadError&) {
                    object.UnshownFrame.clear();
                }
                stream.setPosition(next);
            } else {
                // The animation starts again at the static frame.
                ++object.NumAnimFrames;
                skip(-4);
            }
            for (int v = 0; v < 4; ++v)
                read(v);
            skip(-4);
        }
        if (type == 5) {
            for (int i : {71, 72}) {
                object.Images[static_cast<std::size_t>(i)].XOffset = -22;
                object.Images[static_cast<std::size_t>(i)].YOffset = -2;
            }
        }
    }

    const std::int64_t first = std::int64_t{object.NumFrames} * object.NumViews;
    const std::int64_t animImages = std::int64_t{object.NumAnimFrames} * object.NumAnimViews;
    if (object.NumTiles * (first + animImages) > MaxImages)
        TooManyImages(object);

    const std::int64_t frames = object.NumAnimFrames;
    const std::int64_t views = object.NumAnimViews;
    const bool byView = type == 0 && (rideType == 8 || rideType == 37 || rideType == 47 || rideType == 70);
    const bool byViewPair = type == 0 && rideType == 25;
    for (std::int64_t k = 0; k < animImages; ++k) {
        std::int64_t g = k / views, v = k % views;
        if (byView) {
            // All frames of view 0, then of view 1, ...
            g = k % frames;
            v = k / frames;
        } else if (byViewPair) {
            // All frames of views 0 and 1 in pairs, then of views 2 and 3.
            g = (k / 2) % frames;
            v = 2 * (k / (2 * frames)) + k % 2;
        }
        // The count check above keeps this inside the table; the clamp
        // only guards the table itself.
        TImageEntry& entry = read(std::min<std::int64_t>(first + g * views + v, MaxImages - 1));
        if (type == 0)
            AddY(entry, -16 * (object.Footprint - 1));
    }

    // Water keeps the stored count (within the table).
    if (type == 8)
        object.NumImages = 12;
    else if (type != 9)
        object.NumImages = static_cast<std::int32_t>(object.NumTiles * (first + animImages));
}

} // namespace

void TDATObject::ReadStringTables(MemoryStream& stream, std::int32_t count, TStringTables& tables)
{
    // There are three tables; a larger count reads no more than those.
    count = std::clamp(count, 0, 3);
    for (int t = 0; t < 3; ++t) {
        for (int i = 0; i < 16; ++i)
            tables[static_cast<std::size_t>(16 * t + i)].Text.clear();
        if (t >= count)
            continue;
        for (;;) {
            const std::uint8_t language = stream.readU8();
            if (language == 0xFF)
                break;
            // The text up to its 0; data ending first is a read error.
            const std::int64_t from = std::min(stream.position(), stream.size());
            const auto* begin = reinterpret_cast<const char*>(stream.data()) + from;
            const auto* end = reinterpret_cast<const char*>(stream.data()) + stream.size();
            const char* found = std::find(begin, end, '\0');
            if (found - begin > MaxTextLength)
                throw platform::Error("This object has a text longer than the editor can hold (32,767 characters).");
            if (found == end) {
                stream.setPosition(stream.size());
                throw platform::StreamReadError();
            }
            const std::string text(begin, found);
            stream.setPosition(from + (found - begin) + 1);
            // A language without a slot is dropped; a repeated one overrides.
            for (int i = 0; i < 16; ++i) {
                if (LanguageCodes[static_cast<std::size_t>(i)] == language)
                    tables[static_cast<std::size_t>(16 * t + i)].Text = text;
            }
        }
    }
}

void TDATObject::LoadFromStream(MemoryStream& stream, std::int32_t position)
{
    ReadObjectData(stream, position);
    if (ObjectType == LargeScenery || ObjectType == ParkEntrance)
        SettleComposedViews();
}

// Large scenery and park entrances are saved as tiles cut out of the views,
// with previews made from the views themselves. Pixels that no cut tile
// takes (where a tile has no front edge in a view, or lies at a height the
// saved tile list does not keep) would go into the first save's previews but
// be gone when that file is opened, so the second save would differ. The
// views are made what their saved file reads back as; an object that cannot
// be saved keeps its views, and its save refuses it.
void TDATObject::SettleComposedViews()
{
    const auto saved = std::make_unique<TDATObject>();
    MemoryStream stream;
    try {
        SaveToStream(stream);
        saved->ReadObjectData(stream, 0);
    } catch (const platform::Error&) {
        return;
    }
    if (saved->NumImages != NumImages)
        return;
    for (int l = 0; l < std::min(NumImages, NumViewSlots); ++l) {
        const auto k = static_cast<std::size_t>(l);
        // Offset stays the file's, as every entry read keeps it.
        const std::int32_t offset = Images[k].Offset;
        Images[k] = saved->Images[k];
        Images[k].Offset = offset;
        ViewPixels[k] = saved->ViewPixels[k];
    }
}

void TDATObject::ReadObjectData(MemoryStream& stream, std::int32_t position)
{
    // No images until the image table is read, so that a read that stops
    // early leaves none of the previous object's.
    NumImages = 0;
    NumImagesRead = 0;
    ImageDataSize = 0;
    ImageTablePos = 0;
    TextGlyphs.clear();
    UnshownFrame.clear();
    ReadTiles = {};
    TextGlyphData.clear();

    stream.setPosition(position);
    ReadHeader(stream, Header);
    // The high bits mark a default file; they are never kept.
    Header.Flags &= ~0xF0u;
    ObjectType = static_cast<std::int32_t>(Header.Flags & 0x0F);

    const TObjectKind kind = ObjectKindOf(ObjectType);
    NumStringTables = kind.StringTables;
    HasImages = kind.Images;
    HasGroupRef = kind.GroupRef;
    // A record cut short reads as zeros; the string tables after it fail.
    Data.assign(static_cast<std::size_t>(kind.RecordSize), 0);
    stream.read(Data.data(), kind.RecordSize);

    NumTiles = 1;
    Footprint = 1;
    TileRows = 1;
    TileCols = 1;

    const int rideType = SetLayoutCounts(*this);

    ReadStringTables(stream, NumStringTables, StringTables);
    if (HasGroupRef)
        ReadHeader(stream, GroupRef);

    // Variable data.
    ExtraData.clear();
    VariableData variable(stream, ExtraData);
    std::vector<TTileEntry> tiles;
    switch (ObjectType) {
    case ShopOrRide: ReadRideLists(variable); break;
    case SmallScenery:
        if (FieldSet(Data, fields::SmallScenerySequence))
            ReadSequence(variable, *this);
        break;
    case LargeScenery: ReadTileList(variable, *this, tiles); break;
    case SceneryGroup: ReadGroupEntries(variable); break;
    case ParkEntrance:
        NumTiles = 3;
        Footprint = 3;
        TileCols = 3;
        TileRows = 1;
        TileGrid[9] = TileGrid[10] = TileGrid[11] = 255;
        for (int t = 0; t < 3; ++t)
            tiles.push_back({0, static_cast<std::int16_t>(32 * t), 0, 64, 0, 255});
        Clearance = 96;
        AutoWalls = false;
        break;
    default: break;
    }

    if (!HasImages)
        return;
    const std::uint32_t count = stream.readU32();
    NumImagesRead = static_cast<std::int32_t>(count);
    // Until the table is read the image count is the stored one; it never
    // exceeds the entries the model has, even when reading stops early.
    NumImages = static_cast<std::int32_t>(std::min<std::uint32_t>(count, MaxImages));
    ImageDataSize = static_cast<std::int32_t>(stream.readU32());
    ImageTablePos = static_cast<std::int32_t>(stream.position());
    const std::int64_t dataStart = std::int64_t{ImageTablePos} + std::int64_t{ImageEntrySize} * count;
    ReadImageTable(stream, *this, count, dataStart, rideType);
    // The whole data area must be there, the records of images the editor
    // passes over included: a file cut short among those would open.
    if (dataStart + std::int64_t{static_cast<std::uint32_t>(ImageDataSize)} > stream.size())
        throw platform::StreamReadError();

    const bool viewSlots = UsesViewImages() && ObjectType != LargeScenery && ObjectType != ParkEntrance;
    const auto base =
        static_cast<std::int32_t>(std::min<std::int64_t>(dataStart, std::numeric_limits<std::int32_t>::max()));
    const int decodable = std::min(NumImages, viewSlots ? NumViewSlots : MaxImages);
    for (int i = 0; i < decodable; ++i) {
        const TImageEntry& entry = Images[static_cast<std::size_t>(i)];
        if (viewSlots)
            CheckSlotSize<ViewSlotRows, ViewSlotCols>(
                *this, entry, "This object has an image larger than the editor can hold (512 x 500 pixels).");
        else
            CheckSlotSize<TileSlotRows, TileSlotCols>(
                *this, entry, "This object has an image larger than the editor can hold (64 x 300 pixels).");
    }
    const bool composed = ObjectType == LargeScenery || ObjectType == ParkEntrance;
    for (int i = 0; i < decodable; ++i) {
        const TImageEntry& entry = Images[static_cast<std::size_t>(i)];
        if (viewSlots)
            DecodeIntoSlot(entry, stream, base, WorkBitmap, ViewPixels[static_cast<std::size_t>(i)], false);
        else
            DecodeIntoSlot(entry, stream, base, WorkBitmap, ImagePixels[static_cast<std::size_t>(i)], composed);
    }

    // The editor shows a two-frame shop with its views in another order;
    // image 8 is the spare for each exchange.
    if (ObjectType == ShopOrRide && IsTwoFrameShop(rideType)) {
        for (const auto& [a, b] : {std::pair{0, 4}, std::pair{2, 6}, std::pair{1, 7}}) {
            CopyImage(8, a);
            CopyImage(a, b);
            CopyImage(b, 8);
        }
    }

    if (ObjectType == LargeScenery || ObjectType == ParkEntrance)
        ComposeViews(tiles);
}

} // namespace objfiles
