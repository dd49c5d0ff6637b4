#include "views/Background.h"

#include "platform/core/BitmapCanvas.h"
#include "platform/core/Random.h"
#include "sprites/GamePalette.h"
#include "views/ViewGeometry.h"

namespace views {

using platform::Bitmap;
using platform::BitmapCanvas;
using platform::Point;

namespace {

constexpr std::uint32_t BackgroundSeed = 4;

std::uint8_t GrassShade(int k)
{
    if (k == 0)
        return 71;
    if (k <= 5)
        return 72;
    if (k == 6)
        return 74;
    return 73;
}

// Earth colours 215-219, the lighter ones less often.
std::uint8_t EarthShade(int k)
{
    static constexpr std::uint8_t shade[11] = {0, 0, 1, 1, 1, 2, 2, 3, 3, 4, 4};
    return static_cast<std::uint8_t>(215 + shade[k]);
}

void DrawRideBase(Bitmap& background, int n)
{
    platform::RunTimeRandom random;
    random.setSeed(BackgroundSeed);
    const int height = background.height();
    for (int r = 0; r < 32 * n; ++r) {
        std::int32_t y = height - 1 - 32 * n + r;
        ClampValue(y, 0, height - 1);
        const int x1 = r < 16 * n ? 32 * n - 2 * r : 2 * r - 32 * n;
        const int x2 = r < 16 * n ? 32 * n + 2 * r : 96 * n - 2 * r;
        std::uint8_t* row = background.scanLine(y);
        for (int x = x1; x <= x2; ++x) {
            row[x] = EarthShade(random.random(11));
            // Odd columns mostly repeat their left neighbour: short pairs of earth.
            if (x > 0 && x % 2 == 1 && random.random(6) > 0)
                row[x] = row[x - 1];
        }
    }
}

} // namespace

void DrawGrassTile(Bitmap& tile)
{
    tile.setPalette(sprites::CreateGamePalette());
    tile.setSize(64, 32);
    platform::RunTimeRandom random;
    random.setSeed(BackgroundSeed);
    for (int y = 0; y < 32; ++y) {
        std::uint8_t* row = tile.scanLine(y);
        for (int x = 0; x < 64; ++x)
            row[x] = GrassShade(random.random(20));
    }

    // Lines leave out their end point, so each edge ends with a 1-pixel step
    // that sets its last corner.
    BitmapCanvas canvas(tile);
    canvas.setPenColour(sprites::GamePaletteColor(71));
    const Point diamond[4][3] = {
        {{0, 15}, {31, 0}, {32, 0}},
        {{32, 0}, {63, 15}, {64, 15}},
        {{0, 15}, {31, 30}, {32, 30}},
        {{32, 30}, {63, 15}, {64, 15}},
    };
    for (const auto& line : diamond)
        canvas.polyline(line);
    canvas.setPenColour(sprites::GamePaletteColor(70));
    const Point above[5] = {{0, 14}, {31, -1}, {32, -1}, {63, 14}, {64, 14}};
    const Point below[5] = {{0, 16}, {31, 31}, {32, 31}, {63, 16}, {64, 16}};
    canvas.polyline(above);
    canvas.polyline(below);
}

bool IsRideWithBase(const objfiles::TDATObject& object)
{
    return object.ObjectType == objfiles::ShopOrRide && (object.SubType == 1 || object.SubType == 2);
}

void ConstructGrassBackground(Bitmap& background, const Bitmap& grassTile, int footprint, int height,
                              bool drawRideBase)
{
    const int width = 64 * footprint + 32;
    background.setPalette(sprites::CreateGamePalette());
    background.setSize(width, height);
    background.fillIndex(0);
    if (background.empty())
        return;

    // One tile is centred on the view's centre column 32 x footprint.
    const int x0 = footprint % 2 == 0 ? -32 : 0;
    BitmapCanvas canvas(background);
    for (int y = height - 32; y > -32; y -= 32)
        for (int x = x0; x < width; x += 64)
            canvas.draw(x, y, grassTile);

    if (drawRideBase && footprint > 0)
        DrawRideBase(background, footprint);
}

int BackgroundShift(int rows, int cols, int view)
{
    if ((rows - cols) % 2 == 0)
        return 0;
    const bool odd = view == 1 || view < 0 || view > 2; // views 1 and 3
    if (cols > rows)
        return odd ? -32 : 0;
    return odd ? 0 : -32;
}

void PaintAView(int view, Bitmap& target, const objfiles::TDATObject& object, const Bitmap& source,
                const BackgroundSettings& settings)
{
    target.setPalette(source.palette());
    target.setSize(source.width(), source.height());
    BitmapCanvas canvas(target);
    if (settings.colour == BackgroundColour::Grass) {
        if (settings.grass != nullptr)
            canvas.draw(BackgroundShift(object.TileRows, object.TileCols, view), 0, *settings.grass);
    } else {
        const std::uint8_t fill = settings.colour == BackgroundColour::White ? 255 : 0;
        canvas.fillRectIndex({0, 0, settings.view0Width, settings.viewHeight}, fill);
    }
    canvas.drawTransparent(0, 0, source);
}

} // namespace views
