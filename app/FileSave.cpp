#include "app/MainForm.h"

#include "platform/core/Cp1252.h"
#include "platform/core/Errors.h"
#include "app/core/FileCommands.h"
#include "app/core/ObjectFile.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The first byte of an existing file; an empty file gives the stream's read error.
std::uint8_t FirstByteOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw platform::FileOpenError("Cannot open file \"" + QFile::encodeName(path).toStdString() + "\". "
                                      + file.errorString().toStdString());
    char byte = 0;
    // read gives -1 on failure and 0 at the end of the file, so one test covers both.
    if (file.read(&byte, 1) != 1)
        throw platform::StreamReadError();
    return static_cast<std::uint8_t>(byte);
}

} // namespace

void TMainForm::FileSave(QObject* sender)
{
    if (SaveDialog->execute()) {
        std::string path = QFile::encodeName(SaveDialog->fileName()).toStdString();
        if (app::FileExtension(path).empty())
            path += ".DAT";
        // A file whose name differs only in case is the one replaced: it is
        // the same object to the game, and the default-file test is for it.
        path = app::ExistingFileFor(path);
        SaveDialog->setFileName(QFile::decodeName(path.c_str()));
        if (MayWriteObjectFile(path))
            SaveObjectFile(path);
    }
    SpecialInfo();
}

void TMainForm::SaveObjectFile(const std::string& path)
{
    DATObject->Header.Name = app::SavedHeaderName(DATObject->Header.Name, path);
    SaveDialog->setFileName(QFile::decodeName(path.c_str()));
    FileCreateAndSave();
    setCaption(QStringLiteral("Brindle [") + TypeName() + QStringLiteral("] - ")
               + QFile::decodeName(app::FileNameOf(path).c_str()));
}

bool TMainForm::MayWriteObjectFile(const std::string& path)
{
    const QString name = QFile::decodeName(path.c_str());
    if (QFileInfo(name).isFile()) {
        if (app::IsDefaultFileMark(FirstByteOf(name))) {
            platform::MessageDlg(QStringLiteral("\"") + QFile::decodeName(app::FileNameOf(path).c_str())
                                     + QStringLiteral("\"") + MsgDefaultFile,
                                 platform::mtError, platform::mbOK);
            return false;
        }
        if (platform::MessageDlg(name + MsgFileExists, platform::mtWarning, platform::mbYesNo) != platform::mrYes)
            return false;
    }
    switch (app::CheckSaveName(path)) {
    case app::SaveNameProblem::Extension:
        platform::MessageDlg(MsgFileExtension, platform::mtError, platform::mbOK);
        return false;
    case app::SaveNameProblem::TooLong:
        platform::MessageDlg(MsgFileNameTooLong, platform::mtError, platform::mbOK);
        return false;
    case app::SaveNameProblem::None:
        break;
    }
    return true;
}

void TMainForm::CommitPendingEdits()
{
    for (platform::StringGrid* grid : {StringGrid1, StringGrid2, StringGrid3})
        grid->commitEdit();
    // A tool bar button takes no focus: a number typed into a field is
    // still pending when the field's window saves.
    for (QWidget* w = focusWidget(); w; w = w->parentWidget()) {
        // The focus may sit in a child widget inside the field, so the walk goes up through the
        // parents and stops at the first SpinEdit.
        if (auto* field = qobject_cast<platform::SpinEdit*>(w)) {
            field->commitText();
            break;
        }
    }
}

void TMainForm::FileCreateAndSave()
{
    platform::MemoryStream stream;
    if (SerialiseForSave(stream))
        app::WriteObjectFile(stream, DATObject->ObjectType, QFile::encodeName(SaveDialog->fileName()).toStdString());
}

bool TMainForm::SerialiseForSave(platform::MemoryStream& stream)
{
    CommitPendingEdits();
    objfiles::TDATObject& object = *DATObject;
    // Every view the object shows goes into its image; a hidden one holds
    // nothing of the object (DrawDAT leaves it out).
    if (object.NumImages > 0) {
        for (int v = 0; v < 4; ++v)
            DrawDAT(v, Views[static_cast<std::size_t>(v)].ImageIndex);
    }

    const auto copyTexts = [&object](const platform::StringGrid* grid, int table) {
        for (int r = 0; r < std::min(grid->rowCount(), 16); ++r) {
            objfiles::TLangString& slot = object.StringTables[static_cast<std::size_t>(16 * table + r)];
            slot.Language = objfiles::LanguageCodes[static_cast<std::size_t>(r)];
            slot.Text = platform::utf8ToCp1252(grid->cells(1, r).toStdString());
        }
    };
    copyTexts(StringGrid1, 0);
    if (object.NumStringTables > 1) {
        copyTexts(StringGrid2, 1);
        copyTexts(StringGrid3, 2);
    }

    SpinEditBuildCostChange(this);
    SpinEditRefundChange(this);
    ComboBoxCursorChange(this);
    ComboBoxScrollStyleChange(this);

    // The type's block copies its remaining controls into the model and
    // ends by writing the model into the stream.
    switch (object.ObjectType) {
    case objfiles::ShopOrRide: SaveType0Properties(stream); break;
    case objfiles::SmallScenery: SaveType1Properties(stream); break;
    case objfiles::LargeScenery: SaveType2Properties(stream); break;
    case objfiles::Wall: SaveType3Properties(stream); break;
    case objfiles::Banner: SaveType4Properties(stream); break;
    case objfiles::Path: SaveType5Properties(stream); break;
    case objfiles::PathAddition: SaveType6Properties(stream); break;
    case objfiles::ParkEntrance: SaveType8Properties(stream); break;
    case objfiles::ScenarioText: app::SerialiseObject(object, VerticalReference, stream); break;
    default: return false; // no kind the editor writes
    }
    return true;
}
