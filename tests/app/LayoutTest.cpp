#include "EditorFixture.h"
#include "LayoutChecks.h"
#include "tests/fixtures/SampleObjects.h"

#include "app/AboutBox.h"
#include "app/GetRowColDialog.h"
#include "app/NewObjectDialog.h"
#include "platform/widgets/testing/ModalDriver.h"
#include "app/ViewpointDialog.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QImage>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTest>

#include <memory>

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
    void textPageCoversTheViews_data();
    void textPageCoversTheViews();
    void ratingBarsKeepApart();
    void previewsStandInsideTheWindow_data();
    void previewsStandInsideTheWindow();
    void listsOpenWideEnough_data();
    void listsOpenWideEnough();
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

void LayoutTest::textPageCoversTheViews_data()
{
    QTest::addColumn<QString>("fixture");
    // Three tables and views wider than 600 pixels; one table, wide views.
    for (const char* fixture : {"ride-static", "shop", "large-scenery-7x7", "small-scenery"})
        QTest::newRow(fixture) << QString::fromLatin1(fixture);
}

// No strip of the views shows beside the text page.
void LayoutTest::textPageCoversTheViews()
{
    QFETCH(QString, fixture);
    EditorFixture f;
    QVERIFY(Show(f, false));
    TMainForm& m = f.form();
    QVERIFY(Open(f, fixture.toLatin1().constData()));
    QTest::mouseClick(m.SpeedButtonText, Qt::LeftButton);
    QTest::qWait(1);
    QVERIFY(m.PageControlText->isVisible());
    const QRect page = m.PageControlText->geometry();
    const QRect views = m.ScrollBoxView->geometry();
    QVERIFY2(page.left() <= views.left() && page.right() >= views.right(),
             qPrintable(QStringLiteral("page %1 wide, views %2").arg(m.PageControlText->width()).arg(m.ScrollBoxView->width())));
}

// The three rating bars of a ride stand apart, each under its own field.
void LayoutTest::ratingBarsKeepApart()
{
    EditorFixture f;
    QVERIFY(Show(f, false));
    TMainForm& m = f.form();
    QVERIFY(Open(f, "ride-static"));
    const platform::ScrollBar* bars[] = {m.ScrollBarExcitement, m.ScrollBarIntensity, m.ScrollBarNausea};
    const QWidget* fields[] = {m.EditExcitement, m.EditIntensity, m.EditNausea};
    for (int i = 0; i < 3; ++i) {
        QVERIFY(bars[i]->isVisible());
        QVERIFY(bars[i]->x() < fields[i]->x() + fields[i]->width());
        if (i > 0)
            QVERIFY2(bars[i]->x() - (bars[i - 1]->x() + bars[i - 1]->width()) >= 4,
                     qPrintable(bars[i]->objectName()));
    }
}

void LayoutTest::previewsStandInsideTheWindow_data()
{
    QTest::addColumn<QString>("fixture");
    for (const char* fixture : {"park-entrance", "ride-static", "large-scenery-3x3", "large-scenery-7x7"})
        QTest::newRow(fixture) << QString::fromLatin1(fixture);
}

// The last of the four previews keeps a margin from the window's edge.
void LayoutTest::previewsStandInsideTheWindow()
{
    QFETCH(QString, fixture);
    EditorFixture f;
    QVERIFY(Show(f, false));
    TMainForm& m = f.form();
    QVERIFY(Open(f, fixture.toLatin1().constData()));
    QVERIFY(m.PanelPreview->isVisible());
    const QWidget* last = m.PaintBoxPreview3;
    const int right = last->mapTo(m.content(), QPoint(last->width(), 0)).x();
    QVERIFY2(m.content()->width() - right >= 2,
             qPrintable(QStringLiteral("preview ends at %1 of %2").arg(right).arg(m.content()->width())));
}

void LayoutTest::listsOpenWideEnough_data()
{
    QTest::addColumn<bool>("german");
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("style"); // empty: the application's
    const char* const cases[][2] = {
        {"small-scenery", "ComboBoxType1SubType"}, {"small-scenery", "ComboBoxCursor"},
        {"wall", "ComboBoxType3SubType"},          {"path", "ComboBoxType5SubType"},
        {"path-addition", "ComboBoxType6SubType"}, {"shop", "ComboBoxShopType"},
        {"ride-static", "ComboBoxRideCore"},
    };
    // Some styles widen a list to its entries by themselves, others never.
    for (const char* style : {"", "Windows"})
        for (bool german : {false, true})
            for (const auto& c : cases)
                QTest::addRow("%s, %s%s%s", c[1], german ? "German" : "English", *style ? ", " : "", style)
                    << german << QString::fromLatin1(c[0]) << QString::fromLatin1(c[1]) << QString::fromLatin1(style);
}

// The opened list shows each of its entries whole, however narrow the box.
void LayoutTest::listsOpenWideEnough()
{
    QFETCH(bool, german);
    QFETCH(QString, fixture);
    QFETCH(QString, list);
    QFETCH(QString, style);
    EditorFixture f;
    QVERIFY(Show(f, german));
    TMainForm& m = f.form();
    QVERIFY(Open(f, fixture.toLatin1().constData()));
    auto* box = m.findChild<QComboBox*>(list);
    QVERIFY(box && box->isVisible() && box->count() > 1);
    std::unique_ptr<QStyle> other(style.isEmpty() ? nullptr : QStyleFactory::create(style));
    if (other) {
        box->setStyle(other.get());
        box->view()->setStyle(other.get());
    }
    box->showPopup();
    QAbstractItemView* entries = box->view();
    QVERIFY(QTest::qWaitForWindowExposed(entries->window()));
    QStringList cut;
    for (int i = 0; i < box->count(); ++i)
        if (entries->fontMetrics().horizontalAdvance(box->itemText(i)) > entries->viewport()->width())
            cut << box->itemText(i);
    box->hidePopup();
    if (other) {
        box->setStyle(nullptr);
        box->view()->setStyle(nullptr);
    }
    EXPECT_NONE(cut, list + QStringLiteral(" opened at %1").arg(entries->viewport()->width()));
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
