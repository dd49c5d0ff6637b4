#include "app/MainForm.h"

void TMainForm::ConstructGrassBackground(std::int32_t footprint, bool rideFlag)
{
}

void TMainForm::PaintAView(std::int32_t view, platform::Bitmap& target, platform::Bitmap& source)
{
}

void TMainForm::PaintView(std::int32_t view)
{
}

void TMainForm::PaintBoxPaint(QObject* sender)
{
}

void TMainForm::PaintImages()
{
}

void TMainForm::FormPaint(QObject* sender)
{
}

void TMainForm::FormResize(QObject* sender)
{
}

void TMainForm::MenuItemBackGroundBlackClick(QObject* sender)
{
}

void TMainForm::MenuItemBackGroundWhiteClick(QObject* sender)
{
}

void TMainForm::MenuItemBackGroundGrassClick(QObject* sender)
{
}

void TMainForm::MenuItemExtraTallSingleTileImagesClick(QObject* sender)
{
}

void TMainForm::MenuItemRideBaseClick(QObject* sender)
{
}
