#pragma once

#include "platform/widgets/ModalResult.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QFileDialog;
class QWidget;

namespace platform {

// Message dialogs. Titles and button captions are the framework's English
// ones whatever the interface language. The text is plain (never rich text);
// line feeds break lines and leading blanks are kept.
enum MsgDlgType {
    mtWarning,      // "Warning"
    mtError,        // "Error"
    mtInformation,  // "Information"
    mtConfirmation, // "Confirm"
    mtCustom,       // the application's title, no icon
};

// A set of buttons: mbYes | mbNo. They appear in this order, left to right.
enum MsgDlgBtn : unsigned {
    mbYes = 1u << 0,
    mbNo = 1u << 1,
    mbOK = 1u << 2,
    mbCancel = 1u << 3,
    mbAbort = 1u << 4,
    mbRetry = 1u << 5,
    mbIgnore = 1u << 6,
};
using MsgDlgButtons = unsigned;

constexpr MsgDlgButtons mbOKCancel = mbOK | mbCancel;
constexpr MsgDlgButtons mbYesNo = mbYes | mbNo;
constexpr MsgDlgButtons mbYesNoCancel = mbYes | mbNo | mbCancel;
constexpr MsgDlgButtons mbAbortRetryIgnore = mbAbort | mbRetry | mbIgnore;

// Shows a modal message dialog and returns the modal result of the button
// chosen (mrYes, mrOk, ...). Enter chooses OK, else Yes, else Retry;
// Escape chooses Cancel, else No, else OK; the close box gives mrCancel.
ModalResult MessageDlg(const QString& text, MsgDlgType type, MsgDlgButtons buttons);

// The same dialog under a title of the caller's (the type then gives only
// the icon).
ModalResult messageBox(const QString& text, const QString& title, MsgDlgType type, MsgDlgButtons buttons);

// Options of the file dialogs.
enum OpenOption : unsigned {
    ofHideReadOnly = 1u << 0,  // no read-only check box (ours never has one)
    ofPathMustExist = 1u << 1, // the chosen file's folder must exist
    ofFileMustExist = 1u << 2, // the chosen file must exist
};
using OpenOptions = unsigned;

// The file dialogs as the program drives them. A filter is written in the
// framework's form "Scenery Object|*.dat|Image file|*.bmp" (description,
// patterns; patterns separated by ';'); patterns match case-insensitively.
// fileName() is a full path: when it holds a folder the dialog opens there,
// else in initialDir() with the name proposed. After a successful execute()
// fileName() is the full path chosen and filterIndex() the filter in use.
class FileDialog : public QObject {
    Q_OBJECT
public:
    QString filter() const { return filter_; }
    void setFilter(const QString& filter) { filter_ = filter; }
    // 1-based, as the framework counts.
    int filterIndex() const { return filterIndex_; }
    void setFilterIndex(int index) { filterIndex_ = index; }
    QString initialDir() const { return initialDir_; }
    void setInitialDir(const QString& dir) { initialDir_ = dir; }
    QString fileName() const { return fileName_; }
    void setFileName(const QString& name) { fileName_ = name; }
    OpenOptions options() const { return options_; }
    void setOptions(OpenOptions options) { options_ = options; }

    // Shows the dialog modally; false when the user cancelled.
    bool execute();

    ~FileDialog() override;

protected:
    FileDialog(bool save, QObject* parent);

private:
    bool save_;
    QString filter_;
    int filterIndex_ = 1;
    QString initialDir_;
    QString fileName_;
    OpenOptions options_ = ofHideReadOnly;
    QPointer<QFileDialog> window_; // made at the first execute, then reused
};

class OpenDialog : public FileDialog {
    Q_OBJECT
public:
    explicit OpenDialog(QObject* parent = nullptr) : FileDialog(false, parent) {}
};

// Adds no extension and asks no question about replacing a file: the
// program does both itself.
class SaveDialog : public FileDialog {
    Q_OBJECT
public:
    explicit SaveDialog(QObject* parent = nullptr) : FileDialog(true, parent) {}
};

} // namespace platform
