#include "app/MainForm.h"

void TMainForm::FileOpen(QObject* sender)
{
}
