#include "app/MainForm.h"

void TMainForm::UpdateType0Interface()
{
}

void TMainForm::ComboBoxShopTypeChange(QObject* sender)
{
}

void TMainForm::ComboBoxShopItemCategoryChange(platform::ComboBox* categoryList)
{
}

void TMainForm::ComboBoxShopItemCategory1Change(QObject* sender)
{
}

void TMainForm::ComboBoxShopItemCategory2Change(QObject* sender)
{
}

void TMainForm::AddShopItem(platform::ComboBox* itemList, std::int32_t itemNumber)
{
}

void TMainForm::SelectShopItem1(std::int32_t category, std::int32_t entry)
{
}

void TMainForm::SelectShopItem2(std::int32_t category, std::int32_t entry)
{
}

void TMainForm::ComboBoxShopItem1Change(QObject* sender)
{
}

void TMainForm::ComboBoxShopItem2Change(QObject* sender)
{
}

void TMainForm::ComboBoxRideCoreChange(QObject* sender)
{
}

void TMainForm::SpinEditNumPassengersChange(QObject* sender)
{
}

void TMainForm::ScrollBarExcitementChange(QObject* sender)
{
}

void TMainForm::ScrollBarIntensityChange(QObject* sender)
{
}

void TMainForm::ScrollBarNauseaChange(QObject* sender)
{
}

void TMainForm::SaveType0Properties()
{
}
