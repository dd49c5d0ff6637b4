#include "app/MainForm.h"

void TMainForm::DrawPaletteColors()
{
}

void TMainForm::PaintColorBoxes()
{
}

void TMainForm::DrawColorMarker(std::uint8_t color)
{
}

void TMainForm::PaintBoxColorsPaint(QObject* sender)
{
}

void TMainForm::PaintBoxColorsMouseDown(QObject* sender, platform::MouseButton button, platform::TShiftState shift, int x, int y)
{
}

void TMainForm::PaintBoxRemap1MouseDown(QObject* sender, platform::MouseButton button, platform::TShiftState shift, int x, int y)
{
}

void TMainForm::PaintBoxRemap2MouseDown(QObject* sender, platform::MouseButton button, platform::TShiftState shift, int x, int y)
{
}

void TMainForm::PaintBoxRemap3MouseDown(QObject* sender, platform::MouseButton button, platform::TShiftState shift, int x, int y)
{
}

void TMainForm::CheckBoxRemap1Click(QObject* sender)
{
}

void TMainForm::CheckBoxRemap2Click(QObject* sender)
{
}

void TMainForm::CheckBoxRemap3Click(QObject* sender)
{
}
