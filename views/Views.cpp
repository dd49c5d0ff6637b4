#include "app/MainForm.h"

std::int32_t TMainForm::CalculateIndex(std::int32_t view, std::int32_t frame)
{
    return {};
}

std::int32_t TMainForm::CalculateMultiTileLeftOffset(std::int32_t view)
{
    return {};
}

std::int32_t TMainForm::CalculateMultiTileBottomOffset(std::int32_t view)
{
    return {};
}

void TMainForm::DrawDAT(std::int32_t view, std::int32_t index)
{
}

void TMainForm::UpdateViewForFrameChange(std::int32_t view, std::int32_t oldFrame, std::int32_t newFrame)
{
}

void TMainForm::ViewScrollBarChange(QObject* sender)
{
}

void TMainForm::SetViewHeight()
{
}

void TMainForm::SetViewWidth(std::int32_t rows, std::int32_t cols)
{
}
