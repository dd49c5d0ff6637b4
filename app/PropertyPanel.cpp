#include "app/MainForm.h"

void TMainForm::UpdateInterface()
{
}

void TMainForm::SpinEditBuildCostChange(QObject* sender)
{
}

void TMainForm::SpinEditRefundChange(QObject* sender)
{
}

void TMainForm::SpinEditClearanceChange(QObject* sender)
{
}

void TMainForm::ComboBoxCursorChange(QObject* sender)
{
}

void TMainForm::ComboBoxScrollStyleChange(QObject* sender)
{
}

void TMainForm::SpinEditNumFramesChange(QObject* sender)
{
}

std::int32_t TMainForm::CalculateNumImages(std::int32_t objectType, std::int32_t subType)
{
    return {};
}

void TMainForm::AddDummyImage(std::int32_t index)
{
}

void TMainForm::SpeedButtonTextClick(QObject* sender)
{
}

void TMainForm::ButtonCopyLanguagesClick(QObject* sender)
{
}

void TMainForm::SpeedButtonProtectedClick(QObject* sender)
{
}

void TMainForm::SpecialInfo()
{
}

void TMainForm::Button1Click(QObject* sender)
{
}

void TMainForm::MenuItemType1HiddenFlags1Click(QObject* sender)
{
}

void TMainForm::MenuItemSprxoffsetsClick(QObject* sender)
{
}
