#pragma once

#include "app/Editor.h"
#include "app/MainForm.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

// A fresh editor for one test, as the program body builds it, with the
// application's error box and plain message boxes collected instead of
// shown, and a temporary folder for files.
class EditorFixture {
public:
    EditorFixture();
    ~EditorFixture();

    TEditor& editor() { return *editor_; }
    TMainForm& form() { return *editor_->MainForm(); }

    // What the error box and the plain message boxes would have shown.
    QStringList errors;
    QStringList messages;

    // A path in the temporary folder; with bytes, the file is written.
    QString path(const QString& name) const;
    QString writeFile(const QString& name, const std::vector<std::uint8_t>& bytes) const;
    std::vector<std::uint8_t> readFile(const QString& path) const;

    // Runs the open command through its dialog, choosing this file
    // (Tag 0: the object-file button, 1: the bitmap button). Windows that
    // follow the file dialog are answered by `answers`, which queues its
    // answers after the dialog's.
    void open(const QString& path, int tag = 0, const std::function<void()>& answers = {});
    // Runs the save command through its dialog, typing this file name.
    void save(const QString& path, const std::function<void()>& answers = {});

private:
    QTemporaryDir dir_;
    std::unique_ptr<TEditor> editor_;
};
