#include "../app/EditorFixture.h"
#include "ViewWindowSetup.h"

#include <QTest>

using viewwindow::Layout;
using viewwindow::Load;
using viewwindow::SetBlock;

// The four views in the main window: frames, write-back, the frame lock and
// the sizing of the view panels.
class WindowViewsTest : public QObject {
    Q_OBJECT
private slots:
    void frameChangeWritesBackIntoTheFrameShown();
    void lockBringsEveryViewToTheFrame();
    void lockMovesTheViewsOfTheFrame_data();
    void lockMovesTheViewsOfTheFrame();
    void lockBusyKeepsTheOtherViews();
    void drawDATClampsViewAndImage_data();
    void drawDATClampsViewAndImage();
    void drawDATWithoutImagesTouchesNoImage();
    void frameBeyondTheImagesShowsTheLastImage();
    void viewHeight_data();
    void viewHeight();
    void viewWidth_data();
    void viewWidth();
};

// Small scenery of sub type 2 (image v + 4 x frame) with five frames: view 2
// is painted at frame 3 and moved on, so the edit must land in image 14.
void WindowViewsTest::frameChangeWritesBackIntoTheFrameShown()
{
    EditorFixture f;
    TMainForm& m = f.form();
    objfiles::TDATObject& o = *m.DATObject;
    Load(m, {.type = 1, .subType = 2, .numImages = 20, .numFrames = 5});
    SetBlock(o, 14, 4, 4, -2, -10, 30);
    SetBlock(o, 18, 2, 2, 0, -4, 40);
    TViewRecord& view = m.Views[2];

    m.ScrollBar2->setPosition(3);
    QCOMPARE(view.ImageIndex, 14);
    QCOMPARE(view.Frame, 3);
    QCOMPARE(m.EditCurrentFrame2->text(), QStringLiteral("3"));
    QCOMPARE(m.Views[0].Frame, 0); // the lock is up
    // Reference point of every view: column 32, row 182 - 32 = 150.
    QCOMPARE(view.BitMap.index(30, 140), std::uint8_t(30));

    view.BitMap.setIndex(10, 20, 50);
    view.Changed = true;
    m.ScrollBar2->setPosition(4);

    const sprites::TImageEntry& edited = o.Images[14];
    QCOMPARE(edited.Width, std::int16_t(24));
    QCOMPARE(edited.Height, std::int16_t(124));
    QCOMPARE(edited.XOffset, std::int16_t(10 - 32));
    QCOMPARE(edited.YOffset, std::int16_t(20 - 150));
    QCOMPARE(o.ImagePixels[14][0][0], std::uint8_t(50));
    QCOMPARE(o.ImagePixels[14][120][20], std::uint8_t(30));
    QCOMPARE(o.Images[18].Width, std::int16_t(2)); // the new frame's image is only shown
    QCOMPARE(view.ImageIndex, 18);
    QVERIFY(!view.Changed);
    QCOMPARE(view.BitMap.index(32, 146), std::uint8_t(40));
    QCOMPARE(view.BitMap.index(10, 20), std::uint8_t(0));
    QCOMPARE(viewwindow::Shown(m.PaintBox2, 32, 146), viewwindow::Colour(40));

    m.ScrollBar2->setPosition(3);
    QCOMPARE(view.BitMap.index(10, 20), std::uint8_t(50));
    QCOMPARE(view.BitMap.index(30, 140), std::uint8_t(30));
}

// Four views per frame: moving one bar with the lock down brings all four to
// the frame, each committed into its own earlier image first.
void WindowViewsTest::lockBringsEveryViewToTheFrame()
{
    EditorFixture f;
    TMainForm& m = f.form();
    objfiles::TDATObject& o = *m.DATObject;
    Load(m, {.type = 6, .numImages = 16, .numFrames = 4});
    for (int v = 0; v < 4; ++v) {
        m.Views[v].BitMap.setIndex(5 + v, 30, std::uint8_t(60 + v));
        m.Views[v].Changed = true;
    }
    m.SpeedButtonLock->setDown(true);

    m.ScrollBar2->setPosition(3);

    QVERIFY(!m.LockBusy);
    for (int v = 0; v < 4; ++v) {
        QCOMPARE(m.Views[v].ScrollBar->position(), 3);
        QCOMPARE(m.Views[v].Frame, 3);
        QCOMPARE(m.Views[v].ImageIndex, v + 12);
        QCOMPARE(o.Images[v].Width, std::int16_t(1));
        QCOMPARE(o.Images[v].XOffset, std::int16_t(5 + v - 32));
        QCOMPARE(o.Images[v].YOffset, std::int16_t(30 - 150));
        QCOMPARE(o.ImagePixels[v][0][0], std::uint8_t(60 + v));
    }
}

void WindowViewsTest::lockMovesTheViewsOfTheFrame_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("subType");
    QTest::addColumn<int>("numViews");
    QTest::addColumn<int>("numAnimViews");
    QTest::addColumn<int>("frame");
    QTest::addColumn<int>("moved");
    // Small scenery always moves all four, even with one view per frame.
    QTest::newRow("small scenery, one view per frame") << 1 << 4 << 1 << 0 << 5 << 4;
    QTest::newRow("wall of two views") << 3 << 0 << 2 << 0 << 1 << 2;
    QTest::newRow("animation frame of two views") << 6 << 0 << 4 << 2 << 1 << 2;
}

void WindowViewsTest::lockMovesTheViewsOfTheFrame()
{
    QFETCH(int, type);
    QFETCH(int, subType);
    QFETCH(int, numViews);
    QFETCH(int, numAnimViews);
    QFETCH(int, frame);
    QFETCH(int, moved);
    EditorFixture f;
    TMainForm& m = f.form();
    const bool animated = numAnimViews > 0;
    Load(m, {.type = type, .subType = subType, .numImages = 20, .numFrames = animated ? 1 : 6,
             .numAnimFrames = animated ? 5 : 0, .numViews = numViews, .numAnimViews = numAnimViews});
    m.SpeedButtonLock->setDown(true);

    m.ScrollBar0->setPosition(frame);

    for (int v = 0; v < 4; ++v)
        QCOMPARE(m.Views[v].ScrollBar->position(), v < moved ? frame : 0);
    if (type == 1) // sub type 4: from frame 1 on every view shows image frame + 3
        for (int v = 0; v < 4; ++v)
            QCOMPARE(m.Views[v].ImageIndex, 8);
}

// While the lock is spreading a frame, the bars it sets do not spread it again.
void WindowViewsTest::lockBusyKeepsTheOtherViews()
{
    EditorFixture f;
    TMainForm& m = f.form();
    Load(m, {.type = 6, .numImages = 16, .numFrames = 4});
    m.SpeedButtonLock->setDown(true);
    m.LockBusy = true;

    m.ScrollBar1->setPosition(2);

    QCOMPARE(m.Views[1].Frame, 2);
    QCOMPARE(m.Views[1].ImageIndex, 9);
    for (int v : {0, 2, 3})
        QCOMPARE(m.Views[v].ScrollBar->position(), 0);
    QVERIFY(m.LockBusy);
}

void WindowViewsTest::drawDATClampsViewAndImage_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("actualView");
    QTest::addColumn<int>("actualImage");
    QTest::newRow("view above 3") << 7 << 3 << 3 << 3;
    QTest::newRow("both below 0") << -2 << -5 << 0 << 0;
    QTest::newRow("image past the last") << 1 << 99 << 1 << 5;
}

void WindowViewsTest::drawDATClampsViewAndImage()
{
    QFETCH(int, view);
    QFETCH(int, index);
    QFETCH(int, actualView);
    QFETCH(int, actualImage);
    EditorFixture f;
    TMainForm& m = f.form();
    Load(m, {.numImages = 6});
    for (int i = 0; i < 6; ++i)
        SetBlock(*m.DATObject, i, 1, 1, 0, -1, std::uint8_t(100 + i));
    for (TViewRecord& record : m.Views)
        record.BitMap.fillIndex(9);

    m.DrawDAT(view, index);

    for (int v = 0; v < 4; ++v) {
        const platform::Bitmap& bitmap = m.Views[v].BitMap;
        if (v == actualView) {
            QCOMPARE(m.Views[v].ImageIndex, actualImage);
            QCOMPARE(bitmap.index(32, 149), std::uint8_t(100 + actualImage));
            QCOMPARE(bitmap.index(0, 0), std::uint8_t(0));
        } else {
            QCOMPARE(bitmap.index(0, 0), std::uint8_t(9));
        }
    }
}

// A scenario text has no images: the view is cleared and no entry is read or written.
void WindowViewsTest::drawDATWithoutImagesTouchesNoImage()
{
    EditorFixture f;
    TMainForm& m = f.form();
    Load(m, {.type = 10, .numImages = 0, .numFrames = 0, .numViews = 0});
    m.DATObject->Images[0].Width = 77;
    TViewRecord& view = m.Views[1];
    view.BitMap.fillIndex(9);
    view.Changed = true;
    view.ImageIndex = 3;

    m.DrawDAT(1, 3);

    QCOMPARE(m.DATObject->Images[0].Width, std::int16_t(77));
    QCOMPARE(view.ImageIndex, 0);
    QVERIFY(!view.Changed);
    QCOMPARE(view.BitMap.index(10, 10), std::uint8_t(0));
}

// Frame 70 of view 1 of a sub type 1 object is image 281: the view shows the
// last image and stands for it, so that no one indexes past the images.
void WindowViewsTest::frameBeyondTheImagesShowsTheLastImage()
{
    EditorFixture f;
    TMainForm& m = f.form();
    Load(m, {.type = 1, .subType = 1, .numImages = 8, .numFrames = 2});
    SetBlock(*m.DATObject, 7, 1, 1, 0, -1, 77);
    m.ScrollBar1->setMax(80);

    m.ScrollBar1->setPosition(70);

    QCOMPARE(m.Views[1].Frame, 70);
    QCOMPARE(m.Views[1].ImageIndex, 7);
    QCOMPARE(m.Views[1].BitMap.index(32, 149), std::uint8_t(77));
}

void WindowViewsTest::viewHeight_data()
{
    QTest::addColumn<bool>("ride");
    QTest::addColumn<int>("singleTileHeight");
    QTest::addColumn<int>("lowestOffset");
    QTest::addColumn<int>("height");
    QTest::newRow("single tile") << false << 170 << -20 << 182;
    QTest::newRow("single tile, extra tall") << false << 288 << -20 << 300;
    QTest::newRow("single tile, high image") << false << 170 << -300 << 182;
    QTest::newRow("3 x 3 ride") << true << 170 << -122 << 182;
    QTest::newRow("3 x 3 ride, high image") << true << 170 << -300 << 360;
}

void WindowViewsTest::viewHeight()
{
    QFETCH(bool, ride);
    QFETCH(int, singleTileHeight);
    QFETCH(int, lowestOffset);
    QFETCH(int, height);
    EditorFixture f;
    TMainForm& m = f.form();
    m.SingleTileViewHeight = singleTileHeight;
    if (ride)
        Load(m, {.type = 0, .subType = 1, .rows = 3, .cols = 3, .footprint = 3, .verticalReference = 0});
    else
        Load(m, {});
    for (int i = 0; i < 4; ++i)
        m.DATObject->Images[i].YOffset = std::int16_t(i == 2 ? lowestOffset : -20);

    m.SetViewHeight();

    const int h = height;
    QCOMPARE(m.ViewHeight, h);
    QCOMPARE(m.PanelView->height(), h + 49);
    QCOMPARE(m.ScrollBoxView->height(), h + 49 + (m.ScrollBoxView->horzScrollBarVisible() ? 20 : 0));
    QCOMPARE(m.ScrollBoxView->horzScrollBarVisible(), ride);
    QCOMPARE(m.PanelEditControls->y(), m.ScrollBoxView->y() + m.ScrollBoxView->height());
    const int controlsBottom = m.PanelEditControls->y() + m.PanelEditControls->height();
    QCOMPARE(m.PanelMagnify->height(), controlsBottom);
    QCOMPARE(m.PanelPreview->y(), m.PanelEditControls->y());
    QCOMPARE(m.PanelDAToffsets->y(), controlsBottom);
    for (QWidget* panel : {m.PanelView0, m.PanelView1, m.PanelView2, m.PanelView3})
        QCOMPARE(panel->height(), h + 49);
    for (const TViewRecord& view : m.Views) {
        QCOMPARE(view.PaintBox->height(), h);
        QCOMPARE(view.ScrollBar->height(), h);
        QCOMPARE(view.BitMap.height(), h);
    }
    for (QWidget* button : std::initializer_list<QWidget*>{
             m.SpinButton0, m.SpinButton3, m.SpinButton4, m.SpinButton7, m.SpeedButtonZoom0, m.SpeedButtonZoom3})
        QCOMPARE(button->y(), h + 19);
}

void WindowViewsTest::viewWidth_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("scrollBoxWidth");
    QTest::addColumn<bool>("horzBar");
    QTest::addColumn<int>("magnifyLeft");
    // The start-up sizes of the form; views wider than the previews' right
    // edge (614, the last preview 6 pixels inside it) scroll.
    QTest::newRow("1 x 1") << 1 << 1 << 344 << false << 352;
    QTest::newRow("1 x 2") << 1 << 2 << 472 << false << 480;
    QTest::newRow("3 x 3") << 3 << 3 << 614 << true << 622;
}

void WindowViewsTest::viewWidth()
{
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(int, scrollBoxWidth);
    QFETCH(bool, horzBar);
    QFETCH(int, magnifyLeft);
    EditorFixture f;
    TMainForm& m = f.form();

    m.SetViewWidth(rows, cols);

    const int w = (rows + cols) * 32;
    QCOMPARE(m.PanelView->width(), 4 * w + 84);
    QCOMPARE(m.ScrollBoxView->width(), scrollBoxWidth);
    QCOMPARE(m.ScrollBoxView->horzScrollBarVisible(), horzBar);
    QCOMPARE(m.ScrollBoxView->height(),
             m.PanelView->height() + (horzBar ? m.ScrollBoxView->horzScrollBarSize() : 0));
    QCOMPARE(m.PanelMagnify->x(), magnifyLeft);
    const QWidget* panels[] = {m.PanelView0, m.PanelView1, m.PanelView2, m.PanelView3};
    const QWidget* zooms[] = {m.SpeedButtonZoom0, m.SpeedButtonZoom1, m.SpeedButtonZoom2, m.SpeedButtonZoom3};
    const QWidget* labels[] = {m.LabelSW, m.LabelNW, m.LabelNE, m.LabelSE};
    const QWidget* upDown[] = {m.SpinButton0, m.SpinButton1, m.SpinButton2, m.SpinButton3};
    const QWidget* leftRight[] = {m.SpinButton4, m.SpinButton5, m.SpinButton6, m.SpinButton7};
    for (int v = 0; v < 4; ++v) {
        const TViewRecord& view = m.Views[v];
        QCOMPARE(panels[v]->x(), v * (w + 21));
        QCOMPARE(panels[v]->width(), w + 21);
        QCOMPARE(view.PaintBox->width(), w);
        QCOMPARE(view.BitMap.width(), w);
        QCOMPARE(view.ScrollBar->x(), w + 2);
        QCOMPARE(upDown[v]->x(), w / 2 - 30);
        QCOMPARE(leftRight[v]->x(), w / 2 + 11);
        QCOMPARE(zooms[v]->x(), w / 2 - 14);
        QCOMPARE(labels[v]->x(), zooms[v]->x() + 8);
        QCOMPARE(view.FrameEdit->x() + view.FrameEdit->width(), view.ScrollBar->x() + view.ScrollBar->width());
    }
    if (rows == 1 && cols == 1) { // gives back the designed layout
        QCOMPARE(m.SpinButton0->x(), 2);
        QCOMPARE(m.SpinButton4->x(), 43);
        QCOMPARE(m.SpeedButtonZoom0->x(), 18);
        QCOMPARE(m.EditCurrentFrame0->x(), 53);
        QCOMPARE(m.LabelSW->x(), 26);
    }
}

QTEST_MAIN(WindowViewsTest)
#include "WindowViewsTest.moc"
