#include "app/MainForm.h"

std::int32_t TMainForm::PopupImage()
{
    return {};
}

void TMainForm::PopupMenuImageEditPopup(QObject* sender)
{
}

void TMainForm::PopUpImageEditCopyClick(QObject* sender)
{
}

void TMainForm::PopUpImageEditCutClick(QObject* sender)
{
}

void TMainForm::PopUpImageEditPasteClick(QObject* sender)
{
}

void TMainForm::PopUpImageEditDeleteClick(QObject* sender)
{
}

void TMainForm::PopUpImageEditUndoClick(QObject* sender)
{
}

bool TMainForm::InsertBitMapIntoView(platform::Bitmap& bitmap, std::int32_t view, bool allowRemap1)
{
    return {};
}

void TMainForm::MenuItemTransparentColor0Click(QObject* sender)
{
}

void TMainForm::MenuItemTransparentColorUpperLeftPixelClick(QObject* sender)
{
}

void TMainForm::EnableRemap1onimportsClick(QObject* sender)
{
}
