#include "platform/widgets/SpinEdit.h"

#include "platform/widgets/SpinButton.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>

#include <climits>

namespace platform {

namespace {

constexpr int kArrowWidth = 16;

// Typing is limited to what can make a number; control keys (editing,
// clipboard shortcuts) pass.
bool acceptedChar(const QString& text)
{
    if (text.size() != 1 || text.at(0) < QChar(' '))
        return true;
    const QChar c = text.at(0);
    return c.isDigit() || c == QChar('+') || c == QChar('-') || c == QLocale().decimalPoint();
}

} // namespace

SpinEdit::SpinEdit(QWidget* parent)
    : QWidget(parent)
    , edit_(new QLineEdit(this))
    , arrows_(new SpinButton(this))
{
    edit_->setObjectName(QStringLiteral("editor"));
    edit_->setText(QStringLiteral("0"));
    edit_->installEventFilter(this);
    setFocusProxy(edit_);
    setFocusPolicy(Qt::StrongFocus);

    // Only user edits come through textEdited; code sets run OnChange
    // themselves.
    connect(edit_, &QLineEdit::textEdited, this, [this] {
        typing_ = true;
        dispatch(OnChange, this);
    });

    arrows_->OnUpClick = [this](QObject*) { step(increment_); };
    arrows_->OnDownClick = [this](QObject*) { step(-static_cast<long long>(increment_)); };
    // Pressing an arrow moves the focus into this field first, so a field
    // left with an out-of-range number clamps before this one steps.
    connect(arrows_->upButton(), &QToolButton::pressed, this, &SpinEdit::focusToEditor);
    connect(arrows_->downButton(), &QToolButton::pressed, this, &SpinEdit::focusToEditor);
}

int SpinEdit::value() const
{
    bool ok = false;
    const int v = edit_->text().trimmed().toInt(&ok, 10);
    return ok ? v : min_;
}

void SpinEdit::setValue(int value)
{
    showValue(value);
}

bool SpinEdit::editorEnabled() const
{
    return !edit_->isReadOnly();
}

void SpinEdit::setEditorEnabled(bool enabled)
{
    edit_->setReadOnly(!enabled);
}

QString SpinEdit::text() const
{
    return edit_->text();
}

QSize SpinEdit::sizeHint() const
{
    return {80, edit_->sizeHint().height()};
}

long long SpinEdit::checked(long long value) const
{
    if (min_ != max_) {
        // Min first, as the framework does; this also settles min > max.
        if (value < min_)
            return min_;
        if (value > max_)
            return max_;
        return value;
    }
    // Equal bounds mean no range; only keep the number an int.
    if (value < INT_MIN)
        return INT_MIN;
    if (value > INT_MAX)
        return INT_MAX;
    return value;
}

void SpinEdit::showValue(long long value)
{
    typing_ = false;
    const QString text = QString::number(checked(value));
    if (edit_->text() == text)
        return;
    edit_->setText(text);
    if (OnChange)
        OnChange(this);
}

void SpinEdit::step(long long delta)
{
    // Steps come from the user: a failing handler goes to the error box.
    guarded([&] { showValue(static_cast<long long>(value()) + delta); });
}

void SpinEdit::focusToEditor()
{
    if (edit_->isEnabled() && focusPolicy() != Qt::NoFocus && !edit_->hasFocus())
        edit_->setFocus(Qt::MouseFocusReason);
}

void SpinEdit::commitText()
{
    const bool typed = typing_;
    typing_ = false;
    const int v = value();
    if (checked(v) != v)
        showValue(v);
    if (typed && OnCommit)
        OnCommit(this);
}

bool SpinEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != edit_)
        return QWidget::eventFilter(watched, event);

    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            step(key->key() == Qt::Key_Up ? static_cast<long long>(increment_) : -static_cast<long long>(increment_));
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            guarded([this] { commitText(); });
        if (!acceptedChar(key->text()))
            return true;
    } else if (event->type() == QEvent::FocusOut) {
        // Leaving the field clamps a typed number. Switching to another
        // window or opening a menu is not leaving it.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            guarded([this] { commitText(); });
    }
    return QWidget::eventFilter(watched, event);
}

void SpinEdit::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int arrowWidth = qMin(kArrowWidth, width() / 2);
    edit_->setGeometry(0, 0, width() - arrowWidth, height());
    arrows_->setGeometry(width() - arrowWidth, 0, arrowWidth, height());
}

} // namespace platform
