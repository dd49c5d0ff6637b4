#include "platform/widgets/Dialogs.h"

#include "platform/widgets/Application.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace platform {

namespace {

// One row of the button table: the flag that asks for the button, its caption, and the result that
// ends the dialog when it is clicked.
struct ButtonKind {
    MsgDlgBtn button;
    const char* caption;
    ModalResult result;
};

// The framework's captions, in its order of the buttons.
constexpr ButtonKind kButtons[] = {
    {mbYes, "&Yes", mrYes},       {mbNo, "&No", mrNo},          {mbOK, "OK", mrOk},
    {mbCancel, "Cancel", mrCancel}, {mbAbort, "&Abort", mrAbort}, {mbRetry, "&Retry", mrRetry},
    {mbIgnore, "&Ignore", mrIgnore},
};

QString titleOf(MsgDlgType type)
{
    switch (type) {
    case mtWarning: return QStringLiteral("Warning");
    case mtError: return QStringLiteral("Error");
    case mtInformation: return QStringLiteral("Information");
    case mtConfirmation: return QStringLiteral("Confirm");
    case mtCustom: break;
    }
    // Only mtCustom leaves the switch, as the other types return their own title.
    return applicationTitle();
}

QIcon iconOf(MsgDlgType type, const QStyle* style)
{
    switch (type) {
    case mtWarning: return style->standardIcon(QStyle::SP_MessageBoxWarning);
    case mtError: return style->standardIcon(QStyle::SP_MessageBoxCritical);
    case mtInformation: return style->standardIcon(QStyle::SP_MessageBoxInformation);
    case mtConfirmation: return style->standardIcon(QStyle::SP_MessageBoxQuestion);
    case mtCustom: break;
    }
    // A null icon makes the dialog leave out the icon label altogether.
    return {};
}

void centreOnScreen(QWidget* w)
{
    const QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The frame is centred rather than the client area, so the title bar counts; the available
    // geometry leaves out task bars and docks.
    QRect frame = w->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    w->move(frame.topLeft());
}

// A message box laid out as the framework lays it out: icon, text, and the
// buttons in a fixed order. QMessageBox would reorder the buttons by the
// desktop's conventions.
class MessageDialog : public QDialog {
public:
    MessageDialog(const QString& text, const QString& title, MsgDlgType type, MsgDlgButtons buttons)
        : QDialog(QApplication::activeWindow())
    {
        setWindowTitle(title);
        setObjectName(QStringLiteral("MessageDialog"));

        auto* body = new QHBoxLayout;
        const QIcon icon = iconOf(type, style());
        if (!icon.isNull()) {
            auto* iconLabel = new QLabel(this);
            iconLabel->setObjectName(QStringLiteral("icon"));
            const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
            iconLabel->setPixmap(icon.pixmap(size, size));
            iconLabel->setAlignment(Qt::AlignTop);
            body->addWidget(iconLabel);
        }
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("text"));
        label->setTextFormat(Qt::PlainText);
        label->setTextInteractionFlags(Qt::NoTextInteraction);
        label->setText(text);
        body->addWidget(label, 1);

        auto* row = new QHBoxLayout;
        row->addStretch();
        for (const ButtonKind& kind : kButtons) {
            // The loop follows the table, so the order on screen does not depend on how the caller
            // combined the flags.
            if (!(buttons & kind.button))
                continue;
            auto* b = new QPushButton(QString::fromLatin1(kind.caption), this);
            b->setProperty("modalResult", kind.result);
            b->setMinimumWidth(75);
            const ModalResult result = kind.result;
            connect(b, &QPushButton::clicked, this, [this, result] { done(result); });
            // find() searches this list, so it must be filled before the default and cancel
            // buttons are chosen below.
            buttons_.push_back({kind.button, b});
            row->addWidget(b);
        }
        row->addStretch();

        auto* layout = new QVBoxLayout(this);
        layout->addLayout(body);
        layout->addLayout(row);
        // Ties the window to the layout's size hint, so it fits its text and cannot be resized by
        // the user.
        layout->setSizeConstraint(QLayout::SetFixedSize);

        // For mbYesNoCancel there is no OK, so Yes becomes the default and Cancel answers Escape.
        // For mbAbortRetryIgnore Retry is the default and cancel_ stays null.
        if (QPushButton* d = find(mbOK) ? find(mbOK) : find(mbYes) ? find(mbYes) : find(mbRetry)) {
            d->setDefault(true);
            d->setFocus();
        }
        cancel_ = find(mbCancel) ? find(mbCancel) : find(mbNo) ? find(mbNo) : find(mbOK);
    }

    // QDialog comes here when the window is closed. The base class would end with
    // QDialog::Rejected, which is not a button's result.
    void reject() override { done(mrCancel); }

protected:
    void showEvent(QShowEvent* e) override
    {
        QDialog::showEvent(e);
        // A spontaneous show comes from the window system, as when a minimised window is restored;
        // the box then stays where the user put it.
        if (!e->spontaneous())
            centreOnScreen(this);
    }

    void keyPressEvent(QKeyEvent* e) override
    {
        // Taken before QDialog sees it, which would call reject() and give mrCancel even for a
        // Yes/No box, where Escape must give mrNo. Without a cancel_ button the key is swallowed
        // and the box stays open.
        if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
            if (cancel_)
                cancel_->click();
            return;
        }
        QDialog::keyPressEvent(e);
    }

private:
    QPushButton* find(MsgDlgBtn button) const
    {
        for (const auto& [kind, b] : buttons_)
            if (kind == button)
                return b;
        return nullptr;
    }

    std::vector<std::pair<MsgDlgBtn, QPushButton*>> buttons_;
    QPushButton* cancel_ = nullptr;
};

// Name filters for Qt from the framework's "description|patterns|..." form.
QStringList nameFiltersOf(const QString& filter)
{
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Takes the parts in pairs: "Image|*.bmp;*.jpg" becomes "Image (*.bmp *.jpg)". A last
    // description without patterns is dropped, and an empty filter splits into one part, so the
    // result is empty.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        result << parts[i] + QStringLiteral(" (") + patterns.simplified() + QLatin1Char(')');
    }
    return result;
}

class FileDialogWindow : public QFileDialog {
public:
    explicit FileDialogWindow(QWidget* parent) : QFileDialog(parent) {}

    void setPathMustExist(bool on) { pathMustExist_ = on; }

    void accept() override
    {
        if (pathMustExist_) {
            const QStringList files = selectedFiles();
            if (!files.isEmpty()) {
                const QFileInfo chosen(files.first());
                // A chosen folder goes straight to the base class; for a file it is the parent
                // folder that must exist, not the file.
                if (!chosen.isDir() && !QFileInfo(chosen.absolutePath()).isDir()) {
                    MessageDlg(chosen.absolutePath() + QStringLiteral("\nThe path does not exist."), mtWarning, mbOK);
                    return;
                }
            }
        }
        QFileDialog::accept();
    }

private:
    bool pathMustExist_ = false;
};

} // namespace

ModalResult MessageDlg(const QString& text, MsgDlgType type, MsgDlgButtons buttons)
{
    return messageBox(text, titleOf(type), type, buttons);
}

ModalResult messageBox(const QString& text, const QString& title, MsgDlgType type, MsgDlgButtons buttons)
{
    MessageDialog dialog(text, title, type, buttons);
    return dialog.exec();
}

FileDialog::FileDialog(bool save, QObject* parent) : QObject(parent), save_(save) {}

FileDialog::~FileDialog()
{
    delete window_;
}

bool FileDialog::execute()
{
    QWidget* owner = qobject_cast<QWidget*>(parent());
    if (!owner)
        owner = QApplication::activeWindow();
    // One window for every execute, as a common dialog component has:
    // building a file dialog (its model, icons and tool buttons) costs more
    // than showing it again.
    if (!window_ || window_->parentWidget() != owner) {
        delete window_;
        window_ = new FileDialogWindow(owner);
        window_->setOption(QFileDialog::DontUseNativeDialog);
        // The program asks about replacing a file itself, and adds no extension.
        window_->setOption(QFileDialog::DontConfirmOverwrite);
        window_->setDefaultSuffix(QString());
        // FOO.DAT is a "*.dat" file too.
        window_->setFilter(window_->filter() & ~QDir::CaseSensitive);
    }
    FileDialogWindow& dialog = *static_cast<FileDialogWindow*>(window_.data());
    dialog.setPathMustExist((options_ & ofPathMustExist) != 0);
    dialog.setAcceptMode(save_ ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(!save_ && (options_ & ofFileMustExist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);

    const QStringList filters = nameFiltersOf(filter_);
    dialog.setNameFilters(filters);
    if (!filters.isEmpty()) {
        const int index = filterIndex_ >= 1 && filterIndex_ <= filters.size() ? filterIndex_ - 1 : 0;
        dialog.selectNameFilter(filters[index]);
    }

    const QFileInfo proposed(fileName_);
    QString dir = initialDir_;
    if (!fileName_.isEmpty() && proposed.isAbsolute() && QFileInfo(proposed.absolutePath()).isDir())
        dir = proposed.absolutePath();
    if (dir.isEmpty() || !QFileInfo(dir).isDir())
        dir = QDir::currentPath();
    dialog.setDirectory(dir);
    // An empty name clears what the last use left in the name field.
    dialog.selectFile(fileName_.isEmpty() ? QString() : proposed.fileName());

    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty())
        return false;
    fileName_ = QDir::toNativeSeparators(files.first());
    if (!filters.isEmpty())
        filterIndex_ = std::max(1, static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1);
    return true;
}

} // namespace platform
