/*
 * Checks how cursor ids turn into Qt cursors: registered images with their hot spot, built-in
 * shapes, and what is used when an image or an id is missing. It also checks that a control
 * remembers the id it was given.
 */
#include "platform/widgets/Cursors.h"

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

using namespace platform;

class CursorsTest : public QObject {
    Q_OBJECT

private slots:
    void registeredImageWithItsHotSpot()
    {
        QTemporaryDir dir;
        QImage image(32, 32, QImage::Format_ARGB32);
        image.fill(Qt::red);
        const QString path = dir.filePath("pencil.png");
        QVERIFY(image.save(path));
        registerCursor(7, path, QPoint(1, 30));
        const QCursor c = cursorOf(7);
        // The bitmap shape shows that the file was loaded and did not fall back to a cross.
        QCOMPARE(c.shape(), Qt::BitmapCursor);
        QCOMPARE(c.hotSpot(), QPoint(1, 30));
    }

    void missingImageFallsBackToACrossHair()
    {
        registerCursor(6, ":/cursors/no-such.png", QPoint(0, 0));
        QCOMPARE(cursorOf(6).shape(), Qt::CrossCursor);
    }

    void builtInAndUnknownIds()
    {
        QCOMPARE(cursorOf(crCross).shape(), Qt::CrossCursor);
        // An id that was never registered gives the arrow, while a registered one whose image is
        // missing gives the cross.
        QCOMPARE(cursorOf(12345).shape(), Qt::ArrowCursor);
    }

    void controlKeepsTheIdItWasGiven()
    {
        QWidget window;
        auto* box = new QWidget(&window);
        QCOMPARE(controlCursor(box), crDefault);
        setControlCursor(box, crCross);
        QCOMPARE(controlCursor(box), crCross);
        QCOMPARE(box->cursor().shape(), Qt::CrossCursor);
        setControlCursor(box, crDefault);
        QCOMPARE(controlCursor(box), crDefault);
        // The default id removes the widget's own cursor. Setting an arrow instead would hide
        // whatever cursor the window has.
        QVERIFY(!box->testAttribute(Qt::WA_SetCursor)); // back to the window's cursor
    }
};

QTEST_MAIN(CursorsTest)
#include "CursorsTest.moc"
