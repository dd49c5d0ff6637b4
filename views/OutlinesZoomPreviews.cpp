#include "app/MainForm.h"

void TMainForm::DrawDiamonds()
{
}

void TMainForm::Timer1Timer(QObject* sender)
{
}

void TMainForm::SpeedButtonDiamondClick(QObject* sender)
{
}

void TMainForm::SpeedButtonZoom0Click(QObject* sender)
{
}

void TMainForm::MakeZoomImage(std::int32_t view)
{
}

void TMainForm::ScrollBarZoomChange(QObject* sender)
{
}

void TMainForm::PaintBoxZoomPaint(QObject* sender)
{
}

void TMainForm::PaintBoxZoomMouseDown(QObject* sender, platform::MouseButton button, platform::TShiftState shift, int x, int y)
{
}

void TMainForm::PaintBoxZoomMouseMove(QObject* sender, platform::TShiftState shift, int x, int y)
{
}

void TMainForm::PanelMagnifyResize(QObject* sender)
{
}

void TMainForm::ErasePreview(std::int32_t index)
{
}

void TMainForm::DrawPreview(std::int32_t index)
{
}

void TMainForm::PaintPreviews()
{
}

void TMainForm::PaintBoxPreview0Paint(QObject* sender)
{
}

void TMainForm::PaintBoxPreview1Paint(QObject* sender)
{
}

void TMainForm::PaintBoxPreview2Paint(QObject* sender)
{
}

void TMainForm::PaintBoxPreview3Paint(QObject* sender)
{
}

void TMainForm::ButtonUpdatePreviewsClick(QObject* sender)
{
}

std::int32_t TMainForm::ZoomedView() const
{
    return {};
}
