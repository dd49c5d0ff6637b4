#include "platform/widgets/PageControl.h"

namespace platform {

PageControl::PageControl(QWidget* parent)
    : QTabWidget(parent)
{
}

bool PageControl::tabSheetVisible(QWidget* page) const
{
    const int index = indexOf(page);
    return index >= 0 && isTabVisible(index);
}

void PageControl::setTabSheetVisible(QWidget* page, bool visible)
{
    // Qt moves the current page off a hidden tab to the next visible one,
    // else to the one before, as the framework does.
    const int index = indexOf(page);
    if (index >= 0)
        setTabVisible(index, visible);
}

QString PageControl::tabSheetCaption(QWidget* page) const
{
    const int index = indexOf(page);
    return index >= 0 ? tabText(index) : QString();
}

void PageControl::setTabSheetCaption(QWidget* page, const QString& caption)
{
    const int index = indexOf(page);
    if (index >= 0)
        setTabText(index, caption);
}

} // namespace platform
