// corpus_bench DIR [--out OUTDIR]
//
// Opens every object file of a folder (names ending in .dat, any case, in
// name order) in the editor's main window, as its open command does, saves
// it untouched as its save command does, then opens and saves what it wrote
// once more: a file the editor writes must read back and save to the same
// bytes. The window runs headless; the property panels load and store the
// object as they do for a user, so the tool sees what a user's unedited save
// gives. Prints one line per file and a summary; with --out the saved files
// go there under their own names. Exits non-zero when a file fails.

#include "app/Editor.h"
#include "app/MainForm.h"
#include "app/TextCatalogue.h"
#include "app/core/FileCommands.h"
#include "platform/core/Messages.h"
#include "platform/widgets/Events.h"

#include <QApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {

double MillisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

std::vector<fs::path> ObjectFilesIn(const fs::path& dir)
{
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir))
        if (entry.is_regular_file() && app::UpperExtension(entry.path().filename().string()) == ".DAT")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename().string() < b.filename().string(); });
    return files;
}

Bytes ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class Corpus {
public:
    std::optional<fs::path> out;

    Corpus()
    {
        // What the error box and the message boxes would show is collected;
        // a modal window that still comes is closed and counts as an error.
        platform::setErrorSink([this](const QString& message) { shown_ << message; });
        platform::setMessageSink([this](const std::string& text) { shown_ << QString::fromStdString(text); });
        editor_ = std::make_unique<TEditor>();
        QObject::connect(&modalGuard_, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                shown_ << QStringLiteral("a window came up: ") + modal->windowTitle();
                modal->close();
            }
        });
        modalGuard_.start(500);
    }

    ~Corpus()
    {
        editor_.reset();
        platform::setErrorSink({});
        platform::setMessageSink({});
    }

    // One line for the file; true when it passed.
    bool Check(const fs::path& path)
    {
        const std::string name = path.filename().string();
        try {
            const auto opening = std::chrono::steady_clock::now();
            const app::OpenOutcome outcome = Open(path);
            const double openMs = MillisecondsSince(opening);
            TMainForm& form = *editor_->MainForm();
            if (outcome.verdict != app::OpenVerdict::Open) {
                const std::string text =
                    RefusalText(form, outcome.verdict, outcome.objectType).trimmed().toStdString();
                std::printf("%s: refused%s%s\n", name.c_str(), text.empty() ? "" : " ", text.c_str());
                return !text.empty();
            }
            if (!outcome.saveProblem.empty())
                throw std::runtime_error(form.CannotBeSavedText(outcome).replace('\n', ' ').toStdString());
            const int type = form.DATObject->ObjectType;
            const int subType = form.DATObject->SubType;
            const int images = form.DATObject->NumImages;

            // Under its own name, which gives the header name (its first
            // eight characters, as the save command's rule has it).
            const fs::path saved = (out ? *out : fs::path(work_.path().toStdString())) / name;
            const auto saving = std::chrono::steady_clock::now();
            Save(saved);
            const double saveMs = MillisecondsSince(saving);
            const Bytes written = ReadFile(saved);
            if (written.empty())
                throw std::runtime_error("the save wrote nothing");

            bool stable = false;
            try {
                stable = Open(saved).verdict == app::OpenVerdict::Open;
                if (stable) {
                    Save(saved);
                    stable = ReadFile(saved) == written;
                }
            } catch (const std::exception& e) {
                throw std::runtime_error(std::string("reopening the saved file: ") + e.what());
            }
            std::printf("%s: ok type=%d subtype=%d images=%d open_ms=%.2f save_ms=%.2f stable=%s\n", name.c_str(),
                        type, subType, images, openMs, saveMs, stable ? "yes" : "no");
            return stable;
        } catch (const std::exception& e) {
            std::printf("%s: error %s\n", name.c_str(), e.what());
            return false;
        }
    }

private:
    app::OpenOutcome Open(const fs::path& path)
    {
        shown_.clear();
        const app::OpenOutcome outcome = editor_->MainForm()->LoadObjectFile(path.string());
        Raise();
        return outcome;
    }

    void Save(const fs::path& path)
    {
        shown_.clear();
        editor_->MainForm()->SaveObjectFile(path.string());
        Raise();
    }

    // What a handler reported instead of raising it, raised here.
    void Raise()
    {
        if (!shown_.isEmpty())
            throw std::runtime_error(shown_.join(QStringLiteral("; ")).replace('\n', ' ').toStdString());
    }

    std::unique_ptr<TEditor> editor_;
    QTimer modalGuard_;
    QStringList shown_;
    QTemporaryDir work_;
};

} // namespace

int main(int argc, char** argv)
{
    std::optional<fs::path> dir;
    std::optional<fs::path> out;
    bool usage = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc)
            out = fs::path(argv[++i]);
        else if (!dir && arg.rfind("--", 0) != 0)
            dir = fs::path(arg);
        else
            usage = true;
    }
    if (!dir || usage) {
        std::fprintf(stderr, "usage: corpus_bench DIR [--out OUTDIR]\n");
        return 2;
    }

    std::vector<fs::path> files;
    try {
        files = ObjectFilesIn(*dir);
        if (out)
            fs::create_directories(*out);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "corpus_bench: %s\n", e.what());
        return 2;
    }

    // The window runs without a screen unless one is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    Corpus corpus;
    corpus.out = out;

    int passed = 0, failed = 0;
    for (const fs::path& file : files) {
        if (corpus.Check(file))
            ++passed;
        else
            ++failed;
        std::fflush(stdout);
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
