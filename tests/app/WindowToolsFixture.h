#pragma once

// Mouse input goes through the window, as real input does, so that the
// button grab takes part.
#define QTEST_QPA_MOUSE_HANDLING

#include "EditorFixture.h"

#include "objfiles/DatObject.h"
#include "platform/widgets/Canvas.h"
#include "sprites/GamePalette.h"

#include <QTest>
#include <QWindow>

// The main window shown, holding a single-tile small scenery object of four
// empty views, with the tool buttons enabled and shown as the property panel
// leaves them. The object is set up here rather than by the new command.
struct ToolWindow {
    EditorFixture f;
    TMainForm& m;

    ToolWindow() : m(f.form())
    {
        setObject(1);
        for (TViewRecord& view : m.Views) {
            view.BitMap.fillIndex(0);
            view.Changed = false;
        }
        for (QWidget* button : {m.SpeedButtonPencil, m.SpeedButtonEraser, m.SpeedButtonDropper,
                                m.SpeedButtonRemapSelected})
            button->setEnabled(true);
        // Shown by the panels of the types that have remap colour 3.
        m.SpeedButtonRemap3Replace->setVisible(true);
        m.show();
        if (!QTest::qWaitForWindowExposed(&m))
            qFatal("the main window was not shown");
    }

    void setObject(int type, int numFrames = 1, int numAnimViews = 0)
    {
        objfiles::TDATObject& o = *m.DATObject;
        o.ObjectType = type;
        o.SubType = 0;
        o.NumImages = 4;
        o.NumFrames = numFrames;
        o.NumViews = 4;
        o.NumAnimViews = numAnimViews;
        o.TileRows = o.TileCols = o.Footprint = 1;
        o.Data.assign(28, 0);
    }

    QWindow* window() { return m.windowHandle(); }
    QPoint at(const QWidget* control, QPoint p) const { return control->mapTo(&m, p); }

    void press(const QWidget* control, QPoint p, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(window(), button, {}, at(control, p));
    }
    void moveTo(const QWidget* control, QPoint p) { QTest::mouseMove(window(), at(control, p)); }
    void release(const QWidget* control, QPoint p, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseRelease(window(), button, {}, at(control, p));
    }
    void click(const QWidget* control, QPoint p, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseMove(window(), at(control, p));
        press(control, p, button);
        release(control, p, button);
    }
    void click(const QWidget* control) { click(control, control->rect().center()); }

    // A one-point stroke: press and release at the point.
    void dab(platform::PaintBox* box, QPoint p) { click(box, p); }

    // The colour a paint box shows at a point.
    static platform::TColor shown(platform::PaintBox* box, int x, int y)
    {
        return platform::fromQRgb(box->image().pixel(x, y));
    }
    static platform::TColor colourOf(int index) { return sprites::GamePaletteColor(index); }
};
