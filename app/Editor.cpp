#include "app/Editor.h"

#include "app/AboutBox.h"
#include "app/GetRowColDialog.h"
#include "app/GridWindow.h"
#include "app/MainForm.h"
#include "app/NewObjectDialog.h"
#include "app/ViewpointDialog.h"

TEditor::TEditor()
{
    mainForm_ = std::make_unique<TMainForm>();
    viewpointForm_ = std::make_unique<TViewpointForm>(mainForm_.get());
    aboutBox_ = std::make_unique<TAboutBox>(mainForm_.get());
    formNewObject_ = std::make_unique<TFormNewObject>(*mainForm_, mainForm_.get());
    formGrid_ = std::make_unique<TFormGrid>(mainForm_.get(), mainForm_.get());
    formGetRowCol_ = std::make_unique<TFormGetRowCol>(mainForm_.get());
    mainForm_->setOtherForms({viewpointForm_.get(), aboutBox_.get(), formNewObject_.get(), formGrid_.get(),
                              formGetRowCol_.get()});
}

// Defined here because unique_ptr needs the complete window types to delete them.
TEditor::~TEditor() = default;
