// corpus_bench DIR [--out OUTDIR]
//
// Opens every object file of a folder (names ending in .dat, any case, in
// name order) as the editor's open command does, saves it as the save
// command does, then opens and saves what it wrote once more: a file the
// editor writes must read back and save to the same bytes. Prints one line
// per file and a summary; with --out the saved files go there under their
// own names. Exits non-zero when a file fails.

#include "app/InterfaceTexts.h"
#include "app/ShopBackground.h"
#include "app/TextCatalogue.h"
#include "objfiles/Container.h"
#include "objfiles/DatObject.h"
#include "views/core/AnimSequence.h"
#include "app/core/FileCommands.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using objfiles::TDATObject;
using Bytes = std::vector<std::uint8_t>;

namespace {

constexpr std::uint8_t HasSequence = 0x80; // small scenery, record byte 7
constexpr int AnimatedSmallScenery = 2;
constexpr int TextGridRows = 12;

// What the main window keeps beside the model from opening to saving.
struct EditorState {
    views::AnimSequence sequence;
    int interval = 0;
    int frameDelay = 0;
    int verticalReference = 2;
};

// The open command on a file's bytes; the refusal text when it refuses.
// Only the model's part is done here: the property panels show the record in
// their controls and the save writes the controls back, which this tool takes
// as leaving the record as read. The panels' own adjustments (the sub type's
// flag bits, the limits of the frame-count field, a wall's scrolling byte, a
// path addition's cursor, ...) belong to the window and are not repeated.
std::optional<std::string> Open(const Bytes& bytes, TDATObject& object, EditorState& state,
                                const TInterfaceTexts& texts)
{
    platform::MemoryStream file(bytes);
    const app::OpenVerdict verdict = app::CheckObjectFile(file);
    if (verdict != app::OpenVerdict::Open)
        return RefusalText(texts, verdict).trimmed().toStdString();
    objfiles::DecodeDATStream(file);
    object.LoadFromStream(file, 0);

    // As the window does once the file is read.
    state = EditorState();
    if (object.ObjectType == 1) {
        object.ExtraData.setPosition(0);
        if (objfiles::RecordU8(object.Data, 7) & HasSequence)
            views::ReadAnimSequence(state.sequence, object.ExtraData);
        app::DropUnkeptFlags(object);
        if (object.SubType == AnimatedSmallScenery) {
            // The interval and frame-delay fields as the small-scenery panel fills them.
            state.interval = views::IntervalOfAnimationMask(objfiles::RecordU16(object.Data, 22));
            state.frameDelay = objfiles::RecordU16(object.Data, 20);
        }
        views::NormalizeAnimSequenceLength(state.sequence, state.interval);
    }
    state.verticalReference = app::OpenedVerticalReference(object);
    if (app::HoldsLoweredImages(object, state.verticalReference))
        app::ShiftImageYOffsets(object, 16);
    return std::nullopt;
}

// The save command's model steps, writing file `fileName`: the header name,
// the text grids' languages (the grids hold the texts as read), the animation
// words, the 16 rows taken off again, and the encoding of the kind. The views
// are committed to the model before a save, which holds the images as read.
Bytes Save(TDATObject& object, const EditorState& state, const std::string& fileName)
{
    object.Header.Name = app::HeaderNameFor(fileName);
    const int tables = object.NumStringTables > 1 ? 3 : 1;
    for (int t = 0; t < tables; ++t)
        for (int r = 0; r < TextGridRows; ++r)
            object.StringTables[static_cast<std::size_t>(16 * t + r)].Language =
                objfiles::LanguageCodes[static_cast<std::size_t>(r)];
    if (object.ObjectType == 1)
        views::SaveAnimationWords(object, state.sequence, state.interval, state.frameDelay);

    platform::MemoryStream stream;
    app::SaveAtFileHeight(object, state.verticalReference, stream);
    objfiles::EncodeDATStream(stream, objfiles::SavedEncodingOf(object.ObjectType));
    return stream.bytes();
}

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

struct Corpus {
    TInterfaceTexts texts;
    std::unique_ptr<TDATObject> object = std::make_unique<TDATObject>();
    std::unique_ptr<TDATObject> reopened = std::make_unique<TDATObject>();
    std::optional<fs::path> out;

    // One line for the file; true when it passed.
    bool Check(const fs::path& path)
    {
        const std::string name = path.filename().string();
        try {
            platform::MemoryStream file;
            file.loadFromFile(path.string());

            EditorState state;
            const auto opening = std::chrono::steady_clock::now();
            const std::optional<std::string> refusal = Open(file.bytes(), *object, state, texts);
            const double openMs = MillisecondsSince(opening);
            if (refusal) {
                std::printf("%s: refused%s%s\n", name.c_str(), refusal->empty() ? "" : " ", refusal->c_str());
                return true;
            }

            const auto saving = std::chrono::steady_clock::now();
            const Bytes saved = Save(*object, state, name);
            const double saveMs = MillisecondsSince(saving);
            if (out)
                platform::MemoryStream(saved).saveToFile((*out / name).string());

            EditorState again;
            bool stable = false;
            try {
                stable = !Open(saved, *reopened, again, texts) && Save(*reopened, again, name) == saved;
            } catch (const std::exception& e) {
                throw std::runtime_error(std::string("reopening the saved file: ") + e.what());
            }
            std::printf("%s: ok type=%d subtype=%d images=%d open_ms=%.2f save_ms=%.2f stable=%s\n", name.c_str(),
                        object->ObjectType, object->SubType, object->NumImages, openMs, saveMs,
                        stable ? "yes" : "no");
            return stable;
        } catch (const std::exception& e) {
            std::printf("%s: error %s\n", name.c_str(), e.what());
            return false;
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    std::optional<fs::path> dir;
    Corpus corpus;
    bool usage = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc)
            corpus.out = fs::path(argv[++i]);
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
        if (corpus.out)
            fs::create_directories(*corpus.out);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "corpus_bench: %s\n", e.what());
        return 2;
    }

    SetInterfaceTexts(corpus.texts, 0);
    corpus.object->ShopBackground = LoadShopBackground();
    corpus.reopened->ShopBackground = corpus.object->ShopBackground;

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
