#include "app/MainForm.h"

#include "platform/widgets/Clipboard.h"
#include "sprites/GamePalette.h"
#include "views/Import.h"
#include "views/ViewGeometry.h"
#include "views/ViewRender.h"

bool TMainForm::HasImageToEdit() const
{
    // Image 0 of an object without images is what an earlier object left.
    return DATObject->NumImages > 0;
}

std::int32_t TMainForm::PopupView() const
{
    const QWidget* component = PopupMenuImageEdit->popupComponent();
    if (component && component == PaintBoxZoom)
        return ZoomedView();
    return views::ClampView(platform::tagOf(component));
}

std::int32_t TMainForm::PopupImage()
{
    const std::int32_t v = PopupView();
    return views::ClampImageIndex(*DATObject, CalculateIndex(v, Views[v].ScrollBar->position()));
}

void TMainForm::PopupMenuImageEditPopup(QObject* sender)
{
    PopUpImageEditPaste->setEnabled(platform::Clipboard::hasBitmap());
    PopUpImageEditUndo->setEnabled(UndoRecords[PopupView()].Available);
}

void TMainForm::PopUpImageEditCopyClick(QObject* sender)
{
    if (!HasImageToEdit())
        return;
    const std::int32_t v = PopupView();
    const std::int32_t i = PopupImage();
    // What was painted goes into the image first; an untouched view is not
    // written back, which would cut the image to what the view shows.
    if (Views[v].Changed)
        DrawDAT(v, i);
    const platform::Bitmap copy = views::CopyImageBitmap(*DATObject, i);
    platform::Clipboard::setBitmap(copy);
    ViewClipBoard.BitMap = copy;
    ViewClipBoard.Entry = DATObject->Images[static_cast<std::size_t>(i)];
    ViewClipBoard.Valid = true;
    UndoRecords[v].Available = false;
    refresh();
}

void TMainForm::PopUpImageEditCutClick(QObject* sender)
{
    if (!HasImageToEdit())
        return;
    const std::int32_t v = PopupView();
    const std::int32_t i = PopupImage();
    platform::Clipboard::setBitmap(Views[v].BitMap);
    ViewClipBoard.BitMap = Views[v].BitMap;
    ViewClipBoard.Entry = DATObject->Images[static_cast<std::size_t>(i)];
    ViewClipBoard.Valid = true;
    PopUpImageEditDeleteClick(sender);
}

void TMainForm::PopUpImageEditPasteClick(QObject* sender)
{
    if (!HasImageToEdit())
        return;
    const std::int32_t v = PopupView();
    const std::int32_t i = PopupImage();
    if (!platform::Clipboard::hasBitmap())
        return;
    platform::Bitmap pasted = platform::Clipboard::getBitmap();
    const bool matched = views::MatchesClipboardRecord(pasted, ViewClipBoard.BitMap, ViewClipBoard.Valid);
    // Our own copy coming back keeps its pixels and the record kind it was
    // copied with.
    if (InsertBitMapIntoView(pasted, v, Item(EnableRemap1onimports)->checked(), matched) && matched)
        DATObject->Images[static_cast<std::size_t>(i)].Flags = ViewClipBoard.Entry.Flags;
    PaintView(v);
}

void TMainForm::PopUpImageEditDeleteClick(QObject* sender)
{
    if (!HasImageToEdit())
        return;
    const std::int32_t v = PopupView();
    const std::int32_t i = PopupImage();
    TUndoRecord& undo = UndoRecords[v];
    undo.BitMap = Views[v].BitMap;
    undo.Entry = DATObject->Images[static_cast<std::size_t>(i)];
    undo.Available = true;
    undo.Origin = views::ReferencePoint(*DATObject, v, ViewSettingsOf(v).paintBoxHeight, VerticalReference);
    DATObject->Images[static_cast<std::size_t>(i)].Flags = sprites::PlainRows;
    Views[v].BitMap.fillIndex(0);
    Views[v].Changed = true;
    DrawDAT(v, i);
    refresh();
}

void TMainForm::PopUpImageEditUndoClick(QObject* sender)
{
    if (!HasImageToEdit())
        return;
    const std::int32_t v = PopupView();
    const std::int32_t i = PopupImage();
    TUndoRecord& undo = UndoRecords[v];
    DATObject->Images[static_cast<std::size_t>(i)] = undo.Entry;
    // The image goes back as it stood about the reference point when it was
    // deleted: New, Open or the extra-tall option may since have moved that
    // point within the view, or resized the view. The view keeps its size.
    views::WriteBitmapToImage(*DATObject, i, undo.BitMap, undo.Origin,
                              Item(MenuItemTransparentColorUpperLeftPixel)->checked());
    Views[v].Changed = false;
    DrawDAT(v, i);
    ShowImageInOtherViews(v);
    undo.Available = false;
    refresh();
}

bool TMainForm::InsertBitMapIntoView(platform::Bitmap& bitmap, std::int32_t view, bool allowRemap1, bool ownCopy)
{
    if (!HasImageToEdit())
        return false;
    view = views::ClampView(view);
    const int paintBoxWidth = PaintBox0->width();
    if (views::IsTooWide(bitmap, paintBoxWidth)) {
        if (platform::MessageDlg(MsgImageTooWide, platform::mtConfirmation, platform::mbOKCancel) != platform::mrOk)
            return false;
        views::ScaleDownForImport(bitmap, paintBoxWidth);
    }
    views::CropForImport(bitmap, *DATObject);
    const std::int32_t i = views::ClampImageIndex(*DATObject, CalculateIndex(view, Views[view].ScrollBar->position()));
    // The upper-left pixel stands for a picture's background, not for a
    // pixel of an image the editor copied.
    const bool upperLeft = !ownCopy && Item(MenuItemTransparentColorUpperLeftPixel)->checked();
    sprites::ConvertToGamePalette(bitmap, upperLeft, allowRemap1);
    views::PlaceImportIntoView(Views[view].BitMap, bitmap, paintBoxWidth);
    Views[view].ImageIndex = i;
    Views[view].Changed = true;
    DrawDAT(view, i);
    return true;
}

void TMainForm::MenuItemTransparentColor0Click(QObject* sender)
{
    Item(MenuItemTransparentColor0)->setChecked(true);
}

void TMainForm::MenuItemTransparentColorUpperLeftPixelClick(QObject* sender)
{
    Item(MenuItemTransparentColorUpperLeftPixel)->setChecked(true);
}

void TMainForm::EnableRemap1onimportsClick(QObject* sender)
{
    platform::MenuItem* item = Item(EnableRemap1onimports);
    item->setChecked(!item->checked());
}

// The image pop-up menu of the views and the zoom, and the import options.
void TMainForm::BindClipboardHandlers()
{
    using platform::bind;
    BindMenuClick(MenuItemTransparentColor0, &TMainForm::MenuItemTransparentColor0Click);
    BindMenuClick(MenuItemTransparentColorUpperLeftPixel, &TMainForm::MenuItemTransparentColorUpperLeftPixelClick);
    BindMenuClick(EnableRemap1onimports, &TMainForm::EnableRemap1onimportsClick);
    for (platform::PaintBox* box : {PaintBox0, PaintBox1, PaintBox2, PaintBox3, PaintBoxZoom})
        platform::attachPopupMenu(box, PopupMenuImageEdit);
    PopupMenuImageEdit->OnPopup = bind(this, &TMainForm::PopupMenuImageEditPopup);
    PopUpImageEditUndo->OnClick = bind(this, &TMainForm::PopUpImageEditUndoClick);
    PopUpImageEditCut->OnClick = bind(this, &TMainForm::PopUpImageEditCutClick);
    PopUpImageEditCopy->OnClick = bind(this, &TMainForm::PopUpImageEditCopyClick);
    PopUpImageEditPaste->OnClick = bind(this, &TMainForm::PopUpImageEditPasteClick);
    PopUpImageEditDelete->OnClick = bind(this, &TMainForm::PopUpImageEditDeleteClick);
}
