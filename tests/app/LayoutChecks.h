#pragma once

// Checks of a window's hand-placed layout as the user sees it: visible
// controls that cover a sibling, that reach out of their parent, or whose
// text needs more room than they have. Each finding is one line naming the
// controls. Used by the layout tests and by the screenshot tool.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWidget>

#include <algorithm>
#include <functional>

namespace layoutchecks {

inline QString NameOf(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

inline QString Place(const QWidget* w)
{
    return QStringLiteral("%1 (%2,%3 %4x%5)").arg(NameOf(w)).arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height());
}

// Widgets whose children the form places by hand: windows, panels, tab
// sheets and plain containers. The parts of a compound control (a spin
// edit's arrows, a list's button) and a scroll area's viewport, whose content
// is meant to be larger, are not.
inline bool PlacesItsChildren(const QWidget* w)
{
    if (w->isWindow())
        return true;
    if (w->objectName().startsWith(QLatin1String("qt_")))
        return false;
    const QString cls = QString::fromLatin1(w->metaObject()->className());
    return cls == QLatin1String("platform::Panel") || cls == QLatin1String("QWidget");
}

inline QList<QWidget*> PlacedChildren(const QWidget* parent)
{
    QList<QWidget*> children;
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && !w->isWindow() && !w->isHidden() && !w->objectName().startsWith(QLatin1String("qt_")))
            children << w;
    }
    return children;
}

inline void ForEachVisible(QWidget* root, const std::function<bool(QWidget*)>& visit)
{
    std::function<void(QWidget*)> walk = [&](QWidget* w) {
        if (!visit(w))
            return;
        for (QObject* o : w->children()) {
            auto* child = qobject_cast<QWidget*>(o);
            if (child && !child->isWindow() && child->isVisibleTo(root))
                walk(child);
        }
    };
    walk(root);
}

// Pairs of visible siblings that cover each other. `overlays` name controls
// meant to lie over others while they are shown (a page shown in place of
// the views); they are left out.
inline QStringList Overlaps(QWidget* root, const QStringList& overlays = {})
{
    QStringList found;
    ForEachVisible(root, [&](QWidget* parent) {
        if (!PlacesItsChildren(parent))
            return true;
        const QList<QWidget*> children = PlacedChildren(parent);
        for (int i = 0; i < children.size(); ++i) {
            for (int j = i + 1; j < children.size(); ++j) {
                const QWidget* a = children[i];
                const QWidget* b = children[j];
                if (overlays.contains(a->objectName()) || overlays.contains(b->objectName()))
                    continue;
                if (a->geometry().intersects(b->geometry()))
                    found << QStringLiteral("%1 overlaps %2 in %3").arg(Place(a), Place(b), NameOf(parent));
            }
        }
        return true;
    });
    return found;
}

// Visible controls that do not lie wholly inside their parent. The children
// of a window are left out: the main window fits itself to its content.
inline QStringList OutsideTheirParent(QWidget* root)
{
    QStringList found;
    ForEachVisible(root, [&](QWidget* parent) {
        if (!PlacesItsChildren(parent) || parent->isWindow())
            return true;
        for (const QWidget* child : PlacedChildren(parent)) {
            if (!parent->rect().contains(child->geometry()))
                found << QStringLiteral("%1 reaches out of %2 (%3x%4)")
                             .arg(Place(child), NameOf(parent))
                             .arg(parent->width())
                             .arg(parent->height());
        }
        return true;
    });
    return found;
}

// The width a list needs to show an entry whole in its closed box: the text,
// a pixel on either side of it, and what the style draws around the field.
inline int NeededWidth(const QComboBox* box, const QString& entry)
{
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.rect = QRect(0, 0, 200, box->height());
    const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    return box->fontMetrics().horizontalAdvance(entry) + 2 + (option.rect.width() - field.width());
}

// The width the opened list of a box has at least.
inline int ListWidth(const QComboBox* box)
{
    return std::max(box->width(), box->view()->minimumWidth());
}

// The entries of a list that do not fit: the one shown in its closed box,
// the others (unless only the shown one counts) in the opened list.
inline QStringList EntriesTooLong(const QComboBox* box, bool everyEntry)
{
    QStringList entries;
    for (int i = 0; i < box->count(); ++i) {
        const bool shown = i == box->currentIndex();
        if (!everyEntry && !shown)
            continue;
        const QString text = box->itemText(i);
        const int needed = shown ? NeededWidth(box, text)
                                 : box->view()->fontMetrics().horizontalAdvance(text) + 2 * box->view()->frameWidth();
        if (needed > (shown ? box->width() : ListWidth(box)))
            entries << QStringLiteral("%1 (%2)").arg(text).arg(needed);
    }
    return entries;
}

inline QString TextOf(const QWidget* w)
{
    if (auto* label = qobject_cast<const QLabel*>(w))
        return label->pixmap().isNull() ? label->text() : QString();
    if (auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->text();
    return {};
}

// The size a control needs to show its text whole.
inline QSize NeededSize(const QWidget* w)
{
    const QString text = TextOf(w);
    if (text.isEmpty())
        return {};
    if (qobject_cast<const QLabel*>(w))
        return w->sizeHint();
    const int width = w->fontMetrics().horizontalAdvance(text);
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
        const int indicator = w->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w);
        const int spacing = w->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, w);
        return {indicator + spacing + width + 2, std::max(indicator, w->fontMetrics().height())};
    }
    return {width + 8, w->fontMetrics().height()}; // a button: some room either side of its caption
}

// Visible controls too small for their text, lists too narrow for their
// entries (every entry, or only the one shown), check boxes too small for
// their box.
inline QStringList ClippedTexts(QWidget* root, bool everyEntry = true)
{
    QStringList found;
    ForEachVisible(root, [&](QWidget* w) {
        if (auto* box = qobject_cast<QComboBox*>(w)) {
            const QStringList entries = EntriesTooLong(box, everyEntry);
            if (!entries.isEmpty())
                found << QStringLiteral("%1 is too narrow for %2").arg(Place(w), entries.join(QStringLiteral(", ")));
            return false;
        }
        if (auto* check = qobject_cast<QCheckBox*>(w); check && check->text().isEmpty()) {
            const int indicator = w->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w);
            if (w->width() < indicator || w->height() < indicator)
                found << QStringLiteral("%1 is smaller than its box (%2)").arg(Place(w)).arg(indicator);
            return true;
        }
        const QSize needed = NeededSize(w);
        if (w->width() < needed.width() || w->height() < needed.height())
            found << QStringLiteral("%1 needs %2x%3 for \"%4\"")
                         .arg(Place(w))
                         .arg(needed.width())
                         .arg(needed.height())
                         .arg(TextOf(w).replace(QLatin1Char('\n'), QLatin1Char('|')));
        return true;
    });
    return found;
}

} // namespace layoutchecks
