#pragma once

#include "platform/widgets/Events.h"

#include <QWidget>

class QLineEdit;

namespace platform {

class SpinButton;

// An integer field with up/down arrows whose value is its text.
// - setValue shows the value clamped to [minValue, maxValue] when the two
//   differ and unclamped when they are equal;
// - OnChange runs whenever the shown text changes: on a code set (only if
//   the text differs, directly), on every keystroke and every arrow step;
// - value() parses the text and gives minValue for a text that is no number,
//   so a typed out-of-range number reads unclamped until the field loses the
//   focus, which clamps it;
// - changing minValue or maxValue touches neither the text nor OnChange;
// - with editorEnabled false the text cannot be typed, but the arrows and
//   the up/down keys still step.
class SpinEdit : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int minValue READ minValue WRITE setMinValue)
    Q_PROPERTY(int maxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(int value READ value WRITE setValue)
    Q_PROPERTY(int increment READ increment WRITE setIncrement)
    Q_PROPERTY(bool editorEnabled READ editorEnabled WRITE setEditorEnabled)

public:
    explicit SpinEdit(QWidget* parent = nullptr);

    int value() const;
    void setValue(int value);

    int minValue() const { return min_; }
    void setMinValue(int value) { min_ = value; }
    int maxValue() const { return max_; }
    void setMaxValue(int value) { max_ = value; }
    int increment() const { return increment_; }
    void setIncrement(int value) { increment_ = value; }
    bool editorEnabled() const;
    void setEditorEnabled(bool enabled);

    QString text() const;
    QLineEdit* lineEdit() const { return edit_; }

    // Brings a typed number into range, as leaving the field does, and
    // ends the typing: OnCommit runs when something was typed.
    void commitText();
    SpinButton* arrows() const { return arrows_; }
    // Text was typed that Enter, leaving the field or commitText() has not
    // ended yet; a code set or an arrow step ends it too.
    bool typing() const { return typing_; }

    NotifyEvent OnChange;
    NotifyEvent OnCommit;

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The value as the field would show it: clamped when min != max.
    long long checked(long long value) const;
    void showValue(long long value);
    void step(long long delta);
    void focusToEditor();

    QLineEdit* edit_;
    SpinButton* arrows_;
    int min_ = 0;
    int max_ = 0;
    int increment_ = 1;
    bool typing_ = false;
};

} // namespace platform
