// Arbitrary bytes as an object file: decoding and reading must stay inside
// the object's arrays, and an object that reads without error must keep its
// counts and entries within what the model holds.

#include "objfiles/Container.h"
#include "objfiles/DatObject.h"

#include "platform/core/Errors.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

using platform::MemoryStream;

namespace {

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

void CheckLoaded(const objfiles::TDATObject& o)
{
    Check(o.NumImages >= 0 && o.NumImages <= objfiles::MaxImages);
    const bool composed = o.ObjectType == objfiles::LargeScenery || o.ObjectType == objfiles::ParkEntrance;
    const bool views = o.UsesViewImages();
    const int slots = views && !composed ? objfiles::NumViewSlots : objfiles::MaxImages;
    for (int i = 0; i < std::min(o.NumImages, slots); ++i) {
        const auto& e = o.Images[static_cast<std::size_t>(i)];
        if (e.Width <= 0 || e.Height <= 0)
            continue; // empty, whatever its other size says
        Check(e.Width <= (views ? objfiles::ViewSlotCols : objfiles::TileSlotCols));
        Check(e.Height <= (views ? objfiles::ViewSlotRows : objfiles::TileSlotRows));
    }
    if (o.ObjectType == objfiles::LargeScenery) {
        Check(o.NumTiles >= 0 && o.NumTiles <= objfiles::MaxTiles);
        Check(o.TileRows >= 1 && o.TileRows <= objfiles::MaxTileRows);
        Check(o.TileCols >= 1 && o.TileCols <= objfiles::MaxTileCols);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // One object for the whole run, as in the editor: each file replaces
    // what the last one left.
    static const auto object = std::make_unique<objfiles::TDATObject>();

    MemoryStream s(std::vector<std::uint8_t>(data, data + size));
    try {
        objfiles::DecodeDATStream(s);
        object->LoadFromStream(s, 0);
    } catch (const platform::Error&) {
        Check(object->NumImages >= 0 && object->NumImages <= objfiles::MaxImages);
        return 0;
    }
    CheckLoaded(*object);
    return 0;
}
