#pragma once

#include <memory>

class TAboutBox;
class TFormGetRowCol;
class TFormGrid;
class TFormNewObject;
class TMainForm;
class TViewpointForm;

// The program's windows, created in the program body's order: the main
// window first (its creation handler runs before any other window exists),
// then the viewpoint, about, new-object, layout-grid and size windows.
// Tests build a fresh editor the same way.
class TEditor {
public:
    TEditor();
    ~TEditor();

    TMainForm* MainForm() const { return mainForm_.get(); }
    TViewpointForm* ViewpointForm() const { return viewpointForm_.get(); }
    TAboutBox* AboutBox() const { return aboutBox_.get(); }
    TFormNewObject* FormNewObject() const { return formNewObject_.get(); }
    TFormGrid* FormGrid() const { return formGrid_.get(); }
    TFormGetRowCol* FormGetRowCol() const { return formGetRowCol_.get(); }

private:
    // Destroyed in reverse order: the dialogs before the main window.
    std::unique_ptr<TMainForm> mainForm_;
    std::unique_ptr<TViewpointForm> viewpointForm_;
    std::unique_ptr<TAboutBox> aboutBox_;
    std::unique_ptr<TFormNewObject> formNewObject_;
    std::unique_ptr<TFormGrid> formGrid_;
    std::unique_ptr<TFormGetRowCol> formGetRowCol_;
};
