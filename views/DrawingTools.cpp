#include "app/MainForm.h"

bool TMainForm::IsColorLocked(std::int32_t ramp)
{
    return {};
}

void TMainForm::PaintAPixel(int x, int y, std::int32_t view)
{
}

void TMainForm::ReMapAPixel(int x, int y, std::int32_t view, std::int32_t mode)
{
}

void TMainForm::ToolAction(std::int32_t view, int x, int y)
{
}

void TMainForm::PaintBox0MouseDown(QObject* sender, platform::MouseButton button, platform::TShiftState shift, int x, int y)
{
}

void TMainForm::PaintBox0MouseMove(QObject* sender, platform::TShiftState shift, int x, int y)
{
}

void TMainForm::SpeedButtonPencilClick(QObject* sender)
{
}

void TMainForm::SpeedButtonEraserClick(QObject* sender)
{
}

void TMainForm::SpeedButtonDropperClick(QObject* sender)
{
}

void TMainForm::SpeedButtonRemap1ReplaceClick(QObject* sender)
{
}

void TMainForm::SpeedButtonRemap2ReplaceClick(QObject* sender)
{
}

void TMainForm::SpeedButtonRemap3ReplaceClick(QObject* sender)
{
}

void TMainForm::SpeedButtonRemapSelectedClick(QObject* sender)
{
}

void TMainForm::Shape1MouseDown(QObject* sender, platform::MouseButton button, platform::TShiftState shift, int x, int y)
{
}

void TMainForm::SetCursors()
{
}

void TMainForm::MenuItemGraphicsCursorCrossHairClick(QObject* sender)
{
}

void TMainForm::MenuItemGraphicsCursorToolSpecificClick(QObject* sender)
{
}

void TMainForm::FormKeyDown(QObject* sender, int& key, platform::TShiftState shift)
{
}

void TMainForm::FormKeyUp(QObject* sender, int& key, platform::TShiftState shift)
{
}
