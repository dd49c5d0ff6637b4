#pragma once

#include "platform/core/Bitmap.h"
#include "platform/core/Colour.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>

namespace platform {

enum class PenMode {
    Copy, // the pen colour replaces the pixel
    Xor,  // the pixel's red, green and blue are exclusive-ored with the pen's
};

// Drawing on the true-colour image (QImage::Format_RGB32) of a control.
//
// The screen only ever receives colours: an 8-bit bitmap is drawn through its
// palette, and nothing read back from here is meant to become an index again.
// Everything is clipped to the image (and to clipRect()). Rectangles given as
// four numbers follow the framework's convention: (x1, y1, x2, y2) covers
// columns x1..x2-1 and rows y1..y2-1. A QRect covers its own pixels.
//
// Lines are our own rasteriser, not QPainter's: a 1-pixel solid pen, every
// segment without its end point, so a closed polyline sets each corner once
// and an XOR outline drawn twice leaves the image as it was.
class Canvas {
public:
    // Hooks of the control that owns the image: prepare runs before every
    // drawing operation (to size the image to the control), changed after it
    // with the area that changed (to show it).
    using PrepareHook = std::function<void()>;
    using ChangedHook = std::function<void(const QRect& area)>;

    Canvas() = default;
    explicit Canvas(QImage* target);

    QImage* target() const { return target_; }
    void setTarget(QImage* target);
    void setOwnerHooks(PrepareHook prepare, ChangedHook changed);

    int width() const;
    int height() const;

    // Drawing is further limited to this rectangle; a null rectangle means
    // the whole image.
    QRect clipRect() const { return clip_; }
    void setClipRect(const QRect& clip) { clip_ = clip; }

    TColor penColor() const { return penColor_; }
    void setPenColor(TColor colour) { penColor_ = colour & 0xFFFFFFu; }
    PenMode penMode() const { return penMode_; }
    void setPenMode(PenMode mode) { penMode_ = mode; }

    TColor brushColor() const { return brushColor_; }
    void setBrushColor(TColor colour) { brushColor_ = colour & 0xFFFFFFu; }

    // The font and colour of textOut.
    QFont font() const { return font_; }
    void setFont(const QFont& font) { font_ = font; }
    TColor fontColor() const { return fontColor_; }
    void setFontColor(TColor colour) { fontColor_ = colour & 0xFFFFFFu; }

    QPoint penPos() const { return penPos_; }
    void moveTo(int x, int y);
    // Draws from the pen position to (x, y), leaving out (x, y), in the pen's
    // colour and mode; the pen position becomes (x, y).
    void lineTo(int x, int y);

    // Filled with the brush colour (always copied, whatever the pen mode).
    void fillRect(int x1, int y1, int x2, int y2);
    void fillRect(const QRect& rect);
    // A 1-pixel border just inside the rectangle, in the brush colour.
    void frameRect(int x1, int y1, int x2, int y2);
    void frameRect(const QRect& rect);

    // clNone outside the image.
    TColor pixel(int x, int y) const;
    void setPixel(int x, int y, TColor colour);

    // Text with its top-left corner at (x, y) in the font colour, on a
    // background of the brush colour.
    void textOut(int x, int y, const QString& text);

    // The bitmap with its top-left corner at (x, y). An 8-bit bitmap shows
    // the palette colour of each index.
    void draw(int x, int y, const Bitmap& bitmap);
    // The same, leaving out the source pixels of index 0 (of black, for a
    // true-colour bitmap), so that the image below shows through.
    void drawTransparent(int x, int y, const Bitmap& bitmap);
    // The source rectangle of the bitmap scaled onto the destination
    // rectangle, each destination pixel taking the nearest source pixel; with
    // an integer factor every source pixel becomes a whole block.
    void stretchDraw(const QRect& dest, const Bitmap& bitmap, const QRect& source);

    // While a batch is open, the areas that drawing changes are gathered and
    // reported to the owner as one rectangle when the batch closes: the
    // control updates once, not once per pixel.
    class Batch {
    public:
        explicit Batch(Canvas& canvas);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Canvas& canvas_;
    };

private:
    bool begin();
    void finish(const QRect& area);
    QRect bounds() const;
    void drawBitmap(int x, int y, const Bitmap& bitmap, bool transparent);

    QImage* target_ = nullptr;
    PrepareHook prepare_;
    ChangedHook changed_;
    QRect clip_;
    int batchDepth_ = 0;
    QRect batched_;

    TColor penColor_ = clBlack;
    PenMode penMode_ = PenMode::Copy;
    TColor brushColor_ = clWhite;
    TColor fontColor_ = clBlack;
    QFont font_;
    QPoint penPos_;
};

// Conversions between our colour values and Qt's.
QRgb toQRgb(TColor colour);
TColor fromQRgb(QRgb rgb);
QColor toQColor(TColor colour);
TColor fromQColor(const QColor& colour);

} // namespace platform
