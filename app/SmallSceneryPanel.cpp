#include "app/MainForm.h"

void TMainForm::UpdateType1Interface()
{
}

void TMainForm::UpdateType1CheckBoxes()
{
}

void TMainForm::DetermineType1Occupation()
{
}

void TMainForm::Type1CheckBoxParameterClick(QObject* sender)
{
}

void TMainForm::CheckBoxNoSupportsClick(QObject* sender)
{
}

void TMainForm::CheckBoxFlatLandRequiredClick(QObject* sender)
{
}

void TMainForm::ComboBoxOccupationChange(QObject* sender)
{
}

void TMainForm::ComboBoxVerticalReferenceChange(QObject* sender)
{
}

void TMainForm::ComboBoxType1SubTypeChange(QObject* sender)
{
}

std::int32_t TMainForm::CalculateNumFramesType1(std::int32_t subType)
{
    return {};
}

void TMainForm::SaveType1Properties()
{
}
