// Loads every picture of the resource file through Qt, as the editor does,
// and checks what the code that uses them relies on.

#include "sprites/GamePalette.h"

#include <QFile>
#include <QImage>
#include <QMap>
#include <QPoint>
#include <QTest>

namespace {

// The colour table a picture in the game palette must carry, from the
// palette the sprite code uses.
QList<QRgb> gamePalette()
{
    QList<QRgb> colours;
    for (platform::TColor c : sprites::GamePalette)
        colours.append(qRgb(platform::redOf(c), platform::greenOf(c), platform::blueOf(c)));
    return colours;
}

const char* const kCursors[] = {"pencil", "eraser", "dropper", "remap"};

const char* const kGlyphs[] = {
    "new",    "open_dat", "open_bmp",      "save",    "diamond", "top_bottom_diamond",
    "grid_layout", "text", "anim_sequence", "animate", "lock",    "help",
    "exit",   "pencil",   "eraser",        "dropper", "remap1",  "remap2",
    "remap3", "remap_selected", "zoom"};

// The hot spot file: "name x y" per line.
QMap<QString, QPoint> readHotSpots(bool* wellFormed)
{
    QMap<QString, QPoint> spots;
    *wellFormed = true;
    QFile file(":/cursors/cursors.txt");
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *wellFormed = false;
        return spots;
    }
    while (!file.atEnd()) {
        const QList<QByteArray> fields = file.readLine().simplified().split(' ');
        if (fields.size() == 1 && fields[0].isEmpty())
            continue;
        bool okX = false, okY = false;
        const int x = fields.size() == 3 ? fields[1].toInt(&okX) : 0;
        const int y = fields.size() == 3 ? fields[2].toInt(&okY) : 0;
        if (!okX || !okY) {
            *wellFormed = false;
            continue;
        }
        spots.insert(QString::fromLatin1(fields[0]), QPoint(x, y));
    }
    return spots;
}

} // namespace

class ResourcesTest : public QObject {
    Q_OBJECT

private slots:
    void picturesLoadWithTheirSizes_data();
    void picturesLoadWithTheirSizes();
    void shopBackgroundIsInTheGamePalette();
    void shopBackgroundKeepsToPlainColours();
    void everyCursorHasAHotSpotOnItsDrawing();
};

void ResourcesTest::picturesLoadWithTheirSizes_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");

    QTest::newRow("icon") << ":/icons/brindle.png" << QSize(64, 64);
    QTest::newRow("about") << ":/pictures/about.png" << QSize(96, 96);
    for (const char* name : kCursors)
        QTest::newRow(qPrintable(QString("cursor %1").arg(name)))
            << QString(":/cursors/%1.png").arg(name) << QSize(32, 32);
    for (const char* name : kGlyphs)
        QTest::newRow(qPrintable(QString("glyph %1").arg(name)))
            << QString(":/glyphs/%1.png").arg(name) << QSize(16, 16);
}

// Each picture has a see-through background and something drawn on it: a
// shape drawn off the canvas would leave it empty.
void ResourcesTest::picturesLoadWithTheirSizes()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);

    const QImage image(path);
    QVERIFY2(!image.isNull(), qPrintable(path));
    QCOMPARE(image.size(), size);
    QVERIFY(image.hasAlphaChannel());

    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    int opaque = 0, clear = 0;
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            const int alpha = qAlpha(argb.pixel(x, y));
            opaque += alpha == 255;
            clear += alpha == 0;
        }
    }
    QVERIFY(opaque > 0);
    QVERIFY(clear > 0);
}

// Shop previews are composed on a copy of these pixels as palette indices,
// so the file must load as indices of exactly the game palette.
void ResourcesTest::shopBackgroundIsInTheGamePalette()
{
    const QImage image(":/pictures/shop_background.png");
    QVERIFY(!image.isNull());
    QCOMPARE(image.format(), QImage::Format_Indexed8);
    QCOMPARE(image.size(), QSize(112, 112));
    QCOMPARE(image.colorTable(), gamePalette());

    // The shop is drawn with its reference point at the centre, which must be
    // ground for it to stand on: a green of the grass ramp (70-81).
    const int centre = image.pixelIndex(56, 56);
    QVERIFY2(centre >= 70 && centre <= 81, qPrintable(QString::number(centre)));
}

// Index 0 is transparent in the game and 1-9 are black again; the preview
// colour shift moves 243-255 away in every preview, so the background must
// not hold them either.
void ResourcesTest::shopBackgroundKeepsToPlainColours()
{
    const QImage image(":/pictures/shop_background.png");
    QVERIFY(!image.isNull());
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int index = image.pixelIndex(x, y);
            if (index < 10 || index > 242)
                QFAIL(qPrintable(QString("index %1 at (%2, %3)").arg(index).arg(x).arg(y)));
        }
    }
}

void ResourcesTest::everyCursorHasAHotSpotOnItsDrawing()
{
    bool wellFormed = false;
    const QMap<QString, QPoint> spots = readHotSpots(&wellFormed);
    QVERIFY2(wellFormed, "every line of cursors.txt is \"name x y\"");

    for (const char* name : kCursors) {
        QVERIFY2(spots.contains(name), name);
        const QImage cursor(QString(":/cursors/%1.png").arg(name));
        QVERIFY2(!cursor.isNull(), name);
        const QPoint spot = spots.value(name);
        QVERIFY2(cursor.rect().contains(spot), name);
        // The hot spot is the tool's tip, so it lies on a drawn pixel.
        QCOMPARE(qAlpha(cursor.pixel(spot)), 255);
    }
    QCOMPARE(spots.size(), int(std::size(kCursors)));
}

QTEST_MAIN(ResourcesTest)
#include "ResourcesTest.moc"
