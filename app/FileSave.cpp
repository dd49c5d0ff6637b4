#include "app/MainForm.h"

void TMainForm::FileSave(QObject* sender)
{
}

void TMainForm::FileCreateAndSave()
{
}
