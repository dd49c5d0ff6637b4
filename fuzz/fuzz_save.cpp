// Arbitrary bytes as an object file that the editor opens and saves again:
// saving must leave the editor's layout as it was, the saved file must read
// back, and the first save settles the object: saving what it wrote gives
// the same bytes. The first save may refuse the object with one of its
// documented errors (a cut tile taller than a tile image, an image compacted
// rows cannot hold), leaving the layout as it was; a file the editor wrote
// must always save again.

#include "objfiles/Container.h"
#include "objfiles/DatObject.h"

#include "platform/core/Errors.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

using objfiles::TDATObject;
using platform::MemoryStream;
using Bytes = std::vector<std::uint8_t>;

namespace {

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

// The kinds the open command admits and the save command writes.
bool Editable(const TDATObject& o)
{
    switch (o.ObjectType) {
    case 0: return o.SubType == 0 || o.SubType == 1;
    case 1: case 2: case 3: case 4: case 5: case 6: case 8: case 10: return true;
    default: return false;
    }
}

// File entries the reader took for the layout it found. A damaged file may
// hold fewer than that (the reader goes on into the data area); what the
// editor makes of it is no file of that layout, so it is left out.
std::int64_t EntriesRead(const TDATObject& o)
{
    const std::uint8_t b7 = objfiles::RecordU8(o.Data, 7);
    const std::uint8_t b8 = objfiles::RecordU8(o.Data, 8);
    const std::int64_t frames = std::int64_t{o.NumFrames} * o.NumViews;
    const std::int64_t anim = std::int64_t{o.NumAnimFrames} * o.NumAnimViews;
    switch (o.ObjectType) {
    case 0: {
        const std::uint8_t rideType = objfiles::RecordU8(o.Data, 12);
        return (rideType == 36 || rideType == 48 ? 1 : 3) + frames + anim;
    }
    case 1:
        if (o.SubType == 2 && !(b8 & 0x20))
            return (b8 & 0x01) ? std::max<std::int64_t>(8, 4 + anim) : std::max<std::int64_t>(4, anim);
        return frames + anim;
    case 2: return 4 + ((b7 & 0x04) ? 178 : 0) * std::int64_t{o.NumTiles} + 4 * std::int64_t{o.NumTiles};
    case 3: {
        const bool sloped = o.NumFrames > 0 && (!(b7 & 0x04) || (o.SubType == 0 && (b7 & 0x08)));
        return frames + anim + (sloped ? 4 : 0);
    }
    case 4: return 8;
    case 6: return 1 + frames;
    case 8: return 12;
    default: return frames + anim;
    }
}

// Entries and the pixels of their areas, in the store the images use.
Bytes Layout(const TDATObject& o)
{
    Bytes out;
    auto put = [&out](const void* p, std::size_t n) {
        const auto* b = static_cast<const std::uint8_t*>(p);
        out.insert(out.end(), b, b + n);
    };
    put(&o.NumImages, sizeof o.NumImages);
    const bool views = o.UsesViewImages();
    const int slots = views ? objfiles::NumViewSlots : objfiles::MaxImages;
    for (int i = 0; i < std::min(o.NumImages, slots); ++i) {
        const auto k = static_cast<std::size_t>(i);
        const auto& e = o.Images[k];
        put(&e, sizeof e);
        const int rows = std::min<int>(e.Height, views ? objfiles::ViewSlotRows : objfiles::TileSlotRows);
        const int cols = std::min<int>(e.Width, views ? objfiles::ViewSlotCols : objfiles::TileSlotCols);
        for (int r = 0; r < rows; ++r)
            put(views ? o.ViewPixels[k][static_cast<std::size_t>(r)].data()
                      : o.ImagePixels[k][static_cast<std::size_t>(r)].data(),
                static_cast<std::size_t>(std::max(cols, 0)));
    }
    return out;
}

// The save command gives every text slot its language before writing.
Bytes Save(TDATObject& o)
{
    for (std::size_t i = 0; i < o.StringTables.size(); ++i)
        o.StringTables[i].Language = objfiles::LanguageCodes[i % 16];
    const Bytes before = Layout(o);
    MemoryStream stream;
    try {
        o.SaveToStream(stream);
    } catch (const platform::Error&) {
        Check(Layout(o) == before);
        throw;
    }
    Check(Layout(o) == before);
    return stream.bytes();
}

// What opening the saved file gives: through the container and back.
void Reopen(const Bytes& saved, std::int32_t type, TDATObject& into)
{
    MemoryStream stream(saved);
    objfiles::EncodeDATStream(stream, objfiles::SavedEncodingOf(type));
    objfiles::DecodeDATStream(stream);
    into.LoadFromStream(stream, 0);
}

// The saved data but the header's checksum, which every file gets anew.
bool SameButChecksum(const Bytes& a, const Bytes& b)
{
    if (a.size() != b.size() || a.size() < 16)
        return false;
    return std::memcmp(a.data(), b.data(), 12) == 0 && std::memcmp(a.data() + 16, b.data() + 16, a.size() - 16) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const auto first = std::make_unique<TDATObject>();
    static const auto again = std::make_unique<TDATObject>();

    MemoryStream s(Bytes(data, data + size));
    try {
        objfiles::DecodeDATStream(s);
        first->LoadFromStream(s, 0);
    } catch (const platform::Error&) {
        return 0;
    }
    if (!Editable(*first) || first->NumImagesRead < EntriesRead(*first))
        return 0;

    // What the editor writes, it must read.
    Bytes saved;
    try {
        saved = Save(*first);
    } catch (const platform::Error&) {
        return 0;
    }
    Reopen(saved, first->ObjectType, *again);
    Check(SameButChecksum(Save(*again), saved));
    return 0;
}
