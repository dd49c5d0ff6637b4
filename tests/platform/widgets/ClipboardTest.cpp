/*
 * Sends bitmaps through the system clipboard and checks what comes back. A bitmap the program put
 * there itself returns with its palette indices, while an image set directly through QClipboard,
 * as another program would do it, returns as true colour. The clipboard is shared by the tests, so
 * it is emptied before each of them.
 */
#include "platform/core/Errors.h"
#include "platform/widgets/Clipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QTest>

using namespace platform;

namespace {

// A palette in which indices 0 and 5 share black and 200 and 201 share one
// grey, as in the game palette: a colour-based round trip cannot keep them.
Palette sharedColourPalette()
{
    Palette p{};
    // Red equals the index, so all the entries differ until the shared colours are written over
    // them below.
    for (int i = 0; i < 256; ++i)
        p[i] = rgb(i, 255 - i, (i * 7) & 255);
    p[0] = p[5] = clBlack;
    p[200] = p[201] = rgb(90, 90, 90);
    return p;
}

Bitmap sample()
{
    Bitmap b(3, 2, sharedColourPalette());
    // Both pairs of equal colours are used. The pixels are filled row by row: number 4, index 17,
    // goes to column 4 % 3 = 1, row 4 / 3 = 1.
    const std::uint8_t indices[] = {0, 5, 200, 201, 17, 255};
    for (int i = 0; i < 6; ++i)
        b.setIndex(i % 3, i / 3, indices[i]);
    return b;
}

} // namespace

class ClipboardTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init before every test function.
    void init() { QGuiApplication::clipboard()->clear(); }

    void ownBitmapComesBackWithItsIndices()
    {
        const Bitmap original = sample();
        Clipboard::setBitmap(original);
        QVERIFY(Clipboard::hasBitmap());
        const Bitmap back = Clipboard::getBitmap();
        QCOMPARE(back.pixelFormat(), PixelFormat::Indexed8);
        // Finding the indices again by colour could not tell 5 from 0 or 201 from 200.
        QVERIFY(back == original);
    }

    void othersSeeTheColoursOfThePalette()
    {
        const Bitmap original = sample();
        Clipboard::setBitmap(original);
        // Read through Qt rather than Clipboard, to see the plain image that is offered to others.
        const QImage image = QGuiApplication::clipboard()->image();
        QCOMPARE(image.size(), QSize(3, 2));
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) {
                const QRgb c = image.pixel(x, y);
                QCOMPARE(rgb(qRed(c), qGreen(c), qBlue(c)), original.pixel(x, y));
            }
    }

    // Another program puts the very same pixels: they are its image now,
    // and they come back as true colour.
    void foreignImageComesBackAsTrueColour()
    {
        const Bitmap original = sample();
        Clipboard::setBitmap(original);
        const QImage same = QGuiApplication::clipboard()->image();
        // The pixels are equal, so comparing them could not reveal the new owner. Indices
        // remembered from setBitmap must no longer be used after this.
        QGuiApplication::clipboard()->setImage(same);

        QVERIFY(Clipboard::hasBitmap());
        const Bitmap back = Clipboard::getBitmap();
        QCOMPARE(back.pixelFormat(), PixelFormat::TrueColor);
        QCOMPARE(back.width(), 3);
        QCOMPARE(back.height(), 2);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                QCOMPARE(back.pixel(x, y), original.pixel(x, y));
    }

    void foreignIndexedImageIsTrueColourToo()
    {
        QImage image(2, 1, QImage::Format_Indexed8);
        image.setColorTable({qRgb(1, 2, 3), qRgb(250, 251, 252)});
        // For an indexed image setPixel takes an index into the colour table, so the left pixel
        // has the second colour.
        image.setPixel(0, 0, 1);
        image.setPixel(1, 0, 0);
        QGuiApplication::clipboard()->setImage(image);
        // The image has a palette of its own, but its indices mean nothing in the game palette, so
        // only the colours are taken over.
        const Bitmap back = Clipboard::getBitmap();
        QCOMPARE(back.pixelFormat(), PixelFormat::TrueColor);
        QCOMPARE(back.pixel(0, 0), rgb(250, 251, 252));
        QCOMPARE(back.pixel(1, 0), rgb(1, 2, 3));
    }

    void noImageMeansNoBitmap()
    {
        QVERIFY(!Clipboard::hasBitmap());
        // Asking for a bitmap when there is none throws, so callers check hasBitmap first.
        QVERIFY_THROWS_EXCEPTION(Error, Clipboard::getBitmap());
        // A clipboard that is not empty but holds only text counts as having no bitmap.
        QGuiApplication::clipboard()->setText("text");
        QVERIFY(!Clipboard::hasBitmap());
    }

    void trueColourBitmapRoundTrip()
    {
        Bitmap b(2, 2, PixelFormat::TrueColor);
        b.setPixel(0, 0, rgb(10, 20, 30));
        b.setPixel(1, 1, rgb(200, 100, 0));
        Clipboard::setBitmap(b);
        QVERIFY(Clipboard::getBitmap() == b);
    }
};

QTEST_MAIN(ClipboardTest)
#include "ClipboardTest.moc"
