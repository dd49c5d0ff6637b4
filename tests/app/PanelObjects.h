#pragma once

// Objects put straight into the main window's model, as the open command
// leaves them, for the property panel's tests.

#include "app/MainForm.h"
#include "objfiles/DatObject.h"
#include "objfiles/ObjectKinds.h"

#include <algorithm>
#include <cstdint>

namespace paneltest {

// An object of `type` with a zeroed record, its string tables, `frames`
// frames and `images` images: image i is 3 x 2 pixels of colour 20 at
// (i, -10 - i).
inline objfiles::TDATObject& SetObject(TMainForm& m, int type, int subType, int images, int frames = 1)
{
    objfiles::TDATObject& o = *m.DATObject;
    o.ObjectType = type;
    o.SubType = subType;
    o.Header.Flags = static_cast<std::uint32_t>(type);
    o.Data.assign(static_cast<std::size_t>(objfiles::ObjectKindOf(type).RecordSize), 0);
    o.NumStringTables = objfiles::ObjectKindOf(type).StringTables;
    for (std::size_t i = 0; i < o.StringTables.size(); ++i)
        o.StringTables[i].Language = objfiles::LanguageCodes[i % 16];
    o.HasGroupRef = objfiles::ObjectKindOf(type).GroupRef;
    o.HasImages = images > 0;
    o.NumImages = images;
    o.NumFrames = frames;
    o.NumViews = 4;
    o.NumAnimFrames = 0;
    o.NumAnimViews = 0;
    o.Footprint = o.TileRows = o.TileCols = 1;
    // Views as the open command leaves them: nothing edited yet.
    for (TViewRecord& view : m.Views)
        view.Changed = false;
    for (int i = 0; i < images; ++i) {
        sprites::TImageEntry& e = o.Images[static_cast<std::size_t>(i)];
        e = sprites::TImageEntry{};
        e.Width = 3;
        e.Height = 2;
        e.XOffset = static_cast<std::int16_t>(i);
        e.YOffset = static_cast<std::int16_t>(-10 - i);
        e.Flags = sprites::PlainRows;
        for (auto& row : o.ImagePixels[static_cast<std::size_t>(i)])
            std::fill(row.begin(), row.end(), std::uint8_t{20});
    }
    return o;
}

// What the open command does to the panel: the frame-count field takes the
// object's frames, then the panel is rebuilt.
inline void LoadObject(TMainForm& m)
{
    const int frames = m.DATObject->NumFrames + m.DATObject->NumAnimFrames;
    m.SpinEditNumFrames->setMaxValue(std::max(frames, 1));
    m.SpinEditNumFrames->setValue(frames);
    m.UpdateInterface();
}

inline bool Dummy(const objfiles::TDATObject& o, int i)
{
    const sprites::TImageEntry& e = o.Images[static_cast<std::size_t>(i)];
    return e.Width == 1 && e.Height == 1 && e.XOffset == 0 && e.YOffset == 0 && e.Offset == 0 &&
           e.Flags == sprites::PlainRows && o.ImagePixels[static_cast<std::size_t>(i)][0][0] == 0;
}

} // namespace paneltest
