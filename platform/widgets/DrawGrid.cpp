/*
 * Lays out, scrolls and paints a grid of cells by way of an off-screen image. tracksInView turns
 * the counts, sizes and first visible row or column into pixel positions, and painting, hit
 * testing and cell rectangles all rest on it. The layout setters store a value and call
 * layoutChanged, which brings the state into range, sets the scroll bars and asks for a repaint.
 * The bars answer through scrollContentsBy, and syncingBars_ keeps that from looping. paintEvent
 * draws the cells into image_ through canvas_ and then copies the dirty part to the viewport.
 */
#include "platform/widgets/DrawGrid.h"

#include "platform/widgets/MouseInput.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace platform {

namespace {

constexpr TColor lineColour = rgb(192, 192, 192);
constexpr TColor fixedLineColour = clBlack;

} // namespace

DrawGrid::DrawGrid(QWidget* parent) : QAbstractScrollArea(parent), canvas_(&image_)
{
    setFocusPolicy(Qt::StrongFocus);
    colWidths_.assign(std::size_t(colCount_), defaultColWidth_);
    canvas_.setOwnerHooks([this] { syncImageSize(); },
                          [this](const QRect& area) {
                              // What paintEvent draws reaches the viewport at its end, so an
                              // update for it would only ask for one more paint, and so on without
                              // end.
                              if (!painting_)
                                  viewport()->update(area);
                          });
    layoutChanged();
}

// Geometry --------------------------------------------------------------

int DrawGrid::effectiveFixed(bool rows) const
{
    // The fixed count is capped by the cells there are: with fixedRows_ 2 and rowCount_ 1 the
    // result is 1. Layout code uses this value, not the raw field.
    return rows ? std::min(fixedRows_, rowCount_) : std::min(fixedCols_, colCount_);
}

int DrawGrid::extentOf(bool rows, int index) const
{
    return rows ? rowHeight(index) : colWidth(index);
}

int DrawGrid::fixedExtent(bool rows) const
{
    int extent = 0;
    // Each track takes its extent plus one grid line: with the defaults a single fixed column
    // takes 64 + 1 = 65 pixels.
    for (int i = 0; i < effectiveFixed(rows); ++i)
        extent += extentOf(rows, i) + gridLineWidth_;
    return extent;
}

int DrawGrid::colWidth(int col) const
{
    return col >= 0 && col < int(colWidths_.size()) ? colWidths_[std::size_t(col)] : defaultColWidth_;
}

int DrawGrid::rowHeight(int) const
{
    // Rows share one height, so the row number is not needed.
    return defaultRowHeight_;
}

// The fixed tracks come first, then the scrollable ones from the first in view, placed directly
// behind them. With the default sizes and topRow_ 3, row 0 starts at 0, row 3 at 25 and row 4 at
// 50. The last track may reach beyond the view.
std::vector<DrawGrid::Track> DrawGrid::tracksInView(bool rows) const
{
    const int count = rows ? rowCount_ : colCount_;
    const int view = rows ? viewport()->height() : viewport()->width();
    std::vector<Track> tracks;
    int pos = 0;
    auto add = [&](int i) {
        const int extent = extentOf(rows, i);
        tracks.push_back({i, pos, extent});
        pos += extent + gridLineWidth_;
    };
    const int fixed = effectiveFixed(rows);
    for (int i = 0; i < fixed && pos < view; ++i)
        add(i);
    for (int i = rows ? topRow_ : leftCol_; i < count && pos < view; ++i)
        add(i);
    return tracks;
}

// The last first row (column) that still fills the view: the grid does not
// scroll past its last cell.
int DrawGrid::maxFirst(bool rows) const
{
    const int count = rows ? rowCount_ : colCount_;
    const int fixed = effectiveFixed(rows);
    // With everything fixed the result equals the count, so tracksInView finds no scrollable track
    // to add.
    if (fixed >= count)
        return fixed;
    const int room = (rows ? viewport()->height() : viewport()->width()) - fixedExtent(rows);
    int first = count;
    int used = 0;
    // Counts back from the end while whole cells fit. With 10 rows of 24 + 1 pixels, one of them
    // fixed, and a view of 110, the room is 85: rows 9, 8 and 7 take 75, row 6 would make 100, so
    // the result is 7.
    while (first > fixed) {
        const int extent = extentOf(rows, first - 1) + gridLineWidth_;
        if (used + extent > room)
            break;
        used += extent;
        --first;
    }
    // If not even the last cell fits, first is still the count; the clamp makes it count - 1, so
    // the last cell can still be reached.
    return std::clamp(first, fixed, count - 1);
}

// The first row (column) that brings `index` wholly into view with the least
// scrolling.
int DrawGrid::firstToShow(bool rows, int index) const
{
    const int current = rows ? topRow_ : leftCol_;
    const int fixed = effectiveFixed(rows);
    // Fixed cells do not scroll, so no scrolling can help them.
    if (index < fixed)
        return current;
    if (index < current)
        return index;
    const int room = (rows ? viewport()->height() : viewport()->width()) - fixedExtent(rows);
    int used = 0;
    for (int i = current; i <= index; ++i)
        used += extentOf(rows, i) + gridLineWidth_;
    if (used <= room)
        return current;
    // The cell lies beyond the far edge, so it becomes the last one in view. With a room of 85,
    // tracks of 25 and row 5 wanted, rows 5, 4 and 3 fit and the result is 3. A cell larger than
    // the room becomes the first itself.
    int first = index;
    used = extentOf(rows, index) + gridLineWidth_;
    while (first > fixed && used + extentOf(rows, first - 1) + gridLineWidth_ <= room) {
        used += extentOf(rows, first - 1) + gridLineWidth_;
        --first;
    }
    return first;
}

int DrawGrid::visibleRowCount() const
{
    int n = 0;
    for (const Track& t : tracksInView(true))
        if (t.index >= effectiveFixed(true) && t.start + t.extent <= viewport()->height())
            ++n;
    return n;
}

int DrawGrid::visibleColCount() const
{
    int n = 0;
    for (const Track& t : tracksInView(false))
        if (t.index >= effectiveFixed(false) && t.start + t.extent <= viewport()->width())
            ++n;
    return n;
}

QRect DrawGrid::cellRect(int col, int row) const
{
    // Only tracks in view are searched, so a cell scrolled away gives an empty rectangle, while
    // one cut off by the edge gives its full size.
    const auto rows = tracksInView(true);
    const auto cols = tracksInView(false);
    const auto r = std::find_if(rows.begin(), rows.end(), [&](const Track& t) { return t.index == row; });
    const auto c = std::find_if(cols.begin(), cols.end(), [&](const Track& t) { return t.index == col; });
    if (r == rows.end() || c == cols.end())
        return {};
    return QRect(c->start, r->start, c->extent, r->extent);
}

void DrawGrid::mouseToCell(int x, int y, int& col, int& row) const
{
    auto find = [this](bool rows, int p) {
        // The line after a cell counts as part of it: with the defaults column 0 takes x from 0 to
        // 64 and the next column starts at 65. Negative coordinates also give -1.
        for (const Track& t : tracksInView(rows))
            if (p >= t.start && p < t.start + t.extent + gridLineWidth_)
                return t.index;
        return -1;
    };
    col = find(false, x);
    row = find(true, y);
}

// Settings --------------------------------------------------------------

void DrawGrid::setColCount(int count)
{
    count = std::max(count, 1);
    if (count == colCount_)
        return;
    colCount_ = count;
    // Keeps the widths already set; only added columns get the default.
    colWidths_.resize(std::size_t(count), defaultColWidth_);
    layoutChanged();
}

void DrawGrid::setRowCount(int count)
{
    count = std::max(count, 1);
    if (count == rowCount_)
        return;
    rowCount_ = count;
    layoutChanged();
}

void DrawGrid::setFixedCols(int count)
{
    count = std::max(count, 0);
    if (count == fixedCols_)
        return;
    fixedCols_ = count;
    layoutChanged();
}

void DrawGrid::setFixedRows(int count)
{
    count = std::max(count, 0);
    if (count == fixedRows_)
        return;
    fixedRows_ = count;
    layoutChanged();
}

void DrawGrid::setDefaultColWidth(int width)
{
    defaultColWidth_ = std::max(width, 0);
    // Widths set for single columns are lost here, also when the default itself does not change.
    colWidths_.assign(std::size_t(colCount_), defaultColWidth_);
    layoutChanged();
}

void DrawGrid::setDefaultRowHeight(int height)
{
    defaultRowHeight_ = std::max(height, 0);
    layoutChanged();
}

void DrawGrid::setGridLineWidth(int width)
{
    gridLineWidth_ = std::max(width, 0);
    layoutChanged();
}

void DrawGrid::setColWidth(int col, int width)
{
    if (col < 0 || col >= colCount_)
        return;
    colWidths_[std::size_t(col)] = std::max(width, 0);
    layoutChanged();
}

void DrawGrid::setTopRow(int row)
{
    setFirst(true, row);
}

void DrawGrid::setLeftCol(int col)
{
    setFirst(false, col);
}

void DrawGrid::setFirst(bool rows, int first)
{
    // maxFirst depends on the view's size, so the same request can end at a different row after a
    // resize.
    first = std::clamp(first, effectiveFixed(rows), std::max(effectiveFixed(rows), maxFirst(rows)));
    int& current = rows ? topRow_ : leftCol_;
    if (first == current)
        return;
    // Must be stored before updateScrollBars, which copies topRow_ and leftCol_ into the bars.
    current = first;
    updateScrollBars();
    viewport()->update();
}

void DrawGrid::setRow(int row)
{
    setCurrent(col_, row);
}

void DrawGrid::setCol(int col)
{
    setCurrent(col, row_);
}

void DrawGrid::setCurrent(int col, int row)
{
    // With every column fixed, colCount_ - 1 is below the lower bound, and std::clamp needs its
    // bounds in order; std::max sees to that. The current column is then colCount_, which matches
    // no cell.
    col = std::clamp(col, effectiveFixed(false), std::max(effectiveFixed(false), colCount_ - 1));
    row = std::clamp(row, effectiveFixed(true), std::max(effectiveFixed(true), rowCount_ - 1));
    if (col != col_ || row != row_) {
        // The old cell is invalidated before the fields change and the new one after, so that one
        // loses its highlight and the other gains it.
        invalidateCell(col_, row_);
        col_ = col;
        row_ = row;
        invalidateCell(col_, row_);
    }
    // Done even when the cell is unchanged, so setting the same row again brings it back after the
    // user has scrolled away.
    setFirst(true, firstToShow(true, row_));
    setFirst(false, firstToShow(false, col_));
}

// The current cell stays on a scrollable cell and the view on the cells.
void DrawGrid::clampState()
{
    col_ = std::clamp(col_, effectiveFixed(false), std::max(effectiveFixed(false), colCount_ - 1));
    row_ = std::clamp(row_, effectiveFixed(true), std::max(effectiveFixed(true), rowCount_ - 1));
    topRow_ = std::clamp(topRow_, effectiveFixed(true), maxFirst(true));
    leftCol_ = std::clamp(leftCol_, effectiveFixed(false), maxFirst(false));
}

void DrawGrid::layoutChanged()
{
    // Comes first because it clamps the current cell and the scroll position, which the repaint
    // relies on.
    updateScrollBars();
    viewport()->update();
}

// Showing or hiding a bar resizes the view, which can change the ranges
// again; resizeEvent comes back here while the bars are being set.
void DrawGrid::updateScrollBars()
{
    // A nested call only notes that the view changed; the loop below then makes another pass with
    // the new size.
    if (syncingBars_) {
        barsDirty_ = true;
        return;
    }
    syncingBars_ = true;
    // Two bars can keep showing and hiding each other, so the number of passes is limited.
    for (int pass = 0; pass < 4; ++pass) {
        barsDirty_ = false;
        clampState();
        QScrollBar* v = verticalScrollBar();
        // The range must be set before the value, which QScrollBar would otherwise cut to the old
        // range.
        v->setRange(effectiveFixed(true), maxFirst(true));
        v->setPageStep(std::max(1, visibleRowCount()));
        v->setSingleStep(1);
        v->setValue(topRow_);
        QScrollBar* h = horizontalScrollBar();
        h->setRange(effectiveFixed(false), maxFirst(false));
        h->setPageStep(std::max(1, visibleColCount()));
        h->setSingleStep(1);
        h->setValue(leftCol_);
        if (!barsDirty_)
            break;
    }
    syncingBars_ = false;
}

void DrawGrid::scrollContentsBy(int, int)
{
    // setRange can move a bar's value before setValue runs; taking it over here would overwrite
    // the position being set.
    if (syncingBars_)
        return;
    // The bars count rows and columns, not pixels, so the pixel distances passed in are not used.
    topRow_ = verticalScrollBar()->value();
    leftCol_ = horizontalScrollBar()->value();
    clampState();
    viewport()->update();
}

void DrawGrid::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    layoutChanged();
}

// Drawing ---------------------------------------------------------------

Canvas* DrawGrid::canvas()
{
    return &canvas_;
}

void DrawGrid::syncImageSize()
{
    const QSize size = viewport()->size();
    // The image has the viewport's size, so both share coordinates. A new size discards the old
    // content, and an empty view leaves a null image, which paintEvent does not draw.
    if (image_.size() == size)
        return;
    image_ = size.isEmpty() ? QImage() : QImage(size, QImage::Format_RGB32);
    if (!image_.isNull())
        image_.fill(palette().color(QPalette::Base));
}

void DrawGrid::invalidateCell(int col, int row)
{
    const QRect rect = cellRect(col, row);
    // Includes the grid lines after the cell; a cell out of view needs no update.
    if (!rect.isEmpty())
        viewport()->update(rect.adjusted(0, 0, gridLineWidth_, gridLineWidth_));
}

void DrawGrid::invalidateRow(int row)
{
    for (const Track& t : tracksInView(true))
        if (t.index == row)
            viewport()->update(QRect(0, t.start, viewport()->width(), t.extent + gridLineWidth_));
}

void DrawGrid::refresh()
{
    // repaint() draws before it returns, whereas update() waits for the event loop.
    if (isVisible())
        viewport()->repaint();
    else
        viewport()->update();
}

void DrawGrid::paintEvent(QPaintEvent* event)
{
    syncImageSize();
    if (image_.isNull())
        return;
    const QRect dirty = event->rect() & image_.rect();
    const auto rows = tracksInView(true);
    const auto cols = tracksInView(false);
    const int fixedRows = effectiveFixed(true);
    const int fixedCols = effectiveFixed(false);

    painting_ = true;
    canvas_.setClipRect({});
    canvas_.setBrushColor(fromQColor(palette().color(QPalette::Base)));
    canvas_.fillRect(dirty);
    // One failing cell ends this drawing rather than raising an error for
    // every cell.
    guarded([&] {
        for (const Track& r : rows) {
            for (const Track& c : cols) {
                const QRect cell(c.start, r.start, c.extent, r.extent);
                // The cell is tested together with its lines, so a dirty area that touches only a
                // line still gets it redrawn.
                if (!cell.adjusted(0, 0, gridLineWidth_, gridLineWidth_).intersects(dirty))
                    continue;
                const bool fixed = r.index < fixedRows || c.index < fixedCols;
                // drawCell leaves the clip on its own cell, and the lines lie outside it, so the
                // clip is reset for each cell.
                canvas_.setClipRect({});
                canvas_.setBrushColor(fixed ? fixedLineColour : lineColour);
                // QRect::right() is the last pixel inside, so for a cell 64 wide at 0 the line
                // starts at 64. The vertical line also fills the corner, hence the horizontal one
                // has only the cell's width.
                canvas_.fillRect(QRect(cell.right() + 1, cell.top(), gridLineWidth_, cell.height() + gridLineWidth_));
                canvas_.fillRect(QRect(cell.left(), cell.bottom() + 1, cell.width(), gridLineWidth_));
                drawCell(c.index, r.index, cell);
            }
        }
    });
    canvas_.setClipRect({});
    painting_ = false;

    QPainter painter(viewport());
    painter.drawImage(dirty, image_, dirty);
}

void DrawGrid::drawCell(int col, int row, const QRect& rect)
{
    TGridDrawState state = 0;
    if (row < effectiveFixed(true) || col < effectiveFixed(false))
        state |= gdFixed;
    else if (col == col_ && row == row_)
        state |= hasFocus() ? (gdSelected | gdFocused) : gdSelected;

    // As the framework does: fixed cells in the fixed colour, the current
    // cell highlighted while the grid has no focus (a focus frame otherwise).
    const QPalette& pal = palette();
    QColor fill = pal.color(QPalette::Base);
    QColor text = pal.color(QPalette::Text);
    if (state & gdFixed) {
        fill = pal.color(QPalette::Button);
        text = pal.color(QPalette::ButtonText);
    } else if (state == gdSelected) {
        fill = pal.color(QPalette::Highlight);
        text = pal.color(QPalette::HighlightedText);
    }
    // The clip, colours and font are set again for each cell, as the handler of the previous one
    // may have changed them.
    canvas_.setClipRect(rect);
    canvas_.setBrushColor(fromQColor(fill));
    canvas_.setFontColor(fromQColor(text));
    canvas_.setFont(font());
    canvas_.fillRect(rect);
    if (OnDrawCell)
        OnDrawCell(this, col, row, rect, state);
    // Drawn after the handler, since it inverts whatever pixels the cell has ended up with.
    if (state & gdFocused)
        drawFocusFrame(rect);
}

// A dotted frame that inverts the pixels it covers.
void DrawGrid::drawFocusFrame(const QRect& rect)
{
    // scanLine must not be asked for a row outside the image; a cell cut off by the edge gets its
    // frame along that edge.
    const QRect r = rect & image_.rect();
    if (r.isEmpty())
        return;
    auto invert = [this](int x, int y) {
        // Flips the red, green and blue bits of a 32-bit pixel and leaves the top byte. Testing x
        // + y keeps the dots alternating around the corners.
        if ((x + y) % 2 == 0)
            reinterpret_cast<QRgb*>(image_.scanLine(y))[x] ^= 0x00FFFFFFu;
    };
    for (int x = r.left(); x <= r.right(); ++x) {
        invert(x, r.top());
        // Inverting a pixel twice restores it, so a cell one pixel high is done once, and the
        // vertical sides below skip the corners.
        if (r.bottom() != r.top())
            invert(x, r.bottom());
    }
    for (int y = r.top() + 1; y < r.bottom(); ++y) {
        invert(r.left(), y);
        if (r.right() != r.left())
            invert(r.right(), y);
    }
}

// Input -----------------------------------------------------------------

void DrawGrid::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() == Qt::LeftButton) {
        const QPoint p = mousePointOf(event);
        int col = -1;
        int row = -1;
        mouseToCell(p.x(), p.y(), col, row);
        // A point outside the cells gives -1, which fails these tests as the fixed counts are
        // never negative. Clicks on fixed cells also leave the current cell alone.
        if (col >= effectiveFixed(false) && row >= effectiveFixed(true))
            setCurrent(col, row);
    }
    deliverMouseButton(OnMouseDown, this, event);
}

void DrawGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    // Qt sends this event in place of the second press, so it is passed on as a mouse down marked
    // ssDouble. The first press has already set the current cell.
    deliverMouseButton(OnMouseDown, this, event, ssDouble);
}

void DrawGrid::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    // The current cell is highlighted without the focus and framed with it, so it must be redrawn
    // on each change.
    invalidateCell(col_, row_);
}

void DrawGrid::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    invalidateCell(col_, row_);
}

} // namespace platform
