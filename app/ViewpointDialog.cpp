#include "app/ViewpointDialog.h"

TViewpointForm::TViewpointForm(QWidget* parent) : platform::DialogForm(parent)
{
    setupUi(this);
    ButtonSW->OnClick = platform::bind(this, &TViewpointForm::ButtonSWClick);
    ButtonNW->OnClick = platform::bind(this, &TViewpointForm::ButtonNWClick);
    ButtonNE->OnClick = platform::bind(this, &TViewpointForm::ButtonNEClick);
    ButtonSE->OnClick = platform::bind(this, &TViewpointForm::ButtonSEClick);
    platform::setTag(this, 0);
}

void TViewpointForm::ButtonSWClick(QObject* sender) { platform::setTag(this, platform::tagOf(ButtonSW)); }
void TViewpointForm::ButtonNWClick(QObject* sender) { platform::setTag(this, platform::tagOf(ButtonNW)); }
void TViewpointForm::ButtonNEClick(QObject* sender) { platform::setTag(this, platform::tagOf(ButtonNE)); }
void TViewpointForm::ButtonSEClick(QObject* sender) { platform::setTag(this, platform::tagOf(ButtonSE)); }
