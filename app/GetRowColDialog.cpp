#include "app/GetRowColDialog.h"

TFormGetRowCol::TFormGetRowCol(QWidget* parent) : platform::DialogForm(parent)
{
    setupUi(this);
    Button1->OnClick = platform::bind(this, &TFormGetRowCol::Button1Click);
}
