#pragma once

#include "platform/widgets/Events.h"

#include <QGroupBox>
#include <QList>
#include <QStringList>

class QButtonGroup;
class QRadioButton;
class QGridLayout;

namespace platform {

// A group box of radio buttons, one per item, in `columns` columns (1 by
// default), filled column by column from the top.
// - itemIndex is the checked row, -1 for none; an index outside the items
//   is brought into -1..count-1.
// - setItemText re-texts one row in place and the selection stays; setItems
//   keeps the selection too, as far as the new list reaches.
// - OnClick runs when the checked row changes: directly for code, through
//   dispatch for the user.
class RadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(QStringList items READ items WRITE setItems)
    Q_PROPERTY(int itemIndex READ itemIndex WRITE setItemIndex)
    Q_PROPERTY(int columns READ columns WRITE setColumns)

public:
    explicit RadioGroup(QWidget* parent = nullptr);

    QStringList items() const { return items_; }
    void setItems(const QStringList& items);
    int count() const { return static_cast<int>(items_.size()); }
    QString itemText(int index) const;
    void setItemText(int index, const QString& text);

    int itemIndex() const { return itemIndex_; }
    void setItemIndex(int index);

    QString caption() const { return title(); }
    void setCaption(const QString& caption) { setTitle(caption); }

    QRadioButton* button(int index) const;

    int columns() const { return columns_; }
    void setColumns(int columns);

    NotifyEvent OnClick;

private:
    void rebuild();
    void arrange();
    void check(int index);

    QStringList items_;
    QList<QRadioButton*> buttons_;
    QButtonGroup* group_;
    QGridLayout* layout_;
    int columns_ = 1;
    int itemIndex_ = -1;
    // An index set before any item, as a .ui may do; applied by setItems.
    int pendingIndex_ = -1;
};

} // namespace platform
