#pragma once

// A shown main window driven as a user drives it: mouse clicks and strokes
// on its controls, lists, pop-up menus, spin arrows and file dialogs. Window
// tests that tell a user's story share it. The including test defines
// QTEST_QPA_MOUSE_HANDLING, so that mouse input goes through the window.

#include "EditorFixture.h"

#include "app/MainForm.h"
#include "objfiles/Container.h"
#include "objfiles/DatObject.h"
#include "platform/widgets/testing/ModalDriver.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMenu>
#include <QTabBar>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

namespace scenario {

// The editor's main window shown, with helpers that act as the user does.
struct Session {
    EditorFixture f;
    TMainForm& m;

    Session() : m(f.form())
    {
        m.show();
        if (!QTest::qWaitForWindowExposed(&m))
            qFatal("the main window was not shown");
    }

    static void click(QWidget* control, QPoint p, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseMove(control, p);
        QTest::mouseClick(control, button, {}, p);
    }
    static void click(QWidget* control) { click(control, control->rect().center()); }

    // A pencil stroke through the points, the left button held.
    static void stroke(QWidget* box, const std::vector<QPoint>& points)
    {
        QTest::mouseMove(box, points.front());
        QTest::mousePress(box, Qt::LeftButton, {}, points.front());
        for (std::size_t i = 1; i < points.size(); ++i)
            QTest::mouseMove(box, points[i]);
        QTest::mouseRelease(box, Qt::LeftButton, {}, points.back());
    }

    // Clicks the tab of a page.
    static void showTab(QTabWidget* pages, QWidget* page)
    {
        QTabBar* tabs = pages->tabBar();
        click(tabs, tabs->tabRect(pages->indexOf(page)).center());
        QCOMPARE(pages->currentWidget(), page);
    }

    // Clicks a check box on its box.
    static void toggle(platform::CheckBox* box) { click(box, {8, box->height() / 2}); }

    // Types a text into cell (1, row) of a text grid and ends the edit with Enter.
    static void type(platform::StringGrid* grid, int row, const QString& text)
    {
        click(grid->viewport(), grid->visualItemRect(grid->item(row, 1)).center());
        // The first key opens the cell's editor, which takes the keys after it.
        for (const QChar c : text) {
            QWidget* to = QApplication::focusWidget();
            if (c.unicode() < 128) {
                QTest::keyClick(to, c.toLatin1());
            } else { // a letter the test's key table lacks
                QTest::sendKeyEvent(QTest::Press, to, Qt::Key_unknown, QString(c), Qt::NoModifier);
                QTest::sendKeyEvent(QTest::Release, to, Qt::Key_unknown, QString(c), Qt::NoModifier);
            }
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }

    // The open and save buttons of the tool bar, with the file dialog answered.
    void openFile(const QString& path, const std::function<void()>& answers = {})
    {
        platform::testing::chooseFile(path);
        if (answers)
            answers();
        click(m.SpeedButtonOpenFile);
    }
    void openBitmap(const QString& path, const std::function<void()>& answers = {})
    {
        platform::testing::chooseFile(path);
        if (answers)
            answers();
        click(m.SpeedButtonOpenFile2);
    }
    void saveFile(const QString& path, const std::function<void()>& answers = {})
    {
        platform::testing::chooseFile(path);
        if (answers)
            answers();
        click(m.SpeedButtonSaveFile);
    }
    // Saves as `name` in the test's folder and reads the file back as the
    // editor reads it (the errors the save showed are in f.errors).
    std::unique_ptr<objfiles::TDATObject> saveAndReadBack(const QString& name);

    // Chooses an entry of a list as the user does: opens it and clicks the entry.
    static void choose(platform::ComboBox* list, int index)
    {
        click(list);
        QAbstractItemView* view = list->view();
        QVERIFY(QTest::qWaitForWindowExposed(view->window()));
        const QModelIndex entry = view->model()->index(index, list->modelColumn(), view->rootIndex());
        view->scrollTo(entry);
        const QPoint p = view->visualRect(entry).center();
        QTest::mouseMove(view->viewport(), p);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, p);
        QTRY_VERIFY(!view->window()->isVisible());
    }

    // Right-clicks the control at a point, which opens its pop-up menu, and
    // chooses the item in the menu. False when the menu does not offer it.
    static bool popup(QWidget* control, QPoint p, platform::MenuItem* item)
    {
        click(control, p, Qt::RightButton);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr || !QTest::qWaitForWindowExposed(menu))
            return false;
        if (!item->enabled() || !item->visible()) {
            menu->close();
            return false;
        }
        const QPoint at = menu->actionGeometry(item->action()).center();
        QTest::mouseMove(menu, at);
        QTest::mouseClick(menu, Qt::LeftButton, {}, at);
        return !menu->isVisible();
    }

    // Steps a spin edit with its arrows.
    static void stepUp(platform::SpinEdit* field, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            click(field->arrows()->upButton());
    }
    static void stepDown(platform::SpinEdit* field, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            click(field->arrows()->downButton());
    }

    // The middle of a cell of the sequence grid, in its client area.
    QPoint gridCell(int col, int row) const { return m.DrawGrid1->cellRect(col, row).center(); }

    std::uint8_t pixel(int view, int x, int y) const { return m.Views[view].BitMap.index(x, y); }
};

// The saved file, decoded and read as the editor reads it.
inline std::unique_ptr<objfiles::TDATObject> ReadFile(const EditorFixture& f, const QString& path)
{
    platform::MemoryStream s{f.readFile(path)};
    objfiles::DecodeDATStream(s);
    auto o = std::make_unique<objfiles::TDATObject>();
    o->LoadFromStream(s, 0);
    return o;
}

inline std::unique_ptr<objfiles::TDATObject> Session::saveAndReadBack(const QString& name)
{
    const QString path = f.path(name);
    saveFile(path);
    return ReadFile(f, path);
}

} // namespace scenario
