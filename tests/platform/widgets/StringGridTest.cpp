#include "platform/widgets/StringGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

#include <algorithm>

using platform::StringGrid;

class StringGridTest : public QObject {
    Q_OBJECT

private slots:
    void layout();
    void cellsFromCode();
    void fixedColumnCannotBeEdited();
    void typedTextIsReadWhileTheEditorIsOpen();
    void escapeDropsTheTypedText();
    void clickOnFixedCellSelectsNothing();
    void refusedTextIsUndoneAsTyped();
};

namespace {

// A text grid as the text page has it: 2 x 12, language names in the
// fixed column 0.
struct TextGrid {
    QWidget window;
    StringGrid* grid = new StringGrid(&window);

    TextGrid()
    {
        grid->setColCount(2);
        grid->setRowCount(12);
        grid->setFixedCols(1);
        grid->setDefaultRowHeight(18);
        // Twelve rows of 18 pixels need 216, so they fit into the height of 250 and the clicked
        // cells are in view without scrolling.
        grid->setGeometry(0, 0, 300, 250);
        grid->setColumnWidth(0, 90);
        for (int row = 0; row < 12; ++row)
            grid->setCells(0, row, QString("Language %1").arg(row));
        window.resize(320, 260);
        window.show();
        window.activateWindow();
    }

    // Gives a point in viewport coordinates, which is why the tests send their clicks to the
    // viewport and not to the grid.
    QPoint cellCentre(int col, int row) const
    {
        return grid->visualRect(grid->model()->index(row, col)).center();
    }
};

} // namespace

void StringGridTest::layout()
{
    TextGrid t;
    QVERIFY(t.grid->horizontalHeader()->isHidden());
    QVERIFY(t.grid->verticalHeader()->isHidden());
    QCOMPARE(t.grid->colCount(), 2);
    QCOMPARE(t.grid->rowCount(), 12);
    QCOMPARE(t.grid->rowHeight(0), 18);
    QCOMPARE(t.grid->rowHeight(11), 18);
    QCOMPARE(t.grid->columnWidth(0), 90);
    t.grid->setRowCount(13);
    // The default height also applies to rows added after it was set.
    QCOMPARE(t.grid->rowHeight(12), 18);
}

void StringGridTest::cellsFromCode()
{
    StringGrid grid;
    grid.setColCount(2);
    grid.setRowCount(12);
    QCOMPARE(grid.cells(1, 4), QString());
    grid.setCells(1, 4, "Bench");
    grid.setCells(1, 4, "Bank");
    // Column 5 and row 40 lie outside the 2 x 12 grid: writing there does nothing, and reading
    // there gives an empty string.
    grid.setCells(5, 40, "outside"); // ignored
    QCOMPARE(grid.cells(1, 4), QString("Bank"));
    QCOMPARE(grid.cells(5, 40), QString());
}

void StringGridTest::fixedColumnCannotBeEdited()
{
    TextGrid t;
    QVERIFY(QTest::qWaitForWindowActive(&t.window));
    t.grid->setFocus();
    QTest::mouseDClick(t.grid->viewport(), Qt::LeftButton, {}, t.cellCentre(0, 2));
    QVERIFY(!t.grid->editing());
    // Moving left from the text column stays in it.
    t.grid->setCurrentCell(2, 1);
    QTest::keyClick(t.grid, Qt::Key_Left);
    QCOMPARE(t.grid->currentColumn(), 1);
    // Home would normally go to the first column, but the fixed column 0 must never become
    // current, so it stays in column 1.
    QTest::keyClick(t.grid, Qt::Key_Home);
    QCOMPARE(t.grid->currentColumn(), 1);
    QCOMPARE(t.grid->cells(0, 2), QString("Language 2"));
}

void StringGridTest::typedTextIsReadWhileTheEditorIsOpen()
{
    TextGrid t;
    QVERIFY(QTest::qWaitForWindowActive(&t.window));
    t.grid->setCells(1, 3, "old");
    t.grid->setFocus();
    t.grid->setCurrentCell(3, 1);
    // Typing on a cell opens its editor with the typed text.
    QTest::keyClick(t.grid, 'N');
    QVERIFY(t.grid->editing());
    auto* editor = t.grid->findChild<QLineEdit*>();
    QVERIFY(editor);
    // These keys go to the editor itself. The N that opened it must be kept as its first letter,
    // giving "Name".
    QTest::keyClicks(editor, "ame");
    // Code that reads the grid during an edit gets the current text without having to commit
    // first.
    QCOMPARE(t.grid->cells(1, 3), QString("Name"));
    QCOMPARE(t.grid->item(3, 1)->text(), QString("old")); // not committed yet

    t.grid->commitEdit();
    QVERIFY(!t.grid->editing());
    QCOMPARE(t.grid->item(3, 1)->text(), QString("Name"));
    QCOMPARE(t.grid->cells(1, 3), QString("Name"));
}

void StringGridTest::escapeDropsTheTypedText()
{
    TextGrid t;
    QVERIFY(QTest::qWaitForWindowActive(&t.window));
    t.grid->setCells(1, 0, "kept");
    t.grid->setFocus();
    t.grid->setCurrentCell(0, 1);
    QTest::keyClick(t.grid, Qt::Key_F2);
    auto* editor = t.grid->findChild<QLineEdit*>();
    QVERIFY(editor);
    QTest::keyClicks(editor, "lost");
    // Escape closes the editor without writing to the item, so the earlier text is read again.
    QTest::keyClick(editor, Qt::Key_Escape);
    QVERIFY(!t.grid->editing());
    QCOMPARE(t.grid->cells(1, 0), QString("kept"));
}

void StringGridTest::clickOnFixedCellSelectsNothing()
{
    TextGrid t;
    t.grid->setCurrentCell(5, 1);
    // Row 7 differs from the current row 5, so a click that was not ignored would show in
    // currentRow(). The later click in column 1 of the same row does move it.
    QTest::mouseClick(t.grid->viewport(), Qt::LeftButton, {}, t.cellCentre(0, 7));
    QCOMPARE(t.grid->currentRow(), 5);
    QCOMPARE(t.grid->currentColumn(), 1);
    QTest::mouseClick(t.grid->viewport(), Qt::LeftButton, {}, t.cellCentre(1, 7));
    QCOMPARE(t.grid->currentRow(), 7);
}

// A grid that takes no digits: a typed digit and a paste holding one are
// undone where they happen, the rest of the typing stays, and the grid says
// so once for each.
void StringGridTest::refusedTextIsUndoneAsTyped()
{
    TextGrid t;
    QVERIFY(QTest::qWaitForWindowActive(&t.window));
    t.grid->AcceptsText = [](const QString& text) {
        return std::none_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
    };
    int refusals = 0;
    t.grid->OnTextRefused = [&](QObject* sender) {
        QCOMPARE(sender, t.grid);
        ++refusals;
    };
    t.grid->setFocus();
    t.grid->setCurrentCell(2, 1);
    QTest::keyClick(t.grid, 'a');
    auto* editor = t.grid->findChild<QLineEdit*>();
    QVERIFY(editor);
    QTest::keyClicks(editor, "b7c");
    QCOMPARE(t.grid->cells(1, 2), QString("abc"));
    QCOMPARE(refusals, 1);
    QApplication::clipboard()->setText("x9y");
    editor->paste();
    QCOMPARE(t.grid->cells(1, 2), QString("abc"));
    QCOMPARE(editor->cursorPosition(), 3);
    QCOMPARE(refusals, 2);
    QApplication::clipboard()->setText("de");
    editor->paste();
    t.grid->commitEdit();
    QCOMPARE(t.grid->cells(1, 2), QString("abcde"));
    QCOMPARE(refusals, 2);
}

QTEST_MAIN(StringGridTest)
#include "StringGridTest.moc"
