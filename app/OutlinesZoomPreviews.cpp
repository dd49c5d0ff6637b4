#include "app/MainForm.h"

#include "views/Outlines.h"
#include "views/ViewGeometry.h"
#include "views/ZoomAndPreviews.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace {

// The available area of the screen the window is on.
QRect ScreenArea(const QWidget& window)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

} // namespace

// --- Outlines ---------------------------------------------------------------

void TMainForm::DrawDiamonds()
{
    // The blink's dark phase.
    if (platform::tagOf(Timer1) == 1)
        return;
    const int passes = SpeedButtonTopBottomDiamond->down() ? 2 : 1;
    const int height = PaintBox0->height();
    for (int pass = 0; pass < passes; ++pass) {
        for (const TViewRecord& record : Views) {
            record.PaintBox->canvas()->setPenMode(platform::PenMode::Xor);
            record.PaintBox->canvas()->setPenColor(views::OutlinePenColour(pass));
        }
        for (int v = 0; v < 4; ++v) {
            if (!ViewVisible(v))
                continue;
            const views::Polyline outline = views::DiamondOutline(*DATObject, ComboBoxOccupation->itemIndex(), v,
                                                                  height, pass, SpinEditClearance->value());
            if (outline.empty())
                continue;
            platform::Canvas* canvas = Views[static_cast<std::size_t>(v)].PaintBox->canvas();
            canvas->moveTo(outline.front().x, outline.front().y);
            for (std::size_t i = 1; i < outline.size(); ++i)
                canvas->lineTo(outline[i].x, outline[i].y);
        }
        for (const TViewRecord& record : Views)
            record.PaintBox->canvas()->setPenMode(platform::PenMode::Copy);
    }
}

void TMainForm::Timer1Timer(QObject* sender)
{
    platform::setTag(Timer1, 1 - platform::tagOf(Timer1));
    Timer1->setInterval(500);
    PaintImages();
    Timer1->setEnabled(SpeedButtonDiamond->down() || SpeedButtonTopBottomDiamond->down());
}

void TMainForm::SpeedButtonDiamondClick(QObject* sender)
{
    if (SpeedButtonDiamond->down() || SpeedButtonTopBottomDiamond->down())
        Timer1Timer(sender);
    platform::setTag(Timer1, 0);
}

// --- Zoom -------------------------------------------------------------------

platform::SpeedButton* TMainForm::ZoomButton(std::int32_t view) const
{
    switch (views::ClampView(view)) {
    case 0:
        return SpeedButtonZoom0;
    case 1:
        return SpeedButtonZoom1;
    case 2:
        return SpeedButtonZoom2;
    default:
        return SpeedButtonZoom3;
    }
}

std::int32_t TMainForm::ZoomedView() const
{
    return views::ZoomedView({SpeedButtonZoom0->down(), SpeedButtonZoom1->down(), SpeedButtonZoom2->down(),
                              SpeedButtonZoom3->down()});
}

void TMainForm::SpeedButtonZoom0Click(QObject* sender)
{
    const int v = views::ClampView(platform::tagOf(sender));
    if (ZoomButton(v)->down()) {
        for (int other = 0; other < 4; ++other)
            if (other != v)
                ZoomButton(other)->setDown(false);
        PanelMagnify->show();
        MakeZoomImage(v);
        PaintBoxZoom->repaint();
        ScrollBarZoomChange(sender);
    } else {
        PanelMagnify->hide();
        // The window fits itself to its content again.
        setMinWidth(360);
        setWidth(360);
    }
    setMinWidth(width());
}

void TMainForm::ReleaseZoomsFrom(std::int32_t firstView)
{
    for (int v = 3; v >= std::max(firstView, 0); --v) {
        if (ZoomButton(v)->down()) {
            ZoomButton(v)->setDown(false);
            SpeedButtonZoom0Click(ZoomButton(v));
        }
    }
}

void TMainForm::MakeZoomImage(std::int32_t view)
{
    view = views::ClampView(view);
    PaintAView(view, CompositeBitMap, Views[static_cast<std::size_t>(view)].BitMap);
    ZoomSourceBitMap = CompositeBitMap;
    views::MakeZoomImage(ZoomBitMap, ZoomSourceBitMap, PaintBox0->width(), PaintBox0->height(),
                         ScrollBarZoom->position());
}

void TMainForm::ScrollBarZoomChange(QObject* sender)
{
    // An object without images has nothing to magnify; the zoom box would
    // go on showing the picture of the object before.
    if (!HasImageToEdit()) {
        ReleaseZoomsFrom(0);
        return;
    }
    const int f = ScrollBarZoom->position();
    const QRect screen = ScreenArea(*this);
    const views::ZoomLayout layout =
        views::ZoomLayoutFor(*DATObject, f, PaintBox0->height(), PanelMagnify->x(), screen.width());

    EditZoomFactor->setText(QString::number(f));
    PaintBoxZoom->resize(layout.boxWidth, layout.boxHeight);
    ScrollBox1->setVertRange(layout.boxHeight);
    ScrollBox1->setHorzRange(layout.boxWidth);
    ZoomBitMap.setSize(layout.boxWidth, layout.boxHeight);

    PanelMagnify->resize(layout.panelWidth, PanelMagnify->height());
    ScrollBox1->resize(layout.panelWidth - 8, ScrollBox1->height());
    setMinWidth(layout.windowRight);
    setWidth(layout.windowRight);
    if (!screen.isEmpty() && x() + width() > screen.x() + screen.width())
        move(screen.x() + screen.width() - width(), y());

    MakeZoomImage(ZoomedView());
    ScrollBox1->setVertPosition(ScrollBox1->vertRange());
}

void TMainForm::PaintBoxZoomPaint(QObject* sender)
{
    // The box paints the part on screen; the rest is brought up to date when
    // it is scrolled into view.
    platform::Canvas* canvas = PaintBoxZoom->canvas();
    const int f = ScrollBarZoom->position();
    const QRect clip = canvas->clipRect();
    const views::ZoomArea area =
        clip.isNull() ? views::ZoomArea{} : views::ZoomAreaOf(clip.left(), clip.top(), clip.right() + 1, clip.bottom() + 1, f);
    if (!ZoomSourceBitMap.empty())
        views::UpdateZoomImage(ZoomBitMap, ZoomSourceBitMap, PaintBox0->width(), PaintBox0->height(), f, area);
    canvas->draw(0, 0, ZoomBitMap);
}

void TMainForm::PaintBoxZoomMouseDown(QObject* sender, platform::MouseButton button, platform::TShiftState shift,
                                      int x, int y)
{
    if (!(shift & platform::ssLeft))
        return;
    const views::ViewPoint point = views::ZoomToView(x, y, ScrollBarZoom->position());
    LastMouseX = point.x;
    LastMouseY = point.y;
    ToolAction(ZoomedView(), point.x, point.y);
}

void TMainForm::PaintBoxZoomMouseMove(QObject* sender, platform::TShiftState shift, int x, int y)
{
    const views::ViewPoint point = views::ZoomToView(x, y, ScrollBarZoom->position());
    const int v = ZoomedView();
    const views::ViewPoint readout = views::ZoomReadout(*DATObject, v, point, PaintBox0->height());
    EditXpos->setText(QString::number(readout.x));
    EditYpos->setText(QString::number(readout.y));
    if (!(shift & platform::ssLeft) || (point.x == LastMouseX && point.y == LastMouseY))
        return;
    if (x < 0 || x >= PaintBoxZoom->width() || y < 0 || y >= PaintBoxZoom->height())
        return;
    LastMouseX = point.x;
    LastMouseY = point.y;
    ToolAction(v, point.x, point.y);
}

void TMainForm::PanelMagnifyResize(QObject* sender)
{
    const int p = PanelMagnify->height();
    EditZoomFactor->move(EditZoomFactor->x(), p - 45);
    ScrollBarZoom->move(ScrollBarZoom->x(), EditZoomFactor->y() + 4);
    LabelZoomX->move(LabelZoomX->x(), p - 16);
    LabelZoomY->move(LabelZoomY->x(), p - 16);
    EditXpos->move(EditXpos->x(), p - 21);
    EditYpos->move(EditYpos->x(), p - 21);
    ScrollBox1->resize(ScrollBox1->width(), p - 50);
}

// --- Previews ---------------------------------------------------------------

void TMainForm::ErasePreview(std::int32_t index)
{
    if (index >= 0 && index < 4)
        views::ErasePreview(PreviewBitMaps[static_cast<std::size_t>(index)]);
}

void TMainForm::DrawPreview(std::int32_t index)
{
    views::DrawPreview(PreviewBitMaps, *DATObject, index);
}

void TMainForm::PaintPreviews()
{
    PaintBoxPreview0Paint(this);
    PaintBoxPreview1Paint(this);
    PaintBoxPreview2Paint(this);
    PaintBoxPreview3Paint(this);
}

void TMainForm::PaintBoxPreview0Paint(QObject* sender)
{
    PaintBoxPreview0->canvas()->draw(0, 0, PreviewBitMaps[0]);
}

void TMainForm::PaintBoxPreview1Paint(QObject* sender)
{
    PaintBoxPreview1->canvas()->draw(0, 0, PreviewBitMaps[1]);
}

void TMainForm::PaintBoxPreview2Paint(QObject* sender)
{
    PaintBoxPreview2->canvas()->draw(0, 0, PreviewBitMaps[2]);
}

void TMainForm::PaintBoxPreview3Paint(QObject* sender)
{
    PaintBoxPreview3->canvas()->draw(0, 0, PreviewBitMaps[3]);
}

void TMainForm::ButtonUpdatePreviewsClick(QObject* sender)
{
    // Commits what was edited, so the previews show it.
    for (int v = 0; v < 4; ++v)
        if (ViewVisible(v))
            DrawDAT(v, Views[static_cast<std::size_t>(v)].ImageIndex);
    views::RedrawPreviews(PreviewBitMaps, *DATObject);
    PaintPreviews();
}

void TMainForm::BindOutlineZoomPreviewHandlers()
{
    using platform::bind;
    SpeedButtonDiamond->OnClick = bind(this, &TMainForm::SpeedButtonDiamondClick);
    SpeedButtonTopBottomDiamond->OnClick = bind(this, &TMainForm::SpeedButtonDiamondClick);
    for (platform::SpeedButton* button : {SpeedButtonZoom0, SpeedButtonZoom1, SpeedButtonZoom2, SpeedButtonZoom3})
        button->OnClick = bind(this, &TMainForm::SpeedButtonZoom0Click);
    PaintBoxZoom->OnPaint = bind(this, &TMainForm::PaintBoxZoomPaint);
    // At factor 10 the zoom box is up to 4480 x 5000, mostly scrolled away.
    PaintBoxZoom->setPaintsOnScreenPartOnly(true);
    PaintBoxZoom->OnMouseDown = MouseDownHandler(&TMainForm::PaintBoxZoomMouseDown);
    PaintBoxZoom->OnMouseMove = MouseMoveHandler(&TMainForm::PaintBoxZoomMouseMove);
    ScrollBarZoom->OnChange = bind(this, &TMainForm::ScrollBarZoomChange);
    PanelMagnify->OnResize = bind(this, &TMainForm::PanelMagnifyResize);
    PaintBoxPreview0->OnPaint = bind(this, &TMainForm::PaintBoxPreview0Paint);
    PaintBoxPreview1->OnPaint = bind(this, &TMainForm::PaintBoxPreview1Paint);
    PaintBoxPreview2->OnPaint = bind(this, &TMainForm::PaintBoxPreview2Paint);
    PaintBoxPreview3->OnPaint = bind(this, &TMainForm::PaintBoxPreview3Paint);
    ButtonUpdatePreviews->OnClick = bind(this, &TMainForm::ButtonUpdatePreviewsClick);
    Timer1->OnTimer = bind(this, &TMainForm::Timer1Timer);
}
