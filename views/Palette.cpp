#include "views/Palette.h"

#include "objfiles/DatObject.h"
#include "sprites/GamePalette.h"

#include <algorithm>

namespace views {

using platform::Bitmap;

int PaletteColumns(const RemapChecks& checks)
{
    return 18 - (checks.remap2 ? 1 : 0) - (checks.remap3 ? 1 : 0);
}

int PaletteRamp(int column, const RemapChecks& checks)
{
    int ramp = column;
    if (checks.remap3 && column >= 3)
        ++ramp;
    if (checks.remap2 && column >= (checks.remap3 ? 15 : 16))
        ++ramp;
    return ramp;
}

std::uint8_t PaletteCellColour(int column, int row, const RemapChecks& checks)
{
    return static_cast<std::uint8_t>(10 + 12 * PaletteRamp(column, checks) + 11 - row);
}

void DrawColorMap(Bitmap& colorMap, int height, const RemapChecks& checks)
{
    const int columns = PaletteColumns(checks);
    colorMap.setPalette(sprites::CreateGamePalette());
    colorMap.setSize(columns * PaletteCellWidth, height);
    platform::BitmapCanvas canvas(colorMap);
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < columns; ++j)
            canvas.fillRectIndex({PaletteCellWidth * j, PaletteCellHeight * i, PaletteCellWidth * j + PaletteCellWidth,
                                  PaletteCellHeight * i + PaletteCellHeight},
                                 PaletteCellColour(j, i, checks));
}

void DrawRemapPalette(Bitmap& palette, int width, int height, int mainHeight, int base)
{
    palette.setPalette(sprites::CreateGamePalette());
    palette.setSize(width, height);
    const int rowHeight = mainHeight / 12;
    if (rowHeight <= 0)
        return;
    for (int y = 0; y < 12 * rowHeight && y < height; ++y) {
        const int colour = base + (height - 1 - y) / rowHeight;
        std::uint8_t* row = palette.scanLine(y);
        std::fill_n(row, width, static_cast<std::uint8_t>(colour));
    }
}

std::optional<std::uint8_t> PickFromMainPalette(int x, int y, int width, int height, int drawTool,
                                                const RemapChecks& checks)
{
    if (drawTool != 0 && drawTool != 2 && drawTool != 6)
        return std::nullopt;
    const int cellWidth = width / PaletteColumns(checks);
    const int cellHeight = height / 12;
    if (cellWidth <= 0 || cellHeight <= 0)
        return std::nullopt;
    const int column = x / cellWidth;
    const int row = y / cellHeight;
    // The cell's index as drawn: the ramps that left the palette are skipped.
    auto colour = static_cast<std::uint8_t>(12 * column + 21 - row);
    if (checks.remap3 && colour >= 46)
        colour = static_cast<std::uint8_t>(colour + 12);
    if (checks.remap2 && colour >= 202)
        colour = static_cast<std::uint8_t>(colour + 12);
    return colour;
}

std::optional<std::uint8_t> PickFromRemapPalette(int which, int y, int height, int drawTool)
{
    if (drawTool != 0 && drawTool != 2)
        return std::nullopt;
    const int rowHeight = height / 12;
    if (rowHeight <= 0 || which < 1 || which > 3)
        return std::nullopt;
    static constexpr int lightest[3] = {254, 213, 57};
    return static_cast<std::uint8_t>(lightest[which - 1] - y / rowHeight);
}

std::optional<ColorMarker> ColorMarkerFor(int m, const RemapChecks& checks, int remapBoxWidth)
{
    ColorMarker marker;
    int row = 0;
    if (checks.remap1 && m >= 243 && m <= 254) {
        marker.box = MarkerBox::Remap1;
        row = 11 - (m - 243);
    } else if (checks.remap2 && m >= 202 && m <= 213) {
        marker.box = MarkerBox::Remap2;
        row = 11 - (m - 202);
    } else if (checks.remap3 && m >= 46 && m <= 57) {
        marker.box = MarkerBox::Remap3;
        row = 11 - (m - 46);
    } else if (m >= 10 && m <= 225) {
        int x = ((m - 10) / 12) * PaletteCellWidth;
        if (checks.remap3 && m >= 58)
            x -= PaletteCellWidth;
        if (checks.remap2 && m >= 214)
            x -= PaletteCellWidth;
        row = 11 - ((m - 10) % 12);
        marker.box = MarkerBox::Main;
        marker.frame = {x, PaletteCellHeight * row, x + PaletteCellWidth, PaletteCellHeight * row + PaletteCellHeight};
        marker.shapeLeft = x;
    } else {
        return std::nullopt;
    }
    if (marker.box != MarkerBox::Main)
        marker.frame = {0, PaletteCellHeight * row, remapBoxWidth, PaletteCellHeight * row + PaletteCellHeight};
    marker.frameColour = row >= 9 ? platform::clWhite : platform::clBlack;
    return marker;
}

int LockBoxOfRamp(int ramp, bool remap2, bool remap3)
{
    if (ramp < 0 || ramp > 18)
        return -1;
    if (!remap2)
        return ramp;
    if (!remap3) {
        // Lock boxes 16 and 17 change places: 17 stands under the remap 2 box.
        if (ramp == 16)
            return 17;
        if (ramp == 17)
            return 16;
        return ramp;
    }
    if (ramp == 3)
        return 16;
    if (ramp >= 4 && ramp <= 15)
        return ramp - 1;
    if (ramp == 16)
        return 17;
    if (ramp == 17)
        return 15;
    return ramp;
}

bool IsColorLocked(int ramp, const LockState& locks)
{
    const int box = LockBoxOfRamp(ramp, locks.remap2, locks.remap3);
    return box >= 0 && locks.boxes[static_cast<std::size_t>(box)];
}

void SetRemapFlag(std::vector<std::uint8_t>& record, int objectType, int which, bool checked)
{
    if (which < 1 || which > 3)
        return;
    int offset = 7;
    std::uint32_t mask = 0;
    switch (objectType) {
    case objfiles::SmallScenery: {
        static constexpr std::uint32_t bits[3] = {0x400, 0x80000, 0};
        offset = 6;
        mask = bits[which - 1];
        break;
    }
    case objfiles::LargeScenery: {
        static constexpr std::uint32_t bits[3] = {0x01, 0x02, 0};
        mask = bits[which - 1];
        break;
    }
    case objfiles::Wall: {
        static constexpr std::uint32_t bits[3] = {0x01, 0x40, 0x80};
        mask = bits[which - 1];
        break;
    }
    case objfiles::Banner:
        mask = which == 1 ? 0x01 : 0;
        break;
    default:
        break;
    }
    if (mask == 0)
        return;
    if (objectType == objfiles::SmallScenery) {
        const std::uint32_t flags = objfiles::RecordU32(record, offset);
        objfiles::SetRecordU32(record, offset, checked ? flags | mask : flags & ~mask);
    } else {
        const std::uint8_t flags = objfiles::RecordU8(record, offset);
        objfiles::SetRecordU8(record, offset,
                              static_cast<std::uint8_t>(checked ? flags | mask : flags & ~mask));
    }
}

} // namespace views
