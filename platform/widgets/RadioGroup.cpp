/*
 * Keeps a list of texts, one radio button per text and the checked row in step. Replacing the
 * items rebuilds the buttons, whose ids in the button group are their row numbers, lays them out
 * again and then restores the selection. Selection changes store itemIndex_ before OnClick runs,
 * so a handler reads the new row.
 */
#include "platform/widgets/RadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace platform {

RadioGroup::RadioGroup(QWidget* parent)
    : QGroupBox(parent)
    , group_(new QButtonGroup(this))
    , layout_(new QGridLayout(this))
{
    group_->setExclusive(true);
    layout_->setVerticalSpacing(0);
    // idClicked comes from the user only.
    connect(group_, &QButtonGroup::idClicked, this, [this](int id) {
        if (id == itemIndex_)
            return;
        itemIndex_ = id;
        dispatch(OnClick, this);
    });
}

QString RadioGroup::itemText(int index) const
{
    return index >= 0 && index < count() ? items_.at(index) : QString();
}

void RadioGroup::setItems(const QStringList& items)
{
    items_ = items;
    rebuild();
    // An index the new list does not reach stays pending for a later setItems.
    if (itemIndex_ < 0 && pendingIndex_ >= 0 && pendingIndex_ < count()) {
        itemIndex_ = pendingIndex_;
        pendingIndex_ = -1;
    }
    // Row 4 with three new items becomes row 2, and an empty list gives -1; OnClick does not run
    // for this.
    if (itemIndex_ >= count())
        itemIndex_ = count() - 1;
    check(itemIndex_);
}

void RadioGroup::setItemText(int index, const QString& text)
{
    if (index < 0 || index >= count())
        return;
    items_[index] = text;
    buttons_.at(index)->setText(text);
}

void RadioGroup::setItemIndex(int index)
{
    if (count() == 0) {
        pendingIndex_ = index;
        return;
    }
    index = qBound(-1, index, count() - 1);
    if (index == itemIndex_)
        return;
    itemIndex_ = index;
    check(index);
    if (index >= 0 && OnClick)
        OnClick(this);
}

void RadioGroup::setColumns(int columns)
{
    columns = qMax(1, columns);
    if (columns == columns_)
        return;
    columns_ = columns;
    arrange();
}

QRadioButton* RadioGroup::button(int index) const
{
    return index >= 0 && index < buttons_.size() ? buttons_.at(index) : nullptr;
}

void RadioGroup::rebuild()
{
    for (QRadioButton* button : buttons_) {
        group_->removeButton(button);
        delete button;
    }
    buttons_.clear();
    for (int i = 0; i < count(); ++i) {
        auto* button = new QRadioButton(items_.at(i), this);
        group_->addButton(button, i);
        buttons_.append(button);
    }
    arrange();
}

void RadioGroup::arrange()
{
    for (QRadioButton* button : buttons_)
        layout_->removeWidget(button);
    // Rounds up: 5 items in 2 columns need (5 + 1) / 2 = 3 rows, so item 3 goes to row 0 of column
    // 1. Without items rows is 0, but the loop that divides by it does not run.
    const int rows = (count() + columns_ - 1) / columns_;
    for (int i = 0; i < count(); ++i)
        layout_->addWidget(buttons_.at(i), i % rows, i / rows);
}

void RadioGroup::check(int index)
{
    if (index >= 0) {
        buttons_.at(index)->setChecked(true);
        return;
    }
    // An exclusive group cannot uncheck its checked button.
    group_->setExclusive(false);
    for (QRadioButton* button : buttons_)
        button->setChecked(false);
    group_->setExclusive(true);
}

} // namespace platform
