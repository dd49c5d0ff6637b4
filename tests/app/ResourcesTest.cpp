// Loads every picture of the resource file through Qt, as the editor does,
// and checks what the code that uses them relies on.

#include <QFile>
#include <QImage>
#include <QMap>
#include <QPoint>
#include <QTest>

namespace {

// The game palette from index 10 to 254 as RRGGBB; 0-9 are black, 255 white.
const char* const kGamePaletteHex =
    "172323 233333 2F4343 3F5353 4B6363 5B7373 6F8383 839797 9FAFAF B7C3C3 D3DBDB EFF3F3 "
    "332F00 3F3B00 4F4B0B 5B5B13 6B6B1F 777B2F 878B3B 979B4F A7AF5F BBBF73 CBCF8B DFE3A3 "
    "432B07 573B0B 6F4B17 7F571F 8F6327 9F7333 B38343 BF9757 CBAF6F DBC787 E7DBA3 F7EFC3 "
    "471B00 5F2B00 773F00 8F5307 A76F07 BF8B0F D7A713 F3CB1B FFE72F FFF35F FFFB8F FFFFC3 "
    "230000 4F0000 5F0707 6F0F0F 7F1B1B 8F2727 A33B3B B34F4F C76767 D77F7F EB9F9F FFBFBF "
    "1B3313 233F17 2F4F1F 3B5F27 476F2B 577F33 638F3B 739B43 83AB4B 93BB53 A3CB5F B7DB67 "
    "1F371B 2F4723 3B532B 4B6337 5B6F43 6F874F 879F5F 9FB76F B7CF7F C3DB93 CFE7A7 DFF7BF "
    "0F3F00 135300 176700 1F7B00 278F07 379F17 47AF27 5BBF3F 6FCF57 8BDF73 A3EF8F C3FFB3 "
    "4F2B13 63371B 77472B 8B573B A76343 BB7353 CF8363 D79773 E3AB83 EFBF97 F7CFAB FFE3C3 "
    "0F1337 272B57 333767 3F4377 53538B 63639B 7777AF 8B8BBF 9F9FCF B7B7DF D3D3EF EFEFFF "
    "001B6F 002797 0733A7 0F43BB 1B53CB 2B67DF 4387E3 5BA3E7 77BBEF 8FD3F3 AFE7FB D7F7FF "
    "0B2B0F 0F3717 17471F 23532B 2F633B 3B734B 4F875F 639B77 7BAF8B 93C7A7 AFDBC3 CFF3DF "
    "3F005F 4B0773 530F7F 5F1F8F 6B2B9B 7B3FAB 8753BB 9B67C7 AB7FD7 BF9BE7 D7C3F3 F3EBFF "
    "3F0000 570000 730000 8F0000 AB0000 C70000 E30700 FF0700 FF4F43 FF7B73 FFABA3 FFDBD7 "
    "4F2700 6F3300 933F00 B74700 DB4F00 FF5300 FF6F17 FF8B33 FFA34F FFB76B FFCB87 FFDBA3 "
    "00332F 003F37 004B43 00574F 076B63 177F77 2B938F 47A7A3 63BBBB 83CFCF ABE7E7 CFFFFF "
    "3F001B 5B0027 77003B 93074B B30B63 C71F77 DB3B8F EF5BAB F377BB F797CB FBB7DF FFD7EF "
    "271300 371F07 472F0F 5B3F1F 6B5333 7B674B 8F7F6B A3937F BBAB93 CFC3AB E7DBC3 FFF3DF "
    "374B4B FFB700 FFDB00 FFFF00 076B63 076B63 0F776F 379B97 0F776F 379B97 379B97 53B3AF "
    "C7FFFF 53B3AF 435B5B 536B6B 637B7B "
    "084308 105510 186718 207920 288B28 309D30 38AF38 40C140 48D348 50DB50 58ED58 5CFF5C";

QList<QRgb> gamePalette()
{
    QList<QRgb> colours(10, qRgb(0, 0, 0));
    for (const QByteArray& hex : QByteArray(kGamePaletteHex).split(' ')) {
        if (!hex.isEmpty())
            colours.append(0xFF000000u | hex.toUInt(nullptr, 16));
    }
    colours.append(qRgb(255, 255, 255));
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
