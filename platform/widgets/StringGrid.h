#pragma once

#include "platform/widgets/Events.h"

#include <QPersistentModelIndex>
#include <QPointer>
#include <QTableWidget>

#include <functional>

class QLineEdit;

namespace platform {

// A text table without headers. The first fixedCols columns are fixed: they
// are shaded, read-only and never become the current cell. Rows are
// defaultRowHeight pixels high. Getting and setting cells from code runs
// nothing; while a cell's editor is open, reading that cell gives the
// editor's text. With AcceptsText set, an edit whose text it refuses is
// undone as it is typed or pasted (the cell keeps its text) and
// OnTextRefused runs.
class StringGrid : public QTableWidget {
    Q_OBJECT
    Q_PROPERTY(int fixedCols READ fixedCols WRITE setFixedCols)
    Q_PROPERTY(int defaultRowHeight READ defaultRowHeight WRITE setDefaultRowHeight)

public:
    explicit StringGrid(QWidget* parent = nullptr);

    int colCount() const { return columnCount(); }
    void setColCount(int count);
    // rowCount() and setRowCount() are QTableWidget's.

    int fixedCols() const { return fixedCols_; }
    void setFixedCols(int count);
    int defaultRowHeight() const;
    void setDefaultRowHeight(int height);

    QString cells(int col, int row) const;
    void setCells(int col, int row, const QString& text);

    // Ends an open cell edit, keeping the typed text.
    void commitEdit();
    bool editing() const;

    std::function<bool(const QString& text)> AcceptsText;
    NotifyEvent OnTextRefused;

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    friend class StringGridDelegate;
    bool isFixed(int col) const { return col >= 0 && col < fixedCols_; }

    int fixedCols_ = 1;
    QPointer<QLineEdit> editor_;
    QPersistentModelIndex editorIndex_;
};

} // namespace platform
