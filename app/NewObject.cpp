#include "app/MainForm.h"

void TMainForm::FileNew(QObject* sender)
{
}

void TMainForm::CreateNewObjectClick(QObject* sender)
{
}

void TMainForm::CreateNewFile(std::uint8_t kindCode)
{
}
