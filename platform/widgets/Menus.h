#pragma once

#include "platform/widgets/Events.h"

#include <QMenu>
#include <QObject>
#include <QPointer>

class QAction;

namespace platform {

// A menu item: a QAction (one a .ui file made, one it creates, or a
// submenu's menuAction()) with the framework's behaviour:
// - the caption is shown as it stands: a '&' is no access key;
// - choosing the item never changes its check mark (the handler does that)
//   and runs OnClick through dispatch();
// - checking a radio item unchecks the radio items of the same group index
//   under the same parent menu, running nothing;
// - handlers get the MenuItem as sender; its Tag (tagOf/setTag) starts as
//   the action's "Tag" property and stays in step with it.
// The item lives as a child of its action.
class MenuItem : public QObject {
    Q_OBJECT
public:
    // Wraps an existing action, or a submenu.
    explicit MenuItem(QAction* action);
    explicit MenuItem(QMenu* submenu);
    // Creates an action with this caption, owned by parent.
    MenuItem(const QString& caption, QObject* parent);

    // The item wrapping an action, or nullptr.
    static MenuItem* of(const QAction* action);

    QAction* action() const { return action_; }

    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    bool enabled() const;
    void setEnabled(bool enabled);
    bool visible() const;
    void setVisible(bool visible);
    bool checked() const { return checked_; }
    void setChecked(bool checked);
    bool radioItem() const { return radioItem_; }
    void setRadioItem(bool radio) { radioItem_ = radio; }
    int groupIndex() const { return groupIndex_; }
    void setGroupIndex(int index) { groupIndex_ = index; }

    NotifyEvent OnClick;

protected:
    bool event(QEvent* event) override;

private:
    void showCheck();
    void chosen();
    void turnSiblingsOff();

    QAction* action_;
    QString caption_;
    bool checked_ = false;
    bool radioItem_ = false;
    int groupIndex_ = 0;
};

// A pop-up menu. OnPopup runs before the menu shows; popupComponent() is the
// control the menu was last opened on.
class PopupMenu : public QMenu {
    Q_OBJECT
public:
    explicit PopupMenu(QWidget* parent = nullptr);

    // A new item at the end of the menu, owned by it.
    MenuItem* addItem(const QString& caption);

    QWidget* popupComponent() const { return component_; }

    // Runs OnPopup (guarded) and shows the menu at globalPos, unless
    // OnPopup raised.
    void popupFor(QWidget* component, const QPoint& globalPos);

    NotifyEvent OnPopup;

private:
    QPointer<QWidget> component_;
};

// Gives a control its pop-up menu. A right click (or the keyboard's menu
// key) then runs, after the control's own mouse-down, onContextPopup with the
// mouse position in the control's client coordinates (a scroll area's
// viewport); when it sets handled, no menu shows; otherwise OnPopup runs and
// the menu shows at that point. Pass a null menu to take the menu away.
void attachPopupMenu(QWidget* control, PopupMenu* menu, ContextPopupEvent onContextPopup = {});

} // namespace platform
