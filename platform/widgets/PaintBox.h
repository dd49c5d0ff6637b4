#pragma once

#include "platform/widgets/Canvas.h"
#include "platform/widgets/Events.h"

#include <QImage>
#include <QRegion>
#include <QWidget>

namespace platform {

// A control that is drawn on through its canvas.
//
// The canvas draws into a backing image the size of the box, which the box
// shows. OnPaint draws into that image when the box is shown, when it is
// resized and when code invalidates or repaints it. Drawing at any other time
// (views, tool pixels, XOR outlines, the colour marker) goes into the same
// image, shows at once and stays: an expose only shows the image again, so it
// neither runs OnPaint nor wipes an XOR outline.
//
// Mouse events carry the control's coordinates; while a button is held, moves
// keep arriving when the mouse leaves the box. A right click does not consume
// the context-menu event, so a pop-up menu attached to the box opens after
// OnMouseDown.
class PaintBox : public QWidget {
    Q_OBJECT

public:
    explicit PaintBox(QWidget* parent = nullptr);

    Canvas* canvas();
    // The backing image, sized to the box.
    const QImage& image();

    // OnPaint runs from the event loop.
    void invalidate();
    // OnPaint runs now (when the box is visible; otherwise when it is shown).
    // Hides QWidget::repaint, which only shows the image again.
    void repaint();
    void refresh() { repaint(); }

    // A box far larger than its share of the screen (the zoom box in its
    // scroll box) may leave what is off screen for later: OnPaint then runs
    // with the canvas clipped to the part on screen, and again for each other
    // part as it comes on screen or when image() is read. Drawing from code
    // on a part not yet painted is painted over then.
    void setPaintsOnScreenPartOnly(bool onScreenOnly);

    NotifyEvent OnPaint;
    MouseEvent OnMouseDown;
    MouseMoveEvent OnMouseMove;
    MouseEvent OnMouseUp;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void syncImageSize();
    void runOnPaint(const QRect& clip = QRect());
    void markDue();
    // OnPaint for what is due within the area (on-screen-only boxes).
    void paintDuePart(const QRect& area);
    QColor background() const;

    QImage image_;
    Canvas canvas_;
    bool paintDue_ = true;
    bool painting_ = false;
    bool onScreenOnly_ = false;
    QRegion due_; // what OnPaint has still to draw, for on-screen-only boxes
};

} // namespace platform
