#pragma once

#include "EditorFixture.h"
#include "tests/views/ViewFixtures.h"

#include "views/ViewGeometry.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QTest>

#include <cstdint>
#include <initializer_list>

// Set-up shared by the window tests of the image commands: an object put
// straight into the main window's model, single-tile views of 64 x 182, and
// the image pop-up menu opened as a right click opens it.
namespace viewwindow {

constexpr int ViewWidth = 64;
constexpr int ViewHeight = 182;

// Replaces the window's object by one of this layout and gives the four
// views their single-tile size (64 x 182, or as tall as the extra-tall
// option makes them), all at frame 0 and empty. The frame lock is released
// so that each view keeps the frame a test gives it.
inline void UseObject(TMainForm& m, const viewtest::Layout& layout, int height = ViewHeight)
{
    m.DATObject = viewtest::MakeObject(layout);
    m.DATObject->HasImages = layout.numImages > 0;
    m.VerticalReference = 2;
    m.ViewHeight = height;
    m.SpeedButtonLock->setDown(false);
    const int frames = std::max(layout.numFrames, 1) + 16;
    for (int v = 0; v < 4; ++v) {
        TViewRecord& view = m.Views[static_cast<std::size_t>(v)];
        view.PaintBox->resize(ViewWidth, height);
        view.BitMap = viewtest::ViewBitmap(ViewWidth, height);
        view.Changed = false;
        view.ScrollBar->setParams(0, frames - 1, 0);
        view.Frame = 0;
        m.UndoRecords[static_cast<std::size_t>(v)].Available = false;
    }
}

// Gives image i a solid block of colour, w x h at the offsets (x, y).
inline void SetImage(TMainForm& m, int i, int w, int h, int x, int y, std::uint8_t colour = 100)
{
    m.DATObject->Images[static_cast<std::size_t>(i)] = sprites::TImageEntry{
        .Width = static_cast<std::int16_t>(w), .Height = static_cast<std::int16_t>(h),
        .XOffset = static_cast<std::int16_t>(x), .YOffset = static_cast<std::int16_t>(y), .Flags = 1};
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c)
            m.DATObject->ImagePixels[static_cast<std::size_t>(i)][static_cast<std::size_t>(r)]
                                    [static_cast<std::size_t>(c)] = colour;
}

// Brings view v to a frame and draws the frame's image into it.
inline void ShowFrame(TMainForm& m, int v, int frame)
{
    TViewRecord& view = m.Views[static_cast<std::size_t>(v)];
    view.ScrollBar->setPosition(frame);
    view.Frame = frame;
    view.Changed = false;
    m.DrawDAT(v, m.CalculateIndex(v, frame));
}

inline void ShowAll(TMainForm& m, int frame = 0)
{
    for (int v = 0; v < 4; ++v)
        ShowFrame(m, v, frame);
}

// Where the reference point of the single-tile views lies (column, row).
inline views::ViewPoint Origin(TMainForm& m, int v = 0)
{
    return views::ReferencePoint(*m.DATObject, v, m.ViewHeight, m.VerticalReference);
}

// Right-clicks the control (a view paint box or the zoom box), which opens
// the image pop-up menu, and closes the menu again.
inline void OpenMenu(TMainForm& m, QWidget* control)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), control->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(control, &event);
    m.PopupMenuImageEdit->close();
}

// Whether the menu, opened on the control, offers the item.
inline bool Offers(TMainForm& m, QWidget* control, platform::MenuItem* item)
{
    OpenMenu(m, control);
    return item->enabled();
}

// Opens the menu on the control and chooses the item, as far as the menu
// offers it. Returns whether it did.
inline bool Choose(TMainForm& m, QWidget* control, platform::MenuItem* item)
{
    if (!Offers(m, control, item))
        return false;
    item->action()->trigger();
    return true;
}

inline platform::PaintBox* Box(TMainForm& m, int v)
{
    return m.Views[static_cast<std::size_t>(v)].PaintBox;
}

inline std::uint8_t Pixel(TMainForm& m, int v, int x, int y)
{
    return m.Views[static_cast<std::size_t>(v)].BitMap.index(x, y);
}

} // namespace viewwindow
