#include "app/MainForm.h"

#include "views/PixelTools.h"
#include "views/ViewGeometry.h"
#include "views/ViewRender.h"

#include <algorithm>
#include <array>

namespace {

// Resets the frame lock's guard however the nested scroll bar events end.
class LockGuard {
public:
    explicit LockGuard(bool& busy) : busy_(busy) { busy_ = true; }
    ~LockGuard() { busy_ = false; }
    LockGuard(const LockGuard&) = delete;
    LockGuard& operator=(const LockGuard&) = delete;

private:
    bool& busy_;
};

} // namespace

std::int32_t TMainForm::CalculateIndex(std::int32_t view, std::int32_t frame)
{
    return views::CalculateIndex(*DATObject, view, frame);
}

std::int32_t TMainForm::CalculateMultiTileLeftOffset(std::int32_t view)
{
    return views::CalculateMultiTileLeftOffset(DATObject->TileRows, DATObject->TileCols, view);
}

std::int32_t TMainForm::CalculateMultiTileBottomOffset(std::int32_t view)
{
    return views::CalculateMultiTileBottomOffset(DATObject->TileRows, DATObject->TileCols, view);
}

bool TMainForm::ViewVisible(std::int32_t view) const
{
    const platform::PaintBox* box = Views[static_cast<std::size_t>(views::ClampView(view))].PaintBox;
    return box != nullptr && !box->isHidden();
}

void TMainForm::SetViewFrameControlsVisible(std::int32_t firstView, bool visible)
{
    QWidget* const controls[3][6] = {
        {SpeedButtonZoom1, SpinButton1, SpinButton5, ScrollBar1, EditCurrentFrame1, LabelNW},
        {SpeedButtonZoom2, SpinButton2, SpinButton6, ScrollBar2, EditCurrentFrame2, LabelNE},
        {SpeedButtonZoom3, SpinButton3, SpinButton7, ScrollBar3, EditCurrentFrame3, LabelSE},
    };
    for (int view = std::max(firstView, 1); view <= 3; ++view) {
        for (QWidget* control : controls[view - 1])
            control->setVisible(visible);
    }
}

void TMainForm::ShowViews(std::int32_t count)
{
    count = std::clamp(count, 1, 4);
    for (int view = 1; view < 4; ++view) {
        TViewRecord& record = Views[static_cast<std::size_t>(view)];
        // A view that comes back holds nothing of this object yet.
        if (view < count && !ViewVisible(view))
            record.Changed = false;
        record.PaintBox->setVisible(view < count);
    }
    ReleaseZoomsFrom(count);
    SetViewFrameControlsVisible(1, true);
    SetViewFrameControlsVisible(count, false);
    // The sub type gave the views their images anew: hidden views too show
    // what their image is, not a picture of the layout before.
    for (int view = 0; view < 4; ++view)
        DrawDAT(view, Views[static_cast<std::size_t>(view)].ImageIndex);
    PaintImages();
}

views::ViewSettings TMainForm::ViewSettingsOf(std::int32_t view) const
{
    const TViewRecord& record = Views[static_cast<std::size_t>(views::ClampView(view))];
    views::ViewSettings settings;
    settings.verticalReference = VerticalReference;
    // The write-back measures from the paint box's bottom, the drawing from the bitmap's.
    settings.paintBoxHeight = record.PaintBox != nullptr ? record.PaintBox->height() : ViewHeight;
    settings.upperLeftTransparent = Item(MenuItemTransparentColorUpperLeftPixel)->checked();
    return settings;
}

void TMainForm::DrawDAT(std::int32_t view, std::int32_t index)
{
    view = views::ClampView(view);
    TViewRecord& record = Views[static_cast<std::size_t>(view)];
    // A view the object lacks is hidden and shows none of its images: what
    // its bitmap holds (an image of an earlier object, a stroke spread to
    // every view) is never written back.
    if (!ViewVisible(view))
        record.Changed = false;
    const bool writesBack = record.Changed;
    record.ImageIndex = views::DrawDAT(*DATObject, view, index, record.BitMap, record.Changed, ViewSettingsOf(view));
    if (writesBack)
        ShowImageInOtherViews(view);
    SpecialInfo();
}

void TMainForm::ShowImageInOtherViews(std::int32_t view)
{
    // On a frame that all views share, the other views showing this image
    // hold the same strokes: they take the image as it now is, and what a
    // command did to it, instead of writing their copy over it.
    view = views::ClampView(view);
    const std::int32_t image = Views[static_cast<std::size_t>(view)].ImageIndex;
    for (int w = 0; w < 4; ++w) {
        TViewRecord& other = Views[static_cast<std::size_t>(w)];
        if (w != view && other.ImageIndex == image && ViewVisible(w)) {
            other.Changed = false;
            views::DrawDAT(*DATObject, w, image, other.BitMap, other.Changed, ViewSettingsOf(w));
        }
    }
}

std::vector<int> TMainForm::ViewsShowingImageOf(std::int32_t view) const
{
    std::array<int, 4> images{};
    std::array<bool, 4> shown{};
    for (int w = 0; w < 4; ++w) {
        images[static_cast<std::size_t>(w)] = Views[static_cast<std::size_t>(w)].ImageIndex;
        shown[static_cast<std::size_t>(w)] = ViewVisible(w);
    }
    return views::TouchedViews(views::ClampView(view), images, shown);
}

void TMainForm::UpdateViewForFrameChange(std::int32_t view, std::int32_t oldFrame, std::int32_t newFrame)
{
    view = views::ClampView(view);
    TViewRecord& record = Views[static_cast<std::size_t>(view)];
    // An edit belongs to the frame the view showed.
    DrawDAT(view, CalculateIndex(view, oldFrame));
    // DrawDAT leaves ImageIndex at the image it drew: a frame whose index lies
    // beyond the images shows the last one, and the view then stands for it.
    DrawDAT(view, CalculateIndex(view, newFrame));
    if (record.FrameEdit != nullptr)
        record.FrameEdit->setText(QString::number(newFrame));
    record.Frame = newFrame;
    // PaintView brings the zoom box along.
    PaintView(view);
}

void TMainForm::ViewScrollBarChange(QObject* sender)
{
    const int v = platform::tagOf(sender);
    if (v < 0 || v > 3)
        return;
    const TViewRecord& record = Views[static_cast<std::size_t>(v)];
    const int p = record.ScrollBar->position();
    UpdateViewForFrameChange(v, record.Frame, p);
    if (SpeedButtonLock->down() && !LockBusy) {
        // Bars set here run this handler again; the guard keeps those from spreading.
        LockGuard guard(LockBusy);
        const int n = std::clamp(views::LockedViewCount(*DATObject, p), 0, 4);
        for (int i = 0; i < n; ++i)
            Views[static_cast<std::size_t>(i)].ScrollBar->setPosition(p);
    }
    SpecialInfo();
}

void TMainForm::SetViewHeight()
{
    const int h = views::ViewHeightFor(*DATObject, SingleTileViewHeight);
    ViewHeight = h;
    PanelView->resize(PanelView->width(), h + 49);
    ScrollBoxView->resize(ScrollBoxView->width(),
                          PanelView->height() + (ScrollBoxView->horzScrollBarVisible() ? 20 : 0));
    PanelEditControls->move(PanelEditControls->x(), ScrollBoxView->y() + ScrollBoxView->height());
    PanelMagnify->resize(PanelMagnify->width(), PanelEditControls->y() + PanelEditControls->height());
    PanelPreview->move(PanelPreview->x(), PanelEditControls->y());
    for (QWidget* panel : {PanelView0, PanelView1, PanelView2, PanelView3})
        panel->resize(panel->width(), PanelView->height());
    for (TViewRecord& record : Views) {
        record.PaintBox->resize(record.PaintBox->width(), h);
        record.ScrollBar->resize(record.ScrollBar->width(), h);
        record.BitMap.setHeight(h);
    }
    for (QWidget* button : std::initializer_list<QWidget*>{
             SpinButton0, SpinButton1, SpinButton2, SpinButton3, SpinButton4, SpinButton5, SpinButton6, SpinButton7,
             SpeedButtonZoom0, SpeedButtonZoom1, SpeedButtonZoom2, SpeedButtonZoom3})
        button->move(button->x(), h + 19);
    PanelDAToffsets->move(PanelDAToffsets->x(), PanelEditControls->y() + PanelEditControls->height());
    refresh();
}

void TMainForm::SetViewWidth(std::int32_t rows, std::int32_t cols)
{
    const int w = views::ViewWidthFor(rows, cols);
    PanelView->resize(4 * w + 84, PanelView->height());
    ScrollBoxView->resize(PanelView->width() + 4, ScrollBoxView->height());

    // Views wider than the space left of the previews scroll sideways.
    const int previewRight = PanelPreview->x() + PanelPreview->width();
    if (previewRight < ScrollBoxView->width()) {
        ScrollBoxView->resize(previewRight, ScrollBoxView->height());
        ScrollBoxView->setHorzScrollBarVisible(true);
        ScrollBoxView->resize(ScrollBoxView->width(), PanelView->height() + ScrollBoxView->horzScrollBarSize());
    } else {
        ScrollBoxView->setHorzScrollBarVisible(false);
        ScrollBoxView->resize(ScrollBoxView->width(), PanelView->height());
    }
    PanelMagnify->move(std::max(ScrollBoxView->width() + 8, PanelControls->width()), PanelMagnify->y());
    PaintPreviews();

    const std::array<QWidget*, 4> panels{PanelView0, PanelView1, PanelView2, PanelView3};
    const int left = PanelView0->x();
    for (int v = 0; v < 4; ++v) {
        panels[static_cast<std::size_t>(v)]->setGeometry(left + v * (w + 21), panels[static_cast<std::size_t>(v)]->y(),
                                                         w + 21, panels[static_cast<std::size_t>(v)]->height());
    }
    for (TViewRecord& record : Views) {
        record.PaintBox->resize(w, record.PaintBox->height());
        record.ScrollBar->move(w + 2, record.ScrollBar->y());
        record.BitMap.setWidth(w);
    }

    const int half = w / 2;
    for (QWidget* button : {SpinButton0, SpinButton1, SpinButton2, SpinButton3})
        button->move(half - 30, button->y());
    for (QWidget* button : {SpinButton4, SpinButton5, SpinButton6, SpinButton7})
        button->move(half + 11, button->y());
    for (int v = 0; v < 4; ++v)
        ZoomButton(v)->move(half - 14, ZoomButton(v)->y());
    for (const TViewRecord& record : Views) {
        const platform::ScrollBar* bar = record.ScrollBar;
        record.FrameEdit->move(bar->x() + bar->width() - record.FrameEdit->width(), record.FrameEdit->y());
    }
    const std::array<QWidget*, 4> labels{LabelSW, LabelNW, LabelNE, LabelSE};
    for (int v = 0; v < 4; ++v) {
        QWidget* label = labels[static_cast<std::size_t>(v)];
        label->move(ZoomButton(v)->x() + 8, label->y());
    }
}

void TMainForm::BindViewHandlers()
{
    for (platform::ScrollBar* bar : {ScrollBar0, ScrollBar1, ScrollBar2, ScrollBar3})
        bar->OnChange = platform::bind(this, &TMainForm::ViewScrollBarChange);
}
