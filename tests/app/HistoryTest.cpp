#include "EditorFixture.h"

#include "app/GetRowColDialog.h"
#include "objfiles/Container.h"
#include "platform/widgets/Events.h"
#include "platform/widgets/testing/ModalDriver.h"
#include "tests/fixtures/SampleFiles.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTest>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using objtest::Bytes;

// What the editor saves must not depend on what it held before. Every
// sample file it saves and every kind of new object is taken once in a fresh
// editor, saved through the window, and then again in one editor that goes
// through all of them so that each follows each, itself included; every
// save there must write the bytes of the fresh one, in either interface
// language.
class HistoryTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void freshEditorsSave_data();
    void freshEditorsSave();
    void savedBytesDoNotDependOnTheObjectBefore_data();
    void savedBytesDoNotDependOnTheObjectBefore();

private:
    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<class SavingEditor> editor_; // the one that takes every pair
    std::vector<Bytes> fresh_;
    std::vector<int> order_;
    std::size_t at_ = 0; // how far along order_ the editor has come
};

namespace {

// One thing a user does before saving: open a sample file or make a new
// object of a kind.
struct Step {
    std::string name;
    Bytes file;          // the sample, or empty for a new object
    const char* newItem; // the File > New item, or null
};

std::vector<Step> Steps()
{
    std::vector<Step> steps;
    for (const samples::SampleFile& f : samples::SampleFiles()) {
        // Each object the editor opens and saves, the heavy ones included.
        const auto& refused = samples::RefusedFixtures();
        const bool opens = std::none_of(refused.begin(), refused.end(),
                                        [&f](const samples::Fixture& r) { return &r == f.fixture; });
        if (!opens || samples::SaveRefusalOf(f.fixture->name))
            continue;
        steps.push_back({f.name, f.bytes, nullptr});
    }
    for (const char* item : {"MenuItemShop", "MenuItemNonAnimated", "MenuItemSingleTileScenery",
                             "MenuItemLargeScenery", "MenuItemWallFence", "MenuItemBanner", "MenuItemPathAddition",
                             "MenuItemParkEntrance", "MenuItemScenarioDescription"})
        steps.push_back({item, {}, item});
    return steps;
}

const std::vector<Step>& AllSteps()
{
    static const std::vector<Step> steps = Steps();
    return steps;
}

// Steps per row of the walk, so that a report names where it went wrong.
constexpr std::size_t StepsPerRow = 100;

// An order of steps in which every step follows every step once: a circuit
// through all ordered pairs, self-pairs included.
std::vector<int> EveryPair(int n)
{
    std::vector<int> next(static_cast<std::size_t>(n), 0);
    std::vector<int> stack{0}, circuit;
    while (!stack.empty()) {
        const int at = stack.back();
        if (next[static_cast<std::size_t>(at)] < n) {
            stack.push_back(next[static_cast<std::size_t>(at)]++);
        } else {
            circuit.push_back(at);
            stack.pop_back();
        }
    }
    std::reverse(circuit.begin(), circuit.end());
    return circuit;
}

// Where two saved files differ, as offsets into their decoded data; the
// checksum (bytes 12-15) follows from the rest.
QString Difference(const Bytes& expected, const Bytes& actual)
{
    platform::MemoryStream a{Bytes(expected)}, b{Bytes(actual)};
    objfiles::DecodeDATStream(a);
    objfiles::DecodeDATStream(b);
    const Bytes& x = a.bytes();
    const Bytes& y = b.bytes();
    QStringList at;
    for (std::size_t i = 0; i < std::min(x.size(), y.size()) && at.size() < 4; ++i)
        if (x[i] != y[i] && (i < 12 || i > 15))
            at << QStringLiteral("%1: %2 instead of %3").arg(i).arg(y[i]).arg(x[i]);
    return QStringLiteral("%1 decoded bytes instead of %2; %3").arg(y.size()).arg(x.size()).arg(at.join(", "));
}

} // namespace

// An editor through which steps are taken, each saved through the window.
class SavingEditor {
public:
    explicit SavingEditor(const QString& folder) : folder_(folder) {}

    // Does the step and saves the object as SAVED.DAT, so that every save
    // gives the header the same name; returns the bytes written, or empty
    // with `error` set.
    Bytes take(const Step& step, QString& error)
    {
        f_.errors.clear();
        if (step.newItem) {
            auto* item = f_.form().findChild<QAction*>(QString::fromLatin1(step.newItem));
            if (!item) {
                error = QStringLiteral("no item %1").arg(step.newItem);
                return {};
            }
            if (std::string(step.newItem) == "MenuItemLargeScenery")
                platform::testing::onNextModal([](QWidget* modal) {
                    auto* dialog = qobject_cast<TFormGetRowCol*>(modal);
                    dialog->SpinEditRow->setValue(2);
                    dialog->SpinEditCol->setValue(3);
                    platform::testing::clickButtonWithResult(modal, platform::mrOk);
                });
            item->trigger();
        } else {
            // Every file is opened as the one file of its folder: the file
            // dialog spends its time on painting the files it lists.
            const QString path = f_.writeFile(QStringLiteral("OPENED.DAT"), step.file);
            platform::testing::chooseFile(path);
            platform::dispatch(f_.form().SpeedButtonOpenFile->OnClick, f_.form().SpeedButtonOpenFile);
        }
        if (!f_.errors.isEmpty()) {
            error = "opening: " + f_.errors.join("; ");
            return {};
        }
        const QString saved = QDir(folder_).filePath(QStringLiteral("SAVED.DAT"));
        QFile::remove(saved);
        platform::testing::chooseFile(saved);
        platform::dispatch(f_.form().SpeedButtonSaveFile->OnClick, f_.form().SpeedButtonSaveFile);
        if (platform::testing::pendingModalActions() != 0) {
            platform::testing::clearModalActions();
            error = QStringLiteral("a dialog did not come");
            return {};
        }
        if (!f_.errors.isEmpty()) {
            error = "saving: " + f_.errors.join("; ");
            return {};
        }
        return f_.readFile(saved);
    }

    // The interface speaks German from here on.
    void speakGerman() { f_.form().MenuItemGerman->trigger(); }

private:
    EditorFixture f_;
    QString folder_;
};

void HistoryTest::initTestCase()
{
    folder_ = std::make_unique<QTemporaryDir>();
    fresh_.assign(AllSteps().size(), {});
    order_ = EveryPair(static_cast<int>(AllSteps().size()));
}

void HistoryTest::cleanupTestCase()
{
    editor_.reset();
}

void HistoryTest::freshEditorsSave_data()
{
    QTest::addColumn<int>("step");
    for (std::size_t i = 0; i < AllSteps().size(); ++i)
        QTest::newRow(AllSteps()[i].name.c_str()) << static_cast<int>(i);
}

// Each step in an editor of its own, right after start-up.
void HistoryTest::freshEditorsSave()
{
    QFETCH(int, step);
    const auto i = static_cast<std::size_t>(step);
    SavingEditor editor(folder_->path());
    QString error;
    fresh_[i] = editor.take(AllSteps()[i], error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // What it saved opens again and, saved once more, gives the same bytes.
    const Bytes again = editor.take({"the saved file", fresh_[i], nullptr}, error);
    QVERIFY2(error.isEmpty(), qPrintable("reopened: " + error));
    QVERIFY2(again == fresh_[i], qPrintable("saved again: " + Difference(fresh_[i], again)));
}

namespace {

// The part of the walk this run takes: all of it, or with
// BRINDLE_TEST_SHARD=i/n the i-th of n parts, which ctest runs side by side.
// The odd parts go with the German interface, which must not change what
// is saved either.
struct Part {
    std::size_t begin, end;
    bool german;
};

Part WalkPart(std::size_t steps)
{
    const QStringList shard = qEnvironmentVariable("BRINDLE_TEST_SHARD").split('/');
    std::size_t i = 0, n = 1;
    if (shard.size() == 2 && shard[1].toUInt() > 0 && shard[0].toUInt() < shard[1].toUInt()) {
        i = shard[0].toUInt();
        n = shard[1].toUInt();
    }
    // Step 0 has no step before it.
    const std::size_t pairs = steps - 1;
    return {1 + pairs * i / n, 1 + pairs * (i + 1) / n, i % 2 == 1};
}

} // namespace

void HistoryTest::savedBytesDoNotDependOnTheObjectBefore_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("end");
    const Part part = WalkPart(order_.size());
    for (std::size_t k = part.begin; k < part.end; k += StepsPerRow)
        QTest::newRow(qPrintable(QStringLiteral("steps %1-").arg(k)))
            << static_cast<int>(k) << static_cast<int>(std::min(part.end, k + StepsPerRow));
}

// One editor takes the steps in an order in which each step follows each.
void HistoryTest::savedBytesDoNotDependOnTheObjectBefore()
{
    QFETCH(int, first);
    QFETCH(int, end);
    const std::vector<Step>& steps = AllSteps();
    if (!editor_) {
        // The step before the part, taken only to be followed.
        editor_ = std::make_unique<SavingEditor>(folder_->path());
        if (WalkPart(order_.size()).german)
            editor_->speakGerman();
        QString error;
        editor_->take(steps[static_cast<std::size_t>(order_[static_cast<std::size_t>(first) - 1])], error);
        at_ = static_cast<std::size_t>(first);
    }
    QCOMPARE(at_, static_cast<std::size_t>(first));
    QStringList faults;
    for (; at_ < static_cast<std::size_t>(end); ++at_) {
        const auto i = static_cast<std::size_t>(order_[at_]);
        QString error;
        const Bytes saved = editor_->take(steps[i], error);
        const std::string& before = steps[static_cast<std::size_t>(order_[at_ - 1])].name;
        const QString pair = QString::fromStdString(steps[i].name + " after " + before);
        if (!error.isEmpty())
            faults << pair + ": " + error;
        else if (saved != fresh_[i])
            faults << pair + ": " + Difference(fresh_[i], saved);
    }
    for (const QString& fault : faults)
        qInfo("%s", qPrintable(fault));
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 saves differ from a fresh editor's").arg(faults.size())));
}

QTEST_MAIN(HistoryTest)
#include "HistoryTest.moc"
