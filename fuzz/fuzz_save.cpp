// Arbitrary bytes as an object file that the editor opens and saves again,
// through the window-free open and save path the main window takes:
// saving must leave the editor's layout as it was, the saved file must read
// back, and the first save settles the object: saving what it wrote gives
// the same bytes. The open's trial save must agree with the save: it names
// an error exactly when the save raises one. The first save may refuse the
// object with one of its
// documented errors (a cut tile taller than a tile image, an image compacted
// rows cannot hold), leaving the layout as it was; a file the editor wrote
// must always save again.

#include "app/core/ObjectFile.h"
#include "objfiles/Container.h"
#include "objfiles/DatObject.h"
#include "objfiles/ObjectKinds.h"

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

// The save of an untouched object; the layout is as before, also when the
// save raises its error.
Bytes Save(TDATObject& o, const app::OpenedState& state)
{
    const Bytes before = Layout(o);
    Bytes saved;
    try {
        saved = app::SaveObjectFile(o, state, "FUZZ.DAT");
    } catch (const platform::Error&) {
        Check(Layout(o) == before);
        throw;
    }
    Check(Layout(o) == before);
    return saved;
}

// What opening the saved file gives; a file the editor wrote always opens.
void Reopen(const Bytes& saved, TDATObject& into, app::OpenedState& state)
{
    MemoryStream file(saved);
    const app::OpenOutcome outcome = app::OpenObjectFile(file, into, state);
    Check(outcome.verdict == app::OpenVerdict::Open);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const auto first = std::make_unique<TDATObject>();
    static const auto again = std::make_unique<TDATObject>();

    MemoryStream file(Bytes(data, data + size));
    app::OpenedState state;
    app::OpenOutcome opened;
    try {
        opened = app::OpenObjectFile(file, *first, state);
    } catch (const platform::Error&) {
        return 0;
    }
    if (opened.verdict != app::OpenVerdict::Open || !objfiles::WriterHandles(first->ObjectType, first->SubType) || first->NumImagesRead < EntriesRead(*first))
        return 0;

    // What the editor writes, it must read.
    Bytes saved;
    try {
        saved = Save(*first, state);
    } catch (const platform::Error& e) {
        Check(opened.saveProblem == e.what());
        return 0;
    }
    Check(opened.saveProblem.empty());
    app::OpenedState stateAgain;
    Reopen(saved, *again, stateAgain);
    Check(Save(*again, stateAgain) == saved);
    return 0;
}
