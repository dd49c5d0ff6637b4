// Mouse input goes through the window, as real input does.
#define QTEST_QPA_MOUSE_HANDLING

#include "EditorFixture.h"
#include "WindowSession.h"

#include "app/GridWindow.h"
#include "platform/widgets/Clipboard.h"
#include "tests/objfiles/SampleObjects.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include <algorithm>
#include <vector>

using scenario::Session;

// A user edits images in the views and saves: what reaches the file is what
// the views showed of this object, in the views it has, whatever other
// object or view held before and whichever view a command was given in.
class ViewEditsTest : public QObject {
    Q_OBJECT
private slots:
    void hiddenViewsLeaveTheImagesAlone();
    void aNewObjectTakesNoDrawingOfTheOneBefore();
    void editsInEveryViewOfAFountainAreSaved();
    void aCommandOnASharedFrameStays();
    void copyingLeavesTheImageWhole();
    void copyAndPasteKeepTheIndices();
    void aDoorForSlopesReadsBack();
    void aStaircaseKeepsItsTilesUntilItsLayoutChanges();
    void theSharedStaticFrameIsOneImage();
};

namespace {

QString Sample(Session& s, const char* name)
{
    return s.f.writeFile(QString::fromLatin1(name) + ".DAT", samples::FileOf(samples::FixtureNamed(name)->build()));
}

// One image of a saved object: its box and its pixels.
struct Image {
    sprites::TImageEntry entry;
    std::vector<std::uint8_t> pixels;
    bool operator==(const Image&) const = default;
};

Image ImageOf(const objfiles::TDATObject& o, int i)
{
    Image image{o.Images[static_cast<std::size_t>(i)], {}};
    image.entry.Offset = 0;
    for (int r = 0; r < image.entry.Height; ++r)
        for (int c = 0; c < image.entry.Width; ++c)
            image.pixels.push_back(o.ImagePixels[static_cast<std::size_t>(i)][static_cast<std::size_t>(r)]
                                                [static_cast<std::size_t>(c)]);
    return image;
}

// Opens the one-view animation sample, draws a dot in view 0, goes to the
// next frame and saves: image 0 as saved.
Image DotOnOneViewAnimation(Session& s)
{
    s.openFile(Sample(s, "small-scenery-one-view"));
    s.click(s.m.PaintBox0, {32, s.m.ViewHeight - 40});
    s.m.ScrollBar0->setPosition(1);
    return ImageOf(*s.saveAndReadBack(QStringLiteral("VANE.DAT")), 0);
}

} // namespace

// The one-view animation hides views 1-3, which still hold the images of
// the glass object opened before; the frame lock moves them along, and a
// stroke spread over them, but none is written into the animation.
void ViewEditsTest::hiddenViewsLeaveTheImagesAlone()
{
    Session fresh;
    const Image expected = DotOnOneViewAnimation(fresh);
    QVERIFY(fresh.f.errors.isEmpty());

    Session s;
    s.openFile(Sample(s, "small-scenery-glass"));
    const Image saved = DotOnOneViewAnimation(s);
    QVERIFY(s.f.errors.isEmpty());
    QVERIFY(saved == expected);
    QCOMPARE(saved.entry.Width, std::int16_t(16)); // the box, the dot inside it
}

// A drawing left unsaved in the second frame of a banner does not reach the
// new banner made after it.
void ViewEditsTest::aNewObjectTakesNoDrawingOfTheOneBefore()
{
    Session s;
    TMainForm& m = s.m;
    s.openFile(Sample(s, "banner"));
    m.ScrollBar0->setPosition(1);
    s.stroke(m.PaintBox2, {{20, 60}, {40, 60}});
    m.MenuItemBanner->trigger();
    const auto o = s.saveAndReadBack(QStringLiteral("NEWFLAG.DAT"));
    QVERIFY(s.f.errors.isEmpty());
    QCOMPARE(o->NumImages, 8);
    for (int i = 0; i < 8; ++i) {
        const Image image = ImageOf(*o, i);
        QVERIFY2(image.entry.Width == 1 && image.entry.Height == 1 && image.pixels == std::vector<std::uint8_t>{0},
                 qPrintable(QStringLiteral("image %1").arg(i)));
    }
}

// A fountain has four views in its static frame and one image per animation
// frame; what is drawn in its NE view is saved like what is drawn in SW.
void ViewEditsTest::editsInEveryViewOfAFountainAreSaved()
{
    Session s;
    TMainForm& m = s.m;
    s.openFile(Sample(s, "small-scenery-fountain"));
    const int y = m.ViewHeight - 35;
    s.click(m.PaintBox2, {32, y});
    const auto o = s.saveAndReadBack(QStringLiteral("FOUNT.DAT"));
    QVERIFY(s.f.errors.isEmpty());
    // The box of image 2 got one pixel of the drawing colour.
    const Image image = ImageOf(*o, 2);
    QCOMPARE(std::count(image.pixels.begin(), image.pixels.end(), m.DrawColor), 1);
}

// On a frame all four views share, a stroke shows in all of them; mirroring
// the image in one view mirrors it for good, and the other views, which held
// the unmirrored stroke, do not write it back when the frame changes.
void ViewEditsTest::aCommandOnASharedFrameStays()
{
    Session s;
    TMainForm& m = s.m;
    s.openFile(Sample(s, "small-scenery-fountain"));
    QVERIFY(m.SpeedButtonLock->down());
    m.ScrollBar0->setPosition(3);
    QCOMPARE(m.Views[2].ImageIndex, 6);
    s.click(m.PaintBox2, {30, m.ViewHeight - 40});
    // The view mirrored about its middle, as the command mirrors it.
    platform::Bitmap mirrored = m.Views[2].BitMap;
    for (int y = 0; y < mirrored.height(); ++y)
        std::reverse(mirrored.scanLine(y), mirrored.scanLine(y) + mirrored.width());
    QVERIFY(!(mirrored == m.Views[2].BitMap));
    QVERIFY(s.popup(m.PaintBox2, {10, 10}, m.MenuItemEditMirror));

    m.ScrollBar0->setPosition(4);
    m.ScrollBar0->setPosition(3);
    for (int v = 0; v < 4; ++v)
        QVERIFY2(m.Views[v].BitMap == mirrored, qPrintable(QStringLiteral("view %1").arg(v)));
}

// A tower taller than the views is copied: the copy takes what the view
// shows, the image itself stays whole.
void ViewEditsTest::copyingLeavesTheImageWhole()
{
    QGuiApplication::clipboard()->clear();
    Session s;
    TMainForm& m = s.m;
    s.openFile(Sample(s, "small-scenery-tall"));
    QVERIFY(s.popup(m.PaintBox0, {10, 10}, m.PopUpImageEditCopy));
    const sprites::TImageEntry entry = s.saveAndReadBack(QStringLiteral("TOWER.DAT"))->Images[0];
    QVERIFY(s.f.errors.isEmpty());
    QCOMPARE(entry.Width, std::int16_t(30));
    QCOMPARE(entry.Height, std::int16_t(260));
    QCOMPARE(entry.XOffset, std::int16_t(-15));
    QCOMPARE(entry.YOffset, std::int16_t(-270));
}

// Indices that share a colour with others, and white, come back from the
// editor's own copy as they were: pasting goes by index, not by colour, and
// the copy's corner is no background to leave out.
void ViewEditsTest::copyAndPasteKeepTheIndices()
{
    QGuiApplication::clipboard()->clear();
    Session s;
    TMainForm& m = s.m;
    objtest::ObjectDataBuilder b(1);
    b.RecordByte(6, 0x01);
    const objtest::Bytes row = {231, 230, 235, 255, 250, 5, 194};
    b.Image(objtest::Entry(7, 3, -3, -20), objtest::PlainRecord({row, row, row}));
    samples::Boxes(b, 3, 8, 8, -4, -20);
    s.openFile(s.f.writeFile(QStringLiteral("INKS.DAT"), samples::FileOf(b)));
    QVERIFY(s.popup(m.PaintBox0, {10, 10}, m.PopUpImageEditCopy));
    QVERIFY(s.popup(m.PaintBox1, {10, 10}, m.PopUpImageEditPaste));
    const auto o = s.saveAndReadBack(QStringLiteral("INKS2.DAT"));
    QVERIFY(s.f.errors.isEmpty());
    const Image copied = ImageOf(*o, 0);
    const Image pasted = ImageOf(*o, 1);
    QCOMPARE(pasted.entry.Width, std::int16_t(7));
    QCOMPARE(pasted.entry.Height, std::int16_t(3));
    QVERIFY(pasted.pixels == copied.pixels);
}

// A simple wall made a door that may stand on slopes: the door goes out
// image for image, with no sloped images, and reads back whole.
void ViewEditsTest::aDoorForSlopesReadsBack()
{
    Session s;
    TMainForm& m = s.m;
    s.openFile(Sample(s, "wall-flat"));
    s.choose(m.ComboBoxType3SubType, 3);
    QVERIFY(m.CheckBoxFlatLandRequired->checked());
    s.toggle(m.CheckBoxFlatLandRequired);
    QVERIFY(!m.CheckBoxFlatLandRequired->checked());
    const auto o = s.saveAndReadBack(QStringLiteral("DOOR.DAT"));
    QVERIFY(s.f.errors.isEmpty());
    QCOMPARE(o->SubType, 3);
    QCOMPARE(o->NumImages, 36);
    QCOMPARE(o->NumImagesRead, 36);
    // The wall's two images are the door's first two.
    for (int i = 0; i < 2; ++i)
        QVERIFY(ImageOf(*o, i) == ImageOf(*m.DATObject, i));
}

// A staircase saved unedited keeps every tile's height, clearance and
// supports byte; a step of the clearance field, or a quarter toggled in the
// layout grid, writes the tiles flat at the object's one clearance.
void ViewEditsTest::aStaircaseKeepsItsTilesUntilItsLayoutChanges()
{
    Session s;
    TMainForm& m = s.m;
    const QString source = Sample(s, "large-scenery-staircase");
    s.openFile(source);
    QVERIFY(s.f.errors.isEmpty());
    const auto read = scenario::ReadFile(s.f, source);
    const auto unedited = s.saveAndReadBack(QStringLiteral("STAIRS.DAT"));
    QVERIFY(s.f.errors.isEmpty());
    QVERIFY(unedited->ExtraData.bytes() == read->ExtraData.bytes());
    // The composed views: each piece landed where it was drawn.
    for (std::size_t v = 0; v < 4; ++v) {
        const sprites::TImageEntry& a = read->Images[v];
        const sprites::TImageEntry& b = unedited->Images[v];
        QVERIFY(a.Width == b.Width && a.Height == b.Height && a.XOffset == b.XOffset && a.YOffset == b.YOffset);
        for (std::size_t r = 0; r < static_cast<std::size_t>(a.Height); ++r)
            QVERIFY(std::equal(read->ViewPixels[v][r].begin(), read->ViewPixels[v][r].begin() + a.Width,
                               unedited->ViewPixels[v][r].begin()));
    }

    const auto flatTiles = [](const objfiles::TDATObject& o, int clearance) {
        const std::vector<std::uint8_t>& b = o.ExtraData.bytes();
        if (b.size() != 4 * 9 + 2)
            return false;
        for (std::size_t t = 0; t < 4; ++t)
            if (b[9 * t + 4] != 0 || b[9 * t + 5] != 0 || b[9 * t + 6] != 8 * clearance || b[9 * t + 7] != 0)
                return false;
        return true;
    };
    const struct {
        const char* what;
        std::function<void()> edit;
        int clearance;
    } edits[] = {
        {"clearance", [&] { s.stepDown(m.SpinEditClearance); }, 19},
        {"layout grid",
         [&] {
             TFormGrid& grid = *s.f.editor().FormGrid();
             s.click(m.SpeedButtonGridLayout);
             QVERIFY(QTest::qWaitForWindowExposed(&grid));
             s.click(grid.PaintBox1, {10, 10}); // tile 0: upper left
         },
         20},
    };
    for (const auto& e : edits) {
        s.openFile(source);
        e.edit();
        const auto saved = s.saveAndReadBack(QString::fromLatin1(e.what).left(5).toUpper() + ".DAT");
        QVERIFY2(s.f.errors.isEmpty(), e.what);
        QVERIFY2(flatTiles(*saved, e.clearance), e.what);
    }
}

// Animated small scenery whose first animation frame is its static frame:
// the two frames show one image, so a stroke drawn at the first animation
// frame shows at the static frame and is saved as it, where before it was
// dropped without a word.
void ViewEditsTest::theSharedStaticFrameIsOneImage()
{
    Session s;
    TMainForm& m = s.m;
    const QString source = Sample(s, "small-scenery-animated-shared");
    s.openFile(source);
    QVERIFY(objfiles::SharesStaticFrame(*m.DATObject));
    // Unedited, it keeps its layout: the static frame stored once.
    const auto unedited = s.saveAndReadBack(QStringLiteral("SWING0.DAT"));
    QVERIFY(objfiles::SharesStaticFrame(*unedited));
    QCOMPARE(unedited->NumImagesRead, scenario::ReadFile(s.f, source)->NumImagesRead);
    m.ScrollBar0->setPosition(1);
    QCOMPARE(m.Views[0].ImageIndex, 0);
    const int y = m.ViewHeight - 35;
    s.click(m.PaintBox0, {32, y});
    const platform::Bitmap drawn = m.Views[0].BitMap;
    m.ScrollBar0->setPosition(0);
    QVERIFY(m.Views[0].BitMap == drawn);

    const auto o = s.saveAndReadBack(QStringLiteral("SWING.DAT"));
    QVERIFY(s.f.errors.isEmpty());
    QVERIFY(objfiles::SharesStaticFrame(*o));
    QCOMPARE(o->NumImages, m.DATObject->NumImages);
    const Image image = ImageOf(*o, 0);
    QCOMPARE(std::count(image.pixels.begin(), image.pixels.end(), m.DrawColor), 1);
    QVERIFY(ImageOf(*o, 4) == image);

    // The same with a static frame that is the first animation frame: an
    // unedited save keeps the four entries in front that no frame shows.
    {
        const QString fan = Sample(s, "small-scenery-animated-from-static");
        s.openFile(fan);
        QVERIFY(objfiles::SharesStaticFrame(*m.DATObject));
        const auto read = scenario::ReadFile(s.f, fan);
        const auto saved = s.saveAndReadBack(QStringLiteral("FAN.DAT"));
        QVERIFY(objfiles::SharesStaticFrame(*saved));
        QCOMPARE(saved->NumImagesRead, read->NumImagesRead);
        QCOMPARE(saved->UnshownFrame.size(), std::size_t(4));
        for (std::size_t k = 0; k < 4; ++k)
            QVERIFY(saved->UnshownFrame[k].Record == read->UnshownFrame[k].Record);
        s.openFile(s.f.path(QStringLiteral("SWING.DAT")));
    }

    // Another sub type parts the two frames: the one that was shared keeps
    // showing the stroke.
    s.choose(m.ComboBoxType1SubType, 1);
    m.ScrollBar0->setPosition(1);
    QVERIFY(ImageOf(*m.DATObject, 4).pixels == ImageOf(*m.DATObject, 0).pixels);
}

QTEST_MAIN(ViewEditsTest)
#include "ViewEditsTest.moc"
