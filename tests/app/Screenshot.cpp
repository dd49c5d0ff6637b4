// Saves a picture of the main window, as a user would see it, for looking
// at layouts without a display:
//   QT_QPA_PLATFORM=offscreen brindle_screenshot out.png [object.dat] [german]
#include "app/Editor.h"
#include "app/MainForm.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/testing/ModalDriver.h"

#include <QApplication>
#include <QPixmap>
#include <QTest>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    if (argc < 2) {
        fprintf(stderr, "usage: brindle_screenshot out.png [object.dat] [german]\n");
        return 2;
    }
    platform::initializeApplication();
    TEditor editor;
    TMainForm& form = *editor.MainForm();
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    if (argc >= 3 && QString(argv[2]).endsWith(".dat", Qt::CaseInsensitive)) {
        QObject sender;
        platform::testing::chooseFile(QString::fromLocal8Bit(argv[2]));
        form.FileOpen(&sender);
    }
    if (argc >= 4 && QString(argv[3]) == "german")
        form.MenuItemChangeLanguageClick(platform::MenuItem::of(form.MenuItemGerman));
    QTest::qWait(50);
    form.repaint();
    QTest::qWait(50);
    return form.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
