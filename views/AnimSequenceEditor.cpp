#include "app/MainForm.h"

std::int32_t TMainForm::NormalizeAnimSequenceLength()
{
    return {};
}

void TMainForm::SpeedButtonAnimSequenceClick(QObject* sender)
{
}

void TMainForm::DrawGrid1DrawCell(QObject* sender, int col, int row, QRect rect, platform::TGridDrawState state)
{
}

void TMainForm::DrawGrid1MouseDown(QObject* sender, platform::MouseButton button, platform::TShiftState shift, int x, int y)
{
}

void TMainForm::DrawGrid1ContextPopup(QObject* sender, QPoint mousePos, bool& handled)
{
}

void TMainForm::PopupMenuAnimSequencePopup(QObject* sender)
{
}

void TMainForm::AnimSequenceInsertClick(QObject* sender)
{
}

void TMainForm::AnimSequenceDeleteClick(QObject* sender)
{
}

void TMainForm::ButtonAnimSequenceClearClick(QObject* sender)
{
}

void TMainForm::SpinEditFrameDelayChange(QObject* sender)
{
}

void TMainForm::SpinEditIntermittentIntervalChange(QObject* sender)
{
}

void TMainForm::SpeedButtonAnimateClick(QObject* sender)
{
}

void TMainForm::Timer2Timer(QObject* sender)
{
}

void TMainForm::SpeedButtonLockClick(QObject* sender)
{
}
