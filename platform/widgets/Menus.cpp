/*
 * Wraps QAction and QMenu so that menu code sees items with their own caption, check mark and
 * click handler. A choice arrives through QAction::triggered in chosen(), which restores the check
 * mark and dispatches OnClick. The Tag is copied both ways between item and action, by TagMirror
 * and MenuItem::event(). For pop-up menus, attachPopupMenu() ties a control to a menu through a
 * PopupLink, whose requested() runs the context handler and then popupFor(), which runs OnPopup
 * before showing the menu.
 */
#include "platform/widgets/Menus.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QDynamicPropertyChangeEvent>
#include <QSet>

namespace platform {

namespace {

constexpr char kTag[] = "Tag";

bool isTagChange(QEvent* event)
{
    return event->type() == QEvent::DynamicPropertyChange
        && static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == kTag;
}

// Keeps the Tag of an action and of its item the same, whichever is set.
class TagMirror : public QObject {
public:
    TagMirror(QObject* from, QObject* to) : QObject(to), to_(to) { from->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The echo ends by itself, because Qt sends no change event when a dynamic property is set
        // to its present value: a Tag of 5 set on the item goes to the action, comes back as 5 and
        // stops.
        if (isTagChange(event))
            to_->setProperty(kTag, watched->property(kTag));
        return false;
    }

private:
    QObject* to_;
};

} // namespace

MenuItem::MenuItem(QAction* action) : QObject(action), action_(action)
{
    caption_ = action->text();
    checked_ = action->isChecked();
    if (action->property(kTag).isValid())
        setProperty(kTag, action->property(kTag));
    new TagMirror(action, this);
    showCheck();
    connect(action, &QAction::triggered, this, &MenuItem::chosen);
}

MenuItem::MenuItem(QMenu* submenu) : MenuItem(submenu->menuAction()) {}

MenuItem::MenuItem(const QString& caption, QObject* parent) : MenuItem(new QAction(parent))
{
    setCaption(caption);
}

MenuItem* MenuItem::of(const QAction* action)
{
    return action ? action->findChild<MenuItem*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void MenuItem::setCaption(const QString& caption)
{
    caption_ = caption;
    QString shown = caption;
    // Qt shows && as one ampersand, so "Save & Exit" is passed on as "Save && Exit", while
    // caption() still returns the text as set.
    action_->setText(shown.replace(QLatin1Char('&'), QStringLiteral("&&")));
}

bool MenuItem::enabled() const { return action_->isEnabled(); }
void MenuItem::setEnabled(bool enabled) { action_->setEnabled(enabled); }
bool MenuItem::visible() const { return action_->isVisible(); }
void MenuItem::setVisible(bool visible) { action_->setVisible(visible); }

void MenuItem::setChecked(bool checked)
{
    if (checked == checked_)
        return;
    checked_ = checked;
    showCheck();
    if (checked && radioItem_)
        turnSiblingsOff();
}

// Only a checked item is checkable, so unchecked items show no empty box.
void MenuItem::showCheck()
{
    action_->setCheckable(checked_);
    action_->setChecked(checked_);
}

// A checked item that is chosen arrives here with its action switched off by Qt; showCheck()
// restores it from checked_ first, so OnClick still sees the old state and can change it.
void MenuItem::chosen()
{
    // Qt has toggled a checkable action by now; the framework never does.
    showCheck();
    dispatch(OnClick, this);
}

// Works through the menus that hold the action, so a radio item checked before it is added to a
// menu turns nothing off. Siblings are switched off directly, without OnClick.
void MenuItem::turnSiblingsOff()
{
    QSet<MenuItem*> seen;
    for (QObject* owner : action_->associatedObjects()) {
        auto* menu = qobject_cast<QWidget*>(owner);
        if (!menu)
            continue;
        for (QAction* a : menu->actions()) {
            MenuItem* sibling = of(a);
            if (!sibling || sibling == this || seen.contains(sibling))
                continue;
            seen.insert(sibling);
            if (sibling->radioItem_ && sibling->groupIndex_ == groupIndex_ && sibling->checked_) {
                sibling->checked_ = false;
                sibling->showCheck();
            }
        }
    }
}

bool MenuItem::event(QEvent* event)
{
    if (isTagChange(event))
        action_->setProperty(kTag, property(kTag));
    return QObject::event(event);
}

PopupMenu::PopupMenu(QWidget* parent) : QMenu(parent) {}

MenuItem* PopupMenu::addItem(const QString& caption)
{
    auto* item = new MenuItem(caption, this);
    addAction(item->action());
    return item;
}

void PopupMenu::popupFor(QWidget* component, const QPoint& globalPos)
{
    // Set before OnPopup, so the handler can ask which control the menu opens on.
    component_ = component;
    if (!guarded([&] {
            if (OnPopup)
                OnPopup(this);
        }))
        return;
    popup(globalPos);
}

namespace {

constexpr char kLinkName[] = "platformPopupLink";

// The tie between a control and its pop-up menu, owned by the control.
class PopupLink : public QObject {
public:
    PopupLink(QWidget* control, PopupMenu* menu, ContextPopupEvent onContextPopup)
        : QObject(control), control_(control), menu_(menu), onContextPopup_(std::move(onContextPopup))
    {
        setObjectName(QString::fromLatin1(kLinkName));
        control->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(control, &QWidget::customContextMenuRequested, this, &PopupLink::requested);
    }

private:
    void requested(const QPoint& pos)
    {
        // A scroll area reports the position in its viewport, its client area.
        auto* area = qobject_cast<QAbstractScrollArea*>(control_);
        QWidget* client = area ? area->viewport() : control_;
        bool handled = false;
        if (!guarded([&] {
                if (onContextPopup_)
                    onContextPopup_(control_, pos, handled);
            }))
            return;
        // The menu may have been destroyed since it was attached; the context handler has run by
        // now, but nothing shows.
        if (handled || !menu_)
            return;
        menu_->popupFor(control_, client->mapToGlobal(pos));
    }

    QWidget* control_;
    QPointer<PopupMenu> menu_;
    ContextPopupEvent onContextPopup_;
};

} // namespace

void attachPopupMenu(QWidget* control, PopupMenu* menu, ContextPopupEvent onContextPopup)
{
    if (!control)
        return;
    // Removing the old link first drops its connection; otherwise one right click would open both
    // menus. A null menu therefore also ends the context handler.
    delete control->findChild<QObject*>(QString::fromLatin1(kLinkName), Qt::FindDirectChildrenOnly);
    if (!menu) {
        control->setContextMenuPolicy(Qt::DefaultContextMenu);
        return;
    }
    new PopupLink(control, menu, std::move(onContextPopup));
}

} // namespace platform
