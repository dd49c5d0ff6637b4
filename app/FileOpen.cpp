#include "app/MainForm.h"

#include "app/GridWindow.h"
#include "app/TextCatalogue.h"
#include "platform/core/BmpFile.h"
#include "platform/core/Cp1252.h"
#include "platform/widgets/Application.h"
#include "app/ViewpointDialog.h"
#include "views/Background.h"
#include "app/core/FileCommands.h"
#include "app/core/ObjectFile.h"
#include "views/ZoomAndPreviews.h"

#include <QFile>

#include <algorithm>
#include <array>

namespace {

QString FromCp1252(const std::string& text)
{
    return QString::fromStdString(platform::cp1252ToUtf8(text));
}

} // namespace

void TMainForm::FileOpen(QObject* sender)
{
    // The sender's Tag only chooses the kind of file the dialog offers first.
    if (platform::tagOf(sender) == 0) {
        OpenDialog->setInitialDir(QFile::decodeName(DatFolder.c_str()));
        OpenDialog->setFileName(QFile::decodeName(DatFileName.c_str()));
        OpenDialog->setFilterIndex(1);
    } else {
        OpenDialog->setInitialDir(QFile::decodeName(BmpFolder.c_str()));
        OpenDialog->setFileName(QFile::decodeName(BmpFileName.c_str()));
        OpenDialog->setFilterIndex(2);
    }
    if (!OpenDialog->execute())
        return;
    const std::string path = QFile::encodeName(OpenDialog->fileName()).toStdString();
    const std::string extension = app::UpperExtension(path);
    if (extension == ".BMP")
        OpenBitmapFile(path);
    if (extension == ".DAT")
        OpenObjectFile(path);
}

void TMainForm::OpenBitmapFile(const std::string& path)
{
    BmpFolder = app::FolderOf(path);
    BmpFileName = app::FileNameOf(path);
    if (DATObject->NumImages == 0)
        return; // a scenario text has no image to take the bitmap
    platform::Bitmap bitmap = platform::loadBmpFile(path);
    // Only the views the object has can take the bitmap: another would put
    // it into an image of another frame, or of none.
    TViewpointForm& viewpoint = *Forms.ViewpointForm;
    const std::array<platform::Button*, 4> buttons{viewpoint.ButtonSW, viewpoint.ButtonNW, viewpoint.ButtonNE,
                                                   viewpoint.ButtonSE};
    for (int v = 0; v < 4; ++v)
        buttons[static_cast<std::size_t>(v)]->setEnabled(ViewVisible(v));
    viewpoint.showModal();
    const int view = platform::tagOf(&viewpoint);
    if (view >= 0 && view < 4 && ViewVisible(view))
        InsertBitMapIntoView(bitmap, view, Item(EnableRemap1onimports)->checked());
    repaint();
}

void TMainForm::OpenObjectFile(const std::string& path)
{
    const app::OpenOutcome outcome = LoadObjectFile(path);
    if (outcome.verdict != app::OpenVerdict::Open) {
        platform::MessageDlg(RefusalText(*this, outcome.verdict, outcome.objectType), platform::mtError,
                             platform::mbCancel);
        return;
    }
    if (!outcome.saveProblem.empty())
        platform::MessageDlg(CannotBeSavedText(outcome), platform::mtWarning, platform::mbOK);
}

QString TMainForm::CannotBeSavedText(const app::OpenOutcome& outcome) const
{
    return MsgCannotBeSaved + QStringLiteral("\n") + QString::fromStdString(outcome.saveProblem);
}

app::OpenOutcome TMainForm::LoadObjectFile(const std::string& path)
{
    DatFolder = app::FolderOf(path);
    DatFileName = app::FileNameOf(path);
    DATStream->loadFromFile(path);
    platform::processMessages();

    objfiles::TDATObject& current = *DATObject;
    if (!IncomingObject) {
        IncomingObject = std::make_unique<objfiles::TDATObject>();
        IncomingObject->ShopBackground = current.ShopBackground;
    }
    // The object keeps what it needs of the decoded data; the stream would
    // hold up to the largest object for the rest of the session. A refused
    // file stays as it was read.
    struct Release {
        platform::MemoryStream& stream;
        bool keep = false;
        ~Release()
        {
            if (!keep)
                stream = platform::MemoryStream();
        }
    } release{*DATStream};
    app::OpenedState opened;
    const app::OpenOutcome outcome = app::OpenObjectFile(*DATStream, *IncomingObject, opened);
    if (outcome.verdict != app::OpenVerdict::Open) {
        release.keep = true;
        return outcome;
    }
    // Read whole: the new object takes the editor's model, and the model
    // before waits for the next file.
    DATObject.swap(IncomingObject);
    if (DATObject->ObjectType == objfiles::SmallScenery)
        AnimSequence = opened.sequence;
    VerticalReference = opened.verticalReference;
    ShowOpenedObject(path, opened.hasSequence);
    // The panels bring some stored values into the form of their controls;
    // the user's edits are what a save changes beyond that, so the record
    // and sequence a save writes now are what they are measured against.
    if (outcome.saveProblem.empty()) {
        std::vector<std::uint8_t> before = std::move(DATObject->OpenedRecord);
        try {
            platform::MemoryStream trial;
            DATObject->OpenedRecord.clear();
            if (SerialiseForSave(trial)) {
                before = app::RecordIn(trial, DATObject->ObjectType);
                DATObject->OpenedSequence = DATObject->WrittenSequence();
            }
        } catch (const std::exception&) {
            // The record of the open's own trial stays the measure.
        }
        DATObject->OpenedRecord = std::move(before);
    }
    return outcome;
}

void TMainForm::ShowOpenedObject(const std::string& path, bool hasSequence)
{
    objfiles::TDATObject& object = *DATObject;
    SetViewWidth(object.TileRows, object.TileCols);
    SetViewHeight();
    ConstructGrassBackground(object.Footprint, views::IsRideWithBase(object));

    for (int r = 0; r < 12; ++r) {
        StringGrid1->setCells(1, r, FromCp1252(object.StringTables[static_cast<std::size_t>(r)].Text));
        StringGrid2->setCells(1, r, FromCp1252(object.StringTables[static_cast<std::size_t>(16 + r)].Text));
        StringGrid3->setCells(1, r, FromCp1252(object.StringTables[static_cast<std::size_t>(32 + r)].Text));
    }

    if (object.ObjectType == objfiles::SmallScenery) {
        SpeedButtonAnimSequence->setDown(false);
        SpeedButtonAnimSequence->setEnabled(false);
        SpeedButtonAnimate->setDown(false);
        Timer2->setEnabled(false);
        AnimStep = 0;
        if (hasSequence) {
            SpeedButtonAnimate->setEnabled(true);
            SpeedButtonAnimSequence->setEnabled(true);
        }
        CheckBoxOffset->setChecked(objfiles::FieldSet(object.Data, objfiles::fields::SmallSceneryOverlap));
    }

    if (object.HasImages) {
        for (TViewRecord& view : Views)
            view.Changed = false;
        const int frames = object.NumFrames + object.NumAnimFrames;
        // The field still has the limit of the object before; a lower one
        // would clamp the frames, and the field's handler would then drop
        // the images beyond them. The panel sets the type's own limit later.
        if (SpinEditNumFrames->maxValue() < frames)
            SpinEditNumFrames->setMaxValue(frames);
        // The field's handler brings the image count to the object's frames.
        // It runs when the shown value changes; it runs here as well when
        // the object before showed the same frames, so that what the editor
        // holds does not depend on that object.
        const int shown = SpinEditNumFrames->value();
        SpinEditNumFrames->setValue(frames);
        if (SpinEditNumFrames->value() == shown)
            SpinEditNumFramesChange(this);
        const int n = object.NumFrames > 0 ? object.NumViews : object.NumAnimViews;
        platform::SpeedButton* const zoomButtons[] = {SpeedButtonZoom0, SpeedButtonZoom1, SpeedButtonZoom2,
                                                      SpeedButtonZoom3};
        for (int v = 0; v < 4; ++v) {
            TViewRecord& view = Views[static_cast<std::size_t>(v)];
            view.ScrollBar->setPosition(0);
            view.ScrollBar->setMax(frames - 1);
            view.BitMap.setWidth(object.Footprint * 64);
            if (v < n) {
                view.PaintBox->show();
                DrawDAT(v, v);
                if (zoomButtons[v]->down())
                    MakeZoomImage(v);
            } else {
                view.PaintBox->hide();
            }
        }
        // Only a zoom of a view the object lacks is closed: the handler of a
        // button that is already up would hide the zoom of a view it has.
        ReleaseZoomsFrom(std::max(n, 1));
    }

    setCaption(QStringLiteral("Brindle: ") + QFile::decodeName(app::FileNameOf(path).c_str())
               + QStringLiteral(" [") + TypeName() + QStringLiteral("]"));
    SaveDialog->setFileName(QFile::decodeName(path.c_str()));
    LockBusy = false;
    if (PanelMagnify->isVisibleTo(this))
        ScrollBarZoomChange(this);
    UpdateInterface();

    if (object.UsesViewImages()) {
        views::RedrawPreviews(PreviewBitMaps, object);
    } else if (Forms.FormGrid) {
        Forms.FormGrid->hide();
    }
    if (object.ObjectType == objfiles::ScenarioText) {
        SpeedButtonText->setDown(true);
        SpeedButtonTextClick(this);
    }
    SpeedButtonLock->setDown(true);
    // The pencil is the tool after opening, selected as its button selects it.
    SpeedButtonPencil->setDown(true);
    SpeedButtonPencilClick(SpeedButtonPencil);
    SpecialInfo();
    repaint();
}

// The new, open and save commands of the tool bar and the menu.
void TMainForm::BindFileHandlers()
{
    using platform::bind;
    SpeedButtonNew->OnClick = bind(this, &TMainForm::FileNew);
    SpeedButtonOpenFile->OnClick = bind(this, &TMainForm::FileOpen);
    SpeedButtonOpenFile2->OnClick = bind(this, &TMainForm::FileOpen);
    SpeedButtonSaveFile->OnClick = bind(this, &TMainForm::FileSave);
    for (QAction* action : {MenuItemNonAnimated, MenuItemAnimated, MenuItemTower, MenuItemTracked, MenuItemShop,
                            MenuItemSingleTileScenery, MenuItemLargeScenery, MenuItemWallFence, MenuItemBanner,
                            MenuItemPath, MenuItemPathAddition, MenuItemSceneryGroup, MenuItemParkEntrance,
                            MenuItemWater, MenuItemScenarioDescription})
        BindMenuClick(action, &TMainForm::CreateNewObjectClick);
    BindMenuClick(MenuItemFileOpen, &TMainForm::FileOpen);
    BindMenuClick(Open1, &TMainForm::FileOpen);
    BindMenuClick(MenuItemFileSave, &TMainForm::FileSave);
}
