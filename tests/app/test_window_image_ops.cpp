#include "ViewWindowFixture.h"

#include <QTest>

using namespace viewwindow;

// The move buttons under the views and the whole-image commands of the
// image pop-up menu (mirror, skew, remap all).
class ImageOpsWindowTest : public QObject {
    Q_OBJECT
private slots:
    void movesTheShownImage_data();
    void movesTheShownImage();
    void ctrlMovesEveryImageAndShowsItMoved();
    void refusesToMovePastAnEdge_data();
    void refusesToMovePastAnEdge();
    void sharedFramesMoveTheImageOfView0_data();
    void sharedFramesMoveTheImageOfView0();
    void aMoveRightAfterPaintingMoves();
    void mirrorsAboutTheReferencePoint();
    void skewsTileImagesOnly();
    void remapsEveryUnlockedColour_data();
    void remapsEveryUnlockedColour();
    void editCommandsWithdrawUndo_data();
    void editCommandsWithdrawUndo();
};

namespace {

platform::SpinButton* VerticalButton(TMainForm& m, int v)
{
    platform::SpinButton* buttons[] = {m.SpinButton0, m.SpinButton1, m.SpinButton2, m.SpinButton3};
    return buttons[v];
}

platform::SpinButton* HorizontalButton(TMainForm& m, int v)
{
    platform::SpinButton* buttons[] = {m.SpinButton4, m.SpinButton5, m.SpinButton6, m.SpinButton7};
    return buttons[v];
}

enum Press { Down, Up, Right, Left };

void PressButton(TMainForm& m, int v, Press press)
{
    switch (press) {
    case Down: VerticalButton(m, v)->downButton()->click(); break;
    case Up: VerticalButton(m, v)->upButton()->click(); break;
    case Right: HorizontalButton(m, v)->downButton()->click(); break;
    case Left: HorizontalButton(m, v)->upButton()->click(); break;
    }
}

// A single-tile small scenery object of four images, each a 4 x 4 block of
// colour 100 + i at (-2, -20), shown in its own view.
void FourViews(EditorFixture& f)
{
    UseObject(f.form(), {.numImages = 4});
    for (int i = 0; i < 4; ++i)
        SetImage(f.form(), i, 4, 4, -2, -20, static_cast<std::uint8_t>(100 + i));
    ShowAll(f.form());
}

} // namespace

void ImageOpsWindowTest::movesTheShownImage_data()
{
    QTest::addColumn<int>("press");
    QTest::addColumn<int>("shift");
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::newRow("down") << int(Down) << 0 << 0 << 1;
    QTest::newRow("shift down") << int(Down) << int(platform::ssShift) << 0 << 16;
    QTest::newRow("up") << int(Up) << 0 << 0 << -1;
    QTest::newRow("shift up") << int(Up) << int(platform::ssShift) << 0 << -16;
    // Sideways the step is always one pixel, and Ctrl means nothing.
    QTest::newRow("shift right") << int(Right) << int(platform::ssShift) << 1 << 0;
    QTest::newRow("ctrl left") << int(Left) << int(platform::ssCtrl) << -1 << 0;
}

void ImageOpsWindowTest::movesTheShownImage()
{
    QFETCH(int, press);
    QFETCH(int, shift);
    QFETCH(int, dx);
    QFETCH(int, dy);
    EditorFixture f;
    TMainForm& m = f.form();
    FourViews(f);
    const views::ViewPoint o = Origin(m);
    m.ShiftState = static_cast<platform::TShiftState>(shift);

    PressButton(m, 2, static_cast<Press>(press));

    QCOMPARE(m.DATObject->Images[2].XOffset, std::int16_t(-2 + dx));
    QCOMPARE(m.DATObject->Images[2].YOffset, std::int16_t(-20 + dy));
    QCOMPARE(Pixel(m, 2, o.x - 2 + dx, o.y - 20 + dy), std::uint8_t(102)); // drawn at its new place
    // The corner the block moved away from is clear.
    QCOMPARE(Pixel(m, 2, dx < 0 ? o.x + 1 : o.x - 2, dy < 0 ? o.y - 17 : o.y - 20), std::uint8_t(0));
    QCOMPARE(m.DATObject->Images[1].YOffset, std::int16_t(-20)); // the other views' images stay
    QVERIFY(f.errors.isEmpty());
}

void ImageOpsWindowTest::ctrlMovesEveryImageAndShowsItMoved()
{
    EditorFixture f;
    TMainForm& m = f.form();
    UseObject(m, {.numImages = 6});
    for (int i = 0; i < 6; ++i)
        SetImage(m, i, 4, 4, -2, -20 - i);
    ShowAll(m);
    // View 1 was painted on: its image moves with the painting in it.
    const views::ViewPoint o = Origin(m, 1);
    m.Views[1].BitMap.setIndex(o.x + 10, o.y - 40, 7);
    m.Views[1].Changed = true;
    const platform::Bitmap shownBefore = m.Views[0].BitMap;
    m.ShiftState = platform::ssCtrl | platform::ssShift;

    PressButton(m, 3, Down);

    for (int i = 0; i < 6; ++i) {
        if (i != 1)
            QCOMPARE(m.DATObject->Images[i].YOffset, std::int16_t(-20 - i + 16));
    }
    QCOMPARE(m.DATObject->Images[1].YOffset, std::int16_t(-40 + 16)); // its painted top row, moved
    QCOMPARE(m.DATObject->Images[1].Width, std::int16_t(13)); // columns -2..10
    // Every view shows its image moved.
    QVERIFY(!(m.Views[0].BitMap == shownBefore));
    const views::ViewPoint o0 = Origin(m, 0);
    QCOMPARE(Pixel(m, 0, o0.x - 2, o0.y - 20 + 16), std::uint8_t(100));
    QCOMPARE(Pixel(m, 0, o0.x - 2, o0.y - 20 + 15), std::uint8_t(0));
    QCOMPARE(Pixel(m, 1, o.x + 10, o.y - 40 + 16), std::uint8_t(7));

    m.ShiftState = platform::ssCtrl;
    PressButton(m, 0, Up);
    QCOMPARE(m.DATObject->Images[5].YOffset, std::int16_t(-25 + 15));
}

void ImageOpsWindowTest::refusesToMovePastAnEdge_data()
{
    QTest::addColumn<int>("press");
    QTest::addColumn<int>("shift");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("moves");
    // A 2 x 2 image whose top-left pixel is at view column x, row y.
    QTest::newRow("down at the bottom row") << int(Down) << 0 << 30 << ViewHeight - 2 << false;
    QTest::newRow("up at the top row") << int(Up) << 0 << 30 << 0 << false;
    QTest::newRow("right at the last column") << int(Right) << 0 << ViewWidth - 2 << 50 << false;
    QTest::newRow("left at column 0") << int(Left) << 0 << 0 << 50 << false;
    // A clear edge row lets even a 16-row step go past it.
    QTest::newRow("shift down one row short of the edge") << int(Down) << int(platform::ssShift) << 30
                                                          << ViewHeight - 3 << true;
    QTest::newRow("up one row short of the edge") << int(Up) << 0 << 30 << 1 << true;
}

void ImageOpsWindowTest::refusesToMovePastAnEdge()
{
    QFETCH(int, press);
    QFETCH(int, shift);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(bool, moves);
    EditorFixture f;
    TMainForm& m = f.form();
    UseObject(m, {.numImages = 4});
    const views::ViewPoint o = Origin(m);
    SetImage(m, 0, 2, 2, x - o.x, y - o.y);
    ShowAll(m);
    const sprites::TImageEntry before = m.DATObject->Images[0];
    const platform::Bitmap shownBefore = m.Views[0].BitMap;
    m.ShiftState = static_cast<platform::TShiftState>(shift);

    PressButton(m, 0, static_cast<Press>(press));

    QCOMPARE(m.DATObject->Images[0] == before, !moves);
    QCOMPARE(m.Views[0].BitMap == shownBefore, !moves);
}

void ImageOpsWindowTest::sharedFramesMoveTheImageOfView0_data()
{
    QTest::addColumn<int>("subType");
    QTest::addColumn<int>("frame");
    QTest::addColumn<int>("image");
    QTest::addColumn<bool>("shared");
    // Sub type 4: one static frame, then one animation image per frame.
    QTest::newRow("4, static frame") << 4 << 0 << 2 << false;
    QTest::newRow("4, frame 3") << 4 << 3 << 6 << true;
    // Sub types 5 and 6: two static frames.
    QTest::newRow("5, frame 1") << 5 << 1 << 6 << false;
    QTest::newRow("5, frame 2") << 5 << 2 << 8 << true;
    QTest::newRow("6, frame 4") << 6 << 4 << 10 << true;
}

void ImageOpsWindowTest::sharedFramesMoveTheImageOfView0()
{
    QFETCH(int, subType);
    QFETCH(int, frame);
    QFETCH(int, image);
    QFETCH(bool, shared);
    EditorFixture f;
    TMainForm& m = f.form();
    const int numFrames = subType == 4 ? 1 : 2;
    UseObject(m, {.subType = subType, .numImages = 16, .numFrames = numFrames, .numAnimViews = 1});
    for (int i = 0; i < 16; ++i)
        SetImage(m, i, 4, 4, -2, -20, static_cast<std::uint8_t>(100 + i));
    ShowAll(m, frame);
    const views::ViewPoint o = Origin(m);

    PressButton(m, 2, Down); // the button under view 2

    QCOMPARE(m.DATObject->Images[image].YOffset, std::int16_t(-19));
    for (int i = 0; i < 16; ++i) {
        if (i != image)
            QCOMPARE(m.DATObject->Images[i].YOffset, std::int16_t(-20));
    }
    // Every view that shows the image shows it moved; the others stay.
    for (int v = 0; v < 4; ++v) {
        const int shown = m.Views[v].ImageIndex;
        QCOMPARE(shown, shared ? image : m.CalculateIndex(v, frame));
        const bool moved = shared || v == 2;
        const auto colour = static_cast<std::uint8_t>(100 + shown);
        QCOMPARE(Pixel(m, v, o.x - 2, o.y - 16), moved ? colour : std::uint8_t(0));
        QCOMPARE(Pixel(m, v, o.x - 2, o.y - 20), moved ? std::uint8_t(0) : colour);
    }
}

// Painting leaves the view marked changed; a move then first writes the view
// back, so the click moves what the user sees (painting included) instead of
// being undone by that write-back.
void ImageOpsWindowTest::aMoveRightAfterPaintingMoves()
{
    EditorFixture f;
    TMainForm& m = f.form();
    FourViews(f);
    const views::ViewPoint o = Origin(m);
    m.Views[0].BitMap.setIndex(o.x + 5, o.y - 20, 9); // a pixel painted right of the image
    m.Views[0].Changed = true;

    PressButton(m, 0, Down);
    PressButton(m, 0, Right);

    const sprites::TImageEntry& entry = m.DATObject->Images[0];
    QCOMPARE(entry.YOffset, std::int16_t(-19));
    QCOMPARE(entry.XOffset, std::int16_t(-1));
    QCOMPARE(entry.Width, std::int16_t(8)); // columns -2..5 of the painted view
    QCOMPARE(Pixel(m, 0, o.x + 6, o.y - 19), std::uint8_t(9));
    QCOMPARE(Pixel(m, 0, o.x - 1, o.y - 19), std::uint8_t(100));
    QVERIFY(!m.Views[0].Changed);
}

void ImageOpsWindowTest::mirrorsAboutTheReferencePoint()
{
    EditorFixture f;
    TMainForm& m = f.form();
    UseObject(m, {.numImages = 4});
    // Ten columns of different colours, so that the order shows.
    m.DATObject->Images[1] = sprites::TImageEntry{.Width = 10, .Height = 1, .XOffset = -3, .YOffset = -20, .Flags = 5};
    for (int c = 0; c < 10; ++c)
        m.DATObject->ImagePixels[1][0][c] = static_cast<std::uint8_t>(20 + c);
    ShowAll(m);
    const auto original = m.DATObject->ImagePixels[1][0];

    QVERIFY(Choose(m, Box(m, 1), m.MenuItemEditMirror));

    const sprites::TImageEntry& entry = m.DATObject->Images[1];
    QCOMPARE(entry.XOffset, std::int16_t(-7));
    QCOMPARE(entry.Width, std::int16_t(10));
    QCOMPARE(entry.Flags, std::uint16_t(5)); // the record kind stays
    for (int c = 0; c < 10; ++c)
        QCOMPARE(m.DATObject->ImagePixels[1][0][c], std::uint8_t(29 - c));
    QCOMPARE(Pixel(m, 1, Origin(m, 1).x - 7, Origin(m, 1).y - 20), std::uint8_t(29));

    QVERIFY(Choose(m, Box(m, 1), m.MenuItemEditMirror));
    QCOMPARE(m.DATObject->Images[1].XOffset, std::int16_t(-3));
    QVERIFY(m.DATObject->ImagePixels[1][0] == original);
    QCOMPARE(m.DATObject->Images[0].XOffset, std::int16_t(0)); // other images untouched
}

void ImageOpsWindowTest::skewsTileImagesOnly()
{
    {
        EditorFixture f;
        TMainForm& m = f.form();
        UseObject(m, {.numImages = 4});
        SetImage(m, 3, 1, 1, 0, -10, 60);
        ShowAll(m);

        QVERIFY(Choose(m, Box(m, 3), m.MenuItemSkewRight));

        const sprites::TImageEntry& entry = m.DATObject->Images[3];
        QCOMPARE(entry.Width, std::int16_t(1));
        QCOMPARE(entry.Height, std::int16_t(1));
        QCOMPARE(entry.XOffset, std::int16_t(0));
        QCOMPARE(entry.YOffset, std::int16_t(57));
        QCOMPARE(m.DATObject->ImagePixels[3][0][0], std::uint8_t(60));
        QVERIFY(!m.Views[3].Changed);
    }
    {
        // A large scenery object keeps composed views: the command only
        // writes the view back.
        EditorFixture f;
        TMainForm& m = f.form();
        UseObject(m, {.type = 2, .numImages = 4});
        QVERIFY(m.DATObject->UsesViewImages());
        m.DATObject->Images[0] = sprites::TImageEntry{.Width = 3, .Height = 2, .XOffset = -1, .YOffset = -12, .Flags = 1};
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c)
                m.DATObject->ViewPixels[0][r][c] = 90;
        ShowAll(m);
        const views::ViewPoint o = Origin(m);
        m.Views[0].BitMap.setIndex(o.x + 2, o.y - 13, 91); // painted, not yet written back
        m.Views[0].Changed = true;

        QVERIFY(Choose(m, Box(m, 0), m.MenuItemSkewLeft));

        const sprites::TImageEntry& entry = m.DATObject->Images[0];
        QCOMPARE(entry.Width, std::int16_t(4));
        QCOMPARE(entry.Height, std::int16_t(3));
        QCOMPARE(entry.XOffset, std::int16_t(-1));
        QCOMPARE(entry.YOffset, std::int16_t(-13));
        QCOMPARE(m.DATObject->ViewPixels[0][0][3], std::uint8_t(91));
        QCOMPARE(m.DATObject->ViewPixels[0][1][0], std::uint8_t(90));
    }
}

void ImageOpsWindowTest::remapsEveryUnlockedColour_data()
{
    QTest::addColumn<int>("tool");
    QTest::addColumn<int>("drawColor");
    QTest::addColumn<int>("lockedBox"); // -1: none
    QTest::addColumn<QList<int>>("from");
    QTest::addColumn<QList<int>>("to");
    const QList<int> from{10, 21, 22, 33, 70, 81, 243, 254, 226, 229, 240, 242, 5, 230, 239, 255};
    QTest::newRow("remap colour 2") << 4 << 0 << -1 << from
                                    << QList<int>{202, 213, 202, 213, 202, 213, 202, 213, 202, 205, 202, 204, 5, 230,
                                                  239, 255};
    QTest::newRow("remap colour 2, ramp 5 locked")
        << 4 << 0 << 5 << from
        << QList<int>{202, 213, 202, 213, 70, 81, 202, 213, 202, 205, 202, 204, 5, 230, 239, 255};
    // The selected colour 230 lies beyond the ramps: remap colour 1.
    QTest::newRow("selected colour 230") << 6 << 230 << -1 << from
                                         << QList<int>{243, 254, 243, 254, 243, 254, 243, 254, 243, 246, 243, 245, 5,
                                                       230, 239, 255};
    // Lock box 18 guards 243-254 (and 226-237 stay mapped with the others).
    QTest::newRow("remap colour 3, box 18 locked")
        << 5 << 0 << 18 << from
        << QList<int>{46, 57, 46, 57, 46, 57, 243, 254, 46, 49, 46, 48, 5, 230, 239, 255};
}

void ImageOpsWindowTest::remapsEveryUnlockedColour()
{
    QFETCH(int, tool);
    QFETCH(int, drawColor);
    QFETCH(int, lockedBox);
    QFETCH(QList<int>, from);
    QFETCH(QList<int>, to);
    EditorFixture f;
    TMainForm& m = f.form();
    UseObject(m, {.numImages = 4});
    // One row of the colours, framed by colour 100 so that trimming keeps
    // every column (255 is transparent to the trim).
    const int w = static_cast<int>(from.size()) + 2;
    SetImage(m, 0, w, 1, -8, -20, 100);
    for (int c = 0; c < from.size(); ++c)
        m.DATObject->ImagePixels[0][0][static_cast<std::size_t>(c + 1)] = static_cast<std::uint8_t>(from[c]);
    ShowAll(m);
    m.DrawTool = static_cast<std::uint8_t>(tool);
    m.DrawColor = static_cast<std::uint8_t>(drawColor);
    m.MenuItemRemapWhole->setEnabled(true); // as choosing a remap tool does
    if (lockedBox >= 0)
        m.LockCheckBoxes[static_cast<std::size_t>(lockedBox)]->setChecked(true);

    QVERIFY(Choose(m, Box(m, 0), m.MenuItemRemapWhole));

    QCOMPARE(m.DATObject->Images[0].Width, std::int16_t(w));
    for (int c = 0; c < from.size(); ++c)
        QCOMPARE(int(m.DATObject->ImagePixels[0][0][static_cast<std::size_t>(c + 1)]), to[c]);
    QCOMPARE(int(m.DATObject->ImagePixels[0][0][0]), tool == 6 ? 243 + 6 : tool == 4 ? 202 + 6 : 46 + 6);
}

void ImageOpsWindowTest::editCommandsWithdrawUndo_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("mirror") << "MenuItemEditMirror";
    QTest::newRow("skew left") << "MenuItemSkewLeft";
    QTest::newRow("skew right") << "MenuItemSkewRight";
    QTest::newRow("remap all") << "MenuItemRemapWhole";
}

void ImageOpsWindowTest::editCommandsWithdrawUndo()
{
    QFETCH(QString, command);
    EditorFixture f;
    TMainForm& m = f.form();
    FourViews(f);
    m.DrawTool = 4;
    m.MenuItemRemapWhole->setEnabled(true);
    platform::MenuItem* items[] = {m.MenuItemEditMirror, m.MenuItemSkewLeft, m.MenuItemSkewRight, m.MenuItemRemapWhole};
    platform::MenuItem* item = nullptr;
    for (platform::MenuItem* candidate : items)
        if (candidate->action()->objectName() == command)
            item = candidate;
    QVERIFY(item);

    QVERIFY(Choose(m, Box(m, 2), m.PopUpImageEditDelete));
    QVERIFY(Choose(m, Box(m, 1), m.PopUpImageEditDelete));
    QVERIFY(Offers(m, Box(m, 2), m.PopUpImageEditUndo));

    QVERIFY(Choose(m, Box(m, 2), item));

    QVERIFY(!Offers(m, Box(m, 2), m.PopUpImageEditUndo));
    QVERIFY(Offers(m, Box(m, 1), m.PopUpImageEditUndo)); // only that view's step goes
}

QTEST_MAIN(ImageOpsWindowTest)
#include "test_window_image_ops.moc"
