// Mouse input goes through the window, as real input does.
#define QTEST_QPA_MOUSE_HANDLING

#include "EditorFixture.h"
#include "SavedImage.h"
#include "WindowSession.h"

#include "objfiles/DatObject.h"
#include "tests/fixtures/ObjectDataBuilder.h"

#include <QTest>

#include <vector>

using objfiles::RecordU8;
using scenario::Session;

// A user makes walls of every kind in the panel and saves them: each reads
// back as it was saved, "Two Sides" gives frames to simple walls only, and
// the remap bits of an opened wall stay as stored whatever came before.
class WallPanelTest : public QObject {
    Q_OBJECT
private slots:
    void everyWallThePanelMakesReadsBack_data();
    void everyWallThePanelMakesReadsBack();
    void twoSidesGivesFramesToSimpleWallsOnly_data();
    void twoSidesGivesFramesToSimpleWallsOnly();
    void openingAWallKeepsItsRemapBits_data();
    void openingAWallKeepsItsRemapBits();
};

namespace {

int LayoutImages(const objfiles::TDATObject& o)
{
    return o.NumFrames * o.NumViews + o.NumAnimFrames * o.NumAnimViews;
}

void SetBox(Session& s, platform::CheckBox* box, bool checked)
{
    if (box->checked() != checked)
        s.toggle(box);
    QCOMPARE(box->checked(), checked);
}

QString WallFile(Session& s, const char* name, std::uint8_t b7, std::uint8_t b9 = 0)
{
    objtest::ObjectDataBuilder b(3);
    b.RecordByte(7, b7).RecordByte(9, b9).RecordByte(13, 255).TaggedImages(40);
    const auto bytes = b.FileImage();
    return s.f.writeFile(QString::fromLatin1(name), std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

} // namespace

void WallPanelTest::everyWallThePanelMakesReadsBack_data()
{
    QTest::addColumn<int>("subType");
    QTest::addColumn<bool>("twoSides");
    QTest::addColumn<bool>("flatLandOnly");
    const char* const kinds[] = {"simple", "glass", "animated", "door"};
    for (int subType = 0; subType < 4; ++subType)
        for (bool twoSides : {false, true})
            for (bool flat : {false, true})
                QTest::addRow("%s%s%s", kinds[subType], twoSides ? ", two sides" : "", flat ? ", flat land" : "")
                    << subType << twoSides << flat;
}

// A new wall, its sub type chosen in the list and the two boxes clicked,
// with a stroke in each view: the file reads back with the kind, the bits,
// the layout and the images the window held, and opens again as it was.
void WallPanelTest::everyWallThePanelMakesReadsBack()
{
    QFETCH(int, subType);
    QFETCH(bool, twoSides);
    QFETCH(bool, flatLandOnly);
    Session s;
    TMainForm& m = s.m;
    m.MenuItemWallFence->trigger();
    if (subType != 0)
        s.choose(m.ComboBoxType3SubType, subType);
    SetBox(s, m.CheckBoxTwoSides, twoSides);
    SetBox(s, m.CheckBoxFlatLandRequired, flatLandOnly);
    const int frames = m.SpinEditNumFrames->value();
    for (platform::PaintBox* box : {m.PaintBox0, m.PaintBox1})
        s.stroke(box, {{20, m.ViewHeight - 30}, {40, m.ViewHeight - 20}});

    const QString path = s.f.path(QStringLiteral("WALL.DAT"));
    s.saveFile(path);
    const auto o = scenario::ReadFile(s.f, path);
    QCOMPARE(s.f.errors, QStringList{});
    const objfiles::TDATObject& saved = *m.DATObject;
    QCOMPARE(o->SubType, subType);
    QCOMPARE(bool(RecordU8(o->Data, 7) & 0x08), twoSides);
    QCOMPARE(bool(RecordU8(o->Data, 7) & 0x04), flatLandOnly);
    QCOMPARE(o->NumFrames, saved.NumFrames);
    QCOMPARE(o->NumViews, saved.NumViews);
    QCOMPARE(o->NumAnimFrames, saved.NumAnimFrames);
    QCOMPARE(o->NumAnimViews, saved.NumAnimViews);
    QCOMPARE(o->NumFrames + o->NumAnimFrames, frames);
    QVERIFY(ImageOf(saved, 0).entry.Width > 1); // the stroke is in the file
    for (int i = 0; i < LayoutImages(saved); ++i)
        QVERIFY2(ImageOf(*o, i) == ImageOf(saved, i), qPrintable(QStringLiteral("image %1").arg(i)));

    m.MenuItemSingleTileScenery->trigger();
    s.openFile(path);
    QCOMPARE(s.f.errors, QStringList{});
    QCOMPARE(m.ComboBoxType3SubType->itemIndex(), subType);
    QCOMPARE(m.CheckBoxTwoSides->checked(), twoSides);
    QCOMPARE(m.SpinEditNumFrames->value(), frames);
    QCOMPARE(m.ScrollBar0->max(), frames - 1);
    // Opening keeps the layout the file gave.
    QCOMPARE(m.DATObject->NumFrames, o->NumFrames);
    QCOMPARE(m.DATObject->NumViews, o->NumViews);
    QCOMPARE(m.DATObject->NumAnimFrames, o->NumAnimFrames);
    QCOMPARE(m.DATObject->NumAnimViews, o->NumAnimViews);

    // The opened wall with Flat Land Only flipped from what the box shows
    // (opening a door ticks it) saves a file that reads back and opens
    // again: the sloped images follow the layout as read. An unedited bit
    // is saved as the file stored it, so the flip is what the file shows.
    const bool flipped = !m.CheckBoxFlatLandRequired->checked();
    SetBox(s, m.CheckBoxFlatLandRequired, flipped);
    const QString again = s.f.path(QStringLiteral("AGAIN.DAT"));
    s.saveFile(again);
    QCOMPARE(s.f.errors, QStringList{});
    const auto resaved = scenario::ReadFile(s.f, again);
    QCOMPARE(bool(RecordU8(resaved->Data, 7) & 0x04), flipped);
    QCOMPARE(resaved->NumFrames, o->NumFrames);
    QCOMPARE(resaved->NumViews, o->NumViews);
    QCOMPARE(resaved->NumAnimFrames, o->NumAnimFrames);
    QCOMPARE(resaved->NumAnimViews, o->NumAnimViews);
    m.MenuItemSingleTileScenery->trigger();
    s.openFile(again);
    QCOMPARE(s.f.errors, QStringList{});
    QCOMPARE(m.ComboBoxType3SubType->itemIndex(), subType);
    QCOMPARE(m.CheckBoxTwoSides->checked(), twoSides);
    QCOMPARE(m.SpinEditNumFrames->value(), frames);
}

void WallPanelTest::twoSidesGivesFramesToSimpleWallsOnly_data()
{
    QTest::addColumn<int>("subType");
    QTest::addColumn<int>("framesOneSided");
    QTest::addColumn<int>("framesTwoSided");
    QTest::newRow("simple") << 0 << 1 << 2;
    QTest::newRow("glass") << 1 << 2 << 2;
    QTest::newRow("animated") << 2 << 8 << 8;
    QTest::newRow("door") << 3 << 9 << 9;
}

// Ticking and unticking the box: the frame count field, the frame bars and
// the object's layout move together, and only for a simple wall.
void WallPanelTest::twoSidesGivesFramesToSimpleWallsOnly()
{
    QFETCH(int, subType);
    QFETCH(int, framesOneSided);
    QFETCH(int, framesTwoSided);
    Session s;
    TMainForm& m = s.m;
    m.MenuItemWallFence->trigger();
    if (subType != 0)
        s.choose(m.ComboBoxType3SubType, subType);
    const objfiles::TDATObject& o = *m.DATObject;
    for (bool twoSides : {true, false, true}) {
        SetBox(s, m.CheckBoxTwoSides, twoSides);
        const int frames = twoSides ? framesTwoSided : framesOneSided;
        QCOMPARE(m.SpinEditNumFrames->value(), frames);
        QCOMPARE(o.NumFrames + o.NumAnimFrames, frames);
        QCOMPARE(m.ScrollBar0->max(), frames - 1);
        QVERIFY(o.NumImages >= LayoutImages(o));
    }
}

void WallPanelTest::openingAWallKeepsItsRemapBits_data()
{
    QTest::addColumn<int>("before"); // byte 7 of the wall opened first, -1 for none
    QTest::addColumn<int>("b7");
    for (int b7 : {0x80, 0x40, 0xC0, 0x01, 0x41, 0x00}) {
        QTest::addRow("%02x in a fresh editor", b7) << -1 << b7;
        QTest::addRow("%02x after all three", b7) << 0xC1 << b7;
        QTest::addRow("%02x after none", b7) << 0x00 << b7;
    }
}

// The boxes show the stored bits, and the unedited save writes them back,
// whatever boxes the wall before left checked.
void WallPanelTest::openingAWallKeepsItsRemapBits()
{
    QFETCH(int, before);
    QFETCH(int, b7);
    Session s;
    TMainForm& m = s.m;
    if (before >= 0)
        s.openFile(WallFile(s, "BEFORE.DAT", static_cast<std::uint8_t>(before)));
    s.openFile(WallFile(s, "WALL.DAT", static_cast<std::uint8_t>(b7)));
    QCOMPARE(int(RecordU8(m.DATObject->Data, 7)), b7);
    QCOMPARE(m.CheckBoxRemap1->checked(), bool(b7 & 0x01));
    QCOMPARE(m.CheckBoxRemap2->checked(), bool(b7 & 0x40));
    QCOMPARE(m.CheckBoxRemap3->checked(), bool(b7 & 0x80));
    QCOMPARE(m.PaintBoxRemap3->isVisible(), bool(b7 & 0x80));
    const auto o = s.saveAndReadBack(QStringLiteral("SAVED.DAT"));
    QCOMPARE(s.f.errors, QStringList{});
    QCOMPARE(int(RecordU8(o->Data, 7)), b7);
}

QTEST_MAIN(WallPanelTest)
#include "WallPanelTest.moc"
