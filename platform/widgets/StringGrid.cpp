#include "platform/widgets/StringGrid.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QValidator>

namespace platform {

namespace {

// Refuses a text the grid does not accept; the line edit then undoes the
// keystroke or paste that made it.
class GridTextValidator : public QValidator {
public:
    explicit GridTextValidator(StringGrid* grid, QObject* parent) : QValidator(parent), grid_(grid) {}

    State validate(QString& input, int&) const override
    {
        if (!grid_->AcceptsText || grid_->AcceptsText(input))
            return Acceptable;
        dispatch(grid_->OnTextRefused, grid_);
        return Invalid;
    }

private:
    StringGrid* grid_;
};

} // namespace

// Shades the fixed cells and keeps track of the open editor, which the
// view does not expose.
class StringGridDelegate : public QStyledItemDelegate {
public:
    explicit StringGridDelegate(StringGrid* grid)
        : QStyledItemDelegate(grid)
        , grid_(grid)
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        editor->setValidator(new GridTextValidator(grid_, editor));
        grid_->editor_ = editor;
        grid_->editorIndex_ = index;
        return editor;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!grid_->isFixed(index.column())) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // The option is const, so a copy is changed. Without the selected and focus flags the base
        // class draws no highlight; it then draws the text over the button-coloured background
        // filled in first.
        QStyleOptionViewItem fixed(option);
        fixed.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        painter->fillRect(option.rect, option.palette.button());
        fixed.palette.setColor(QPalette::Text, option.palette.color(QPalette::ButtonText));
        QStyledItemDelegate::paint(painter, fixed, index);
    }

private:
    StringGrid* grid_;
};

StringGrid::StringGrid(QWidget* parent)
    : QTableWidget(parent)
{
    setItemDelegate(new StringGridDelegate(this));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Lets columns and rows be made as small as one pixel; otherwise the style's own minimum would
    // override smaller sizes.
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setDefaultSectionSize(64);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(24);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    // Tab leaves the grid instead of walking its cells.
    setTabKeyNavigation(false);
    setWordWrap(false);
}

void StringGrid::setColCount(int count)
{
    setColumnCount(count);
}

void StringGrid::setFixedCols(int count)
{
    fixedCols_ = qMax(0, count);
    const QModelIndex current = currentIndex();
    // fixedCols_ is already the new count here. With 5 columns, the current cell in column 1 and a
    // count of 2, the current cell moves to column 2 of the same row. If no free column is left,
    // -1 leaves the grid without a current cell.
    if (current.isValid() && isFixed(current.column()))
        setCurrentCell(current.row(), fixedCols_ < columnCount() ? fixedCols_ : -1);
    // The shading depends on fixedCols_, which the model knows nothing of, so the repaint has to
    // be asked for.
    viewport()->update();
}

int StringGrid::defaultRowHeight() const
{
    return verticalHeader()->defaultSectionSize();
}

void StringGrid::setDefaultRowHeight(int height)
{
    verticalHeader()->setDefaultSectionSize(height);
    // The default serves rows added later; the loop gives the existing rows the same height,
    // whatever they had before.
    for (int row = 0; row < rowCount(); ++row)
        verticalHeader()->resizeSection(row, height);
}

QString StringGrid::cells(int col, int row) const
{
    // Takes the column first, while item() takes the row first. A cell that never got an item, or
    // lies outside the table, reads as an empty string.
    if (editor_ && editorIndex_.isValid() && editorIndex_.row() == row && editorIndex_.column() == col)
        return editor_->text();
    const QTableWidgetItem* cell = item(row, col);
    return cell ? cell->text() : QString();
}

void StringGrid::setCells(int col, int row, const QString& text)
{
    // Positions outside the table are ignored. Items are created on the first write, and the table
    // owns them from setItem on.
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount())
        return;
    if (QTableWidgetItem* cell = item(row, col))
        cell->setText(text);
    else
        setItem(row, col, new QTableWidgetItem(text));
    // An open editor on this cell shows the new text too.
    if (editor_ && editorIndex_.isValid() && editorIndex_.row() == row && editorIndex_.column() == col)
        editor_->setText(text);
}

bool StringGrid::editing() const
{
    // editor_ is a QPointer, so this also turns false if the editor is destroyed without passing
    // through closeEditor.
    return editor_ != nullptr;
}

void StringGrid::commitEdit()
{
    if (!editor_)
        return;
    // closeEditor sets editor_ to null, hence the local copy. The data must be committed before
    // closing, as closing alone would drop the typed text; NoHint keeps the view from opening a
    // neighbouring cell.
    QLineEdit* editor = editor_;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void StringGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // The view deletes the editor later; from now on the cell holds the text.
    if (editor == editor_) {
        editor_ = nullptr;
        editorIndex_ = QPersistentModelIndex();
    }
    QTableWidget::closeEditor(editor, hint);
}

bool StringGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // Refusing here makes the fixed cells read-only without changing the flags of their items.
    if (index.isValid() && isFixed(index.column()))
        return false;
    return QTableWidget::edit(index, trigger, event);
}

QModelIndex StringGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    QModelIndex next = QTableWidget::moveCursor(action, modifiers);
    // Only the column is corrected. With two fixed columns, a move that would end at row 4, column
    // 0 ends at row 4, column 2. When all columns are fixed, the cursor stays where it is.
    if (next.isValid() && isFixed(next.column())) {
        if (fixedCols_ >= columnCount())
            return currentIndex();
        next = model()->index(next.row(), fixedCols_);
    }
    return next;
}

void StringGrid::mousePressEvent(QMouseEvent* event)
{
    // A click on a fixed cell selects nothing.
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && isFixed(index.column())) {
        event->accept();
        return;
    }
    QTableWidget::mousePressEvent(event);
}

} // namespace platform
