/*
 * Puts bitmaps on the system clipboard and reads them back, keeping a private copy beside the
 * public image. setBitmap() stores the copy with a fresh token and attaches the same token to the
 * clipboard data. getBitmap() returns the copy while the tokens match and otherwise converts
 * whatever image is there to true colour.
 */
#include "platform/widgets/Clipboard.h"

#include "platform/core/Errors.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <optional>

namespace platform {

namespace {

// Marks the clipboard content we put there; the token tells our own put from
// one by another instance of the program.
const QString kOwnFormat = QStringLiteral("application/x-brindle-bitmap-token");

struct OwnCopy {
    QByteArray token;
    Bitmap bitmap;
};

std::optional<OwnCopy>& ownCopy()
{
    static std::optional<OwnCopy> copy;
    return copy;
}

QByteArray nextToken()
{
    // The process id separates running instances and the serial separates successive copies:
    // process 4711 produces "4711.1", then "4711.2".
    static quint64 serial = 0;
    return QByteArray::number(QCoreApplication::applicationPid()) + '.' + QByteArray::number(++serial);
}

QImage toImage(const Bitmap& bitmap)
{
    const int w = std::max(bitmap.width(), 0);
    const int h = std::max(bitmap.height(), 0);
    if (bitmap.pixelFormat() == PixelFormat::Indexed8) {
        QImage image(w, h, QImage::Format_Indexed8);
        QList<QRgb> table(256);
        for (int i = 0; i < 256; ++i) {
            const TColor c = bitmap.palette()[i];
            table[i] = qRgb(redOf(c), greenOf(c), blueOf(c));
        }
        image.setColorTable(table);
        for (int y = 0; y < h; ++y) {
            const std::uint8_t* row = bitmap.scanLine(y);
            // Copied row by row because QImage pads its scan lines to a multiple of four bytes: a
            // row 5 pixels wide takes 8.
            std::copy_n(row, w, image.scanLine(y));
        }
        return image;
    }
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const TColor c = bitmap.pixel(x, y);
            row[x] = qRgb(redOf(c), greenOf(c), blueOf(c));
        }
    }
    return image;
}

Bitmap fromImage(const QImage& source)
{
    // Converting first means that the loop below has to handle just one pixel layout, whatever
    // format the other program supplied.
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    Bitmap bitmap(image.width(), image.height(), PixelFormat::TrueColor);
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            bitmap.setPixel(x, y, rgb(qRed(row[x]), qGreen(row[x]), qBlue(row[x])));
    }
    return bitmap;
}

bool holdsOwnCopy(const QMimeData* data)
{
    // Having the format is not enough: another instance, or an earlier copy of ours, carries it
    // with a different token.
    return data && ownCopy() && data->hasFormat(kOwnFormat) && data->data(kOwnFormat) == ownCopy()->token;
}

} // namespace

bool Clipboard::hasBitmap()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && (data->hasImage() || holdsOwnCopy(data));
}

void Clipboard::setBitmap(const Bitmap& bitmap)
{
    auto* data = new QMimeData;
    data->setImageData(toImage(bitmap));
    const QByteArray token = nextToken();
    data->setData(kOwnFormat, token);
    // Stored before the clipboard changes, so that code reacting to the change already finds a
    // matching token.
    ownCopy() = OwnCopy{token, bitmap};
    // The clipboard takes ownership of data, so it must not be deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
}

Bitmap Clipboard::getBitmap()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // Tried first because the public image would come back as true colour, without its indices and
    // palette.
    if (holdsOwnCopy(data))
        return ownCopy()->bitmap;
    const QImage image = data && data->hasImage() ? qvariant_cast<QImage>(data->imageData()) : QImage();
    if (image.isNull())
        throw Error("Unsupported clipboard format");
    return fromImage(image);
}

} // namespace platform
