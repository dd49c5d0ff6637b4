#pragma once

#include "platform/widgets/Canvas.h"
#include "platform/widgets/Events.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QRect>

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

// How a cell is drawn: gdSelected for the current cell, gdFocused when the
// grid also has the focus, gdFixed for the fixed rows and columns.
enum GridDrawFlag : std::uint8_t {
    gdSelected = 1,
    gdFocused = 2,
    gdFixed = 4,
};
using TGridDrawState = std::uint8_t;

// rect is the cell's area in client coordinates, grid lines excluded.
using DrawCellEvent =
    std::function<void(QObject* sender, int col, int row, QRect rect, TGridDrawState state)>;

// An owner-drawn grid. The fixed rows and columns stay at the top and left;
// the others scroll by whole cells, topRow and leftCol being the first
// scrollable row and column in view. Every visible cell is drawn by
// OnDrawCell on the grid's canvas, which the grid has filled with the cell's
// default colour first (the fixed colour for fixed cells). Client
// coordinates are those of the cells' area, (0, 0) being the top-left corner
// of cell (0, 0); a grid line belongs to the cell before it.
class DrawGrid : public QAbstractScrollArea {
    Q_OBJECT
    Q_PROPERTY(int colCount READ colCount WRITE setColCount)
    Q_PROPERTY(int rowCount READ rowCount WRITE setRowCount)
    Q_PROPERTY(int fixedCols READ fixedCols WRITE setFixedCols)
    Q_PROPERTY(int fixedRows READ fixedRows WRITE setFixedRows)
    Q_PROPERTY(int defaultColWidth READ defaultColWidth WRITE setDefaultColWidth)
    Q_PROPERTY(int defaultRowHeight READ defaultRowHeight WRITE setDefaultRowHeight)
    Q_PROPERTY(int gridLineWidth READ gridLineWidth WRITE setGridLineWidth)

public:
    explicit DrawGrid(QWidget* parent = nullptr);

    // At least 1 each. The fixed counts are kept as set, also while the grid
    // has no more rows or columns than that.
    int colCount() const { return colCount_; }
    void setColCount(int count);
    int rowCount() const { return rowCount_; }
    void setRowCount(int count);
    int fixedCols() const { return fixedCols_; }
    void setFixedCols(int count);
    int fixedRows() const { return fixedRows_; }
    void setFixedRows(int count);

    // Setting the default width gives every column that width.
    int defaultColWidth() const { return defaultColWidth_; }
    void setDefaultColWidth(int width);
    int defaultRowHeight() const { return defaultRowHeight_; }
    void setDefaultRowHeight(int height);
    int gridLineWidth() const { return gridLineWidth_; }
    void setGridLineWidth(int width);
    int colWidth(int col) const;
    void setColWidth(int col, int width);
    int rowHeight(int row) const;

    // The first scrollable row and column in view.
    int topRow() const { return topRow_; }
    void setTopRow(int row);
    int leftCol() const { return leftCol_; }
    void setLeftCol(int col);
    // The number of scrollable rows and columns wholly in view.
    int visibleRowCount() const;
    int visibleColCount() const;

    // The current cell; setting it scrolls it into view.
    int row() const { return row_; }
    void setRow(int row);
    int col() const { return col_; }
    void setCol(int col);

    // The area of a cell in client coordinates; empty when it is not in view.
    QRect cellRect(int col, int row) const;
    // The cell at a client point; -1 for a point beyond the last row or column.
    void mouseToCell(int x, int y, int& col, int& row) const;

    Canvas* canvas();

    void invalidateCell(int col, int row);
    void invalidateRow(int row);
    // Draws the grid again now.
    void refresh();

    DrawCellEvent OnDrawCell;
    // Client coordinates. A left click on a scrollable cell has already made
    // it the current cell.
    MouseEvent OnMouseDown;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    struct Track {
        int index; // row or column
        int start; // client coordinate
        int extent;
    };
    // The rows (or columns) in view, fixed first, with their positions.
    std::vector<Track> tracksInView(bool rows) const;
    int fixedExtent(bool rows) const;
    int extentOf(bool rows, int index) const;
    int maxFirst(bool rows) const;
    int firstToShow(bool rows, int index) const;
    int effectiveFixed(bool rows) const;
    void setFirst(bool rows, int first);
    void setCurrent(int col, int row);
    void clampState();
    void updateScrollBars();
    void layoutChanged();
    void syncImageSize();
    void drawCell(int col, int row, const QRect& rect);
    void drawFocusFrame(const QRect& rect);

    int colCount_ = 5;
    int rowCount_ = 5;
    int fixedCols_ = 1;
    int fixedRows_ = 1;
    int defaultColWidth_ = 64;
    int defaultRowHeight_ = 24;
    int gridLineWidth_ = 1;
    std::vector<int> colWidths_;
    int topRow_ = 1;
    int leftCol_ = 1;
    int row_ = 1;
    int col_ = 1;

    QImage image_;
    Canvas canvas_;
    bool painting_ = false;
    bool syncingBars_ = false;
    bool barsDirty_ = false;
};

} // namespace platform
