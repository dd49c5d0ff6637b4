#include "platform/widgets/Canvas.h"

#include <QtTest>

#include <cstdlib>
#include <set>
#include <utility>

using namespace platform;

namespace {

// The three channels differ, so a swapped or half-written channel shows up in a comparison.
constexpr TColor background = rgb(0x12, 0x34, 0x56);

// The image has no palette and no transparency, so a colour written to it can be read back
// exactly. Tests that draw in a colour close to the default ground pass their own.
QImage blankImage(int w, int h, TColor colour = background)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(toQColor(colour));
    return image;
}

// Gives the coordinates of the pixels that differ from the given colour. Something drawn in
// exactly that colour is not seen, so the tests pick a pen or brush unlike the ground. Being a
// set, the result compares equal whatever order the pixels were drawn in.
std::set<std::pair<int, int>> pixelsNotEqual(const QImage& image, TColor colour)
{
    std::set<std::pair<int, int>> points;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (fromQRgb(image.pixel(x, y)) != colour)
                points.insert({x, y});
    return points;
}

// Four distinct indices with a palette in which 0, 1 and 9 are all black, as
// in the game palette.
Bitmap gamelikeBitmap()
{
    Palette palette{};
    palette[0] = clBlack;
    palette[1] = clBlack;
    palette[9] = clBlack;
    palette[70] = rgb(10, 20, 30);
    palette[71] = rgb(10, 20, 30); // shares its colour with 70
    palette[255] = clWhite;
    Bitmap bitmap(3, 2, palette);
    // The three blacks fill the upper row. The lower row holds the two equal colours and then
    // white, so (2,1) is the only white pixel and easy to recognise when just a part of the bitmap
    // lands.
    const std::uint8_t rows[2][3] = {{0, 1, 9}, {70, 71, 255}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            bitmap.setIndex(x, y, rows[y][x]);
    return bitmap;
}

} // namespace

class CanvasTest : public QObject {
    Q_OBJECT

private slots:
    void lineLeavesOutEndPoint_data();
    void lineLeavesOutEndPoint();
    void lineStepsAsIntegerLineDrawing();
    void polylineEndsWithOnePixelStep();
    void closedXorOutlineSetsCornersOnceAndUndoes();
    void xorCombinesEachChannel();
    void linesAreClipped();
    void rectanglesExcludeRightAndBottom();
    void frameRectIsOnePixelBorderInBrush();
    void opaqueDrawShowsPaletteColours();
    void transparentDrawSkipsIndexZeroOnly();
    void drawIsClipped();
    void stretchMakesWholeBlocks();
    void stretchKeepsBlocksAlignedWhenClipped();
    void pixelAccessUsesColourValues();
    void textOutStaysInsideClip();
    void changedHookReportsDrawnArea();
    void batchReportsOneAreaWhenItCloses();
};

// The rows cover both directions of each axis as well as slopes below, at and above 45 degrees,
// since a line routine tends to treat these separately. The last row is the shortest line that
// draws anything: one pixel.
void CanvasTest::lineLeavesOutEndPoint_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::newRow("right") << QPoint(1, 1) << QPoint(8, 1);
    QTest::newRow("left") << QPoint(8, 1) << QPoint(1, 1);
    QTest::newRow("down") << QPoint(2, 0) << QPoint(2, 9);
    QTest::newRow("up") << QPoint(2, 9) << QPoint(2, 0);
    QTest::newRow("diagonal") << QPoint(0, 0) << QPoint(7, 7);
    QTest::newRow("shallow") << QPoint(0, 15) << QPoint(31, 0);
    QTest::newRow("steep back") << QPoint(9, 19) << QPoint(3, 0);
    QTest::newRow("single step") << QPoint(4, 4) << QPoint(5, 4);
}

void CanvasTest::lineLeavesOutEndPoint()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QImage image = blankImage(40, 40);
    Canvas canvas(&image);
    canvas.setPenColor(clWhite);
    canvas.moveTo(from.x(), from.y());
    canvas.lineTo(to.x(), to.y());

    // The pen moves to the end point although that pixel is not drawn. This lets a following
    // lineTo start there and set it.
    QCOMPARE(canvas.penPos(), to);
    QCOMPARE(fromQRgb(image.pixel(from)), clWhite);
    QCOMPARE(fromQRgb(image.pixel(to)), background);
    // One pixel per step along the longer axis, none twice.
    const auto drawn = pixelsNotEqual(image, background);
    // For "steep back", from (9,19) to (3,0), this is max(6, 19) = 19 pixels.
    const int steps = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
    // A set holds a pixel once, so a step that landed on an earlier pixel would leave the count
    // below the number of steps.
    QCOMPARE(int(drawn.size()), steps);
    // Adding the end point makes an 8-connected path.
    auto path = drawn;
    path.insert({to.x(), to.y()});
    // Each pixel but the start must touch another one of the path, sideways or by a corner.
    for (const auto& [x, y] : path) {
        if (QPoint(x, y) == from)
            continue;
        bool linked = false;
        // The offset 0,0 is left out by (dx || dy); otherwise a pixel would count as its own
        // neighbour and the check could not fail.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                linked |= (dx || dy) && path.count({x + dx, y + dy});
        QVERIFY2(linked, qPrintable(QString("gap at %1,%2").arg(x).arg(y)));
    }
}

void CanvasTest::lineStepsAsIntegerLineDrawing()
{
    // Halfway cases stay on the start's row: (0,0)-(4,2) gives 0,0 1,0 2,1 3,1.
    QImage image = blankImage(8, 4);
    Canvas canvas(&image);
    canvas.setPenColor(clWhite);
    canvas.moveTo(0, 0);
    canvas.lineTo(4, 2);
    // The exact rows at columns 1 and 3 are 0.5 and 1.5. Rounding these up would give {1,1} and
    // {3,2} instead.
    const std::set<std::pair<int, int>> expected{{0, 0}, {1, 0}, {2, 1}, {3, 1}};
    QCOMPARE(pixelsNotEqual(image, background), expected);
}

void CanvasTest::polylineEndsWithOnePixelStep()
{
    // The grass tile's upper-left edge: the last corner is set by a final
    // 1-pixel step, and that step's own end point stays clear.
    QImage image = blankImage(64, 32);
    Canvas canvas(&image);
    canvas.setPenColor(clWhite);
    canvas.moveTo(0, 15);
    canvas.lineTo(31, 0);
    // The line before left (31,0) clear but moved the pen there, so this step starts on the corner
    // and sets it.
    canvas.lineTo(32, 0);
    QCOMPARE(fromQRgb(image.pixel(0, 15)), clWhite);
    QCOMPARE(fromQRgb(image.pixel(31, 0)), clWhite);
    QCOMPARE(fromQRgb(image.pixel(32, 0)), background);
    // The long segment gives 31 pixels and the last step one more.
    QCOMPARE(int(pixelsNotEqual(image, background).size()), 32);
}

void CanvasTest::closedXorOutlineSetsCornersOnceAndUndoes()
{
    // A full-tile outline 24 rows above the bottom of a 64 x 40 view.
    const QPoint corners[] = {{0, 23}, {31, 39}, {63, 23}, {31, 7}, {0, 23}};
    QImage image = blankImage(64, 40);
    const QImage before = image;
    Canvas canvas(&image);
    canvas.setPenMode(PenMode::Xor);
    canvas.setPenColor(clWhite);
    // Each segment leaves out its end point and the next one sets it as its start. The last
    // segment stops short of (0,23), which the first has already set. A corner drawn twice would
    // be inverted back to the ground colour.
    auto outline = [&] {
        canvas.moveTo(corners[0].x(), corners[0].y());
        for (int i = 1; i < 5; ++i)
            canvas.lineTo(corners[i].x(), corners[i].y());
    };

    outline();
    // Xor with white flips all the bits of a channel: 0x12 becomes 0xED, 0x34 becomes 0xCB and
    // 0x56 becomes 0xA9.
    const TColor inverted = background ^ 0xFFFFFFu;
    for (const QPoint& p : corners)
        QCOMPARE(fromQRgb(image.pixel(p)), inverted);
    // 31 + 32 + 32 + 31 steps, every pixel inverted once.
    QCOMPARE(int(pixelsNotEqual(image, background).size()), 126);
    // The other 2434 pixels are the ones that are not inverted. With the count above, this shows
    // that no pixel has taken a third colour.
    QVERIFY(pixelsNotEqual(image, inverted).size() == std::size_t(64 * 40 - 126));

    // The same outline a second time flips the same pixels back, which is how an Xor outline is
    // removed without a saved copy of the image.
    outline();
    QCOMPARE(image, before);
}

void CanvasTest::xorCombinesEachChannel()
{
    QImage image = blankImage(4, 1, rgb(0xF0, 0x0F, 0x55));
    Canvas canvas(&image);
    canvas.setPenMode(PenMode::Xor);
    canvas.setPenColor(rgb(0xFF, 0x0F, 0x00));
    canvas.moveTo(0, 0);
    canvas.lineTo(2, 0);
    // Channel by channel: F0 ^ FF = 0F, 0F ^ 0F = 00 and 55 ^ 00 = 55.
    QCOMPARE(fromQRgb(image.pixel(0, 0)), rgb(0x0F, 0x00, 0x55));
    // Column 2 is the end point and keeps its colour.
    QCOMPARE(fromQRgb(image.pixel(2, 0)), rgb(0xF0, 0x0F, 0x55));
    QCOMPARE(qAlpha(image.pixel(0, 0)), 255);
}

void CanvasTest::linesAreClipped()
{
    QImage image = blankImage(64, 32);
    Canvas canvas(&image);
    canvas.setPenColor(clWhite);
    // The grass tile's dark edge runs through row -1.
    canvas.moveTo(0, 14);
    canvas.lineTo(31, -1);
    canvas.lineTo(32, -1);
    canvas.lineTo(63, 14);
    QCOMPARE(fromQRgb(image.pixel(0, 14)), clWhite);
    QCOMPARE(fromQRgb(image.pixel(62, 14)), clWhite);
    // Columns 30..33 fall on row -1; row 0 keeps the steps beside them.
    std::set<int> top;
    for (int x = 0; x < 64; ++x)
        if (fromQRgb(image.pixel(x, 0)) == clWhite)
            top.insert(x);
    // At column 29 the line has risen 29 * 15 / 31 = 14.03 rows, which rounds to row 0; at column
    // 30 it is 14.52, which rounds to row -1. Clipping must not shift these steps: a line
    // restarted at the image's edge with a new slope could put them in other columns.
    QCOMPARE(top, (std::set<int>{28, 29, 34, 35}));

    // A segment that starts and ends far outside costs only its visible part.
    QImage wide = blankImage(16, 8);
    Canvas far(&wide);
    far.setPenColor(clWhite);
    // The ends are 4,000,000,000 columns apart, more than a 32-bit int can hold, so this also
    // checks that the distance is not worked out in one.
    far.moveTo(-2000000000, 5);
    far.lineTo(2000000000, 5);
    QCOMPARE(int(pixelsNotEqual(wide, background).size()), 16);
    // The clip covers columns 4 to 7. It narrows the drawing further than the image's own bounds
    // do.
    far.setClipRect(QRect(4, 0, 4, 8));
    far.setPenColor(clBlack);
    // Row 3 is still untouched by the white line, so columns 3 and 8 must show the ground.
    far.moveTo(-100, 3);
    far.lineTo(100, 3);
    QCOMPARE(fromQRgb(wide.pixel(3, 3)), background);
    QCOMPARE(fromQRgb(wide.pixel(4, 3)), clBlack);
    QCOMPARE(fromQRgb(wide.pixel(8, 3)), background);
}

// The right and bottom values are the first column and row that are not filled: (2, 3, 5, 7)
// covers columns 2 to 4 and rows 3 to 6, which is 12 pixels.
void CanvasTest::rectanglesExcludeRightAndBottom()
{
    QImage image = blankImage(10, 10);
    Canvas canvas(&image);
    canvas.setBrushColor(clWhite);
    canvas.setPenMode(PenMode::Xor); // fills copy whatever the pen does
    canvas.fillRect(2, 3, 5, 7);
    std::set<std::pair<int, int>> expected;
    for (int y = 3; y < 7; ++y)
        for (int x = 2; x < 5; ++x)
            expected.insert({x, y});
    QCOMPARE(pixelsNotEqual(image, background), expected);

    // A QRect means its own pixels: the same area.
    QImage same = blankImage(10, 10);
    Canvas other(&same);
    other.setBrushColor(clWhite);
    other.fillRect(QRect(2, 3, 3, 4));
    // This checks the pen mode as well. The second canvas was never set to Xor, and white combined
    // with the ground by Xor would not be white, so the images would differ if the fill had
    // followed the pen.
    QCOMPARE(same, image);

    // Empty and partly outside rectangles.
    canvas.setBrushColor(clBlack);
    canvas.fillRect(5, 5, 5, 9);
    // Right lies left of left here. The edges are not swapped: if they were, columns 4 and 5 would
    // be filled, and column 5 is outside the expected area.
    canvas.fillRect(6, 6, 4, 8);
    QCOMPARE(pixelsNotEqual(image, background), expected);
    // Of this rectangle only column 0, rows 0 and 1, lies on the image.
    canvas.fillRect(-5, -5, 1, 2);
    QCOMPARE(fromQRgb(image.pixel(0, 1)), clBlack);
    QCOMPARE(fromQRgb(image.pixel(1, 0)), background);
}

void CanvasTest::frameRectIsOnePixelBorderInBrush()
{
    // The palette marker: a 13 x 10 cell framed in black.
    QImage image = blankImage(30, 20);
    Canvas canvas(&image);
    // Pen and brush differ, so the colour of the corner shows which of the two the frame uses.
    canvas.setPenColor(clWhite);
    canvas.setBrushColor(clBlack);
    canvas.frameRect(13, 10, 26, 20);
    std::set<std::pair<int, int>> expected;
    // Right and bottom are left out as in fillRect, so the far sides are column 25 and row 19. The
    // two loops both insert the corners, which the set keeps once.
    for (int x = 13; x < 26; ++x) {
        expected.insert({x, 10});
        expected.insert({x, 19});
    }
    for (int y = 10; y < 20; ++y) {
        expected.insert({13, y});
        expected.insert({25, y});
    }
    // Equality also means that the inside of the frame is not filled.
    QCOMPARE(pixelsNotEqual(image, background), expected);
    QCOMPARE(fromQRgb(image.pixel(13, 10)), clBlack);
}

void CanvasTest::opaqueDrawShowsPaletteColours()
{
    QImage image = blankImage(5, 4, clWhite);
    Canvas canvas(&image);
    // The 3 x 2 bitmap covers columns 1 to 3 and rows 1 and 2; (0,0) and (4,3) lie outside it and
    // must stay white.
    canvas.draw(1, 1, gamelikeBitmap());
    QCOMPARE(fromQRgb(image.pixel(1, 1)), clBlack); // index 0 drawn too
    QCOMPARE(fromQRgb(image.pixel(2, 1)), clBlack);
    QCOMPARE(fromQRgb(image.pixel(1, 2)), rgb(10, 20, 30));
    QCOMPARE(fromQRgb(image.pixel(2, 2)), rgb(10, 20, 30));
    QCOMPARE(fromQRgb(image.pixel(3, 2)), clWhite);
    QCOMPARE(fromQRgb(image.pixel(0, 0)), clWhite);
    QCOMPARE(fromQRgb(image.pixel(4, 3)), clWhite);

    // A true-colour bitmap shows its colours.
    Bitmap colours(2, 1, PixelFormat::TrueColor);
    colours.setPixel(0, 0, rgb(1, 2, 3));
    colours.setPixel(1, 0, rgb(200, 100, 50));
    canvas.draw(0, 3, colours);
    QCOMPARE(fromQRgb(image.pixel(0, 3)), rgb(1, 2, 3));
    QCOMPARE(fromQRgb(image.pixel(1, 3)), rgb(200, 100, 50));
}

void CanvasTest::transparentDrawSkipsIndexZeroOnly()
{
    // Indices 1 and 9 are black as well but are image pixels, not holes.
    const TColor grass = rgb(0, 160, 0);
    QImage image = blankImage(3, 2, grass);
    Canvas canvas(&image);
    // A hole chosen by colour would take the black of indices 1 and 9 for transparent too and
    // leave the whole upper row grass. The test therefore needs the index, which the drawn colour
    // no longer tells.
    canvas.drawTransparent(0, 0, gamelikeBitmap());
    QCOMPARE(fromQRgb(image.pixel(0, 0)), grass);
    QCOMPARE(fromQRgb(image.pixel(1, 0)), clBlack);
    QCOMPARE(fromQRgb(image.pixel(2, 0)), clBlack);
    QCOMPARE(fromQRgb(image.pixel(0, 1)), rgb(10, 20, 30));
    QCOMPARE(fromQRgb(image.pixel(2, 1)), clWhite);
}

void CanvasTest::drawIsClipped()
{
    const TColor grey = rgb(128, 128, 128);
    QImage image = blankImage(2, 2, grey);
    Canvas canvas(&image);
    canvas.draw(-2, -1, gamelikeBitmap()); // only the 255 at (2,1) lands, on (0,0)
    QCOMPARE(fromQRgb(image.pixel(0, 0)), clWhite);
    QCOMPARE(int(pixelsNotEqual(image, grey).size()), 1);
    // One column is cut off at the left, so image column x shows bitmap column x + 1.
    canvas.draw(-1, 0, gamelikeBitmap());
    QCOMPARE(fromQRgb(image.pixel(0, 0)), clBlack);         // index 1
    QCOMPARE(fromQRgb(image.pixel(1, 0)), clBlack);         // index 9
    QCOMPARE(fromQRgb(image.pixel(0, 1)), rgb(10, 20, 30)); // index 71
    QCOMPARE(fromQRgb(image.pixel(1, 1)), clWhite);         // index 255
    const QImage before = image;
    // The first bitmap would begin at column 2, just past the image, and the next ends at row -1,
    // just above it. The third has no pixels at all. None of them may change anything.
    canvas.draw(2, 0, gamelikeBitmap()); // wholly outside
    canvas.draw(0, -2, gamelikeBitmap());
    canvas.draw(0, 0, Bitmap());
    QCOMPARE(image, before);
}

void CanvasTest::stretchMakesWholeBlocks()
{
    const Bitmap source = gamelikeBitmap();
    QImage image = blankImage(12, 9, rgb(1, 1, 1));
    Canvas canvas(&image);
    // Columns 1..2 of the bitmap at factor 3.
    canvas.stretchDraw(QRect(0, 0, 6, 6), source, QRect(1, 0, 2, 2));
    // With six pixels for two source columns, x / 3 is 0 for columns 0 to 2 and 1 for 3 to 5, so
    // they show bitmap columns 1 and 2.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            QCOMPARE(fromQRgb(image.pixel(x, y)), source.pixel(1 + x / 3, y / 3));
    // The first column and row past the target keep the ground, whose colour is not in the bitmap.
    QCOMPARE(fromQRgb(image.pixel(6, 0)), rgb(1, 1, 1));
    QCOMPARE(fromQRgb(image.pixel(0, 6)), rgb(1, 1, 1));
}

void CanvasTest::stretchKeepsBlocksAlignedWhenClipped()
{
    // The blocks are counted from the destination's corner, not the image's.
    const Bitmap source = gamelikeBitmap();
    QImage image = blankImage(6, 4);
    Canvas canvas(&image);
    canvas.stretchDraw(QRect(-4, -4, 12, 8), source, QRect(0, 0, 3, 2));
    // Each source pixel becomes a 4 x 4 block and the first block of each axis is cut off. Image
    // columns 0 to 3 show (x + 4) / 4 = 1, columns 4 and 5 show 2, and all four rows show bitmap
    // row 1. Counted from the image's corner, column 0 would appear instead.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            QCOMPARE(fromQRgb(image.pixel(x, y)), source.pixel((x + 4) / 4, (y + 4) / 4));
}

void CanvasTest::pixelAccessUsesColourValues()
{
    QImage image = blankImage(3, 3);
    Canvas canvas(&image);
    // Three different channel values reveal red and blue changing places between a TColor and Qt's
    // own pixel value.
    canvas.setPixel(1, 2, rgb(1, 2, 3));
    QCOMPARE(image.pixel(1, 2), qRgb(1, 2, 3));
    QCOMPARE(canvas.pixel(1, 2), rgb(1, 2, 3));
    QCOMPARE(canvas.pixel(0, 0), background);
    // Reading outside the image gives clNone rather than a colour, so a caller can tell it from a
    // real pixel.
    QCOMPARE(canvas.pixel(3, 0), clNone);
    QCOMPARE(canvas.pixel(0, -1), clNone);
    canvas.setPixel(-1, 0, clWhite); // ignored
    QCOMPARE(int(pixelsNotEqual(image, background).size()), 1);

    // A canvas without an image accepts the same calls: it ignores writes, reads clNone and has
    // width 0.
    Canvas none;
    none.setPixel(0, 0, clWhite);
    QCOMPARE(none.pixel(0, 0), clNone);
    QCOMPARE(none.width(), 0);
}

void CanvasTest::textOutStaysInsideClip()
{
    // A grid cell: text 2 pixels in from the corner on the cell's fill.
    const TColor green = rgb(0, 128, 0);
    QImage image = blankImage(40, 30, clWhite);
    Canvas canvas(&image);
    const QRect cell(10, 5, 16, 16);
    canvas.setClipRect(cell);
    canvas.setBrushColor(green);
    canvas.fillRect(cell);
    canvas.setFontColor(clBlack);
    QFont font;
    font.setPixelSize(11);
    canvas.setFont(font);
    // From here the cell has 14 columns left, so text wider than that has to be cut at the clip's
    // right edge.
    canvas.textOut(cell.left() + 2, cell.top() + 2, "12345");

    // Without this flag the test would pass when no text was drawn at all.
    bool inked = false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Glyph edges may be smoothed into blends of black and green, so any colour other than
            // the fill counts as ink inside the cell.
            const TColor c = fromQRgb(image.pixel(x, y));
            if (!cell.contains(x, y))
                QCOMPARE(c, clWhite);
            else if (c != green)
                inked = true;
        }
    QVERIFY(inked);
    QCOMPARE(fromQRgb(image.pixel(cell.left() + 2, cell.top() + 2)), green); // background, not ink
}

void CanvasTest::changedHookReportsDrawnArea()
{
    QImage image = blankImage(20, 20);
    Canvas canvas(&image);
    QRect changed;
    int prepared = 0;
    // The second hook joins the areas it receives, as one call may report several pieces. The
    // count only has to be above zero, since how often the first hook runs is left open.
    canvas.setOwnerHooks([&] { ++prepared; }, [&](const QRect& area) { changed |= area; });
    canvas.moveTo(15, 2);
    canvas.lineTo(3, 8);
    QVERIFY(prepared > 0);
    // The two checks together mean equality. The area spans columns 3 to 15 and rows 2 to 8, so it
    // includes the end point (3,8) although that pixel is not drawn.
    QVERIFY(changed.contains(QRect(3, 2, 13, 7)));
    QVERIFY(QRect(3, 2, 13, 7).contains(changed));
    // The hook only ever adds to the area, so it has to be emptied before the next call is
    // measured.
    changed = {};
    canvas.fillRect(-5, 18, 100, 100);
    // The reported area is cut to the image: columns 0 to 19 and rows 18 and 19.
    QCOMPARE(changed, QRect(0, 18, 20, 2));
}

void CanvasTest::batchReportsOneAreaWhenItCloses()
{
    QImage image = blankImage(20, 20);
    Canvas canvas(&image);
    std::vector<QRect> reports;
    canvas.setOwnerHooks({}, [&](const QRect& area) { reports.push_back(area); });
    {
        const Canvas::Batch outer(canvas);
        canvas.setPixel(2, 3, rgb(1, 2, 3));
        {
            const Canvas::Batch inner(canvas);
            canvas.setPixel(7, 5, rgb(1, 2, 3));
            canvas.setPixel(40, 40, rgb(1, 2, 3)); // outside: no area
        }
        QVERIFY(reports.empty());
        canvas.fillRect(4, 9, 6, 10);
    }
    QCOMPARE(reports, (std::vector<QRect>{QRect(QPoint(2, 3), QPoint(7, 9))}));
    QCOMPARE(fromQRgb(image.pixel(7, 5)), rgb(1, 2, 3));
    {
        const Canvas::Batch empty(canvas);
    }
    QCOMPARE(reports.size(), std::size_t(1));
    canvas.setPixel(1, 1, rgb(1, 2, 3));
    QCOMPARE(reports.back(), QRect(1, 1, 1, 1));
}

QTEST_MAIN(CanvasTest)
#include "CanvasTest.moc"
