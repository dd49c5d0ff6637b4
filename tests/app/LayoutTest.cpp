#include "EditorFixture.h"
#include "LayoutChecks.h"
#include "testing/SampleObjects.h"

#include "app/AboutBox.h"
#include "app/GetRowColDialog.h"
#include "app/NewObjectDialog.h"
#include "platform/widgets/testing/ModalDriver.h"
#include "views/ViewpointDialog.h"

#include <QImage>
#include <QScrollBar>
#include <QTest>

// The main window's hand-placed layout as a user sees it, for every kind of
// object and in both interface languages: which controls the panels show
// and where they sit is decided at run time, so a change of texts, positions
// or hiding rules can make controls overlap or cut their texts unnoticed.

namespace {

using layoutchecks::ClippedTexts;
using layoutchecks::OutsideTheirParent;
using layoutchecks::Overlaps;

// Shown in place of the views and the property panel.
const QStringList kOverlays{QStringLiteral("PageControlText"), QStringLiteral("PanelAnimSequence")};

void AddLanguageRows()
{
    QTest::addColumn<bool>("german");
    QTest::newRow("English") << false;
    QTest::newRow("German") << true;
}

// The editor's main window on screen, in the language asked for.
bool Show(EditorFixture& f, bool german)
{
    TMainForm& m = f.form();
    m.show();
    if (!QTest::qWaitForWindowExposed(&m))
        return false;
    if (german)
        m.MenuItemChangeLanguageClick(platform::MenuItem::of(m.MenuItemGerman));
    return true;
}

// Opens a fixture through the open command; true when it opened cleanly.
bool Open(EditorFixture& f, const char* fixture)
{
    const samples::Fixture* object = samples::FixtureNamed(fixture);
    if (!object)
        return false;
    // An object the save refuses is opened with a warning saying so.
    f.open(f.writeFile(QString::fromLatin1(fixture) + ".dat", samples::FileOf(object->build())), 0, [fixture] {
        if (samples::SaveRefusalOf(fixture))
            platform::testing::answerWithResult(platform::mrOk);
    });
    QTest::qWait(1); // queued refits and layouts
    return f.errors.isEmpty();
}

#define EXPECT_NONE(findings, where)                                                                            \
    do {                                                                                                        \
        const QStringList found = (findings);                                                                   \
        QVERIFY2(found.isEmpty(), qPrintable(QString(where) + QStringLiteral(":\n") + found.join('\n')));      \
    } while (false)

// A panel lying over other controls shows in the window exactly as it looks
// alone: nothing under it shows through.
bool Covers(QWidget& window, QWidget* panel)
{
    const QRect place(panel->mapTo(&window, QPoint(0, 0)), panel->size());
    const QImage seen = window.grab(place).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage alone = panel->grab().toImage().convertToFormat(QImage::Format_RGB32);
    return seen == alone;
}

bool ShowsScrollBar(const QAbstractScrollArea* area)
{
    return area->horizontalScrollBar()->isVisible() || area->verticalScrollBar()->isVisible();
}

} // namespace

class LayoutTest : public QObject {
    Q_OBJECT
private slots:
    void panelsOfEveryObjectType_data() { AddLanguageRows(); }
    void panelsOfEveryObjectType();
    void textPageHoldsItsControls_data();
    void textPageHoldsItsControls();
    void pagesShownOverTheViewsHideThem();
    void zoomPanelHoldsItsControls_data();
    void zoomPanelHoldsItsControls();
    void dialogsFitTheirTexts_data() { AddLanguageRows(); }
    void dialogsFitTheirTexts();
};

void LayoutTest::panelsOfEveryObjectType()
{
    // Every kind in turn in one window, and back again, as a user opens one
    // file after another: a control the last kind left shown must not get in
    // the way of the next kind's.
    QFETCH(bool, german);
    EditorFixture f;
    QVERIFY(Show(f, german));
    TMainForm& m = f.form();
    std::vector<const char*> order;
    for (const samples::Fixture& fixture : samples::Fixtures())
        order.push_back(fixture.name);
    order.insert(order.end(), order.rbegin() + 1, order.rend());
    for (const char* fixture : order) {
        QVERIFY2(Open(f, fixture), fixture);
        const QString where = QString::fromLatin1(fixture);
        EXPECT_NONE(Overlaps(&m, kOverlays), where);
        EXPECT_NONE(OutsideTheirParent(&m), where);
        EXPECT_NONE(ClippedTexts(&m, false), where);
    }
}

void LayoutTest::textPageHoldsItsControls_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<bool>("german");
    for (const char* fixture : {"small-scenery", "large-scenery-3x3", "shop", "scenario-text"}) {
        QTest::addRow("%s, English", fixture) << QString::fromLatin1(fixture) << false;
        QTest::addRow("%s, German", fixture) << QString::fromLatin1(fixture) << true;
    }
}

void LayoutTest::textPageHoldsItsControls()
{
    // The page is as wide as the views for one text table and 600 pixels for
    // three; every tab holds its controls whole, and the text grids show all
    // twelve languages without scrolling.
    QFETCH(QString, fixture);
    QFETCH(bool, german);
    EditorFixture f;
    QVERIFY(Show(f, german));
    TMainForm& m = f.form();
    QVERIFY(Open(f, fixture.toLatin1().constData()));
    if (!m.SpeedButtonText->down())
        QTest::mouseClick(m.SpeedButtonText, Qt::LeftButton);
    QVERIFY(m.PageControlText->isVisible());
    for (int tab = 0; tab < m.PageControlText->count(); ++tab) {
        if (!m.PageControlText->isTabVisible(tab))
            continue;
        m.PageControlText->setCurrentIndex(tab);
        QTest::qWait(1);
        const QString where = fixture + ", tab " + m.PageControlText->tabText(tab);
        EXPECT_NONE(Overlaps(m.PageControlText), where);
        EXPECT_NONE(OutsideTheirParent(m.PageControlText), where);
        EXPECT_NONE(ClippedTexts(m.PageControlText), where);
        for (const platform::StringGrid* grid : {m.StringGrid1, m.StringGrid2, m.StringGrid3}) {
            if (grid->isVisible())
                QVERIFY2(!ShowsScrollBar(grid), qPrintable(where + ": " + grid->objectName() + " scrolls"));
        }
    }
}

void LayoutTest::pagesShownOverTheViewsHideThem()
{
    EditorFixture f;
    QVERIFY(Show(f, false));
    TMainForm& m = f.form();
    QVERIFY(Open(f, "small-scenery-animated"));
    QTest::mouseClick(m.SpeedButtonText, Qt::LeftButton);
    QTest::qWait(1);
    QVERIFY2(Covers(m, m.PageControlText), "the text page lets the views show through");
    QTest::mouseClick(m.SpeedButtonAnimSequence, Qt::LeftButton);
    QTest::qWait(1);
    QVERIFY(m.PanelAnimSequence->isVisible());
    QVERIFY2(Covers(m, m.PanelAnimSequence), "the sequence panel lets the property panel show through");
    EXPECT_NONE(OutsideTheirParent(m.PanelAnimSequence), QStringLiteral("sequence panel"));
    EXPECT_NONE(ClippedTexts(m.PanelAnimSequence), QStringLiteral("sequence panel"));
}

void LayoutTest::zoomPanelHoldsItsControls_data()
{
    QTest::addColumn<int>("factor");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("3: the whole view fits") << 3 << false;
    QTest::newRow("6: taller than the panel") << 6 << true;
}

void LayoutTest::zoomPanelHoldsItsControls()
{
    QFETCH(int, factor);
    QFETCH(bool, scrolls);
    EditorFixture f;
    QVERIFY(Show(f, false));
    TMainForm& m = f.form();
    QVERIFY(Open(f, "small-scenery"));
    QTest::mouseClick(m.SpeedButtonZoom0, Qt::LeftButton);
    m.ScrollBarZoom->setPosition(factor);
    QTest::qWait(1);
    QVERIFY(m.PanelMagnify->isVisible());
    EXPECT_NONE(Overlaps(m.PanelMagnify), QStringLiteral("zoom panel"));
    EXPECT_NONE(OutsideTheirParent(m.PanelMagnify), QStringLiteral("zoom panel"));
    QCOMPARE(m.ScrollBox1->verticalScrollBar()->isVisible(), scrolls);
    QVERIFY(!m.ScrollBox1->horizontalScrollBar()->isVisible());
}

void LayoutTest::dialogsFitTheirTexts()
{
    QFETCH(bool, german);
    EditorFixture f;
    QVERIFY(Show(f, german));
    TEditor& e = f.editor();
    const std::vector<platform::DialogForm*> dialogs = {e.AboutBox(), e.FormNewObject(), e.FormGetRowCol(),
                                                        e.ViewpointForm()};
    for (platform::DialogForm* dialog : dialogs) {
        QStringList findings;
        platform::testing::onNextModal([&findings](QWidget* modal) {
            findings << Overlaps(modal) << OutsideTheirParent(modal) << ClippedTexts(modal);
            platform::testing::pressKey(modal, Qt::Key_Escape);
        });
        dialog->showModal();
        EXPECT_NONE(findings, dialog->objectName());
    }
}

QTEST_MAIN(LayoutTest)
#include "LayoutTest.moc"
