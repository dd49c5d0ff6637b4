#include "EditorFixture.h"

#include "app/core/FileCommands.h"
#include "app/core/ObjectFile.h"
#include "objfiles/Container.h"
#include "objfiles/DatObject.h"
#include "platform/core/Cp1252.h"
#include "platform/widgets/Events.h"
#include "platform/widgets/testing/ModalDriver.h"
#include "tests/fixtures/GameRead.h"
#include "tests/fixtures/SampleObjects.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLabel>
#include <QTest>

#include <algorithm>
#include <array>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

using objtest::Bytes;

// Round trips through the main window: each object file is opened with the
// open command, saved with the save command into another folder and opened
// again. The game must read the saved file as it read the opened one (header
// but for its checksum, record, texts, group reference, variable data and
// every image, decoded), and the object the editor then holds must be the
// one it held after the first open. Saving that again over the saved file
// must write the same bytes. The files are the samples the project writes,
// and with BRINDLE_CORPUS every .dat file of that folder.
class RoundTripTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void filesComeBackAsTheyWereOpened_data();
    void filesComeBackAsTheyWereOpened();

private:
    std::unique_ptr<class RoundTrip> trips_;
};

namespace {

// One image as the editor holds it.
struct Image {
    sprites::TImageEntry entry;
    std::vector<std::uint8_t> pixels; // Height rows of Width, as far as the slot reaches
};

// What the editor holds of an object, copied out of the model.
struct Snapshot {
    int type = 0, subType = 0;
    objfiles::TDATHeader header;
    Bytes record;
    int tables = 0;
    std::array<std::string, 36> texts; // slots 0-11 of the three tables
    bool hasGroupRef = false;
    objfiles::TDATHeader groupRef;
    Bytes extra;
    Bytes textBlock; // large scenery with 3D text: the block in front of the tile list
    std::vector<objfiles::TTextGlyph> glyphs;
    std::vector<Bytes> glyphRecords;
    bool hasImages = false;
    bool composedViews = false; // large scenery and park entrances
    int numImages = 0, frames = 0, views = 0, animFrames = 0, animViews = 0;
    int tiles = 0, footprint = 0, rows = 0, cols = 0, clearance = 0;
    std::array<std::uint8_t, 64> grid{};
    std::vector<Image> images;
};

template <typename Slot>
Image ImageOf(const sprites::TImageEntry& entry, const Slot& slot)
{
    Image image{entry, {}};
    const int rows = std::clamp<int>(entry.Height, 0, static_cast<int>(slot.size()));
    const int cols = std::clamp<int>(entry.Width, 0, static_cast<int>(slot[0].size()) - 1);
    for (int r = 0; r < rows; ++r)
        image.pixels.insert(image.pixels.end(), slot[static_cast<std::size_t>(r)].begin(),
                            slot[static_cast<std::size_t>(r)].begin() + cols);
    return image;
}

Snapshot Capture(const objfiles::TDATObject& o)
{
    Snapshot s;
    s.type = o.ObjectType;
    s.subType = o.SubType;
    s.header = o.Header;
    s.record = o.Data;
    s.tables = o.NumStringTables;
    for (int t = 0; t < 3; ++t)
        for (int r = 0; r < 12; ++r)
            s.texts[static_cast<std::size_t>(12 * t + r)] = o.StringTables[static_cast<std::size_t>(16 * t + r)].Text;
    s.hasGroupRef = o.HasGroupRef;
    s.groupRef = o.GroupRef;
    s.extra = o.ExtraData.bytes();
    if (o.ObjectType == 2 && (objfiles::RecordU8(o.Data, 7) & 0x04)) {
        s.textBlock.assign(s.extra.begin(), s.extra.begin() + std::min<std::ptrdiff_t>(s.extra.size(), 1038));
        s.glyphs = o.TextGlyphs;
        for (std::size_t g = 0; g < o.TextGlyphs.size(); ++g)
            s.glyphRecords.push_back(o.TextGlyphRecord(g));
    }
    s.hasImages = o.HasImages;
    s.composedViews = o.ObjectType == objfiles::LargeScenery || o.ObjectType == objfiles::ParkEntrance;
    s.numImages = o.NumImages;
    s.frames = o.NumFrames;
    s.views = o.NumViews;
    s.animFrames = o.NumAnimFrames;
    s.animViews = o.NumAnimViews;
    s.tiles = o.NumTiles;
    s.footprint = o.Footprint;
    s.rows = o.TileRows;
    s.cols = o.TileCols;
    s.clearance = o.Clearance;
    s.grid = o.TileGrid;
    const bool viewImages = o.UsesViewImages();
    const int held = std::min(o.NumImages, viewImages ? objfiles::NumViewSlots : objfiles::MaxImages);
    for (int i = 0; i < held; ++i) {
        const auto n = static_cast<std::size_t>(i);
        s.images.push_back(viewImages ? ImageOf(o.Images[n], o.ViewPixels[n]) : ImageOf(o.Images[n], o.ImagePixels[n]));
    }
    return s;
}

// The sequence of small scenery as the save writes it: the steps before
// the first end mark 255 (the reader refuses more than 128), then the end
// mark.
Bytes WrittenSequence(const Bytes& read)
{
    if (read.empty())
        return {};
    Bytes written(read.begin(), std::find(read.begin(), read.end(), std::uint8_t{255}));
    written.push_back(255);
    return written;
}

// The pixels a compacted image shows, at their places from the reference
// point, in row order: white counts as clear in compacted rows.
using Placed = std::vector<std::tuple<int, int, std::uint8_t>>;

Placed Shown(const Image& image)
{
    Placed placed;
    const int cols = image.entry.Width;
    const int rows = cols > 0 ? static_cast<int>(image.pixels.size()) / cols : 0;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const std::uint8_t p = image.pixels[static_cast<std::size_t>(r * cols + c)];
            if (p != 0 && p != 255)
                placed.emplace_back(image.entry.YOffset + r, image.entry.XOffset + c, p);
        }
    return placed;
}

QString Describe(const sprites::TImageEntry& e)
{
    return QStringLiteral("%1 x %2 at (%3, %4), kind %5")
        .arg(e.Width)
        .arg(e.Height)
        .arg(e.XOffset)
        .arg(e.YOffset)
        .arg(e.Flags);
}

// Where an image that came back differs from the one opened first, or empty.
// `exact` allows nothing but a new record place.
QString CompareImage(const Image& first, const Image& again, bool composed, bool exact)
{
    const sprites::TImageEntry& a = first.entry;
    const sprites::TImageEntry& b = again.entry;
    const QString changed = Describe(a) + " came back as " + Describe(b);
    // Offset is the record's place in the file, not part of the image.
    const bool sameBox = a.Width == b.Width && a.Height == b.Height && a.XOffset == b.XOffset && a.YOffset == b.YOffset;
    if (exact) {
        if (!sameBox || a.Flags != b.Flags || a.Reserved != b.Reserved)
            return changed;
        return first.pixels == again.pixels ? QString() : QStringLiteral("pixels differ");
    }
    // The writer puts 0 into Reserved. A composed view has no record kind of
    // its own: its entry keeps the kind of the file's tile image read into
    // its slot, and its tiles are cut and written as compacted rows.
    if (!composed && a.Flags != b.Flags)
        return changed;
    if (!composed && a.Flags == sprites::PlainRows) {
        // Plain rows are written as they are held, white and blank edges included.
        if (!sameBox)
            return changed;
        return first.pixels == again.pixels ? QString() : QStringLiteral("pixels differ");
    }
    // Compacted rows carry only the opaque pixels: the image comes back cut
    // to the box of what it shows.
    const Placed shownFirst = Shown(first);
    const Placed shownAgain = Shown(again);
    if (shownFirst != shownAgain) {
        const auto mismatch =
            std::mismatch(shownFirst.begin(), shownFirst.end(), shownAgain.begin(), shownAgain.end()).first;
        const QString at = mismatch == shownFirst.end()
                               ? QString()
                               : QStringLiteral(", first difference at row %1, column %2")
                                     .arg(std::get<0>(*mismatch))
                                     .arg(std::get<1>(*mismatch));
        return QStringLiteral("%1 opaque pixels came back as %2 (%3%4)")
            .arg(shownFirst.size())
            .arg(shownAgain.size())
            .arg(changed, at);
    }
    // An empty image comes back as one clear pixel, or as it was (the empty
    // box of a composed view without pixels).
    if (shownAgain.empty())
        return (b.Width == 1 && b.Height == 1) || sameBox ? QString() : "an empty image came back as " + Describe(b);
    const int top = std::get<0>(shownAgain.front());
    const int bottom = std::get<0>(shownAgain.back());
    int left = std::get<1>(shownAgain.front());
    int right = left;
    for (const auto& [y, x, p] : shownAgain) {
        left = std::min(left, x);
        right = std::max(right, x);
    }
    if (b.XOffset != left || b.YOffset != top || b.Width != right - left + 1 || b.Height != bottom - top + 1)
        return Describe(b) + " is not the box of its pixels";
    return {};
}

QString Hex(const Bytes& bytes, std::size_t at)
{
    return at < bytes.size() ? QStringLiteral("%1").arg(bytes[at], 2, 16, QLatin1Char('0')) : QStringLiteral("--");
}

// Every way in which the object that came back differs from the one opened
// before. Without `exact`, what the first save changes by design is allowed.
QStringList Compare(const Snapshot& a, const Snapshot& b, bool exact)
{
    QStringList d;
    const auto same = [&d](const char* what, auto x, auto y) {
        if (x != y)
            d << QStringLiteral("%1 %2 came back as %3").arg(what).arg(x).arg(y);
    };
    same("type", a.type, b.type);
    same("sub type", a.subType, b.subType);
    same("header flags", a.header.Flags, b.header.Flags);
    // The save names the object after its file (checked by the caller); the
    // checksum is made anew and checked on the file.
    if (exact && a.header.Name != b.header.Name)
        d << QStringLiteral("header name differs");

    same("record size", a.record.size(), b.record.size());
    for (std::size_t i = 0; i < std::min(a.record.size(), b.record.size()); ++i)
        if (a.record[i] != b.record[i])
            d << QStringLiteral("record byte %1: %2 came back as %3").arg(i).arg(Hex(a.record, i), Hex(b.record, i));

    same("string tables", a.tables, b.tables);
    for (std::size_t i = 0; i < a.texts.size(); ++i)
        if (a.texts[i] != b.texts[i])
            d << QStringLiteral("text %1 of table %2: \"%3\" came back as \"%4\"")
                     .arg(i % 12)
                     .arg(i / 12)
                     .arg(QString::fromStdString(platform::cp1252ToUtf8(a.texts[i])),
                          QString::fromStdString(platform::cp1252ToUtf8(b.texts[i])));
    same("group reference", a.hasGroupRef, b.hasGroupRef);
    if (a.hasGroupRef && !(a.groupRef == b.groupRef))
        d << QStringLiteral("group reference differs");
    // Small scenery: the sequence is written whole up to its end mark, and
    // always with the mark.
    // Large scenery: an unedited object keeps its tile list as read, every
    // tile with its place, height, clearance and supports byte, and a
    // 3D-text block in front of it, and the glyph images, as they were read.
    Bytes extra = a.extra;
    if (!exact && a.type == 1)
        extra = WrittenSequence(a.extra);
    if (extra != b.extra)
        d << QStringLiteral("variable data of %1 bytes came back with %2 bytes")
                 .arg(a.extra.size())
                 .arg(b.extra.size());
    if (a.textBlock != b.textBlock)
        d << QStringLiteral("the 3D-text block of %1 bytes came back with %2 bytes or other ones")
                 .arg(a.textBlock.size())
                 .arg(b.textBlock.size());
    same("3D-text glyphs", a.glyphs.size(), b.glyphs.size());
    for (std::size_t g = 0; g < std::min(a.glyphs.size(), b.glyphs.size()); ++g) {
        // Offset is the record's place in the file.
        sprites::TImageEntry entry = b.glyphs[g].Entry;
        entry.Offset = a.glyphs[g].Entry.Offset;
        if (!(entry == a.glyphs[g].Entry) || a.glyphRecords[g] != b.glyphRecords[g]) {
            d << QStringLiteral("3D-text glyph %1 came back changed").arg(g);
            break;
        }
    }

    same("images", a.hasImages, b.hasImages);
    same("image count", a.numImages, b.numImages);
    same("frames", a.frames, b.frames);
    same("views", a.views, b.views);
    same("animation frames", a.animFrames, b.animFrames);
    same("animation views", a.animViews, b.animViews);
    same("footprint", a.footprint, b.footprint);
    same("tile rows", a.rows, b.rows);
    same("tile columns", a.cols, b.cols);
    same("tiles", a.tiles, b.tiles);
    if (a.type == 2 || a.type == 8)
        same("clearance", a.clearance, b.clearance);
    if (a.composedViews) {
        // The cells of the footprint; the rest of the grid is left over from
        // earlier objects.
        for (int r = 0; r < a.rows; ++r)
            for (int c = 0; c < a.cols; ++c) {
                const auto cell = static_cast<std::size_t>((r + 1) * 8 + (c + 1));
                if (a.grid[cell] != b.grid[cell])
                    d << QStringLiteral("layout cell %1, %2: %3 came back as %4")
                             .arg(r)
                             .arg(c)
                             .arg(a.grid[cell])
                             .arg(b.grid[cell]);
            }
    }
    for (std::size_t i = 0; i < std::min(a.images.size(), b.images.size()); ++i) {
        const QString difference = CompareImage(a.images[i], b.images[i], a.composedViews, exact);
        if (!difference.isEmpty())
            d << QStringLiteral("image %1: %2").arg(i).arg(difference);
    }
    return d;
}

// Whether the file's checksum fits its content, as the game checks it.
bool ChecksumHolds(const Bytes& file)
{
    platform::MemoryStream s{Bytes(file)};
    objfiles::DecodeDATStream(s);
    s.setPosition(0);
    objfiles::TDATHeader header;
    objfiles::ReadHeader(s, header);
    return header.Checksum == objfiles::ObjectChecksum(s);
}

// What the open command will do with a file, judged by the window-free
// open path it takes: refuse it, fail to read it, or open it (and then
// warn when the object cannot be saved as it is).
struct Expect {
    enum { Open, Refusal, Error } kind = Open;
    QString saveProblem;
};
Expect ExpectedOpening(const Bytes& file)
{
    Expect expect;
    try {
        platform::MemoryStream s{Bytes(file)};
        auto scratch = std::make_unique<objfiles::TDATObject>();
        app::OpenedState state;
        const app::OpenOutcome outcome = app::OpenObjectFile(s, *scratch, state);
        if (outcome.verdict != app::OpenVerdict::Open)
            expect.kind = Expect::Refusal;
        expect.saveProblem = QString::fromStdString(outcome.saveProblem);
    } catch (const std::exception&) {
        expect.kind = Expect::Error;
    }
    return expect;
}

// The text of a message box, trimmed, and the box answered.
platform::testing::ModalAction ReadAndAnswer(QString& text, platform::ModalResult answer)
{
    return [&text, answer](QWidget* modal) {
        if (auto* label = modal->findChild<QLabel*>(QStringLiteral("text")))
            text = label->text().trimmed();
        platform::testing::clickButtonWithResult(modal, answer);
    };
}

} // namespace

// What became of one file. A file the editor refuses or cannot read is
// reported, not a fault.
struct Trip {
    QString fault;          // the commands failed on the file
    QStringList cameBack;   // how the reopened object differs from the one opened first
    QStringList savedAgain; // how saving the reopened object once more changes it
    QString saveRefused;    // the error with which the save refused the object
    QString gameReads;      // where the game reads the saved file differently from the opened one
    QStringList all() const
    {
        QStringList lines;
        if (!fault.isEmpty())
            lines << fault;
        if (!gameReads.isEmpty())
            lines << "the game reads the saved file differently: " + gameReads;
        lines << cameBack;
        if (!savedAgain.isEmpty())
            lines << "saved again, it changes: " + savedAgain.join("; ");
        return lines;
    }
};

// One editor through which files go one after the other, as a user would
// take them.
class RoundTrip {
public:
    RoundTrip() { QDir(f_.path(QString())).mkpath(QStringLiteral("saved")); }

    // Takes one file through open, save, open, save (over the first), open.
    // An object the save refuses goes through refuse() instead, its error
    // then the one the open warned of.
    Trip take(const QString& path)
    {
        Trip trip;
        const QString name = QFileInfo(path).fileName();
        const Bytes file = f_.readFile(path);
        const Expect expect = ExpectedOpening(file);
        const auto fail = [&](const QString& fault) {
            trip.fault = fault;
            report(name, "FAILS: " + fault);
            return trip;
        };

        QString shown;
        const QString opened = open(path, [&] {
            if (expect.kind == Expect::Refusal)
                platform::testing::onNextModal(ReadAndAnswer(shown, platform::mrCancel));
            else if (expect.kind == Expect::Open && !expect.saveProblem.isEmpty())
                platform::testing::onNextModal(ReadAndAnswer(shown, platform::mrOk));
        });
        if (platform::testing::pendingModalActions() != 0) {
            platform::testing::clearModalActions();
            return fail(expect.kind == Expect::Refusal ? QStringLiteral("the refusal did not show")
                                                       : QStringLiteral("the warning that it cannot be saved did not show"));
        }
        if (expect.kind == Expect::Refusal) {
            report(name, QStringLiteral("refused: \"%1\"").arg(shown));
            if (shown.isEmpty())
                return fail(QStringLiteral("refused without a text"));
            return trip;
        }
        if (!opened.isEmpty()) {
            report(name, "not read: " + opened);
            return trip;
        }
        if (expect.kind == Expect::Error)
            return fail(QStringLiteral("opened, though its type cannot be read"));
        if (!expect.saveProblem.isEmpty()) {
            const QString warning = f_.form().MsgCannotBeSaved + '\n' + expect.saveProblem;
            if (shown != warning)
                return fail(QStringLiteral("the open warned \"%1\"").arg(shown));
            trip.saveRefused = expect.saveProblem;
            if (const QString fault = refuse(path, expect.saveProblem); !fault.isEmpty())
                trip.fault = fault;
            return trip;
        }
        const Snapshot first = Capture(*f_.form().DATObject);

        const QString saved = savedName(name);
        if (const QString error = save(saved); !error.isEmpty())
            return fail("the save failed: " + error);
        const Bytes written = f_.readFile(saved);
        if (written.empty())
            return fail(QStringLiteral("the save wrote nothing"));
        if (!ChecksumHolds(written))
            return fail(QStringLiteral("the saved file's checksum does not fit its content"));
        // A file saved under a name of its own keeps its header name.
        const bool ownName = QFileInfo(saved).fileName() == name;
        objtest::GameReadOptions options;
        options.compareName = ownName;
        options.skipRemade = true;
        trip.gameReads = QString::fromStdString(objtest::GameReadDifference(file, written, options));

        if (const QString error = open(saved); !error.isEmpty())
            return fail("the saved file does not open: " + error);
        const Snapshot again = Capture(*f_.form().DATObject);
        trip.cameBack = Compare(first, again, false);
        if (again.header.Name != app::SavedHeaderName(first.header.Name, QFile::encodeName(saved).toStdString()))
            trip.cameBack << QStringLiteral("the header name is not the one the save gives this file");

        // What the first save changed by design is in its final form now,
        // so the same object saved again writes the same bytes.
        if (const QString error = save(saved); !error.isEmpty())
            return fail("saving again failed: " + error);
        if (f_.readFile(saved) != written) {
            open(saved);
            trip.savedAgain = Compare(again, Capture(*f_.form().DATObject), true);
            if (trip.savedAgain.isEmpty())
                trip.savedAgain << QStringLiteral("its bytes differ");
        }

        if (const QStringList lines = trip.all(); !lines.isEmpty())
            report(name, "DIFFERS: " + lines.mid(0, 6).join("; "));
        else
            report(name, QStringLiteral("same (type %1, %2 images, %3 bytes saved)")
                             .arg(first.type)
                             .arg(first.numImages)
                             .arg(written.size()));
        return trip;
    }

    // The object just opened from `path`, whose save must be refused with
    // `error`: saved under a new name and over an existing file. Returns
    // the fault, or empty.
    QString refuse(const QString& path, const QString& error)
    {
        const QString name = QFileInfo(path).fileName();
        const auto fail = [&](const QString& fault) {
            report(name, "FAILS: " + fault);
            return fault;
        };
        const QDir folder(f_.path(QStringLiteral("saved")));
        const QStringList before = folder.entryList(QDir::Files | QDir::Hidden);

        const QString saved = savedName(name);
        if (const QString shown = save(saved); shown != error)
            return fail(QStringLiteral("saving under a new name showed \"%1\"").arg(shown));
        if (folder.entryList(QDir::Files | QDir::Hidden) != before)
            return fail(QStringLiteral("the refused save left a file behind"));

        const Bytes old = f_.readFile(path);
        f_.writeFile(QStringLiteral("saved/") + QFileInfo(saved).fileName(), old);
        if (const QString shown = save(saved); shown != error)
            return fail(QStringLiteral("saving over a file showed \"%1\"").arg(shown));
        if (f_.readFile(saved) != old)
            return fail(QStringLiteral("the refused save changed the file it was to replace"));
        QFile::remove(saved);
        report(name, QStringLiteral("save refused: \"%1\"").arg(error));
        return {};
    }


private:
    // The file dialogs answered as a user would, the commands run as their
    // buttons run them, so that an error reaches the error box.
    // `answers` queues the answers of the windows that follow the file dialog.
    QString open(const QString& path, const std::function<void()>& answers = {})
    {
        f_.errors.clear();
        platform::testing::chooseFile(path);
        if (answers)
            answers();
        platform::dispatch(f_.form().SpeedButtonOpenFile->OnClick, f_.form().SpeedButtonOpenFile);
        return f_.errors.join("; ");
    }

    QString save(const QString& path)
    {
        f_.errors.clear();
        platform::testing::chooseFile(path);
        if (QFileInfo::exists(path))
            platform::testing::answerWithResult(platform::mrYes); // "... already exists. Do you want to replace it?"
        platform::dispatch(f_.form().SpeedButtonSaveFile->OnClick, f_.form().SpeedButtonSaveFile);
        if (platform::testing::pendingModalActions() != 0) {
            platform::testing::clearModalActions();
            return QStringLiteral("a dialog did not come");
        }
        return f_.errors.join("; ");
    }

    // The file keeps its name where the save takes it; a longer name becomes
    // a numbered one.
    QString savedName(const QString& name)
    {
        ++count_;
        QString saved = f_.path(QStringLiteral("saved/") + name);
        if (app::CheckSaveName(QFile::encodeName(saved).toStdString()) != app::SaveNameProblem::None)
            saved = f_.path(QStringLiteral("saved/RT%1.DAT").arg(count_, 4, 10, QLatin1Char('0')));
        return saved;
    }

    static void report(const QString& name, const QString& what)
    {
        qInfo("%s: %s", qPrintable(name), qPrintable(what));
    }

    EditorFixture f_;
    int count_ = 0;
};

void RoundTripTest::initTestCase()
{
    trips_ = std::make_unique<RoundTrip>();
}

void RoundTripTest::cleanupTestCase()
{
    trips_.reset();
}

namespace {

// The object files of a folder and its subfolders, in name order.
QStringList ObjectFilesIn(const QString& folder)
{
    QStringList files;
    for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString file = it.next();
        if (file.endsWith(QStringLiteral(".dat"), Qt::CaseInsensitive))
            files << file;
    }
    files.sort();
    return files;
}

} // namespace

// The sample files brindle_sample_files wrote into $BRINDLE_SAMPLES (every
// kind and sub type, those the open refuses, and in save-refused/ those the
// save refuses), then every object file of $BRINDLE_CORPUS when it is set.
// A folder that is missing or holds no file gives a row that fails.
void RoundTripTest::filesComeBackAsTheyWereOpened_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("saveRefusal"); // the error the save shows, or empty
    const auto folderRows = [](const QString& variable, bool samples) {
        // The file dialog is given full paths.
        const QString named = qEnvironmentVariable(qPrintable(variable));
        const QString folder = named.isEmpty() ? named : QFileInfo(named).absoluteFilePath();
        const QStringList files = folder.isEmpty() ? QStringList() : ObjectFilesIn(folder);
        if (files.isEmpty())
            QTest::newRow(qPrintable(variable)) << QString() << variable + " names no folder of object files";
        for (const QString& file : files) {
            const QFileInfo info(file);
            QString refusal;
            if (samples && info.dir().dirName() == QStringLiteral("save-refused")) {
                const char* error = samples::SaveRefusalOf(info.completeBaseName().toLower().toStdString());
                refusal = error ? QString::fromLatin1(error) : QStringLiteral("(a sample the save should refuse)");
            }
            QTest::newRow(qPrintable(QDir(folder).relativeFilePath(file))) << file << refusal;
        }
    };
    folderRows(QStringLiteral("BRINDLE_SAMPLES"), true);
    if (!qEnvironmentVariableIsEmpty("BRINDLE_CORPUS"))
        folderRows(QStringLiteral("BRINDLE_CORPUS"), false);
}

// The files go through one editor in turn, as a user would take them.
void RoundTripTest::filesComeBackAsTheyWereOpened()
{
    QFETCH(QString, path);
    QFETCH(QString, saveRefusal);
    QVERIFY2(!path.isEmpty(), qPrintable(saveRefusal));
    const Trip trip = trips_->take(path);
    QVERIFY2(trip.fault.isEmpty(), qPrintable(trip.fault));
    QVERIFY2(trip.gameReads.isEmpty(), qPrintable("the game reads the saved file differently: " + trip.gameReads));
    QVERIFY2(trip.cameBack.isEmpty(), qPrintable(trip.cameBack.join('\n')));
    QVERIFY2(trip.savedAgain.isEmpty(), qPrintable(trip.savedAgain.join('\n')));
    QCOMPARE(trip.saveRefused, saveRefusal);
}

QTEST_MAIN(RoundTripTest)
#include "RoundTripTest.moc"
