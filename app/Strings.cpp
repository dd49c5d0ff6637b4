#include "app/Strings.h"

#include "app/AboutBox.h"
#include "app/GetRowColDialog.h"
#include "app/MainForm.h"
#include "app/NewObjectDialog.h"

void TMainForm::UpdateStrings(std::int32_t language)
{
}

void TMainForm::SetLanguage(platform::MenuItem* item)
{
}

void TMainForm::MenuItemChangeLanguageClick(QObject* sender)
{
}

void UpdateAboutBoxStrings(TAboutBox& aboutBox, std::int32_t language)
{
}

void UpdateNewObjectStrings(TFormNewObject& dialog, const TInterfaceTexts& texts, std::int32_t language)
{
}

void UpdateGetRowColStrings(TFormGetRowCol& dialog, std::int32_t language)
{
}
