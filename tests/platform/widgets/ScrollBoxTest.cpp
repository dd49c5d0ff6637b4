#include "platform/widgets/Panel.h"
#include "platform/widgets/ScrollBox.h"

#include <QScrollBar>
#include <QTest>

using platform::Panel;
using platform::ScrollBox;

class ScrollBoxTest : public QObject {
    Q_OBJECT

private slots:
    void contentsFollowChildren();
    void rangesWidenTheContents();
    void scrollToBottom();
    void horizontalBarHiddenFromCode();
    void uiStyleContentsWidget();
};

namespace {

// A box of 200 x 100 holding one child that code moves and resizes.
struct Box {
    QWidget window;
    ScrollBox* box = new ScrollBox(&window);
    QWidget* child = new QWidget(box->widget());

    Box()
    {
        box->setFrameShape(QFrame::NoFrame);
        box->setGeometry(0, 0, 200, 100);
        child->setGeometry(10, 10, 50, 50);
        window.resize(300, 200);
        window.show();
    }
};

} // namespace

void ScrollBoxTest::contentsFollowChildren()
{
    Box b;
    QCOMPARE(b.box->contentsSize(), QSize(60, 60));
    b.child->resize(400, 300);
    QCOMPARE(b.box->widget()->size(), QSize(410, 310));
    b.child->move(0, 0);
    QCOMPARE(b.box->widget()->size(), QSize(400, 300));
    auto* second = new QWidget(b.box->widget());
    second->setGeometry(500, 20, 10, 10);
    second->show();
    QCOMPARE(b.box->widget()->size(), QSize(510, 300));
    second->hide(); // hidden children do not count
    QCOMPARE(b.box->widget()->size(), QSize(400, 300));
}

void ScrollBoxTest::rangesWidenTheContents()
{
    Box b;
    b.box->setHorzRange(700);
    b.box->setVertRange(20);
    QCOMPARE(b.box->widget()->size(), QSize(700, 60));
    QVERIFY(b.box->horizontalScrollBar()->maximum() > 0);
}

void ScrollBoxTest::scrollToBottom()
{
    // The zoom box: the range follows the magnified image, then the view
    // scrolls to the bottom by asking for the range as position.
    Box b;
    b.child->setGeometry(0, 0, 150, 624);
    b.box->setVertRange(624);
    b.box->setVertPosition(624);
    QScrollBar* bar = b.box->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), bar->maximum());
    QCOMPARE(bar->maximum(), 624 - b.box->viewport()->height());
    b.box->setVertPosition(0);
    QCOMPARE(b.box->vertPosition(), 0);

    // Widening the image brings in the horizontal bar, which shortens the
    // view: the bottom must still be reached at once, and stay reached.
    b.child->resize(600, 624);
    b.box->setHorzRange(600);
    b.box->setVertPosition(624);
    QCOMPARE(bar->maximum(), 624 - (100 - b.box->horzScrollBarSize()));
    QCOMPARE(bar->value(), bar->maximum());
    QTest::qWait(20);
    QCOMPARE(bar->value(), bar->maximum());
}

void ScrollBoxTest::horizontalBarHiddenFromCode()
{
    Box b;
    b.child->setGeometry(0, 0, 600, 60);
    QTRY_VERIFY(b.box->horizontalScrollBar()->isVisible());
    QVERIFY(b.box->horzScrollBarVisible());
    QVERIFY(b.box->horzScrollBarSize() > 0);

    b.box->setHorzScrollBarVisible(false);
    QVERIFY(!b.box->horzScrollBarVisible());
    QVERIFY(!b.box->horizontalScrollBar()->isVisible());
    QCOMPARE(b.box->viewport()->height(), 100);

    b.box->setHorzScrollBarVisible(true);
    QVERIFY(b.box->horizontalScrollBar()->isVisible());
    QCOMPARE(b.box->viewport()->height(), 100 - b.box->horzScrollBarSize());
}

void ScrollBoxTest::uiStyleContentsWidget()
{
    // What uic does: children are made in a contents widget, which is then
    // handed over, after widgetResizable was switched on.
    QWidget window;
    auto* box = new ScrollBox(&window);
    box->setWidgetResizable(true);
    auto* contents = new QWidget;
    auto* panel = new Panel(contents);
    panel->setGeometry(0, 0, 500, 361);
    box->setWidget(contents);
    box->setGeometry(0, 0, 300, 380);
    window.show();
    QCOMPARE(box->widget(), contents);
    QCOMPARE(contents->size(), QSize(500, 361));
    panel->resize(800, 361);
    QCOMPARE(contents->size(), QSize(800, 361));
}

QTEST_MAIN(ScrollBoxTest)
#include "ScrollBoxTest.moc"
