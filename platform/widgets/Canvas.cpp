#include "platform/widgets/Canvas.h"

#include "platform/core/LineRaster.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

// Turns exclusive right and bottom edges into QRect's inclusive ones: (2, 3, 5, 4) covers columns
// 2 to 4 of row 3. Reversed or zero-size input must give an empty rectangle here, since the QRect
// overloads normalise what they get and would otherwise paint it.
QRect frameworkRect(int x1, int y1, int x2, int y2)
{
    if (x2 <= x1 || y2 <= y1)
        return {};
    return QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1));
}

} // namespace

QRgb toQRgb(TColor colour)
{
    return qRgb(redOf(colour), greenOf(colour), blueOf(colour));
}

TColor fromQRgb(QRgb rgb)
{
    return platform::rgb(std::uint8_t(qRed(rgb)), std::uint8_t(qGreen(rgb)), std::uint8_t(qBlue(rgb)));
}

QColor toQColor(TColor colour)
{
    return QColor(redOf(colour), greenOf(colour), blueOf(colour));
}

TColor fromQColor(const QColor& colour)
{
    return fromQRgb(colour.rgb());
}

Canvas::Canvas(QImage* target)
{
    setTarget(target);
}

void Canvas::setTarget(QImage* target)
{
    // The drawing code casts scan lines to QRgb, so a non-null image must have 32-bit pixels.
    // Debug builds check this; a null pointer or null image is allowed and makes drawing a no-op.
    Q_ASSERT(!target || target->isNull() || target->format() == QImage::Format_RGB32);
    target_ = target;
}

void Canvas::setOwnerHooks(PrepareHook prepare, ChangedHook changed)
{
    prepare_ = std::move(prepare);
    changed_ = std::move(changed);
}

int Canvas::width() const
{
    // The hook may resize the image, so it has to run before the size is read.
    if (prepare_)
        prepare_();
    return target_ ? target_->width() : 0;
}

int Canvas::height() const
{
    if (prepare_)
        prepare_();
    return target_ ? target_->height() : 0;
}

bool Canvas::begin()
{
    if (prepare_)
        prepare_();
    return target_ && !target_->isNull();
}

void Canvas::finish(const QRect& area)
{
    const QRect changed = area & bounds();
    if (changed.isEmpty())
        return;
    if (batchDepth_ > 0)
        batched_ |= changed;
    else if (changed_)
        changed_(changed);
}

Canvas::Batch::Batch(Canvas& canvas) : canvas_(canvas)
{
    ++canvas_.batchDepth_;
}

Canvas::Batch::~Batch()
{
    if (--canvas_.batchDepth_ > 0)
        return;
    const QRect changed = canvas_.batched_;
    canvas_.batched_ = QRect();
    if (canvas_.changed_ && !changed.isEmpty())
        canvas_.changed_(changed);
}

QRect Canvas::bounds() const
{
    if (!target_ || target_->isNull())
        return {};
    const QRect image = target_->rect();
    // A null clip means no limit, whereas a clip that misses the image gives an empty rectangle,
    // so nothing is drawn.
    return clip_.isNull() ? image : (clip_ & image);
}

void Canvas::moveTo(int x, int y)
{
    penPos_ = QPoint(x, y);
}

void Canvas::lineTo(int x, int y)
{
    const QPoint from = penPos_;
    // The pen moves even when nothing can be drawn, so that a following lineTo() still starts at
    // the right point.
    penPos_ = QPoint(x, y);
    if (!begin())
        return;
    const QRect clip = bounds();
    if (clip.isEmpty())
        return;
    const QRgb pen = toQRgb(penColor_);
    const bool xorMode = penMode_ == PenMode::Xor;
    QImage& image = *target_;
    // QRect's right and bottom are inclusive, so one is added for exclusive limits: columns 0 to 9
    // are passed as 0 and 10.
    const RasterClip rasterClip{clip.left(), clip.top(), clip.right() + 1, clip.bottom() + 1};
    rasterLine(from.x(), from.y(), x, y, rasterClip, [&](int px, int py) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(py));
        // Masking the pen's alpha byte out of the exclusive-or leaves the pixel's own alpha
        // untouched. Drawing the same line again restores the pixel.
        line[px] = xorMode ? (line[px] ^ (pen & 0x00FFFFFFu)) : pen;
    });
    // The two ends may come in any order, so the box is built from their minimum and maximum. It
    // includes the undrawn end point, which only makes the reported area slightly larger.
    finish(QRect(QPoint(std::min(from.x(), x), std::min(from.y(), y)),
                 QPoint(std::max(from.x(), x), std::max(from.y(), y))));
}

void Canvas::fillRect(int x1, int y1, int x2, int y2)
{
    fillRect(frameworkRect(x1, y1, x2, y2));
}

void Canvas::fillRect(const QRect& rect)
{
    if (!begin())
        return;
    const QRect area = rect.normalized() & bounds();
    if (area.isEmpty())
        return;
    const QRgb brush = toQRgb(brushColor_);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(target_->scanLine(y));
        std::fill(line + area.left(), line + area.right() + 1, brush);
    }
    finish(area);
}

void Canvas::frameRect(int x1, int y1, int x2, int y2)
{
    frameRect(frameworkRect(x1, y1, x2, y2));
}

void Canvas::frameRect(const QRect& rect)
{
    const QRect r = rect.normalized();
    if (r.isEmpty())
        return;
    // The four edges overlap at the corners, which is harmless because fillRect() copies the brush
    // colour. Each edge that shows is reported to the owner separately.
    fillRect(QRect(r.left(), r.top(), r.width(), 1));
    fillRect(QRect(r.left(), r.bottom(), r.width(), 1));
    fillRect(QRect(r.left(), r.top(), 1, r.height()));
    fillRect(QRect(r.right(), r.top(), 1, r.height()));
}

TColor Canvas::pixel(int x, int y) const
{
    if (prepare_)
        prepare_();
    // Reading is limited by the image alone; the clip rectangle does not apply here.
    if (!target_ || !target_->rect().contains(x, y))
        return clNone;
    return fromQRgb(reinterpret_cast<const QRgb*>(target_->constScanLine(y))[x]);
}

void Canvas::setPixel(int x, int y, TColor colour)
{
    if (!begin() || !bounds().contains(x, y))
        return;
    reinterpret_cast<QRgb*>(target_->scanLine(y))[x] = toQRgb(colour);
    finish(QRect(x, y, 1, 1));
}

void Canvas::textOut(int x, int y, const QString& text)
{
    if (!begin() || text.isEmpty())
        return;
    const QFontMetrics metrics(font_);
    const QRect area(x, y, metrics.horizontalAdvance(text), metrics.height());
    const QRect clip = bounds();
    if ((area & clip).isEmpty())
        return;
    {
        // The painter lives in its own block so that it has finished with the image before the
        // changed hook runs.
        QPainter painter(target_);
        painter.setClipRect(clip);
        painter.fillRect(area, toQColor(brushColor_));
        painter.setFont(font_);
        painter.setPen(toQColor(fontColor_));
        // drawText() takes the baseline, so the ascent is added to make y the top of the text.
        painter.drawText(x, y + metrics.ascent(), text);
    }
    finish(area);
}

void Canvas::draw(int x, int y, const Bitmap& bitmap)
{
    drawBitmap(x, y, bitmap, false);
}

void Canvas::drawTransparent(int x, int y, const Bitmap& bitmap)
{
    drawBitmap(x, y, bitmap, true);
}

void Canvas::drawBitmap(int x, int y, const Bitmap& bitmap, bool transparent)
{
    if (!begin() || bitmap.empty())
        return;
    const QRect area = QRect(x, y, bitmap.width(), bitmap.height()) & bounds();
    if (area.isEmpty())
        return;
    const bool indexed = bitmap.pixelFormat() == PixelFormat::Indexed8;
    QRgb colours[256];
    if (indexed)
        for (int i = 0; i < 256; ++i)
            colours[i] = toQRgb(bitmap.palette()[i]);
    const int left = area.left();
    const auto count = static_cast<std::size_t>(area.width());
    const std::uint8_t* previousSource = nullptr;
    const QRgb* previousLine = nullptr;
    for (int dy = area.top(); dy <= area.bottom(); ++dy) {
        QRgb* line = reinterpret_cast<QRgb*>(target_->scanLine(dy));
        const int sy = dy - y;
        if (indexed) {
            const std::uint8_t* source = bitmap.scanLine(sy) + (left - x);
            QRgb* to = line + left;
            if (transparent) {
                for (std::size_t i = 0; i < count; ++i)
                    if (source[i] != 0)
                        to[i] = colours[source[i]];
                continue;
            }
            // A row like the one above (a zoomed image is made of such) is copied.
            if (previousSource != nullptr && std::memcmp(source, previousSource, count) == 0)
                std::memcpy(to, previousLine, count * sizeof(QRgb));
            else
                for (std::size_t i = 0; i < count; ++i)
                    to[i] = colours[source[i]];
            previousSource = source;
            previousLine = to;
        } else {
            for (int dx = area.left(); dx <= area.right(); ++dx) {
                const TColor colour = bitmap.pixel(dx - x, sy);
                if (!transparent || colour != clBlack)
                    line[dx] = toQRgb(colour);
            }
        }
    }
    finish(area);
}

void Canvas::stretchDraw(const QRect& dest, const Bitmap& bitmap, const QRect& source)
{
    if (!begin() || bitmap.empty())
        return;
    const QRect d = dest.normalized();
    const QRect s = source.normalized();
    if (d.isEmpty() || s.isEmpty())
        return;
    // Only the loop range is clipped. The scaling below still measures from the full destination
    // d, so a partly hidden picture is neither shifted nor rescaled.
    const QRect area = d & bounds();
    if (area.isEmpty())
        return;
    const bool indexed = bitmap.pixelFormat() == PixelFormat::Indexed8;
    for (int dy = area.top(); dy <= area.bottom(); ++dy) {
        // The division rounds down, so with 2 source rows on 6 destination rows, offsets 0 to 2
        // take row 0 and offsets 3 to 5 take row 1. The 64-bit product avoids overflow on large
        // sizes.
        const int sy = s.top() + int(std::int64_t(dy - d.top()) * s.height() / d.height());
        // Where the source rectangle reaches outside the bitmap, the destination pixels keep what
        // they had.
        if (sy < 0 || sy >= bitmap.height())
            continue;
        QRgb* line = reinterpret_cast<QRgb*>(target_->scanLine(dy));
        const std::uint8_t* indices = indexed ? bitmap.scanLine(sy) : nullptr;
        for (int dx = area.left(); dx <= area.right(); ++dx) {
            const int sx = s.left() + int(std::int64_t(dx - d.left()) * s.width() / d.width());
            if (sx < 0 || sx >= bitmap.width())
                continue;
            line[dx] = toQRgb(indexed ? bitmap.palette()[indices[sx]] : bitmap.pixel(sx, sy));
        }
    }
    finish(area);
}

} // namespace platform
