#include "app/MainForm.h"

#include "views/ImageOps.h"
#include "views/ViewGeometry.h"

#include <algorithm>
#include <vector>

namespace {

// Writes an edited view back into the image it shows, so that a move that
// follows changes the offsets of what the user sees rather than being
// overwritten by that write-back.
void CommitIfChanged(TMainForm& form, int view)
{
    if (form.Views[view].Changed)
        form.DrawDAT(view, form.Views[view].ImageIndex);
}

// The move buttons: the image the button's view shows moves by (dx, dy),
// unless the view already has pixels on the edge it moves towards; every
// view that shows the image (all four on a frame they share) shows it moved.
void MoveShownImage(TMainForm& form, QObject* sender, int dx, int dy, views::Edge edge)
{
    if (!form.HasImageToEdit())
        return;
    const int v = views::ClampView(platform::tagOf(sender));
    if (views::EdgeHasPixel(form.Views[v].BitMap, edge))
        return;
    const int image = form.Views[v].ImageIndex;
    const std::vector<int> showing = form.ViewsShowingImageOf(v);
    for (const int w : showing)
        CommitIfChanged(form, w);
    views::MoveImage(*form.DATObject, image, dx, dy);
    for (const int w : showing) {
        form.DrawDAT(w, image);
        form.PaintView(w);
    }
}

void MoveVertically(TMainForm& form, QObject* sender, int direction)
{
    if (!form.HasImageToEdit())
        return;
    const int step = (form.ShiftState & platform::ssShift) ? 16 : 1;
    if (form.ShiftState & platform::ssCtrl) {
        // Every image moves. Painted views are written back first so that
        // their images move too, and every view then shows its image moved:
        // a view left as it was would put its image back where it stood with
        // the next stroke.
        for (int w = 0; w < 4; ++w)
            CommitIfChanged(form, w);
        views::MoveAllImages(*form.DATObject, direction * step);
        for (int w = 0; w < 4; ++w)
            form.DrawDAT(w, form.Views[w].ImageIndex);
        form.refresh();
        return;
    }
    MoveShownImage(form, sender, 0, direction * step, direction > 0 ? views::Edge::Bottom : views::Edge::Top);
}

// The common start of the pop-up commands: whatever was painted in the popup
// view is written back into its image, and the view shows that image.
// Returns the image, CalculateIndex of the view's frame kept within the
// object's images. An untouched view is not written back, which would cut
// the image to what the view shows.
std::int32_t EditCommandStart(TMainForm& form)
{
    const std::int32_t v = form.PopupView();
    const std::int32_t i = form.PopupImage();
    form.DrawDAT(v, i);
    return i;
}

// The colour locks as "Remap All" reads them: every lock ramp through
// IsColorLocked, which knows under which ramp each box stands.
views::LockState ColourLocks(TMainForm& form)
{
    views::LockState locks;
    for (int ramp = 0; ramp < 19; ++ramp)
        locks.boxes[static_cast<std::size_t>(ramp)] = form.IsColorLocked(ramp);
    return locks;
}

// Mirror and Remap All: rewrite the pop-up's view in place and show it; the
// view's undo is gone, and the previews follow.
template <typename Rewrite> void RewriteShownView(TMainForm& form, Rewrite rewrite)
{
    if (!form.HasImageToEdit())
        return;
    const std::int32_t v = form.PopupView();
    const std::int32_t i = EditCommandStart(form);
    platform::Bitmap& view = form.Views[v].BitMap;
    if (!view.empty()) {
        rewrite(view);
        form.Views[v].Changed = true;
        form.DrawDAT(v, i);
    }
    form.UndoRecords[v].Available = false;
    form.ButtonUpdatePreviewsClick(&form);
    form.refresh();
}

} // namespace

void TMainForm::SpinButton0DownClick(QObject* sender)
{
    MoveVertically(*this, sender, +1);
}

void TMainForm::SpinButton0UpClick(QObject* sender)
{
    MoveVertically(*this, sender, -1);
}

void TMainForm::SpinButton4DownClick(QObject* sender)
{
    MoveShownImage(*this, sender, +1, 0, views::Edge::Right);
}

void TMainForm::SpinButton4UpClick(QObject* sender)
{
    MoveShownImage(*this, sender, -1, 0, views::Edge::Left);
}

void TMainForm::MenuItemEditMirrorClick(QObject* sender)
{
    RewriteShownView(*this, [this](platform::Bitmap& view) {
        views::MirrorColumns(view, views::MirrorWidth(*DATObject, view));
    });
}

void TMainForm::MenuItemSkewLeftClick(QObject* sender)
{
    MenuItemSkewClick(0);
}

void TMainForm::MenuItemSkewRightClick(QObject* sender)
{
    MenuItemSkewClick(1);
}

void TMainForm::MenuItemSkewClick(std::int32_t direction)
{
    if (!HasImageToEdit())
        return;
    const std::int32_t v = PopupView();
    const std::int32_t i = EditCommandStart(*this);
    if (!Views[v].BitMap.empty()) {
        // View-image objects are only written back: the skew is for tile images.
        views::SkewTileImage(*DATObject, i, direction);
        Views[v].Changed = false;
        DrawDAT(v, i);
        ShowImageInOtherViews(v);
    }
    UndoRecords[v].Available = false;
    refresh();
}

void TMainForm::MenuItemRemapWholeClick(QObject* sender)
{
    RewriteShownView(*this, [this](platform::Bitmap& view) {
        const auto table = views::RemapAllTable(views::RemapAllBase(DrawTool, DrawColor), ColourLocks(*this));
        views::ApplyColourTable(view, views::MirrorWidth(*DATObject, view), std::max(view.height(), 1), table);
    });
}

void TMainForm::BindImageOpHandlers()
{
    using platform::bind;
    for (platform::SpinButton* button : {SpinButton0, SpinButton1, SpinButton2, SpinButton3}) {
        button->OnDownClick = bind(this, &TMainForm::SpinButton0DownClick);
        button->OnUpClick = bind(this, &TMainForm::SpinButton0UpClick);
    }
    for (platform::SpinButton* button : {SpinButton4, SpinButton5, SpinButton6, SpinButton7}) {
        button->OnDownClick = bind(this, &TMainForm::SpinButton4DownClick);
        button->OnUpClick = bind(this, &TMainForm::SpinButton4UpClick);
    }
    MenuItemEditMirror->OnClick = bind(this, &TMainForm::MenuItemEditMirrorClick);
    MenuItemSkewRight->OnClick = bind(this, &TMainForm::MenuItemSkewRightClick);
    MenuItemSkewLeft->OnClick = bind(this, &TMainForm::MenuItemSkewLeftClick);
    MenuItemRemapWhole->OnClick = bind(this, &TMainForm::MenuItemRemapWholeClick);
}
