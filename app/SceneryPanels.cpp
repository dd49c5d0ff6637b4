#include "app/MainForm.h"

void TMainForm::UpdateType2Interface()
{
}

void TMainForm::UpdateType3Interface()
{
}

void TMainForm::UpdateType4Interface()
{
}

void TMainForm::UpdateType5Interface()
{
}

void TMainForm::UpdateType6Interface()
{
}

void TMainForm::UpdateType8Interface()
{
}

void TMainForm::UpdateType10Interface()
{
}

void TMainForm::ComboBoxType3SubTypeChange(QObject* sender)
{
}

std::int32_t TMainForm::CalculateType3NumFrames(std::int32_t subType)
{
    return {};
}

void TMainForm::CheckBoxTwoSidesClick(QObject* sender)
{
}

void TMainForm::ComboBoxType6SubTypeChange(QObject* sender)
{
}

std::int32_t TMainForm::CalculateType6NumFrames(std::int32_t subType)
{
    return {};
}

void TMainForm::CheckBoxJumpingWaterClick(QObject* sender)
{
}

void TMainForm::CheckBoxJumpingSnowClick(QObject* sender)
{
}

void TMainForm::SpinEditScrollHeightChange(QObject* sender)
{
}

void TMainForm::CheckBoxPennavaleClick(QObject* sender)
{
}

void TMainForm::SaveType2Properties()
{
}

void TMainForm::SaveType3Properties()
{
}

void TMainForm::SaveType4Properties()
{
}

void TMainForm::SaveType5Properties()
{
}

void TMainForm::SaveType6Properties()
{
}

void TMainForm::SaveType8Properties()
{
}
