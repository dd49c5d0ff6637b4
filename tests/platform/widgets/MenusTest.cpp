/*
 * Checks menu items and pop-up menus by triggering actions and simulating right clicks, then
 * comparing item state and the order in which callbacks ran. A MenuItem wraps a QAction, so many
 * tests change one side and read the other. The pop-up tests attach a menu to a control, with or
 * without a context callback, and send the request as a ready-made event or as a real click
 * through the window. Exceptions end in a sink that collects messages, swapped in before each test
 * and removed after it.
 */
#include "platform/core/Errors.h"
#include "platform/widgets/Menus.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QMenu>
#include <QScrollArea>
#include <QTest>

using namespace platform;

namespace {

// A control that logs its own mouse-down.
class PressLogger : public QWidget {
public:
    explicit PressLogger(QStringList& log) : log_(log) {}

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        // Logs the position in the widget's own coordinates. The base handler is not called, since
        // it would ignore the press.
        log_ << QString("down %1,%2").arg(e->position().toPoint().x()).arg(e->position().toPoint().y());
    }

private:
    // Must outlive the logger, so a test declares its list before the control.
    QStringList& log_;
};

} // namespace

class MenusTest : public QObject {
    Q_OBJECT

private:
    QStringList errors_;
    // Kept from init to cleanup, so that the sink in force before the test can be put back.
    ErrorSink previousSink_;

private slots:
    void init()
    {
        errors_.clear();
        previousSink_ = setErrorSink([this](const QString& m) { errors_ << m; });
    }
    void cleanup() { setErrorSink(previousSink_); }

    // Three radio items of group 0 and one of group 1 in a menu, one radio
    // item of group 0 in another menu and a plain checked item: only the
    // group mates under the same menu lose their check, and nothing runs.
    void radioItemTakesCheckFromItsGroupOnly()
    {
        QMenu menu;
        QMenu other;
        // The order matters: the item joins its menu and gets its kind and group before it is
        // checked, so the check is applied to an item already in its final group.
        auto make = [&](QMenu& m, const QString& caption, int group, bool radio, bool checked) {
            auto* item = new MenuItem(caption, &m);
            m.addAction(item->action());
            item->setRadioItem(radio);
            item->setGroupIndex(group);
            item->setChecked(checked);
            return item;
        };
        MenuItem* black = make(menu, "Black", 0, true, true);
        MenuItem* white = make(menu, "White", 0, true, false);
        MenuItem* grass = make(menu, "Grass", 0, true, false);
        MenuItem* otherGroup = make(menu, "Cross-hair", 1, true, true);
        MenuItem* plain = make(menu, "Ride base", 0, false, true);
        MenuItem* elsewhere = make(other, "English", 0, true, true);
        int clicks = 0;
        // One counter serves all six items, so a click raised by checking or by unchecking any of
        // them would show.
        for (MenuItem* item : {black, white, grass, otherGroup, plain, elsewhere})
            item->OnClick = [&](QObject*) { ++clicks; };

        white->setChecked(true);

        QVERIFY(white->checked());
        QVERIFY(white->action()->isChecked());
        // Black is the only item that had a check to lose. Item and action are both compared, as
        // the two must agree.
        QVERIFY(!black->checked());
        QVERIFY(!black->action()->isChecked());
        QVERIFY(!grass->checked());
        QVERIFY(otherGroup->checked());
        QVERIFY(plain->checked());
        QVERIFY(elsewhere->checked());
        QCOMPARE(clicks, 0);
    }

    // Choosing an item, checked or not, leaves its check mark to the handler.
    void choosingNeverTogglesTheCheck()
    {
        QMenu menu;
        auto* on = new MenuItem("On", &menu);
        auto* off = new MenuItem("Off", &menu);
        menu.addAction(on->action());
        menu.addAction(off->action());
        on->setChecked(true);
        QStringList log;
        // The check is read inside the handler, where a checkable QAction left to itself would
        // already have toggled. "on 1" and "off 0" show the state from before the click.
        on->OnClick = [&](QObject* sender) { log << QString("on %1").arg(static_cast<MenuItem*>(sender)->checked()); };
        off->OnClick = [&](QObject* sender) { log << QString("off %1").arg(static_cast<MenuItem*>(sender)->checked()); };

        on->action()->trigger();
        off->action()->trigger();

        QCOMPARE(log, QStringList({"on 1", "off 0"}));
        QVERIFY(on->checked() && on->action()->isChecked());
        QVERIFY(!off->checked() && !off->action()->isChecked());
    }

    // A handler that toggles the check itself, as the debug items do.
    void handlerTogglesItsOwnCheck()
    {
        QMenu menu;
        auto* item = new MenuItem("Debug", &menu);
        menu.addAction(item->action());
        // Works only if the item does not toggle by itself as well, because the two changes would
        // cancel out. The check goes from off to on, then back to off.
        item->OnClick = [item](QObject*) { item->setChecked(!item->checked()); };
        item->action()->trigger();
        QVERIFY(item->checked() && item->action()->isChecked());
        item->action()->trigger();
        QVERIFY(!item->checked() && !item->action()->isChecked());
    }

    void captionShowsAmpersandLiterally()
    {
        QAction designed("&Save");
        // Wrapping leaves the designed text as it is, with its single ampersand.
        MenuItem item(&designed);
        QCOMPARE(item.caption(), QString("&Save"));
        // Qt reads a single ampersand as a shortcut mark, so the action's text gets it doubled
        // while caption() still returns the text that was set.
        item.setCaption("Black & White");
        QCOMPARE(item.caption(), QString("Black & White"));
        QCOMPARE(designed.text(), QString("Black && White"));
    }

    void tagStaysInStepWithTheAction()
    {
        auto* action = new QAction("German", this);
        // Set before the item exists, so the first comparison shows that the item takes up a tag
        // already on the action. The later ones write on one side and read on the other, both
        // ways.
        action->setProperty("Tag", 1); // as a .ui file sets it
        auto* item = new MenuItem(action);
        QCOMPARE(tagOf(item), 1);
        setTag(item, 5);
        QCOMPARE(tagOf(action), 5);
        setTag(action, 7);
        QCOMPARE(tagOf(item), 7);
        QCOMPARE(MenuItem::of(action), item);
        delete action;
    }

    void submenuItemWrapsItsMenuAction()
    {
        QMenu bar;
        QMenu* sub = bar.addMenu("Language");
        // A submenu's title is the text of its menu action, so wrapping that action is enough to
        // rename or disable the whole submenu.
        MenuItem item(sub);
        item.setCaption("Sprache");
        QCOMPARE(sub->title(), QString("Sprache"));
        item.setEnabled(false);
        QVERIFY(!sub->menuAction()->isEnabled());
    }

    void exceptionInOnClickEndsInErrorSink()
    {
        QMenu menu;
        auto* item = new MenuItem("Open", &menu);
        menu.addAction(item->action());
        item->OnClick = [](QObject*) { throw Error("Stream read error"); };
        // The exception must not leave trigger(); its message is already in the list when the call
        // returns.
        item->action()->trigger();
        QCOMPARE(errors_, QStringList{"Stream read error"});
    }

    // Right click: OnContextPopup with the client position, then OnPopup,
    // then the menu shows at that point.
    void contextPopupThenOnPopupThenMenu()
    {
        QWidget control;
        control.resize(100, 80);
        control.show();
        PopupMenu menu;
        menu.addItem("Copy");
        QStringList log;
        menu.OnPopup = [&](QObject* sender) {
            // Reads the component during the callback, so it has to be set before OnPopup runs.
            log << QString("popup on %1").arg(static_cast<PopupMenu*>(sender)->popupComponent() == &control);
        };
        // The callback leaves its bool argument alone, which lets the request go on to OnPopup and
        // the menu.
        attachPopupMenu(&control, &menu, [&](QObject* sender, QPoint pos, bool&) {
            log << QString("context %1,%2 %3").arg(pos.x()).arg(pos.y()).arg(sender == &control);
        });

        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 7), control.mapToGlobal(QPoint(5, 7)));
        QApplication::sendEvent(&control, &event);

        QCOMPARE(log, QStringList({"context 5,7 1", "popup on 1"}));
        // The menu is open although sendEvent has returned, so showing it does not block the
        // caller.
        QVERIFY(menu.isVisible());
        QCOMPARE(menu.popupComponent(), &control);
        menu.close();
    }

    // A right click as the window system delivers it.
    void rightClickRunsMouseDownThenContextPopupThenOnPopup()
    {
        QStringList log;
        PressLogger control(log);
        control.resize(100, 80);
        control.show();
        // The click below goes to the native window handle, so the window must be on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(&control));
        PopupMenu menu;
        menu.addItem("Copy");
        menu.OnPopup = [&](QObject*) { log << "popup"; };
        attachPopupMenu(&control, &menu, [&](QObject*, QPoint pos, bool&) {
            log << QString("context %1,%2").arg(pos.x()).arg(pos.y());
        });
        // Only a mouse click is sent; Qt itself makes the context menu request from the right
        // button. This tests the real order, with the control's own mouse-down first.
        QTest::mouseClick(control.windowHandle(), Qt::RightButton, {}, QPoint(30, 20));
        QCOMPARE(log, QStringList({"down 30,20", "context 30,20", "popup"}));
        QTRY_VERIFY(menu.isVisible());
        menu.close();
    }

    void handledContextPopupSuppressesTheMenu()
    {
        QWidget control;
        control.show();
        PopupMenu menu;
        menu.addItem("Insert");
        int popups = 0;
        menu.OnPopup = [&](QObject*) { ++popups; };
        // Setting the flag ends the request: neither OnPopup nor the menu may follow.
        attachPopupMenu(&control, &menu, [](QObject*, QPoint, bool& handled) { handled = true; });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(1, 1), control.mapToGlobal(QPoint(1, 1)));
        QApplication::sendEvent(&control, &event);
        QCOMPARE(popups, 0);
        QVERIFY(!menu.isVisible());
    }

    // A grid is a scroll area: its client coordinates are its viewport's.
    void scrollAreaReportsViewportPosition()
    {
        QScrollArea area;
        // The frame moves the viewport away from the area's corner, so a position measured from
        // the wrong widget would not be (4, 6).
        area.setFrameShape(QFrame::Box);
        area.setLineWidth(3);
        area.resize(120, 120);
        area.show();
        PopupMenu menu;
        menu.addItem("Delete");
        // Starts at a point the event does not use, so the test fails if the callback is never
        // called.
        QPoint seen(-1, -1);
        attachPopupMenu(&area, &menu, [&](QObject*, QPoint pos, bool& handled) {
            seen = pos;
            handled = true;
        });
        // Sent to the viewport, where Qt delivers mouse input for a scroll area, although the menu
        // is attached to the area itself.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(4, 6), area.viewport()->mapToGlobal(QPoint(4, 6)));
        QApplication::sendEvent(area.viewport(), &event);
        QCOMPARE(seen, QPoint(4, 6));
    }

    void exceptionInOnPopupShowsNoMenu()
    {
        QWidget control;
        control.show();
        PopupMenu menu;
        menu.addItem("Paste");
        menu.OnPopup = [](QObject*) { throw Error("no clipboard"); };
        // Attached without a context callback, which is optional, so the request goes straight to
        // OnPopup. Its exception is reported and must also stop the menu from opening.
        attachPopupMenu(&control, &menu);
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(1, 1), control.mapToGlobal(QPoint(1, 1)));
        QApplication::sendEvent(&control, &event);
        QCOMPARE(errors_, QStringList{"no clipboard"});
        QVERIFY(!menu.isVisible());
    }
};

QTEST_MAIN(MenusTest)
#include "MenusTest.moc"
