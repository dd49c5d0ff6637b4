/*
 * Builds the about box's controls first, then fills in their texts.
 */
#include "app/AboutBox.h"

#include "app/Strings.h"

TAboutBox::TAboutBox(QWidget* parent) : platform::DialogForm(parent)
{
    setupUi(this);
    FormCreate();
}

void TAboutBox::FormCreate()
{
    UpdateAboutBoxStrings(*this, 0);
}
