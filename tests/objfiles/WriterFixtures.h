#pragma once

// Models filled by hand for the writer's tests and benchmarks, and a reader
// of the image section the writer puts out.

#include "objfiles/Container.h"
#include "objfiles/DatObject.h"
#include "objfiles/ObjectKinds.h"
#include "platform/core/MemoryStream.h"
#include "sprites/SprxCodec.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace writertest {

using objfiles::TDATObject;
using platform::Bitmap;
using sprites::TImageEntry;
using Bytes = std::vector<std::uint8_t>;

inline int RecordSizeOf(int type) { return objfiles::ObjectKindOf(type).RecordSize; }

// A model of one type with a zeroed record and empty texts whose language
// bytes are set, as the save command leaves them; no images yet.
inline std::unique_ptr<TDATObject> NewModel(int type, int subType = 0)
{
    objfiles::ResetLanguageCodes();
    auto object = std::make_unique<TDATObject>();
    object->ObjectType = type;
    object->SubType = subType;
    object->Header.Flags = static_cast<std::uint32_t>(type);
    std::memcpy(object->Header.Name.data(), "WRITER  ", 8);
    object->Header.Checksum = 0x12345678;
    object->Data.assign(static_cast<std::size_t>(RecordSizeOf(type)), 0);
    object->NumStringTables = objfiles::ObjectKindOf(type).StringTables;
    for (std::size_t i = 0; i < object->StringTables.size(); ++i)
        object->StringTables[i].Language = objfiles::LanguageCodes[i % 16];
    object->HasGroupRef = objfiles::ObjectKindOf(type).GroupRef;
    object->HasImages = type != 10;
    object->NumTiles = object->Footprint = object->TileRows = object->TileCols = 1;
    return object;
}

inline TImageEntry EntryOf(int width, int height, int x = 0, int y = 0, std::uint16_t flags = sprites::CompactedRows)
{
    TImageEntry e;
    e.Width = static_cast<std::int16_t>(width);
    e.Height = static_cast<std::int16_t>(height);
    e.XOffset = static_cast<std::int16_t>(x);
    e.YOffset = static_cast<std::int16_t>(y);
    e.Flags = flags;
    return e;
}

// Image i of the tile-image store: the entry, and every pixel of its area one colour.
inline void FillImage(TDATObject& o, int i, const TImageEntry& entry, std::uint8_t colour)
{
    o.Images[static_cast<std::size_t>(i)] = entry;
    for (int r = 0; r < entry.Height; ++r)
        for (int c = 0; c < entry.Width; ++c)
            o.ImagePixels[static_cast<std::size_t>(i)][static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = colour;
}

inline void FillViewImage(TDATObject& o, int i, const TImageEntry& entry, std::uint8_t colour)
{
    o.Images[static_cast<std::size_t>(i)] = entry;
    for (int r = 0; r < entry.Height; ++r)
        for (int c = 0; c < entry.Width; ++c)
            o.ViewPixels[static_cast<std::size_t>(i)][static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = colour;
}

inline Bytes Save(TDATObject& o)
{
    platform::MemoryStream stream;
    o.SaveToStream(stream);
    return stream.bytes();
}

// Where the image section begins when every text is empty.
inline std::size_t ImageSectionStart(const TDATObject& o, std::size_t variableBytes)
{
    return 16 + static_cast<std::size_t>(RecordSizeOf(o.ObjectType)) + 25 * static_cast<std::size_t>(o.NumStringTables)
        + (objfiles::ObjectKindOf(o.ObjectType).GroupRef ? 16 : 0) + variableBytes;
}

struct Section {
    std::vector<TImageEntry> entries;
    std::vector<Bitmap> images; // each record decoded
    std::uint32_t dataSize = 0;
    std::size_t end = 0;        // where the section ends in the bytes
};

inline Section ReadSection(const Bytes& bytes, std::size_t at)
{
    platform::MemoryStream stream(bytes);
    stream.setPosition(static_cast<std::int64_t>(at));
    Section s;
    const std::uint32_t count = stream.readU32();
    s.dataSize = stream.readU32();
    s.entries.resize(count);
    for (TImageEntry& e : s.entries)
        sprites::ReadImageEntry(stream, e);
    const auto base = static_cast<std::int32_t>(stream.position());
    for (const TImageEntry& e : s.entries) {
        Bitmap b;
        sprites::DecodeSprxImage(e, stream, base, b);
        s.images.push_back(b);
    }
    s.end = static_cast<std::size_t>(base) + s.dataSize;
    return s;
}

// The editor's layout of a model: what a save must leave as it was.
struct Layout {
    int numImages = 0;
    std::vector<TImageEntry> entries;
    Bytes pixels; // the slots of images 0 .. numImages - 1 in the store they use

    bool operator==(const Layout&) const = default;
};

inline Layout LayoutOf(const TDATObject& o)
{
    Layout l;
    l.numImages = o.NumImages;
    const bool views = o.UsesViewImages();
    for (int i = 0; i < o.NumImages; ++i) {
        l.entries.push_back(o.Images[static_cast<std::size_t>(i)]);
        const auto* p = views ? reinterpret_cast<const std::uint8_t*>(&o.ViewPixels[static_cast<std::size_t>(i)])
                              : reinterpret_cast<const std::uint8_t*>(&o.ImagePixels[static_cast<std::size_t>(i)]);
        l.pixels.insert(l.pixels.end(), p, p + (views ? sizeof(objfiles::ViewSlot) : sizeof(objfiles::TileSlot)));
    }
    return l;
}

// Models of every type the editor saves, each with images of distinct
// colours, sizes and offsets, so that a misplaced image shows.
inline std::unique_ptr<TDATObject> ModelWithTileImages(int type, int subType, int frames, int views,
                                                       int animFrames = 0, int animViews = 0)
{
    auto o = NewModel(type, subType);
    o->NumFrames = frames;
    o->NumViews = views;
    o->NumAnimFrames = animFrames;
    o->NumAnimViews = animViews;
    o->NumImages = frames * views + animFrames * animViews;
    for (int i = 0; i < o->NumImages; ++i)
        FillImage(*o, i, EntryOf(2 + i % 5, 3 + i % 7, -(i % 9), -10 - i % 11), static_cast<std::uint8_t>(20 + i % 200));
    return o;
}

inline std::unique_ptr<TDATObject> ShopModel(std::uint8_t rideType)
{
    const bool twoFrames = rideType == 36 || rideType == 48;
    auto o = ModelWithTileImages(0, 0, twoFrames ? 2 : 1, 4);
    o->Data[12] = rideType;
    o->Data[13] = o->Data[14] = 255;
    return o;
}

inline std::unique_ptr<TDATObject> RideStaticModel()
{
    auto o = NewModel(0, 1);
    o->Data[12] = 39;
    o->Data[13] = o->Data[14] = 255;
    o->NumFrames = 1;
    o->NumViews = 4;
    o->NumImages = 4;
    o->Footprint = o->TileRows = o->TileCols = 3;
    for (int v = 0; v < 4; ++v)
        FillViewImage(*o, v, EntryOf(90 + 4 * v, 70 + v, -48 - v, -60 + v), static_cast<std::uint8_t>(100 + v));
    return o;
}

// Composed views that cover every tile's strip of a rows x cols footprint.
inline std::unique_ptr<TDATObject> LargeSceneryModel(int rows, int cols)
{
    auto o = NewModel(2);
    o->NumFrames = 1;
    o->NumViews = 4;
    o->NumImages = 4;
    o->TileRows = rows;
    o->TileCols = cols;
    o->Footprint = std::max({1, rows, cols});
    o->NumTiles = rows * cols;
    o->Clearance = 5;
    const int span = 64 * o->Footprint;
    for (int v = 0; v < 4; ++v)
        FillViewImage(*o, v, EntryOf(span, 40 + 8 * v, -span / 2, -50 - v), static_cast<std::uint8_t>(60 + v));
    return o;
}

// View images 0-3 hold the side tiles of each view, 4-7 the middle one.
inline std::unique_ptr<TDATObject> ParkEntranceModel()
{
    auto o = NewModel(8);
    o->NumFrames = 2;
    o->NumViews = 4;
    o->NumImages = 8;
    o->NumTiles = 3;
    o->Footprint = 3;
    o->TileRows = 1;
    o->TileCols = 3;
    o->Clearance = 96;
    for (int l = 0; l < 8; ++l)
        FillViewImage(*o, l, EntryOf(224, 30 + l, -96, -40), static_cast<std::uint8_t>(l < 4 ? 200 + l : 100 + l - 4));
    return o;
}

// Saved, wrapped as an object file, unwrapped and read into a new model:
// what opening the saved file gives.
inline std::unique_ptr<TDATObject> Reread(TDATObject& o)
{
    platform::MemoryStream stream;
    o.SaveToStream(stream);
    objfiles::EncodeDATStream(stream, o.ObjectType == 10 ? objfiles::EncodingRotate : objfiles::EncodingRunLength);
    objfiles::DecodeDATStream(stream);
    auto read = std::make_unique<TDATObject>();
    read->LoadFromStream(stream, 0);
    return read;
}

} // namespace writertest
