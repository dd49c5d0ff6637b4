#pragma once

#include "platform/widgets/Events.h"

#include <QComboBox>

namespace platform {

// A drop-down list (never editable). Code changes run no handler: setting
// the selection, adding, replacing and clearing entries; OnChange runs only
// when the user chooses an entry. An index outside the list leaves no
// selection, which reads as -1. Each entry may carry an integer code. The
// list opens at least as wide as its longest entry, however narrow the box.
class ComboBox : public QComboBox {
    Q_OBJECT

public:
    // The code of an entry that carries none, and of no selection.
    static constexpr int kNoCode = 255;

    explicit ComboBox(QWidget* parent = nullptr);

    // Adding keeps the selection as it was, even on an empty list.
    void addItem(const QString& text);
    void addItem(const QString& text, int code);
    void addItems(const QStringList& texts);

    int itemCode(int index) const;
    // The code of the selected entry, kNoCode when none is selected.
    int selectedCode() const;

    // Replaces the entry's text in place (its code stays) and drops the
    // selection, as deleting and inserting the entry would.
    void setItemText(int index, const QString& text);

    int itemIndex() const { return currentIndex(); }
    void setItemIndex(int index);

    NotifyEvent OnChange;

private:
    void fitListToEntries();
};

} // namespace platform
