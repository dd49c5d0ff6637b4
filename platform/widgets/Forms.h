#pragma once

#include "platform/widgets/Events.h"
#include "platform/widgets/ModalResult.h"

#include <QDialog>
#include <QMainWindow>
#include <QWidget>

class QScrollArea;

namespace platform {

// Behaviour shared by the program's windows (the base classes below):
// - OnPaint, the form's paint handler: refresh() and repaint() run it at
//   once, invalidate() once later from the event loop, and showing the
//   window runs it once. It draws into the persistent images of the paint
//   boxes, so Qt's own paint events of the form do not run it. Like a paint
//   message it runs guarded: an exception goes to the error box.
// - OnResize when the window's size changes.
// - OnHide when the window is hidden by code or closed by the user, not when
//   it is minimised.
// - Key preview: OnKeyDown / OnKeyUp see every key of the window, children
//   included, before the focused control does; setting key to 0 consumes it.
//   The key is the Qt key code, the shift state holds Shift/Alt/Ctrl and the
//   mouse buttons held.
template <class Base>
class FormBase : public Base {
public:
    NotifyEvent OnPaint;
    NotifyEvent OnResize;
    NotifyEvent OnHide;
    KeyEvent OnKeyDown;
    KeyEvent OnKeyUp;

    QString caption() const { return this->windowTitle(); }
    void setCaption(const QString& caption) { this->setWindowTitle(caption); }

    void refresh();
    void repaint();
    void invalidate();

    // Outer size; the client area is the window less its menu bar.
    void setWidth(int width);
    void setHeight(int height);
    int clientWidth() const;
    int clientHeight() const;
    void setClientWidth(int width);
    void setClientHeight(int height);
    int minWidth() const { return minWidth_; }
    void setMinWidth(int width);
    int minHeight() const { return minHeight_; }
    void setMinHeight(int height);

protected:
    explicit FormBase(QWidget* parent, Qt::WindowFlags flags = {});

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    // Hooks of the concrete forms.
    virtual void sizeChanged() {}
    virtual void aboutToShow() {}
    virtual int nonClientHeight() const { return 0; }

private:
    void runPaint();
    bool previewKey(QKeyEvent* event);

    bool painting_ = false;
    bool paintPending_ = false;
    int minWidth_ = 0;
    int minHeight_ = 0;
};

// The main window. It sizes itself to its content: its client area fits the
// bounding box of the visible children of the content widget (the central
// widget the form sets), never below the minimum size; setWidth() and
// friends refit at once, so width() reads the fitted width. A window that
// would not fit the screen's available area is made to fit it and scrolls
// its content, whose layout stays as it is. Closing it ends the application.
class MainWindowForm : public FormBase<QMainWindow> {
    Q_OBJECT
public:
    explicit MainWindowForm(QWidget* parent = nullptr);

    // Refits the window to its content now.
    void fitToContent();
    // The widget whose children make up the window's layout.
    QWidget* content() const;
    // The scroll area around the content (once there is content).
    QScrollArea* contentScroller() const { return scroller_; }

protected:
    void closeEvent(QCloseEvent* event) override;

    void sizeChanged() override { fitToContent(); }
    void aboutToShow() override { fitToContent(); }
    int nonClientHeight() const override;

private:
    // Puts a central widget the form set into the scroll area.
    void wrapContent();

    bool fitting_ = false;
    QScrollArea* scroller_ = nullptr;
};

// A modal dialog, centred on the screen when shown. Escape clicks the
// visible, enabled button whose property "cancel" is true, else cancels;
// Enter clicks the default button; the close box gives mrCancel. Buttons
// with a modal result close the dialog with it through done().
class DialogForm : public FormBase<QDialog> {
    Q_OBJECT
public:
    explicit DialogForm(QWidget* parent = nullptr);

    // Shows the dialog modally and returns how it was closed; closed in any
    // other way than through done() it gives mrCancel.
    ModalResult showModal();

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void aboutToShow() override;
};

// A modeless top-level window.
class WindowForm : public FormBase<QWidget> {
    Q_OBJECT
public:
    explicit WindowForm(QWidget* parent = nullptr);
};

} // namespace platform
