/*
 * Checks which page becomes current when pages are hidden, and that captions are reached by page
 * widget instead of by index. Each test builds a fresh four-page control, hides or renames pages
 * through it, then reads back the current index, the page's own visibility and the tab text.
 * Indexes count hidden pages too, so page 3 stays at index 3 whatever is hidden before it.
 */
#include "platform/widgets/PageControl.h"

#include <QTabBar>
#include <QTest>

using platform::PageControl;

class PageControlTest : public QObject {
    Q_OBJECT

private slots:
    void hidingTheCurrentPageActivatesAVisibleOne_data();
    void hidingTheCurrentPageActivatesAVisibleOne();
    void hidingAnotherPageKeepsTheCurrentOne();
    void hidingWhileTheControlIsHidden();
    void captionsByPage();
};

namespace {

// The text page: name, description, capacity and edit sheets.
struct TextPage {
    PageControl control;
    QWidget* pages[4];

    // Shows the control at once, because the tests ask pages for isVisible(), which is false for
    // any widget whose ancestors are hidden.
    TextPage()
    {
        const char* captions[] = {"Name", "Description", "Capacity", "Edit"};
        for (int i = 0; i < 4; ++i) {
            pages[i] = new QWidget;
            control.addTab(pages[i], captions[i]);
        }
        control.resize(400, 200);
        control.show();
    }
};

} // namespace

void PageControlTest::hidingTheCurrentPageActivatesAVisibleOne_data()
{
    // Pages are hidden in list order, so a row can hide neighbours first and the current page
    // last.
    QTest::addColumn<QList<int>>("hidden");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("expected");
    QTest::newRow("next one") << QList<int>{1} << 1 << 2;
    // Page 2 is already hidden when current page 1 goes, so the search forward passes it and lands
    // on 3.
    QTest::newRow("skips hidden ones") << QList<int>{2, 1} << 1 << 3;
    QTest::newRow("last page falls back") << QList<int>{3} << 3 << 2;
    // With 3 hidden first, hiding 2 leaves nothing after it and the choice turns back to 1.
    QTest::newRow("nothing visible after it") << QList<int>{3, 2} << 2 << 1;
}

void PageControlTest::hidingTheCurrentPageActivatesAVisibleOne()
{
    QFETCH(QList<int>, hidden);
    QFETCH(int, current);
    QFETCH(int, expected);
    TextPage page;
    page.control.setCurrentIndex(current);
    for (int i : hidden)
        page.control.setTabSheetVisible(page.pages[i], false);
    QCOMPARE(page.control.currentIndex(), expected);
    QVERIFY(page.control.tabSheetVisible(page.pages[expected]));
    QVERIFY(page.pages[expected]->isVisible());
    QVERIFY(!page.pages[current]->isVisible());
}

void PageControlTest::hidingAnotherPageKeepsTheCurrentOne()
{
    TextPage page;
    page.control.setCurrentIndex(3);
    page.control.setTabSheetVisible(page.pages[1], false);
    page.control.setTabSheetVisible(page.pages[2], false);
    QCOMPARE(page.control.currentIndex(), 3);
    // Showing a page again must not activate it: the current index stays at 3.
    page.control.setTabSheetVisible(page.pages[2], true);
    QVERIFY(page.control.tabSheetVisible(page.pages[2]));
    QVERIFY(!page.control.tabSheetVisible(page.pages[1]));
    QCOMPARE(page.control.currentIndex(), 3);
}

void PageControlTest::hidingWhileTheControlIsHidden()
{
    // The panel hides the text tabs while the text page itself is hidden.
    TextPage page;
    page.control.setCurrentIndex(1);
    page.control.hide();
    page.control.setTabSheetVisible(page.pages[1], false);
    // Hiding 1 makes 2 current and hiding 2 makes 3 current, although isVisible() is false for
    // every page here. The choice therefore has to rest on the tab's own flag.
    page.control.setTabSheetVisible(page.pages[2], false);
    QCOMPARE(page.control.currentIndex(), 3);
    page.control.show();
    QVERIFY(page.pages[3]->isVisible());
    QVERIFY(!page.pages[1]->isVisible());
}

void PageControlTest::captionsByPage()
{
    TextPage page;
    page.control.setTabSheetVisible(page.pages[1], false);
    // A hidden page still takes and returns a caption.
    page.control.setTabSheetCaption(page.pages[1], "Title");
    page.control.setTabSheetCaption(page.pages[2], "Beschreibung");
    QCOMPARE(page.control.tabSheetCaption(page.pages[1]), QString("Title"));
    QCOMPARE(page.control.tabBar()->tabText(2), QString("Beschreibung"));
    QWidget stranger;
    page.control.setTabSheetCaption(&stranger, "x"); // not a page: ignored
    QCOMPARE(page.control.tabSheetCaption(&stranger), QString());
}

QTEST_MAIN(PageControlTest)
#include "PageControlTest.moc"
