/*
 * Starts the editor: QApplication must exist before any widget, and exec's result becomes the exit
 * code.
 */
#include "app/Editor.h"
#include "app/MainForm.h"
#include "platform/widgets/Application.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    platform::initializeApplication();
    TEditor editor;
    editor.MainForm()->show();
    return application.exec();
}
