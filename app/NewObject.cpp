#include "app/MainForm.h"

#include "app/GetRowColDialog.h"
#include "app/GridWindow.h"
#include "app/NewObjectDialog.h"
#include "app/core/FileCommands.h"
#include "app/core/NewObjects.h"
#include "views/ZoomAndPreviews.h"

#include <algorithm>

// Leaving the dialog by anything but OK keeps the current object.
void TMainForm::FileNew(QObject* sender)
{
    if (Forms.FormNewObject->showModal() == platform::mrOk)
        CreateNewFile(static_cast<std::uint8_t>(platform::tagOf(Forms.FormNewObject)));
}

void TMainForm::CreateNewObjectClick(QObject* sender)
{
    CreateNewFile(static_cast<std::uint8_t>(platform::tagOf(sender)));
}

void TMainForm::CreateNewFile(std::uint8_t kindCode)
{
    objfiles::TDATObject& object = *DATObject;
    LockBusy = false;
    setCaption(QStringLiteral("Brindle"));
    DATStream = std::make_unique<platform::MemoryStream>();

    const app::NewObjectSettings settings = app::InitNewObject(object, kindCode);
    VerticalReference = settings.verticalReference;
    if (object.ObjectType == objfiles::SmallScenery) {
        ComboBoxOccupation->setItemIndex(4); // full tile
        AnimSequence.clear();
        AnimStep = 0;
    } else if (object.ObjectType == objfiles::LargeScenery) {
        AskLargeScenerySize();
    }

    const auto blankTexts = [](platform::StringGrid* grid) {
        for (int r = 0; r < grid->rowCount(); ++r)
            grid->setCells(1, r, QStringLiteral(" "));
    };
    blankTexts(StringGrid1);
    if (object.NumStringTables > 1) {
        blankTexts(StringGrid2);
        blankTexts(StringGrid3);
    }

    // Every image starts as a transparent 1 x 1 placeholder.
    object.NumImages = object.NumFrames * object.NumViews + object.NumAnimFrames * object.NumAnimViews;
    const bool viewImages = object.UsesViewImages();
    for (int i = 0; i < object.NumImages; ++i) {
        AddDummyImage(i);
        object.Images[static_cast<std::size_t>(i)].Flags = sprites::CompactedRows;
        if (viewImages)
            object.ViewPixels[static_cast<std::size_t>(i)][0][0] = 0;
        else
            object.ImagePixels[static_cast<std::size_t>(i)][0][0] = 0;
    }
    object.HasImages = object.NumImages > 0;

    if (object.HasImages) {
        const int n = std::min(4, object.NumFrames > 0 ? object.NumViews : object.NumAnimViews);
        // What was drawn for the object before is never written into this
        // one: no view is marked changed while the frame lock brings the
        // other views along with the first.
        for (TViewRecord& view : Views)
            view.Changed = false;
        for (int v = 0; v < n; ++v) {
            TViewRecord& view = Views[static_cast<std::size_t>(v)];
            view.PaintBox->show();
            view.ScrollBar->setPosition(0);
        }
        for (int v = 0; v < n; ++v) {
            TViewRecord& view = Views[static_cast<std::size_t>(v)];
            view.BitMap.fillIndex(0);
            view.Changed = true;
            view.ImageIndex = v;
            view.Frame = 0;
        }
        // As after opening: the views the object lacks are hidden.
        for (int v = n; v < 4; ++v)
            Views[static_cast<std::size_t>(v)].PaintBox->hide();
        ReleaseZoomsFrom(std::max(n, 1));
    }
    for (TViewRecord& view : Views)
        view.BitMap.setWidth((object.TileRows + object.TileCols) * 32);

    SetViewWidth(object.TileRows, object.TileCols);
    SetViewHeight();
    ConstructGrassBackground(object.Footprint, settings.rideFlag);
    // As after opening: an open zoom box takes the new views' size.
    if (PanelMagnify->isVisibleTo(this))
        ScrollBarZoomChange(this);
    UpdateInterface();

    if (object.UsesViewImages())
        views::RedrawPreviews(PreviewBitMaps, object);
    if (SpeedButtonGridLayout->down() && Forms.FormGrid)
        Forms.FormGrid->hide();
    if (SpinEditNumFrames->value() > 1)
        SpeedButtonLock->setDown(true);

    setCaption(QStringLiteral("Brindle: [") + TypeName() + QStringLiteral("]"));
    repaint();
}

void TMainForm::AskLargeScenerySize()
{
    // However the dialog is closed, its fields give the size.
    TFormGetRowCol& dialog = *Forms.FormGetRowCol;
    dialog.showModal();
    app::SetNewLargeSceneryArea(*DATObject, dialog.SpinEditRow->value(), dialog.SpinEditCol->value());
}

QString TMainForm::TypeName() const
{
    const int index = app::TypeNameIndex(*DATObject);
    return index >= 0 && index < static_cast<int>(ObjectTypeNames.size())
               ? ObjectTypeNames[static_cast<std::size_t>(index)]
               : QString();
}
