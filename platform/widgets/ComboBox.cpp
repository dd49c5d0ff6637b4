#include "platform/widgets/ComboBox.h"

#include <QAbstractItemView>
#include <QSignalBlocker>
#include <QStyle>

#include <algorithm>

namespace platform {

ComboBox::ComboBox(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(false);
    // activated comes from the user only.
    connect(this, &QComboBox::activated, this, [this] { dispatch(OnChange, this); });
    QAbstractItemModel* entries = model();
    connect(entries, &QAbstractItemModel::rowsInserted, this, &ComboBox::fitListToEntries);
    connect(entries, &QAbstractItemModel::rowsRemoved, this, &ComboBox::fitListToEntries);
    connect(entries, &QAbstractItemModel::dataChanged, this, &ComboBox::fitListToEntries);
    connect(entries, &QAbstractItemModel::modelReset, this, &ComboBox::fitListToEntries);
}

void ComboBox::fitListToEntries()
{
    QAbstractItemView* list = view();
    int width = std::max(list->sizeHintForColumn(modelColumn()), 0) + 2 * list->frameWidth();
    if (count() > maxVisibleItems())
        width += list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    list->setMinimumWidth(width);
}

void ComboBox::addItem(const QString& text)
{
    const QSignalBlocker blocker(this);
    const int selected = currentIndex();
    QComboBox::addItem(text);
    // Qt selects the first entry added to an empty list.
    if (selected < 0)
        setCurrentIndex(-1);
}

void ComboBox::addItem(const QString& text, int code)
{
    const QSignalBlocker blocker(this);
    const int selected = currentIndex();
    QComboBox::addItem(text, code);
    if (selected < 0)
        setCurrentIndex(-1);
}

void ComboBox::addItems(const QStringList& texts)
{
    const QSignalBlocker blocker(this);
    const int selected = currentIndex();
    QComboBox::addItems(texts);
    if (selected < 0)
        setCurrentIndex(-1);
}

int ComboBox::itemCode(int index) const
{
    const QVariant code = itemData(index);
    // An entry added without a code has an invalid QVariant, which toInt() would turn into 0, a
    // possible real code.
    return code.isValid() ? code.toInt() : kNoCode;
}

int ComboBox::selectedCode() const
{
    const int index = currentIndex();
    return index < 0 ? kNoCode : itemCode(index);
}

void ComboBox::setItemText(int index, const QString& text)
{
    if (index < 0 || index >= count())
        return;
    const QSignalBlocker blocker(this);
    QComboBox::setItemText(index, text);
    setCurrentIndex(-1);
}

void ComboBox::setItemIndex(int index)
{
    const QSignalBlocker blocker(this);
    // With 3 entries, 0 to 2 select and anything else, such as 3 or -5, clears the selection.
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
}

} // namespace platform
