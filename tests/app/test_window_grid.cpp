#include "EditorFixture.h"

#include "app/GridWindow.h"
#include "objfiles/DatObject.h"

#include <QTest>

// The Layout Grid window: its sizes, the quarter each click toggles, the
// cell colours, and the tool button that shows and hides it.

namespace {

// A set quarter is expected white even outside the active area. The other two colours tell clear
// quarters apart: green in an active cell, pale in an inactive one.
constexpr platform::TColor White = platform::rgb(255, 255, 255);
constexpr platform::TColor Green = platform::rgb(0, 128, 0);
constexpr platform::TColor Inactive = platform::rgb(192, 220, 192);

// The array holds eight entries per row, and the window's cells start at row 1, column 1 of it.
// Cell(0, 0) is 9, Cell(1, 2) is 2 * 8 + 3 = 19, and Cell(6, 6) is 63, the last entry.
int Cell(int row, int col)
{
    return (row + 1) * 8 + (col + 1);
}

// Calling the handler directly needs no visible window and lets a test pass positions outside the
// paint box.
void Click(TFormGrid& grid, int x, int y)
{
    grid.PaintBox1MouseDown(&grid, platform::MouseButton::Left, 0, x, y);
}

// The colour inside a quarter of a cell as painted: left/upper or right/lower.
platform::TColor QuarterColour(TFormGrid& grid, int row, int col, bool right, bool lower)
{
    // Cells lie 40 pixels apart from an origin of 1. Samples at 10 and 30 stay clear of the gap
    // near 20: the right half of column 1 is read at x = 40 + 1 + 30 = 71.
    const int x = 40 * col + 1 + (right ? 30 : 10);
    const int y = 40 * row + 1 + (lower ? 30 : 10);
    return grid.PaintBox1->canvas()->pixel(x, y);
}

} // namespace

class GridWindowTest : public QObject {
    Q_OBJECT
private slots:
    void sizesFollowTheActiveArea_data();
    void sizesFollowTheActiveArea();
    void clickTogglesTheQuarterOfItsHalf_data();
    void clickTogglesTheQuarterOfItsHalf();
    void clicksBeyondTheActiveCellsChangeNothing();
    void sizesBeyondTheGridAreBounded_data();
    void sizesBeyondTheGridAreBounded();
    void togglesChangeOnlyTheLowBits();
    void paintsSetQuartersWhiteAndInactiveCellsPale();
    void userClickReachesTheGrid();
    void buttonShowsTheObjectsGridAndHidingReleasesIt();
};

void GridWindowTest::sizesFollowTheActiveArea_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("panelWidth");
    QTest::addColumn<int>("panelHeight");
    QTest::addColumn<int>("clientWidth");
    QTest::addColumn<int>("clientHeight");
    // The panel measures 40 pixels per cell plus 6, and the client area 16 more, but at least 150
    // wide. One column gives 46 + 16 = 62, so the width is raised to 150 while the height stays
    // 62.
    QTest::newRow("1 x 1: the minimum width") << 1 << 1 << 46 << 46 << 150 << 62;
    QTest::newRow("3 x 5") << 3 << 5 << 206 << 126 << 222 << 142;
    QTest::newRow("7 x 7") << 7 << 7 << 286 << 286 << 302 << 302;
}

void GridWindowTest::sizesFollowTheActiveArea()
{
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(int, panelWidth);
    QFETCH(int, panelHeight);
    QFETCH(int, clientWidth);
    QFETCH(int, clientHeight);
    EditorFixture f;
    TFormGrid& grid = *f.editor().FormGrid();
    QCOMPARE(grid.Panel1->width(), 286); // as created
    QCOMPARE(grid.clientWidth(), 302);
    grid.SetGrid({}, rows, cols);
    QCOMPARE(grid.Panel1->width(), panelWidth);
    QCOMPARE(grid.Panel1->height(), panelHeight);
    QCOMPARE(grid.clientWidth(), clientWidth);
    QCOMPARE(grid.clientHeight(), clientHeight);
    QCOMPARE(grid.LastGridRow, rows - 1);
    QCOMPARE(grid.LastGridCol, cols - 1);
}

void GridWindowTest::clickTogglesTheQuarterOfItsHalf_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("bit");
    // The quarter bits are 4 upper left, 8 upper right, 2 lower left and 1 lower right; the halves
    // divide at offset 20 within the cell.
    QTest::newRow("upper left") << 5 << 5 << Cell(0, 0) << 4;
    // The last painted column of the left quarter lies in the right half.
    QTest::newRow("x 20 is the right half") << 20 << 5 << Cell(0, 0) << 8;
    QTest::newRow("lower left") << 19 << 20 << Cell(0, 0) << 2;
    QTest::newRow("lower right corner") << 39 << 39 << Cell(0, 0) << 1;
    QTest::newRow("gap between quarters") << 20 << 20 << Cell(0, 0) << 1;
    // x = 100 is column 2 with 20 left over, the right half; y = 45 is row 1 with 5 left over, the
    // upper half. Hence bit 8.
    QTest::newRow("row 1, column 2, upper right") << 40 * 2 + 20 << 40 + 5 << Cell(1, 2) << 8;
    QTest::newRow("last cell") << 40 * 6 + 1 << 40 * 6 + 25 << Cell(6, 6) << 2;
}

void GridWindowTest::clickTogglesTheQuarterOfItsHalf()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, cell);
    QFETCH(int, bit);
    EditorFixture f;
    TFormGrid& grid = *f.editor().FormGrid();
    grid.SetGrid({}, 7, 7);
    Click(grid, x, y);
    std::array<std::uint8_t, 64> expected{};
    expected[static_cast<std::size_t>(cell)] = static_cast<std::uint8_t>(bit);
    // Comparing the whole array also catches a click that alters a second cell.
    QVERIFY(grid.LayoutGrid == expected);
    Click(grid, x, y);
    QVERIFY(grid.LayoutGrid == (std::array<std::uint8_t, 64>{}));
}

void GridWindowTest::clicksBeyondTheActiveCellsChangeNothing()
{
    EditorFixture f;
    TFormGrid& grid = *f.editor().FormGrid();
    grid.SetGrid({}, 3, 5);
    // The first two points are the first pixel below row 2 and the first to the right of column 4.
    // The other two lie beyond both limits.
    for (const QPoint& p : {QPoint(5, 3 * 40), QPoint(5 * 40, 5), QPoint(279, 279), QPoint(300, 300)})
        Click(grid, p.x(), p.y());
    QVERIFY(grid.LayoutGrid == (std::array<std::uint8_t, 64>{}));
    Click(grid, 5 * 40 - 1, 3 * 40 - 1); // the last active cell
    QCOMPARE(int(grid.LayoutGrid[Cell(2, 4)]), 1);
}

void GridWindowTest::sizesBeyondTheGridAreBounded_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("lastRow");
    QTest::addColumn<int>("lastCol");
    QTest::newRow("8 rows") << 8 << 3 << 6 << 2;
    QTest::newRow("9 columns") << 2 << 9 << 1 << 6;
    QTest::newRow("negative") << -2 << -1 << -1 << -1;
}

// A size the grid cannot hold is brought to its 7 x 7 tiles: a click below
// or right of them writes nothing, inside the grid or past it.
void GridWindowTest::sizesBeyondTheGridAreBounded()
{
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(int, lastRow);
    QFETCH(int, lastCol);
    EditorFixture f;
    TFormGrid& grid = *f.editor().FormGrid();
    grid.SetGrid({}, rows, cols);
    QCOMPARE(grid.LastGridRow, lastRow);
    QCOMPARE(grid.LastGridCol, lastCol);
    QCOMPARE(grid.Panel1->width(), (lastCol + 1) * 40 + 6);
    QCOMPARE(grid.Panel1->height(), (lastRow + 1) * 40 + 6);
    for (int row = 0; row <= 8; ++row)
        for (int col = 0; col <= 8; ++col)
            Click(grid, col * 40 + 5, row * 40 + 5);
    std::array<std::uint8_t, 64> expected{};
    for (int row = 0; row <= lastRow; ++row)
        for (int col = 0; col <= lastCol; ++col)
            expected[std::size_t(Cell(row, col))] = 4;
    QVERIFY(grid.LayoutGrid == expected);
}

void GridWindowTest::togglesChangeOnlyTheLowBits()
{
    EditorFixture f;
    TFormGrid& grid = *f.editor().FormGrid();
    std::array<std::uint8_t, 64> full{};
    full[Cell(0, 0)] = 255;
    grid.SetGrid(full, 1, 3);
    Click(grid, 25, 5);
    // The click falls in the upper right quarter, so 0xFF loses bit 8 and becomes 0xF7. The high
    // four bits must survive because loaded objects can carry them.
    QCOMPARE(int(grid.LayoutGrid[Cell(0, 0)]), 0xF7);
    std::array<std::uint8_t, 64> copy{};
    grid.GetGrid(copy);
    QVERIFY(copy == grid.LayoutGrid);
    Click(grid, 25, 5);
    QCOMPARE(int(grid.LayoutGrid[Cell(0, 0)]), 255);
}

void GridWindowTest::paintsSetQuartersWhiteAndInactiveCellsPale()
{
    EditorFixture f;
    TFormGrid& grid = *f.editor().FormGrid();
    std::array<std::uint8_t, 64> cells{};
    cells[Cell(0, 0)] = 255;      // all four quarters, as park entrances hold them
    cells[Cell(0, 1)] = 0x04 | 0x01;
    cells[Cell(4, 6)] = 0x02;     // outside the active area
    // Loading as 7 x 7 makes the box large enough to sample cell (4, 6). The limits are then
    // lowered directly, which leaves the box at that size, and the handler is called to repaint
    // with them.
    grid.SetGrid(cells, 7, 7);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QVERIFY(grid.PaintBox1->width() >= 7 * 40);
    // Active cells of a 3 x 5 grid, drawn in the box of a 7 x 7 one.
    grid.LastGridRow = 2;
    grid.LastGridCol = 4;
    grid.PaintBox1Paint(&grid);
    for (bool right : {false, true})
        for (bool lower : {false, true})
            QCOMPARE(QuarterColour(grid, 0, 0, right, lower), White);
    QCOMPARE(QuarterColour(grid, 0, 1, false, false), White);
    QCOMPARE(QuarterColour(grid, 0, 1, true, true), White);
    QCOMPARE(QuarterColour(grid, 0, 1, true, false), Green);
    QCOMPARE(QuarterColour(grid, 0, 1, false, true), Green);
    QCOMPARE(QuarterColour(grid, 4, 6, false, true), White);
    QCOMPARE(QuarterColour(grid, 4, 6, true, true), Inactive);
    QCOMPARE(QuarterColour(grid, 3, 0, false, false), Inactive);
    QCOMPARE(QuarterColour(grid, 2, 4, false, false), Green);
    // The gaps between quarters show the panel.
    const platform::TColor panel = platform::fromQColor(grid.Panel1->palette().window().color());
    QCOMPARE(grid.PaintBox1->canvas()->pixel(40 + 1 + 20, 10), panel);
    QCOMPARE(grid.PaintBox1->canvas()->pixel(10, 40 + 1 + 20), panel);
    QCOMPARE(grid.PaintBox1->canvas()->pixel(0, 0), panel);
}

void GridWindowTest::userClickReachesTheGrid()
{
    EditorFixture f;
    TFormGrid& grid = *f.editor().FormGrid();
    grid.SetGrid({}, 2, 2);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // The right button toggles too. (45, 65) is offset (5, 25) in cell (1, 1), the lower left
    // quarter, bit 2.
    QTest::mouseClick(grid.PaintBox1, Qt::RightButton, {}, QPoint(45, 65));
    QCOMPARE(int(grid.LayoutGrid[Cell(1, 1)]), 2);
}

void GridWindowTest::buttonShowsTheObjectsGridAndHidingReleasesIt()
{
    EditorFixture f;
    TMainForm& m = f.form();
    TFormGrid& grid = *f.editor().FormGrid();
    m.DATObject->TileRows = 2;
    m.DATObject->TileCols = 3;
    m.DATObject->TileGrid[Cell(1, 2)] = 0x0C;
    m.SpeedButtonGridLayout->setEnabled(true);

    QObject sender;
    // The click handler acts on the button's down state, so that state is set before each direct
    // call: down shows the window, up hides it.
    m.SpeedButtonGridLayout->setDown(true);
    m.SpeedButtonGridLayoutClick(&sender);
    QVERIFY(grid.isVisible());
    QVERIFY(grid.LayoutGrid == m.DATObject->TileGrid);
    QCOMPARE(grid.LastGridCol, 2);

    // Edits stay in the window until the object is saved.
    Click(grid, 5, 45);
    QCOMPARE(int(grid.LayoutGrid[Cell(1, 0)]), 4);
    QCOMPARE(int(m.DATObject->TileGrid[Cell(1, 0)]), 0);

    m.SpeedButtonGridLayout->setDown(false);
    m.SpeedButtonGridLayoutClick(&sender);
    QVERIFY(!grid.isVisible());

    // Showing again reloads the object's grid; hiding releases the button.
    m.SpeedButtonGridLayout->setDown(true);
    m.SpeedButtonGridLayoutClick(&sender);
    QVERIFY(grid.isVisible());
    QCOMPARE(int(grid.LayoutGrid[Cell(1, 0)]), 0);
    // Hiding the window by itself must also release the button, or it would stay pressed with no
    // window showing.
    grid.hide();
    QVERIFY(!m.SpeedButtonGridLayout->down());
    m.SpeedButtonGridLayout->setDown(true);
    m.SpeedButtonGridLayoutClick(&sender);
    grid.close(); // the window's close box
    QVERIFY(!m.SpeedButtonGridLayout->down());
}

QTEST_MAIN(GridWindowTest)
#include "test_window_grid.moc"
