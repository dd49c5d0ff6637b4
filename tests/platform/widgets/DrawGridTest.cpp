// Mouse input goes through the window, so that the frame and the viewport
// take part in the coordinates.
#define QTEST_QPA_MOUSE_HANDLING
#include "platform/widgets/DrawGrid.h"

#include <QScrollBar>
#include <QtTest>

#include <map>
#include <set>
#include <utility>

using namespace platform;

namespace {

using Cell = std::pair<int, int>; // column, row

struct Drawn {
    QRect rect;
    TGridDrawState state;
};

// The sequence grid: 16 x 16 cells, column 0 24 wide, one fixed row and
// column, 1-pixel lines, in a frameless 200 x 100 area so that the rows in
// view are 0-5 (row 5 partly) and the columns 0-4 all fit.
struct Fixture {
    QWidget window;
    DrawGrid* grid;
    std::map<Cell, int> drawCount;
    std::map<Cell, Drawn> drawn;
    std::vector<std::pair<int, QPoint>> clicks; // button, client point

    explicit Fixture(bool framed = false)
    {
        window.resize(240, 140);
        grid = new DrawGrid(&window);
        if (!framed)
            grid->setFrameShape(QFrame::NoFrame);
        grid->setDefaultColWidth(16);
        grid->setDefaultRowHeight(16);
        grid->setColCount(5);
        grid->setRowCount(20);
        grid->setFixedCols(1);
        grid->setFixedRows(1);
        grid->setGridLineWidth(1);
        grid->setColWidth(0, 24);
        grid->setGeometry(0, 0, 200, 100);
        grid->OnDrawCell = [this](QObject* sender, int c, int r, QRect rect, TGridDrawState state) {
            QCOMPARE(sender, grid);
            ++drawCount[{c, r}];
            drawn[{c, r}] = {rect, state};
        };
        grid->OnMouseDown = [this](QObject*, MouseButton b, TShiftState, int x, int y) {
            clicks.push_back({int(b), {x, y}});
        };
    }

    bool show()
    {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }

    void redraw()
    {
        drawCount.clear();
        drawn.clear();
        grid->refresh();
    }

    Drawn cell(int c, int r) { return drawn[{c, r}]; }

    std::set<Cell> cellsDrawn() const
    {
        std::set<Cell> cells;
        for (const auto& [cell, n] : drawCount)
            cells.insert(cell);
        return cells;
    }

    void click(Qt::MouseButton button, QPoint client)
    {
        QTest::mouseClick(window.windowHandle(), button, {}, grid->viewport()->mapTo(&window, client));
    }
};

std::set<Cell> cells(std::initializer_list<int> cols, std::initializer_list<int> rows)
{
    std::set<Cell> result;
    for (int c : cols)
        for (int r : rows)
            result.insert({c, r});
    return result;
}

} // namespace

class DrawGridTest : public QObject {
    Q_OBJECT

private slots:
    void drawsEachVisibleCellOnce();
    void cellDrawingFillsAndStaysInItsCell();
    void scrollingMovesTopRowAndLeftCol();
    void currentCellScrollsIntoView();
    void rowCountChangesAtRunTime();
    void clicksArriveInClientCoordinates();
    void invalidateRowRedrawsOnlyThatRow();
    void rightClickLeavesContextMenuToOthers();
};

void DrawGridTest::drawsEachVisibleCellOnce()
{
    Fixture f;
    QVERIFY(f.show());
    f.redraw();
    QCOMPARE(f.cellsDrawn(), cells({0, 1, 2, 3, 4}, {0, 1, 2, 3, 4, 5}));
    for (const auto& [cell, n] : f.drawCount)
        QCOMPARE(n, 1);
    QCOMPARE(f.cell(0, 0).rect, QRect(0, 0, 24, 16));
    QCOMPARE(f.cell(1, 0).rect, QRect(25, 0, 16, 16));
    QCOMPARE(f.cell(4, 5).rect, QRect(76, 85, 16, 16));
    QCOMPARE(f.grid->cellRect(2, 3), QRect(42, 51, 16, 16));
    QVERIFY(f.cell(0, 3).state & gdFixed);
    QVERIFY(f.cell(2, 0).state & gdFixed);
    QVERIFY(!(f.cell(2, 2).state & (gdFixed | gdSelected)));
    QVERIFY(f.cell(1, 1).state & gdSelected);
    QCOMPARE(f.grid->visibleRowCount(), 4);
}

void DrawGridTest::cellDrawingFillsAndStaysInItsCell()
{
    const TColor green = rgb(0, 128, 0);
    Fixture f;
    f.grid->OnDrawCell = [&](QObject*, int c, int r, QRect rect, TGridDrawState) {
        Canvas* canvas = f.grid->canvas();
        if (c == 2 && r == 2) {
            canvas->setBrushColor(green);
            canvas->fillRect(rect);
        } else if (c == 3 && r == 3) {
            canvas->setBrushColor(rgb(255, 0, 0));
            canvas->fillRect(-100, -100, 1000, 1000); // cut to its own cell
        } else if (r == 0 && c >= 1) {
            canvas->textOut(rect.left() + 2, rect.top() + 2, QString::number(c));
        }
    };
    QVERIFY(f.show());
    const QImage shown = f.grid->viewport()->grab().toImage();
    auto at = [&](int x, int y) { return fromQRgb(shown.pixel(x, y)); };
    QCOMPARE(at(42 + 8, 34 + 8), green);
    QCOMPARE(at(59, 51), rgb(255, 0, 0));
    QCOMPARE(at(74, 66), rgb(255, 0, 0));
    QVERIFY(at(75, 60) != rgb(255, 0, 0)); // the line after the cell
    QVERIFY(at(80, 60) != rgb(255, 0, 0)); // the next cell
    QVERIFY(at(60, 50) != rgb(255, 0, 0)); // the line above
    // Header numbers are drawn on the fixed colour.
    const TColor fixed = fromQColor(f.grid->palette().color(QPalette::Button));
    QCOMPARE(at(26, 1), fixed);
    bool inked = false;
    for (int y = 2; y < 16; ++y)
        for (int x = 27; x < 41; ++x)
            inked |= at(x, y) != fixed;
    QVERIFY(inked);
}

void DrawGridTest::scrollingMovesTopRowAndLeftCol()
{
    Fixture f;
    QVERIFY(f.show());
    QScrollBar* v = f.grid->verticalScrollBar();
    // 4 of the 19 scrollable rows fit below the header.
    QCOMPARE(v->minimum(), 1);
    QCOMPARE(v->maximum(), 16);
    v->setValue(5);
    QCOMPARE(f.grid->topRow(), 5);
    f.redraw();
    QCOMPARE(f.cellsDrawn(), cells({0, 1, 2, 3, 4}, {0, 5, 6, 7, 8, 9}));
    QCOMPARE(f.cell(1, 5).rect, QRect(25, 17, 16, 16));

    f.grid->setTopRow(100); // no further than the last row
    QCOMPARE(f.grid->topRow(), 16);
    QCOMPARE(v->value(), 16);
    f.redraw();
    QCOMPARE(f.cellsDrawn(), cells({0, 1, 2, 3, 4}, {0, 16, 17, 18, 19}));

    // Columns scroll the same way once they no longer fit.
    f.grid->setColCount(30);
    QScrollBar* h = f.grid->horizontalScrollBar();
    QTRY_VERIFY(h->isVisible());
    QVERIFY(h->maximum() > 10);
    h->setValue(10);
    QCOMPARE(f.grid->leftCol(), 10);
    QCOMPARE(f.grid->cellRect(10, 0), QRect(25, 0, 16, 16));
    QVERIFY(f.grid->cellRect(5, 0).isEmpty());
}

void DrawGridTest::currentCellScrollsIntoView()
{
    Fixture f;
    QVERIFY(f.show());
    f.grid->setRow(19);
    QCOMPARE(f.grid->row(), 19);
    QCOMPARE(f.grid->topRow(), 16); // 19 is the last row wholly in view
    f.grid->setRow(3);
    QCOMPARE(f.grid->topRow(), 3);
    f.grid->setRow(6); // already in view
    QCOMPARE(f.grid->topRow(), 3);
    f.grid->setRow(0); // the current cell never sits on the fixed row
    QCOMPARE(f.grid->row(), 1);
}

void DrawGridTest::rowCountChangesAtRunTime()
{
    Fixture f;
    QVERIFY(f.show());
    QScrollBar* v = f.grid->verticalScrollBar();

    f.grid->setRowCount(129); // 128 steps
    QCOMPARE(v->maximum(), 125);
    f.grid->setTopRow(125);
    f.grid->setRow(128);
    f.redraw();
    QCOMPARE(f.cellsDrawn(), cells({0, 1, 2, 3, 4}, {0, 125, 126, 127, 128}));

    f.grid->setRowCount(2); // one step: everything fits again
    QCOMPARE(f.grid->topRow(), 1);
    QCOMPARE(f.grid->row(), 1);
    QTRY_VERIFY(!v->isVisible());
    f.redraw();
    QCOMPARE(f.cellsDrawn(), cells({0, 1, 2, 3, 4}, {0, 1}));

    // The header alone; it stays a fixed row when steps come back.
    f.grid->setRowCount(1);
    f.redraw();
    QCOMPARE(f.cellsDrawn(), cells({0, 1, 2, 3, 4}, {0}));
    QCOMPARE(f.grid->fixedRows(), 1);
    f.grid->setRowCount(10);
    f.redraw();
    QVERIFY(f.cell(2, 0).state & gdFixed);
    QCOMPARE(f.grid->topRow(), 1);
    QCOMPARE(f.cell(2, 1).rect, QRect(42, 17, 16, 16));
}

void DrawGridTest::clicksArriveInClientCoordinates()
{
    Fixture f(true); // with its frame: client (0, 0) is the first cell's corner
    QVERIFY(f.show());
    QVERIFY(f.grid->viewport()->geometry().topLeft() != QPoint(0, 0));
    f.grid->setTopRow(5);

    f.click(Qt::LeftButton, {30, 20});
    QCOMPARE(f.clicks.size(), std::size_t(1));
    QCOMPARE(f.clicks[0].first, int(MouseButton::Left));
    QCOMPARE(f.clicks[0].second, QPoint(30, 20));
    // A left click on a scrollable cell makes it current before the handler.
    QCOMPARE(f.grid->col(), 1);
    QCOMPARE(f.grid->row(), 5);

    f.click(Qt::RightButton, {50, 40});
    QCOMPARE(f.clicks.size(), std::size_t(2));
    QCOMPARE(f.clicks[1].first, int(MouseButton::Right));
    QCOMPARE(f.clicks[1].second, QPoint(50, 40));
    QCOMPARE(f.grid->row(), 5);
    f.click(Qt::LeftButton, {50, 5}); // the header row
    QCOMPARE(f.grid->row(), 5);
    QCOMPARE(f.grid->col(), 1);

    int col = 0;
    int row = 0;
    f.grid->mouseToCell(30, 20, col, row);
    QCOMPARE(QPoint(col, row), QPoint(1, 5));
    f.grid->mouseToCell(24, 16, col, row); // the lines belong to the cell before
    QCOMPARE(QPoint(col, row), QPoint(0, 0));
    f.grid->mouseToCell(93, 20, col, row); // right of the last column
    QCOMPARE(col, -1);
}

void DrawGridTest::invalidateRowRedrawsOnlyThatRow()
{
    Fixture f;
    QVERIFY(f.show());
    QTRY_VERIFY(!f.drawCount.empty());
    QTest::qWait(20);
    f.drawCount.clear();
    f.grid->invalidateRow(2);
    QCOMPARE(f.drawCount.size(), std::size_t(0));
    QTRY_VERIFY(!f.drawCount.empty());
    QCOMPARE(f.cellsDrawn(), cells({0, 1, 2, 3, 4}, {2}));
}

void DrawGridTest::rightClickLeavesContextMenuToOthers()
{
    // A pop-up menu attached to the grid gets the request after OnMouseDown,
    // in client coordinates.
    Fixture f(true);
    QStringList order;
    f.grid->OnMouseDown = [&](QObject*, MouseButton, TShiftState, int, int) { order << "down"; };
    f.grid->setContextMenuPolicy(Qt::CustomContextMenu);
    QPoint requested;
    connect(f.grid, &QWidget::customContextMenuRequested, f.grid, [&](const QPoint& p) {
        order << "menu";
        requested = p;
    });
    QVERIFY(f.show());
    f.click(Qt::RightButton, {30, 40});
    QCOMPARE(order, QStringList({"down", "menu"}));
    QCOMPARE(requested, QPoint(30, 40));
}

QTEST_MAIN(DrawGridTest)
#include "DrawGridTest.moc"
