#include "sprites/GamePalette.h"

#include "platform/core/Errors.h"
#include "sprites/NearestColour.h"

#include <algorithm>

namespace sprites {

namespace {

// Entries 10-254 as RRGGBB, the way the game's palette file lists them.
constexpr std::uint32_t GameColours[245] = {
    // 10-21, ramp 0
    0x172323, 0x233333, 0x2F4343, 0x3F5353, 0x4B6363, 0x5B7373,
    0x6F8383, 0x839797, 0x9FAFAF, 0xB7C3C3, 0xD3DBDB, 0xEFF3F3,
    // 22-33, ramp 1
    0x332F00, 0x3F3B00, 0x4F4B0B, 0x5B5B13, 0x6B6B1F, 0x777B2F,
    0x878B3B, 0x979B4F, 0xA7AF5F, 0xBBBF73, 0xCBCF8B, 0xDFE3A3,
    // 34-45, ramp 2
    0x432B07, 0x573B0B, 0x6F4B17, 0x7F571F, 0x8F6327, 0x9F7333,
    0xB38343, 0xBF9757, 0xCBAF6F, 0xDBC787, 0xE7DBA3, 0xF7EFC3,
    // 46-57, ramp 3
    0x471B00, 0x5F2B00, 0x773F00, 0x8F5307, 0xA76F07, 0xBF8B0F,
    0xD7A713, 0xF3CB1B, 0xFFE72F, 0xFFF35F, 0xFFFB8F, 0xFFFFC3,
    // 58-69, ramp 4
    0x230000, 0x4F0000, 0x5F0707, 0x6F0F0F, 0x7F1B1B, 0x8F2727,
    0xA33B3B, 0xB34F4F, 0xC76767, 0xD77F7F, 0xEB9F9F, 0xFFBFBF,
    // 70-81, ramp 5
    0x1B3313, 0x233F17, 0x2F4F1F, 0x3B5F27, 0x476F2B, 0x577F33,
    0x638F3B, 0x739B43, 0x83AB4B, 0x93BB53, 0xA3CB5F, 0xB7DB67,
    // 82-93, ramp 6
    0x1F371B, 0x2F4723, 0x3B532B, 0x4B6337, 0x5B6F43, 0x6F874F,
    0x879F5F, 0x9FB76F, 0xB7CF7F, 0xC3DB93, 0xCFE7A7, 0xDFF7BF,
    // 94-105, ramp 7
    0x0F3F00, 0x135300, 0x176700, 0x1F7B00, 0x278F07, 0x379F17,
    0x47AF27, 0x5BBF3F, 0x6FCF57, 0x8BDF73, 0xA3EF8F, 0xC3FFB3,
    // 106-117, ramp 8
    0x4F2B13, 0x63371B, 0x77472B, 0x8B573B, 0xA76343, 0xBB7353,
    0xCF8363, 0xD79773, 0xE3AB83, 0xEFBF97, 0xF7CFAB, 0xFFE3C3,
    // 118-129, ramp 9
    0x0F1337, 0x272B57, 0x333767, 0x3F4377, 0x53538B, 0x63639B,
    0x7777AF, 0x8B8BBF, 0x9F9FCF, 0xB7B7DF, 0xD3D3EF, 0xEFEFFF,
    // 130-141, ramp 10
    0x001B6F, 0x002797, 0x0733A7, 0x0F43BB, 0x1B53CB, 0x2B67DF,
    0x4387E3, 0x5BA3E7, 0x77BBEF, 0x8FD3F3, 0xAFE7FB, 0xD7F7FF,
    // 142-153, ramp 11
    0x0B2B0F, 0x0F3717, 0x17471F, 0x23532B, 0x2F633B, 0x3B734B,
    0x4F875F, 0x639B77, 0x7BAF8B, 0x93C7A7, 0xAFDBC3, 0xCFF3DF,
    // 154-165, ramp 12
    0x3F005F, 0x4B0773, 0x530F7F, 0x5F1F8F, 0x6B2B9B, 0x7B3FAB,
    0x8753BB, 0x9B67C7, 0xAB7FD7, 0xBF9BE7, 0xD7C3F3, 0xF3EBFF,
    // 166-177, ramp 13
    0x3F0000, 0x570000, 0x730000, 0x8F0000, 0xAB0000, 0xC70000,
    0xE30700, 0xFF0700, 0xFF4F43, 0xFF7B73, 0xFFABA3, 0xFFDBD7,
    // 178-189, ramp 14
    0x4F2700, 0x6F3300, 0x933F00, 0xB74700, 0xDB4F00, 0xFF5300,
    0xFF6F17, 0xFF8B33, 0xFFA34F, 0xFFB76B, 0xFFCB87, 0xFFDBA3,
    // 190-201, ramp 15
    0x00332F, 0x003F37, 0x004B43, 0x00574F, 0x076B63, 0x177F77,
    0x2B938F, 0x47A7A3, 0x63BBBB, 0x83CFCF, 0xABE7E7, 0xCFFFFF,
    // 202-213, ramp 16
    0x3F001B, 0x5B0027, 0x77003B, 0x93074B, 0xB30B63, 0xC71F77,
    0xDB3B8F, 0xEF5BAB, 0xF377BB, 0xF797CB, 0xFBB7DF, 0xFFD7EF,
    // 214-225, ramp 17
    0x271300, 0x371F07, 0x472F0F, 0x5B3F1F, 0x6B5333, 0x7B674B,
    0x8F7F6B, 0xA3937F, 0xBBAB93, 0xCFC3AB, 0xE7DBC3, 0xFFF3DF,
    // 226-242, single colours
    0x374B4B, 0xFFB700, 0xFFDB00, 0xFFFF00, 0x076B63, 0x076B63,
    0x0F776F, 0x379B97, 0x0F776F, 0x379B97, 0x379B97, 0x53B3AF,
    0xC7FFFF, 0x53B3AF, 0x435B5B, 0x536B6B, 0x637B7B,
    // 243-254, remap colour 1
    0x084308, 0x105510, 0x186718, 0x207920, 0x288B28, 0x309D30,
    0x38AF38, 0x40C140, 0x48D348, 0x50DB50, 0x58ED58, 0x5CFF5C,
};

constexpr platform::Palette makeGamePalette()
{
    platform::Palette p{}; // 0-9 black
    for (int i = 0; i < 245; ++i) {
        const std::uint32_t c = GameColours[i];
        // Splits 0xRRGGBB into its bytes: the first value, 0x172323, becomes entry 10 with red
        // 0x17, green 0x23 and blue 0x23. The last, at i = 244, becomes entry 254, so the table's
        // length and the offset of 10 have to change together.
        p[10 + i] = platform::rgb(static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
                                  static_cast<std::uint8_t>(c));
    }
    p[255] = platform::clWhite;
    return p;
}

} // namespace

// constinit makes the compiler reject a palette that needs code at start-up, so initialisers of
// other globals can use it whatever their order.
constinit const platform::Palette GamePalette = makeGamePalette();

// Returns a copy, which the caller can change without touching GamePalette.
platform::Palette CreateGamePalette()
{
    return GamePalette;
}

platform::TColor GamePaletteColor(int index)
{
    // The check comes before the cast, which would turn -1 into a huge index.
    if (index < 0 || index > 255)
        throw platform::Error("Range check error");
    return GamePalette[static_cast<std::size_t>(index)];
}

namespace {

bool InGamePalette(const platform::Bitmap& bitmap)
{
    if (bitmap.pixelFormat() != platform::PixelFormat::Indexed8)
        return false;
    constexpr platform::TColor rgbMask = 0xFFFFFFu;
    for (std::size_t i = 0; i < GamePalette.size(); ++i)
        if ((bitmap.palette()[i] & rgbMask) != (GamePalette[i] & rgbMask))
            return false;
    return true;
}

} // namespace

void ConvertToGamePalette(platform::Bitmap& bitmap, bool useUpperLeft, bool allowRemap1)
{
    const int width = bitmap.width();
    const int height = bitmap.height();
    if (InGamePalette(bitmap)) {
        // Its indices are what they show; going by colour would merge them.
        const std::uint8_t clear = useUpperLeft && !bitmap.empty() ? bitmap.index(0, 0) : 0;
        for (int y = 0; y < height; ++y) {
            std::uint8_t* row = bitmap.scanLine(y);
            std::replace(row, row + width, clear, std::uint8_t{0});
        }
        bitmap.setPalette(CreateGamePalette());
        return;
    }
    platform::Bitmap converted(width, height, CreateGamePalette());

    constexpr platform::TColor rgbMask = 0xFFFFFFu;
    const platform::TColor transparent = useUpperLeft ? bitmap.pixel(0, 0) & rgbMask : platform::clBlack;
    const NearestColourTable& table = NearestColourTable::forImport(allowRemap1);

    if (bitmap.pixelFormat() == platform::PixelFormat::Indexed8) {
        // Pixels go by their palette colour: match the 256 entries once.
        std::uint8_t map[256];
        for (int i = 0; i < 256; ++i) {
            const platform::TColor colour = bitmap.palette()[static_cast<std::size_t>(i)] & rgbMask;
            map[i] = colour == transparent ? 0 : table.nearest(colour);
        }
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* from = bitmap.scanLine(y);
            std::uint8_t* to = converted.scanLine(y);
            for (int x = 0; x < width; ++x)
                to[x] = map[from[x]];
        }
    } else {
        for (int y = 0; y < height; ++y)
            table.convertRow(bitmap.colourLine(y), converted.scanLine(y), width, transparent);
    }
    bitmap = std::move(converted);
}

} // namespace sprites
