#include "app/MainForm.h"

void TMainForm::SpinButton0DownClick(QObject* sender)
{
}

void TMainForm::SpinButton0UpClick(QObject* sender)
{
}

void TMainForm::SpinButton4DownClick(QObject* sender)
{
}

void TMainForm::SpinButton4UpClick(QObject* sender)
{
}

void TMainForm::MenuItemEditMirrorClick(QObject* sender)
{
}

void TMainForm::MenuItemSkewLeftClick(QObject* sender)
{
}

void TMainForm::MenuItemSkewRightClick(QObject* sender)
{
}

void TMainForm::MenuItemSkewClick(std::int32_t direction)
{
}

void TMainForm::MenuItemRemapWholeClick(QObject* sender)
{
}
