#include "EditorFixture.h"
#include "ViewWindowSetup.h"

#include "platform/widgets/testing/OffscreenScreen.h"
#include "views/ZoomAndPreviews.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <set>
#include <vector>

using viewwindow::Colour;
using viewwindow::Layout;
using viewwindow::Load;
using viewwindow::SetBlock;
using viewwindow::Shown;

namespace {

// The test screen (see main): wide enough for the widest zoom panel of a
// single-tile view, narrower than that of a 3 x 3 view.
constexpr int ScreenWidth = 1600;

bool IsEarth(std::uint8_t index)
{
    return index >= 215 && index <= 219;
}

bool HasEarth(const platform::Bitmap& bitmap)
{
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            if (IsEarth(bitmap.index(x, y)))
                return true;
    return false;
}

platform::TColor ShownIn(const QImage& image, int x, int y)
{
    return platform::fromQRgb(image.pixel(x, y));
}

} // namespace

// Showing the views over their background, the options that act on it, the
// blinking tile outlines, the zoom box and the previews.
class WindowPaintingZoomTest : public QObject {
    Q_OBJECT
private slots:
    void grassTilesOnScreen_data();
    void grassTilesOnScreen();
    void backgroundShiftOfOddFootprints_data();
    void backgroundShiftOfOddFootprints();
    void plainBackgrounds();
    void paintingWithoutAnObject();
    void extraTallKeepsTheFramesImages();
    void rideBaseFollowsTheOption();
    void outlineShapes_data();
    void outlineShapes();
    void topOutlineAndXorTwice();
    void outlinesBlink();
    void zoomPanelOfASingleTileView();
    void zoomPanelNarrowedAtTheScreenEdge();
    void zoomOnAnotherViewReleasesTheFirst();
    void zoomReadoutAndMouse();
    void zoomBoxFollowsAFrameChange();
    void previewsOfAThreeByThreeRide();
    void previewsOfAParkEntrance();
};

void WindowPaintingZoomTest::grassTilesOnScreen_data()
{
    QTest::addColumn<int>("footprint");
    QTest::addColumn<int>("firstTile");
    // One tile is centred on the view's centre column 32 x footprint.
    QTest::newRow("footprint 1") << 1 << 0;
    QTest::newRow("footprint 2") << 2 << -32;
}

void WindowPaintingZoomTest::grassTilesOnScreen()
{
    QFETCH(int, footprint);
    QFETCH(int, firstTile);
    EditorFixture f;
    TMainForm& m = f.form();
    Load(m, {.type = 2, .rows = footprint, .cols = footprint, .footprint = footprint});

    m.refresh(); // the window's paint handler paints the views

    QCOMPARE(m.BackGroundBitMap.width(), 64 * footprint + 32);
    QCOMPARE(m.BackGroundBitMap.height(), m.ViewHeight);
    const int h = m.PaintBox0->height();
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < m.PaintBox0->width(); ++x)
            QCOMPARE(Shown(m.PaintBox0, x, h - 32 + y),
                     Colour(m.GrassTileBitMap.index((x - firstTile) % 64, y)));
    QVERIFY(f.errors.isEmpty());
}

void WindowPaintingZoomTest::backgroundShiftOfOddFootprints_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<QList<int>>("shiftedViews");
    QTest::newRow("1 row, 2 columns") << 1 << 2 << QList<int>{1, 3};
    QTest::newRow("2 rows, 1 column") << 2 << 1 << QList<int>{0, 2};
}

void WindowPaintingZoomTest::backgroundShiftOfOddFootprints()
{
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(QList<int>, shiftedViews);
    EditorFixture f;
    TMainForm& m = f.form();
    Load(m, {.type = 2, .rows = rows, .cols = cols, .footprint = 2});
    const platform::PaintBox* boxes[] = {m.PaintBox0, m.PaintBox1, m.PaintBox2, m.PaintBox3};

    for (int v = 0; v < 4; ++v) {
        m.PaintBoxPaint(m.Views[v].PaintBox);
        const int shift = shiftedViews.contains(v) ? -32 : 0;
        const QImage& image = m.Views[v].PaintBox->image();
        for (int y = m.ViewHeight - 40; y < m.ViewHeight; ++y)
            for (int x = 0; x < boxes[v]->width(); ++x)
                QCOMPARE(ShownIn(image, x, y), Colour(m.BackGroundBitMap.index(x - shift, y)));
    }
}

// A view's colour 0 shows the background; the image's own pixels stay.
void WindowPaintingZoomTest::plainBackgrounds()
{
    EditorFixture f;
    TMainForm& m = f.form();
    Load(m, {});
    SetBlock(*m.DATObject, 0, 1, 1, 0, -1, 120);
    m.DrawDAT(0, 0);
    const int h = m.ViewHeight;

    m.MenuItemBackGroundWhiteClick(&m);
    QVERIFY(TMainForm::Item(m.MenuItemBackGroundWhite)->checked());
    QVERIFY(!TMainForm::Item(m.MenuItemBackGroundGrass)->checked());
    QCOMPARE(Shown(m.PaintBox0, 5, h - 20), platform::clWhite);
    QCOMPARE(Shown(m.PaintBox0, 32, h - 33), Colour(120));

    m.MenuItemBackGroundBlackClick(&m);
    QVERIFY(!TMainForm::Item(m.MenuItemBackGroundWhite)->checked());
    QCOMPARE(Shown(m.PaintBox0, 5, h - 20), platform::clBlack);
    QCOMPARE(Shown(m.PaintBox0, 32, h - 33), Colour(120));

    m.MenuItemBackGroundGrassClick(&m);
    QVERIFY(!TMainForm::Item(m.MenuItemBackGroundBlack)->checked());
    QCOMPARE(Shown(m.PaintBox0, 5, h - 20), Colour(m.BackGroundBitMap.index(5, h - 20)));
}

// A start-up that failed before the object was made still gets paint events.
void WindowPaintingZoomTest::paintingWithoutAnObject()
{
    EditorFixture f;
    TMainForm& m = f.form();
    m.DATObject.reset();
    m.SpeedButtonDiamond->setDown(true);

    m.PaintImages();
    m.PaintBoxPaint(m.PaintBox0);

    QVERIFY(f.errors.isEmpty());
}

// Small scenery of sub type 2, every view at frame 3: view 1 was edited, and
// view 0 shows an image taller than the 182-row view.
void WindowPaintingZoomTest::extraTallKeepsTheFramesImages()
{
    EditorFixture f;
    TMainForm& m = f.form();
    objfiles::TDATObject& o = *m.DATObject;
    Load(m, {.type = 1, .subType = 2, .numImages = 16, .numFrames = 4});
    for (int i = 0; i < 16; ++i)
        SetBlock(o, i, 2, 2, 0, -4, std::uint8_t(100 + i));
    SetBlock(o, 12, 3, 250, -1, -240, 90);
    for (int v = 0; v < 4; ++v)
        m.Views[v].ScrollBar->setPosition(3);
    m.Views[1].BitMap.setIndex(40, 140, 55);
    m.Views[1].Changed = true;
    std::vector<sprites::TImageEntry> earlier(o.Images.begin(), o.Images.begin() + 12);
    QVERIFY(TMainForm::Item(m.MenuItemRideBase)->checked());

    m.MenuItemExtraTallSingleTileImagesClick(m.MenuItemExtraTallSingleTileImages);

    QVERIFY(TMainForm::Item(m.MenuItemExtraTallSingleTileImages)->checked());
    QCOMPARE(m.SingleTileViewHeight, 288);
    QCOMPARE(m.ViewHeight, 300);
    QCOMPARE(m.BackGroundBitMap.height(), 300);
    QVERIFY(!HasEarth(m.BackGroundBitMap)); // small scenery gets no ride base
    for (int v = 0; v < 4; ++v) {
        QCOMPARE(m.Views[v].ImageIndex, v + 12);
        QVERIFY(!m.Views[v].Changed);
        QCOMPARE(m.Views[v].BitMap.height(), 300);
    }
    // The edit went into frame 3's image and shows at the same place above the bottom.
    QCOMPARE(o.Images[13].YOffset, std::int16_t(140 - 150));
    QCOMPARE(m.Views[1].BitMap.index(40, 258), std::uint8_t(55));
    // The tall image was not cut to the view it was shown in, and now shows whole.
    QCOMPARE(o.Images[12].Height, std::int16_t(250));
    QCOMPARE(o.Images[12].YOffset, std::int16_t(-240));
    QCOMPARE(m.Views[0].BitMap.index(32, 300 - 32 - 240), std::uint8_t(90));
    QCOMPARE(m.Views[0].BitMap.index(32, 300 - 32 + 9), std::uint8_t(90));
    for (int i = 0; i < 12; ++i) {
        QCOMPARE(o.Images[i].Width, earlier[i].Width);
        QCOMPARE(o.Images[i].YOffset, earlier[i].YOffset);
    }

    m.MenuItemExtraTallSingleTileImagesClick(m.MenuItemExtraTallSingleTileImages);
    QVERIFY(!TMainForm::Item(m.MenuItemExtraTallSingleTileImages)->checked());
    QCOMPARE(m.ViewHeight, 182);
    QCOMPARE(o.Images[12].Height, std::int16_t(250));
    QCOMPARE(m.Views[1].BitMap.index(40, 140), std::uint8_t(55));
}

void WindowPaintingZoomTest::rideBaseFollowsTheOption()
{
    EditorFixture f;
    TMainForm& m = f.form();
    Load(m, {.type = 0, .subType = 1, .rows = 3, .cols = 3, .footprint = 3, .verticalReference = 0});
    const int h = m.ViewHeight;
    const platform::Bitmap withBase = m.BackGroundBitMap;
    for (int x = 0; x <= 192; ++x)
        QVERIFY(IsEarth(withBase.index(x, h - 49)));
    QVERIFY(IsEarth(withBase.index(96, h - 97)));
    QVERIFY(!IsEarth(withBase.index(96, h - 98)));

    m.MenuItemRideBaseClick(m.MenuItemRideBase);
    QVERIFY(!TMainForm::Item(m.MenuItemRideBase)->checked());
    QVERIFY(!HasEarth(m.BackGroundBitMap));

    m.MenuItemRideBaseClick(m.MenuItemRideBase);
    QVERIFY(m.BackGroundBitMap == withBase); // drawn from the same seed every time

    // A shop (sub type 0) stands on plain grass.
    m.DATObject->SubType = 0;
    m.ConstructGrassBackground(3, views::IsRideWithBase(*m.DATObject));
    QVERIFY(!HasEarth(m.BackGroundBitMap));
}

void WindowPaintingZoomTest::outlineShapes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("occupation");
    QTest::addColumn<int>("view");
    QTest::addColumn<QList<QPoint>>("corners"); // rows counted up from the bottom
    QTest::newRow("1/2 tile, view 0") << 1 << 1 << 0 << QList<QPoint>{{15, 25}, {31, 33}, {63, 17}, {47, 9}};
    QTest::newRow("1/2 tile, view 1") << 1 << 1 << 1 << QList<QPoint>{{15, 9}, {47, 25}, {63, 17}, {31, 1}};
    QTest::newRow("wall: full tile") << 3 << -1 << 0 << QList<QPoint>{{0, 17}, {31, 1}, {63, 17}, {31, 33}};
    QTest::newRow("no occupation chosen") << 1 << -1 << 0 << QList<QPoint>{};
}

// The base outline is exclusive-ored in white straight onto the paint box.
void WindowPaintingZoomTest::outlineShapes()
{
    QFETCH(int, type);
    QFETCH(int, occupation);
    QFETCH(int, view);
    QFETCH(QList<QPoint>, corners);
    EditorFixture f;
    TMainForm& m = f.form();
    Load(m, {.type = type, .numImages = 4, .numViews = type == 3 ? 2 : 4});
    m.ComboBoxOccupation->setItemIndex(occupation);
    platform::PaintBox* box = m.Views[view].PaintBox;
    m.PaintImages();
    const QImage plain = box->image().copy();

    m.SpeedButtonDiamond->setDown(true);
    m.PaintImages();

    const QImage outlined = box->image();
    const int h = box->height();
    for (const QPoint& corner : corners)
        QCOMPARE(ShownIn(outlined, corner.x(), h - corner.y()), ShownIn(plain, corner.x(), h - corner.y()) ^ 0xFFFFFFu);
    int changed = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < box->width(); ++x)
            changed += outlined.pixel(x, y) != plain.pixel(x, y);
    QCOMPARE(changed > 0, !corners.isEmpty());
    // The image of the view is not touched.
    QCOMPARE(m.Views[view].BitMap.index(corners.isEmpty() ? 0 : corners[0].x(), h - 17), std::uint8_t(0));
}

// "Base and Top Outline" adds an aqua outline raised 8 rows per clearance
// unit; drawing the outlines again takes them off.
void WindowPaintingZoomTest::topOutlineAndXorTwice()
{
    EditorFixture f;
    TMainForm& m = f.form();
    Load(m, {});
    m.ComboBoxOccupation->setItemIndex(1);
    m.SpinEditClearance->setValue(2);
    m.PaintImages();
    const QImage plain = m.PaintBox0->image().copy();
    const int h = m.PaintBox0->height();

    m.SpeedButtonTopBottomDiamond->setDown(true);
    m.PaintImages();

    const QImage outlined = m.PaintBox0->image().copy();
    QCOMPARE(ShownIn(outlined, 15, h - 25), ShownIn(plain, 15, h - 25) ^ 0xFFFFFFu);
    QCOMPARE(ShownIn(outlined, 15, h - 41), ShownIn(plain, 15, h - 41) ^ platform::rgb(0, 255, 255));
    QCOMPARE(ShownIn(outlined, 31, h - 49), ShownIn(plain, 31, h - 49) ^ platform::rgb(0, 255, 255));
    QCOMPARE(m.PaintBox0->canvas()->penMode(), platform::PenMode::Copy);

    m.DrawDiamonds();
    QCOMPARE(m.PaintBox0->image(), plain);

    // In the blink's dark phase nothing is drawn.
    platform::setTag(m.Timer1, 1);
    m.PaintImages();
    QCOMPARE(m.PaintBox0->image(), plain);
}

// Pressing "Base Outline" repaints without outlines and starts the clock;
// they first show at the second tick, then every other tick.
void WindowPaintingZoomTest::outlinesBlink()
{
    EditorFixture f;
    TMainForm& m = f.form();
    Load(m, {});
    m.ComboBoxOccupation->setItemIndex(4);
    m.SpeedButtonDiamond->setEnabled(true);
    m.PaintImages();
    const QImage plain = m.PaintBox0->image().copy();
    const auto outlineShown = [&] { return m.PaintBox0->image() != plain; };

    m.SpeedButtonDiamond->click();
    QVERIFY(m.SpeedButtonDiamond->down());
    QCOMPARE(platform::tagOf(m.Timer1), 0);
    QCOMPARE(m.Timer1->interval(), 500);
    QVERIFY(m.Timer1->enabled());
    QVERIFY(!outlineShown());

    m.Timer1Timer(m.Timer1);
    QVERIFY(!outlineShown());
    m.Timer1Timer(m.Timer1);
    QVERIFY(outlineShown());
    m.Timer1Timer(m.Timer1);
    QVERIFY(!outlineShown());
    m.Timer1Timer(m.Timer1);
    QVERIFY(outlineShown());

    // Released, the clock runs to its next tick, which clears the outline and stops it.
    m.SpeedButtonDiamond->click();
    QVERIFY(!m.SpeedButtonDiamond->down());
    QVERIFY(m.Timer1->enabled());
    m.Timer1Timer(m.Timer1);
    QVERIFY(!outlineShown());
    QVERIFY(!m.Timer1->enabled());
    QVERIFY(f.errors.isEmpty());
}

// Factor 10 on a 64 x 182 view: a 640 x 1820 zoom box, scrolled to its
// bottom, in a panel 669 wide.
void WindowPaintingZoomTest::zoomPanelOfASingleTileView()
{
    EditorFixture f;
    TMainForm& m = f.form();
    Load(m, {});
    m.Views[0].BitMap.setIndex(20, 100, 120);
    m.SpeedButtonZoom0->setEnabled(true);

    m.SpeedButtonZoom0->click();
    QVERIFY(!m.PanelMagnify->isHidden());
    QCOMPARE(m.ZoomedView(), 0);
    m.ScrollBarZoom->setPosition(10);

    QCOMPARE(m.EditZoomFactor->text(), QStringLiteral("10"));
    QCOMPARE(m.PaintBoxZoom->size(), QSize(640, 1820));
    QCOMPARE(m.ZoomBitMap.width(), 640);
    QCOMPARE(m.ZoomBitMap.height(), 1820);
    QCOMPARE(m.ScrollBox1->vertRange(), 1820);
    QCOMPARE(m.ScrollBox1->horzRange(), 640);
    QCOMPARE(m.PanelMagnify->x(), 352);
    QCOMPARE(m.PanelMagnify->width(), 669);
    QCOMPARE(m.ScrollBox1->width(), 661);
    QCOMPARE(m.width(), 352 + 669);
    QCOMPARE(m.minWidth(), 352 + 669);
    QVERIFY(m.ScrollBox1->vertPosition() > 0);
    QCOMPARE(m.ScrollBox1->vertPosition(), m.ScrollBox1->verticalScrollBar()->maximum());
    // Each view pixel is a 10 x 10 block.
    QCOMPARE(m.ZoomBitMap.index(200, 1000), std::uint8_t(120));
    QCOMPARE(m.ZoomBitMap.index(209, 1009), std::uint8_t(120));
    QVERIFY(m.ZoomBitMap.index(210, 1000) != 120);
    m.PaintView(0); // repainting the zoomed view repaints the zoom box
    QCOMPARE(Shown(m.PaintBoxZoom, 205, 1005), Colour(120));

    m.SpeedButtonZoom0->click();
    QVERIFY(m.PanelMagnify->isHidden());
    QCOMPARE(m.width(), 360);
    QCOMPARE(m.minWidth(), 360);
    QVERIFY(f.errors.isEmpty());
}

// A 3 x 3 ride at factor 10 would need 1949 pixels from x = 622: the panel
// ends 16 short of the screen's width instead.
void WindowPaintingZoomTest::zoomPanelNarrowedAtTheScreenEdge()
{
    EditorFixture f;
    TMainForm& m = f.form();
    Load(m, {.type = 0, .subType = 1, .rows = 3, .cols = 3, .footprint = 3, .verticalReference = 0});
    m.SpeedButtonZoom0->setEnabled(true);
    m.SpeedButtonZoom0->click();

    m.ScrollBarZoom->setPosition(10);

    QCOMPARE(m.PaintBoxZoom->size(), QSize(1920, 1820));
    QCOMPARE(m.PanelMagnify->x(), 622);
    QCOMPARE(m.PanelMagnify->width(), ScreenWidth - 16 - 622);
    QCOMPARE(m.ScrollBox1->width(), ScreenWidth - 16 - 622 - 8);
    QCOMPARE(m.width(), ScreenWidth - 16);
    QVERIFY(m.x() + m.width() <= ScreenWidth);
}

void WindowPaintingZoomTest::zoomOnAnotherViewReleasesTheFirst()
{
    EditorFixture f;
    TMainForm& m = f.form();
    Load(m, {});
    m.SpeedButtonZoom1->setEnabled(true);
    m.SpeedButtonZoom2->setEnabled(true);
    m.Views[2].BitMap.setIndex(10, 10, 130);

    m.SpeedButtonZoom1->click();
    m.SpeedButtonZoom2->click();

    QVERIFY(!m.SpeedButtonZoom1->down());
    QVERIFY(m.SpeedButtonZoom2->down());
    QCOMPARE(m.ZoomedView(), 2);
    QVERIFY(!m.PanelMagnify->isHidden());
    QCOMPARE(m.ZoomBitMap.index(4 * 10, 4 * 10), std::uint8_t(130));
}

// At factor 4 the mouse at (130, 401) is view point (32, 100): 0 columns
// right of the reference column, H - 16 - 100 rows above the row 16 above
// the bottom.
void WindowPaintingZoomTest::zoomReadoutAndMouse()
{
    EditorFixture f;
    TMainForm& m = f.form();
    Load(m, {});
    m.SpeedButtonZoom0->setEnabled(true);
    m.SpeedButtonZoom0->click();
    QCOMPARE(m.ScrollBarZoom->position(), 4);
    const int h = m.PaintBox0->height();

    m.PaintBoxZoomMouseMove(m.PaintBoxZoom, 0, 130, 401);
    QCOMPARE(m.EditXpos->text(), QStringLiteral("0"));
    QCOMPARE(m.EditYpos->text(), QString::number(h - 16 - 100));
    QCOMPARE(m.LastMouseX, 0); // no button held: no tool

    m.PaintBoxZoomMouseDown(m.PaintBoxZoom, platform::MouseButton::Left, platform::ssLeft, 130, 401);
    QCOMPARE(m.LastMouseX, 32);
    QCOMPARE(m.LastMouseY, 100);
    m.PaintBoxZoomMouseMove(m.PaintBoxZoom, platform::ssLeft, 200, 40);
    QCOMPARE(m.LastMouseX, 50);
    QCOMPARE(m.LastMouseY, 10);
    // Dragged past the box: the read-out follows, the tool does not.
    const int beyond = m.PaintBoxZoom->width() + 4;
    m.PaintBoxZoomMouseMove(m.PaintBoxZoom, platform::ssLeft, beyond, 40);
    QCOMPARE(m.EditXpos->text(), QString::number(beyond / 4 - 32));
    QCOMPARE(m.LastMouseX, 50);
}

// At factor 10 the zoom box is mostly scrolled away: a frame change paints
// the part on screen at once and the rest when it is shown, and the zoom
// bitmap is the new frame's, as if made anew.
void WindowPaintingZoomTest::zoomBoxFollowsAFrameChange()
{
    EditorFixture f;
    TMainForm& m = f.form();
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    Load(m, {.numImages = 8, .numFrames = 2});
    m.SpeedButtonLock->setDown(false);
    const int next = m.CalculateIndex(0, 1);
    SetBlock(*m.DATObject, m.CalculateIndex(0, 0), 40, 150, -20, -140, 110);
    SetBlock(*m.DATObject, next, 40, 150, -20, -140, 130);
    m.DrawDAT(0, m.CalculateIndex(0, 0));
    m.SpeedButtonZoom0->setEnabled(true);
    m.SpeedButtonZoom0->click();
    m.ScrollBarZoom->setPosition(10);
    m.PaintView(0);
    QTRY_VERIFY(!m.PaintBoxZoom->visibleRegion().isEmpty());
    const QRect onScreen = m.PaintBoxZoom->visibleRegion().boundingRect();
    QVERIFY(onScreen.height() < m.PaintBoxZoom->height());

    m.ScrollBar0->setPosition(1);

    QCOMPARE(m.Views[0].ImageIndex, next);
    platform::Bitmap expected;
    views::MakeZoomImage(expected, m.CompositeBitMap, m.PaintBox0->width(), m.PaintBox0->height(), 10);
    QCOMPARE(m.ZoomBitMap.width(), expected.width());
    QCOMPARE(m.ZoomBitMap.height(), expected.height());
    int wrong = 0;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            wrong += m.ZoomBitMap.index(x, y) != expected.index(x, y);
    QCOMPARE(wrong, 0);
    // On screen: shown already, without a paint from the event loop; the
    // rest when it is read (which paints all that is left).
    std::vector<QRect> onScreenBlocks;
    std::vector<QRect> offScreenBlocks;
    for (int y = 0; y < m.PaintBox0->height(); ++y) {
        for (int x = 0; x < m.PaintBox0->width(); ++x) {
            const QRect block(10 * x, 10 * y, 10, 10);
            if (m.Views[0].BitMap.index(x, y) != 130)
                continue;
            if (onScreen.contains(block))
                onScreenBlocks.push_back(block);
            else if (!onScreen.intersects(block))
                offScreenBlocks.push_back(block);
        }
    }
    QVERIFY(!onScreenBlocks.empty());
    QVERIFY(!offScreenBlocks.empty());
    for (const QRect& block : onScreenBlocks)
        QCOMPARE(m.PaintBoxZoom->canvas()->pixel(block.x() + 5, block.y() + 5), Colour(130));
    for (const QRect& block : offScreenBlocks)
        QCOMPARE(Shown(m.PaintBoxZoom, block.x() + 5, block.y() + 5), Colour(130));
    QVERIFY(f.errors.isEmpty());
}

// s = 3: the 64 x 100 preview covers 192 x 300 view pixels, so a 64-pixel
// wide image fills columns 21 to 42.
void WindowPaintingZoomTest::previewsOfAThreeByThreeRide()
{
    EditorFixture f;
    TMainForm& m = f.form();
    objfiles::TDATObject& o = *m.DATObject;
    Load(m, {.type = 0, .subType = 1, .rows = 3, .cols = 3, .footprint = 3, .verticalReference = 0});
    SetBlock(o, 0, 64, 3, -32, -30, 120);
    m.DrawDAT(0, 0);
    // An edit of view 1 that is not committed yet, at its reference point (96, 162).
    m.Views[1].BitMap.setIndex(96, 150, 125);
    m.Views[1].Changed = true;
    m.PreviewBitMaps[2].fillIndex(7);

    m.ButtonUpdatePreviewsClick(m.ButtonUpdatePreviews);

    const platform::Bitmap& preview = m.PreviewBitMaps[0];
    for (int y : {78, 81})
        for (int x = 0; x < 64; ++x)
            QCOMPARE(preview.index(x, y), std::uint8_t(0));
    for (int y : {79, 80})
        for (int x = 0; x < 64; ++x)
            QCOMPARE(preview.index(x, y), std::uint8_t(x >= 21 && x <= 42 ? 120 : 0));
    QCOMPARE(Shown(m.PaintBoxPreview0, 30, 80), Colour(120));
    QVERIFY(!m.Views[1].Changed);
    QCOMPARE(o.Images[1].YOffset, std::int16_t(150 - 162));
    QCOMPARE(m.PreviewBitMaps[1].index(32, 85), std::uint8_t(125));
    QCOMPARE(m.PreviewBitMaps[2].index(0, 0), std::uint8_t(0)); // erased
}

// A park entrance has two images per view: the second frame's are drawn
// over the first's in the same preview.
void WindowPaintingZoomTest::previewsOfAParkEntrance()
{
    EditorFixture f;
    TMainForm& m = f.form();
    objfiles::TDATObject& o = *m.DATObject;
    Load(m, {.type = 8, .numImages = 8, .numFrames = 2, .rows = 1, .cols = 3, .footprint = 3});
    SetBlock(o, 0, 40, 20, -20, -40, 100);
    SetBlock(o, 4, 10, 10, -5, -35, 110);
    SetBlock(o, 5, 10, 10, -5, -35, 111);

    m.ButtonUpdatePreviewsClick(m.ButtonUpdatePreviews);

    const auto colours = [&](int p) {
        std::set<int> found;
        const platform::Bitmap& preview = m.PreviewBitMaps[p];
        for (int y = 0; y < preview.height(); ++y)
            for (int x = 0; x < preview.width(); ++x)
                found.insert(preview.index(x, y));
        return found;
    };
    QCOMPARE(colours(0), (std::set<int>{0, 100, 110}));
    QCOMPARE(colours(1), (std::set<int>{0, 111}));
    QCOMPARE(colours(2), (std::set<int>{0}));
    // Inside the middle tile's area only the later image shows.
    const platform::Bitmap& preview = m.PreviewBitMaps[0];
    int left = 64, right = -1, top = 100, bottom = -1;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 64; ++x)
            if (preview.index(x, y) == 110) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            QCOMPARE(preview.index(x, y), std::uint8_t(110));
}

int main(int argc, char** argv)
{
    // A screen of known size for the zoom panel's narrowing.
    if (!platform::testing::UseOffscreenScreen(ScreenWidth, 1200))
        return 1;
    QApplication app(argc, argv);
    WindowPaintingZoomTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "WindowPaintingZoomTest.moc"
