// Saves pictures of the editor's windows, as a user would see them, for
// looking at layouts without a display:
//   brindle_screenshot out.png [object.dat] [german]
//       the main window, with that object opened
//   brindle_screenshot --all folder [english|german] [state...]
//       every state of the list below, in English and in German
//       (en-<state>.png, de-<state>.png), or in the language named, or only
//       the states named; fails when a state shows the error box or leaves
//       a dialog unanswered
//   brindle_screenshot --list
//       the states and what each shows
//   brindle_screenshot --zoom in.png x y width height factor out.png
//       a part of a picture, enlarged, for looking at single pixels
//   brindle_screenshot --tree state [german]
//       the visible controls of that state's window with their places
//   brindle_screenshot --check [state...]
//       what the layout checks find in every state (or those named)
// Run with QT_QPA_PLATFORM=offscreen; the tool then gives the offscreen
// screen the size of a common desktop (1920 x 1080) unless
// BRINDLE_SCREEN_WIDTH or BRINDLE_SCREEN_HEIGHT says otherwise.
#include "LayoutChecks.h"
#include "tests/fixtures/SampleObjects.h"

#include "app/Editor.h"
#include "app/GetRowColDialog.h"
#include "app/GridWindow.h"
#include "app/MainForm.h"
#include "app/NewObjectDialog.h"
#include "platform/core/Messages.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Events.h"
#include "platform/widgets/testing/ModalDriver.h"
#include "platform/widgets/testing/OffscreenScreen.h"
#include "app/ViewpointDialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

using samples::Fixture;

// Lets pending paints and queued refits run, as the event loop would
// between two user actions.
void Settle()
{
    // Handling one event can queue another, as when a refit asks for a repaint, so the event loop
    // gets three short turns instead of one. The cost is at least 60 ms a call.
    for (int i = 0; i < 3; ++i)
        QTest::qWait(20);
}

// The open command, with the file typed into its dialog.
// An object the save refuses opens with a warning saying so, answered here.
void OpenThroughTheDialog(TMainForm& form, const QString& path, bool warns = false)
{
    QObject sender;
    platform::testing::chooseFile(path);
    if (warns)
        platform::testing::answerWithResult(platform::mrOk);
    form.FileOpen(&sender);
}

struct Session {
    QString folder;
    QString prefix;
    // With checking set, modal windows are checked instead of taken.
    bool checking = false;
    // Filled by saveModal while a dialog is up. Check reads it after the state has run and adds
    // what it finds in an ordinary window.
    QStringList findings;
    QTemporaryDir files;
    std::unique_ptr<TEditor> editor;
    TMainForm& form() { return *editor->MainForm(); }

    void open(const char* fixture)
    {
        const Fixture* f = samples::FixtureNamed(fixture);
        if (!f)
            qFatal("no fixture %s", fixture);
        const QString path = files.filePath(QString::fromLatin1(fixture) + ".dat");
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(path));
        const objtest::Bytes bytes = samples::FileOf(f->build());
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        file.close();
        OpenThroughTheDialog(form(), path, samples::SaveRefusalOf(fixture) != nullptr);
    }

    // A user's click on a tool button or a check box.
    void click(QWidget* control)
    {
        QTest::mouseClick(control, Qt::LeftButton);
        Settle();
    }

    // A new object through the New button: the New Object dialog is
    // answered with the radio button of the kind (`choose` picks it) and OK.
    void newThroughTheDialog(const std::function<QAbstractButton*(TFormNewObject&)>& choose)
    {
        TFormNewObject& dialog = *editor->FormNewObject();
        // Queued before the click below, because that click opens the dialog and does not come
        // back until it is answered. The action runs inside the dialog's own event loop.
        platform::testing::onNextModal([&dialog, choose](QWidget* modal) {
            QAbstractButton* kind = choose(dialog);
            // A radio button reacts on its indicator and label, not on the whole width of the
            // control, so a click in the middle of a wide one could miss. The point is 5 pixels
            // from the left edge at half height, for example (5, 8) for a height of 17.
            QTest::mouseClick(kind, Qt::LeftButton, {}, QPoint(5, kind->height() / 2));
            platform::testing::clickButtonWithResult(modal, platform::mrOk);
        });
        click(form().SpeedButtonNew);
    }

    // A new object through an item of File > New.
    void newThroughTheMenu(QAction* item)
    {
        // trigger() runs the item's handler before it returns, so the answer to any dialog the
        // item opens must be queued beforehand, as with answerSize.
        item->trigger();
        Settle();
    }

    // Queues the answer of the size dialog of new large scenery.
    void answerSize(int rows, int cols)
    {
        // Call this before the command that opens the dialog. It just queues the answer: the spin
        // boxes are set when the dialog appears, and OK is pressed after them so that the new
        // values are the ones accepted.
        TFormGetRowCol& dialog = *editor->FormGetRowCol();
        platform::testing::onNextModal([&dialog, rows, cols](QWidget* modal) {
            dialog.SpinEditRow->setValue(rows);
            dialog.SpinEditCol->setValue(cols);
            platform::testing::clickButtonWithResult(modal, platform::mrOk);
        });
    }

    // Writes folder/prefix + state + .png, for example en-wall.png. It serves ordinary windows
    // and, through saveModal, dialogs that are still open.
    void save(QWidget* window, const QString& state)
    {
        // Pending refits must finish first, or the picture would show controls at their old
        // places. The repaint after it then draws the final layout.
        Settle();
        window->repaint();
        const QString path = QDir(folder).filePath(prefix + state + ".png");
        if (!window->grab().save(path))
            qFatal("cannot write %s", qPrintable(path));
    }

    // Shows a modal window through `open`, takes its picture and closes it.
    void saveModal(const QString& state, const std::function<void()>& open)
    {
        // The action is queued first and `open` called last, since `open` blocks while the dialog
        // is up. If no dialog appears, the action stays pending, and SaveAll counts that as a
        // fault.
        platform::testing::onNextModal([this, state](QWidget* modal) {
            // States with a dialog return no window, so Check has nothing to examine afterwards;
            // the checks have to run here, while the dialog is still visible.
            if (checking)
                findings << layoutchecks::Overlaps(modal) << layoutchecks::OutsideTheirParent(modal)
                         << layoutchecks::ClippedTexts(modal);
            else
                save(modal, state);
            // Escape ends the dialog's event loop. Without it `open` would not return and the run
            // would hang on this state.
            platform::testing::pressKey(modal, Qt::Key_Escape);
        });
        open();
    }
};

// One entry of the list that --all, --tree, --check and --list share.
struct State {
    // Typed on the command line and used as part of the picture's file name, so it must be unique
    // and valid in a file name. Two equal names would overwrite each other's picture, and Tree
    // would reach just the first.
    const char* name;
    const char* shows;
    // Brings the editor into the state; returns the window to take, or
    // nullptr when the state took its own picture.
    std::function<QWidget*(Session&)> run;
};

QWidget* Opened(Session& s, const char* fixture)
{
    s.open(fixture);
    return &s.form();
}

// The order matters: the file is opened, the button brings up the zoom panel, and then the scroll
// bar sets the factor. The button pointer is taken before the file is opened, so this relies on
// the form keeping its buttons when an object is loaded.
QWidget* Zoomed(Session& s, const char* fixture, QWidget* zoomButton, int factor)
{
    s.open(fixture);
    s.click(zoomButton);
    s.form().ScrollBarZoom->setPosition(factor);
    return &s.form();
}

// `page` is the zero-based index of the tab; the states for the Edit tab pass 3.
QWidget* TextPage(Session& s, const char* fixture, int page)
{
    s.open(fixture);
    if (!s.form().SpeedButtonText->down()) // opening a scenario text shows the page already
        s.click(s.form().SpeedButtonText);
    s.form().PageControlText->setCurrentIndex(page);
    return &s.form();
}

QWidget* Grid(Session& s, int rows, int cols)
{
    // Every cell a different set of quarters.
    std::array<std::uint8_t, 64> grid{};
    // Multiplying by 7 and keeping the low four bits gives 0, 7, 14, 5, 12 and so on. Since 7 is
    // odd, 16 cells in a row take all 16 values before the pattern starts again at cell 16, so
    // neighbours in the array differ.
    for (std::size_t i = 0; i < grid.size(); ++i)
        grid[i] = static_cast<std::uint8_t>((i * 7) & 0x0F);
    TFormGrid& window = *s.editor->FormGrid();
    // The array has 64 entries whatever the size shown; rows and cols tell the window how much of
    // it to use. They are set before show() so that the window first appears at its final size.
    window.SetGrid(grid, rows, cols);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        qFatal("the layout grid does not show");
    // This is a window of its own, so the picture and the checks cover it and not the main form.
    return &window;
}

const std::vector<State>& States()
{
    static const std::vector<State> states = {
        {"start", "the window after start-up: a new small scenery object", [](Session& s) { return &s.form(); }},
        {"new-small-scenery", "File > New: small scenery, chosen in the New Object dialog",
         [](Session& s) {
             s.newThroughTheDialog([](TFormNewObject& d) { return d.RadioButtonSmallScenery; });
             return &s.form();
         }},
        {"new-shop", "File > New > Shop", [](Session& s) {
             s.newThroughTheMenu(s.form().MenuItemShop);
             return &s.form();
         }},
        {"new-ride-static", "File > New: a Ride-Static ride, chosen in the New Object dialog (Attraction, Static)",
         [](Session& s) {
             s.newThroughTheDialog([](TFormNewObject& d) { return d.RadioButtonAttraction; });
             return &s.form();
         }},
        {"new-large-scenery-2x3", "File > New > Large Scenery, the size dialog answered 2 x 3",
         [](Session& s) {
             s.answerSize(2, 3);
             s.newThroughTheMenu(s.form().MenuItemLargeScenery);
             return &s.form();
         }},
        {"small-scenery", "small scenery with every field", [](Session& s) { return Opened(s, "small-scenery"); }},
        {"small-scenery-animated", "animated small scenery",
         [](Session& s) { return Opened(s, "small-scenery-animated"); }},
        {"sequence", "the sequence panel of animated small scenery",
         [](Session& s) {
             s.open("small-scenery-animated");
             s.click(s.form().SpeedButtonAnimSequence);
             return &s.form();
         }},
        {"text-name", "the text page of an object with one text table",
         [](Session& s) { return TextPage(s, "small-scenery", 0); }},
        {"text-edit", "the Edit tab of the text page", [](Session& s) { return TextPage(s, "small-scenery", 3); }},
        {"text-large", "the text page of large scenery, as wide as the views",
         [](Session& s) { return TextPage(s, "large-scenery-3x3", 0); }},
        {"text-shop", "the text page of a shop (three tables, no Capacity tab)",
         [](Session& s) { return TextPage(s, "shop", 1); }},
        {"text-ride", "the text page of a 3 x 3 ride: three tables over views wider than the page",
         [](Session& s) { return TextPage(s, "ride-static", 1); }},
        {"text-scenario", "the text page of a scenario text", [](Session& s) { return TextPage(s, "scenario-text", 2); }},
        {"text-scenario-edit", "the Edit tab of a scenario text",
         [](Session& s) { return TextPage(s, "scenario-text", 3); }},
        {"zoom-3", "the zoom panel at factor 3",
         [](Session& s) { return Zoomed(s, "small-scenery", s.form().SpeedButtonZoom0, 3); }},
        {"zoom-10", "the zoom panel at factor 10",
         [](Session& s) { return Zoomed(s, "small-scenery", s.form().SpeedButtonZoom2, 10); }},
        {"zoom-large-3", "the zoom panel of 2 x 2 large scenery at factor 3",
         [](Session& s) { return Zoomed(s, "large-scenery-2x2", s.form().SpeedButtonZoom1, 3); }},
        {"zoom-large-10", "the zoom panel of 3 x 3 large scenery at factor 10, narrowed to the screen",
         [](Session& s) { return Zoomed(s, "large-scenery-3x3", s.form().SpeedButtonZoom3, 10); }},
        {"zoom-closed", "the window after the zoom panel is closed again",
         [](Session& s) {
             Zoomed(s, "small-scenery", s.form().SpeedButtonZoom0, 10);
             s.click(s.form().SpeedButtonZoom0);
             return &s.form();
         }},
        {"large-scenery-1x2", "large scenery of 1 x 2 tiles", [](Session& s) { return Opened(s, "large-scenery-1x2"); }},
        {"large-scenery-2x2", "large scenery of 2 x 2 tiles with previews",
         [](Session& s) { return Opened(s, "large-scenery-2x2"); }},
        {"large-scenery-3x3", "large scenery of 3 x 3 tiles with previews",
         [](Session& s) { return Opened(s, "large-scenery-3x3"); }},
        {"large-scenery-7x7", "large scenery of 7 x 7 tiles", [](Session& s) { return Opened(s, "large-scenery-7x7"); }},
        {"large-scenery-tall", "large scenery with tall views",
         [](Session& s) { return Opened(s, "large-scenery-tall"); }},
        {"extra-tall", "small scenery with extra-tall single tile images",
         [](Session& s) {
             s.open("small-scenery-tall");
             s.form().MenuItemExtraTallSingleTileImagesClick(
                 platform::MenuItem::of(s.form().MenuItemExtraTallSingleTileImages));
             return &s.form();
         }},
        {"wall", "a wall with Map 1, 2 and 3 checked", [](Session& s) { return Opened(s, "wall"); }},
        {"wall-door", "a door: four views", [](Session& s) { return Opened(s, "wall-door"); }},
        {"banner", "a banner", [](Session& s) { return Opened(s, "banner"); }},
        {"path", "a path: one view", [](Session& s) { return Opened(s, "path"); }},
        {"path-addition", "a lamp", [](Session& s) { return Opened(s, "path-addition"); }},
        {"park-entrance", "a park entrance with previews", [](Session& s) { return Opened(s, "park-entrance"); }},
        {"scenario-text", "a scenario text: no views", [](Session& s) { return Opened(s, "scenario-text"); }},
        {"shop", "a souvenir stall", [](Session& s) { return Opened(s, "shop"); }},
        {"ride-static", "a static ride with previews", [](Session& s) { return Opened(s, "ride-static"); }},
        {"grid-1x1", "the Layout Grid window at 1 x 1", [](Session& s) { return Grid(s, 1, 1); }},
        {"grid-7x7", "the Layout Grid window at 7 x 7", [](Session& s) { return Grid(s, 7, 7); }},
        {"about", "the about box",
         [](Session& s) -> QWidget* {
             s.saveModal("about", [&] {
                 QObject sender;
                 s.form().HelpAbout(&sender);
             });
             return nullptr;
         }},
        {"new-object", "the New Object dialog",
         [](Session& s) -> QWidget* {
             s.saveModal("new-object", [&] {
                 QObject sender;
                 s.form().FileNew(&sender);
             });
             return nullptr;
         }},
        {"specify-size", "the size dialog of new large scenery",
         [](Session& s) -> QWidget* {
             s.saveModal("specify-size", [&] { s.editor->FormGetRowCol()->showModal(); });
             return nullptr;
         }},
        {"viewpoint", "the viewpoint dialog of a bitmap import",
         [](Session& s) -> QWidget* {
             s.saveModal("viewpoint", [&] { s.editor->ViewpointForm()->showModal(); });
             return nullptr;
         }},
    };
    return states;
}

// The offscreen screen is 800 x 600 unless told otherwise; the zoom panel
// measures itself against the screen's width, the window against its size.
void SizeTheOffscreenScreen()
{
    if (qgetenv("QT_QPA_PLATFORM") != "offscreen")
        return;
    const int width = qEnvironmentVariableIsSet("BRINDLE_SCREEN_WIDTH")
                          ? qEnvironmentVariableIntValue("BRINDLE_SCREEN_WIDTH")
                          : 1920;
    const int height = qEnvironmentVariableIsSet("BRINDLE_SCREEN_HEIGHT")
                           ? qEnvironmentVariableIntValue("BRINDLE_SCREEN_HEIGHT")
                           : 1080;
    platform::testing::UseOffscreenScreen(width, height);
}

// Returns an editor whose main window is on screen and settled, ready for a state to run.
// Ownership passes to the caller, and destroying the result ends that editor.
std::unique_ptr<TEditor> StartEditor(bool german)
{
    auto editor = std::make_unique<TEditor>();
    TMainForm& form = *editor->MainForm();
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        qFatal("the main window does not show");
    // The language is changed after the window is shown, as a user would do it, so German layouts
    // include the refit of a visible window. For English nothing is called and the start-up
    // language stands.
    if (german)
        form.MenuItemChangeLanguageClick(platform::MenuItem::of(form.MenuItemGerman));
    Settle();
    return editor;
}

// Runs the chosen states for each language and counts faults instead of stopping at the first, so
// one run reports on all of them. The result is the exit code: 0 without faults, otherwise 1.
int SaveAll(const QString& folder, const std::vector<bool>& languages, const QStringList& only)
{
    if (!QDir().mkpath(folder))
        qFatal("cannot make %s", qPrintable(folder));
    int faults = 0;
    // Replaces the error box with a line on stderr and a count, so that no box waits for a user
    // who is not there.
    platform::setErrorSink([&faults](const QString& message) {
        fprintf(stderr, "error box: %s\n", qPrintable(message));
        ++faults;
    });
    // Ordinary messages are printed too but do not count as faults.
    platform::setMessageSink([](const std::string& text) { fprintf(stderr, "message: %s\n", text.c_str()); });
    for (const bool german : languages) {
        for (const State& state : States()) {
            if (!only.isEmpty() && !only.contains(QString::fromLatin1(state.name)))
                continue;
            // A new session for each state and language keeps loaded objects, open panels and the
            // chosen language from leaking into the next picture. The editor and its files are
            // gone at the end of the pass.
            Session s;
            s.folder = folder;
            s.prefix = german ? QStringLiteral("de-") : QStringLiteral("en-");
            s.editor = StartEditor(german);
            if (QWidget* window = state.run(s))
                s.save(window, QString::fromLatin1(state.name));
            // A dialog that never came means the state does not show what it claims.
            if (const int unanswered = platform::testing::pendingModalActions()) {
                fprintf(stderr, "%s%s: %d dialog(s) did not show\n", qPrintable(s.prefix), state.name, unanswered);
                ++faults;
            }
            // The queue of dialog answers lives outside the session. An answer left over here
            // would be given to the first dialog of the next state.
            platform::testing::clearModalActions();
        }
    }
    return faults == 0 ? 0 : 1;
}

// Prints one line for a control and then its children, two spaces deeper, going down each branch
// before the next. `window` stays the same through the recursion and must be an ancestor of
// `widget` or the widget itself, as mapTo requires.
void PrintTree(const QWidget* widget, const QWidget* window, int depth)
{
    const QPoint at = widget->mapTo(window, QPoint(0, 0));
    // Stays empty for controls that are not a label, button or combo box.
    QString text;
    if (auto* label = qobject_cast<const QLabel*>(widget))
        text = label->text();
    else if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        text = button->text();
    else if (auto* list = qobject_cast<const QComboBox*>(widget))
        text = list->currentText();
    // The width given to %*s makes the indentation: depth 3 pads the empty string to 6 spaces.
    // Line breaks in a text become | so that one control stays on one line.
    printf("%*s%s %s %d,%d %dx%d (in parent %d,%d) hint %dx%d \"%s\"\n", depth * 2, "",
           widget->metaObject()->className(), qPrintable(widget->objectName()), at.x(), at.y(), widget->width(),
           widget->height(), widget->x(), widget->y(), widget->sizeHint().width(), widget->sizeHint().height(),
           qPrintable(text.replace('\n', "|")));
    for (const QObject* child : widget->children()) {
        auto* w = qobject_cast<const QWidget*>(child);
        // Child windows are left out because they have a place of their own on the screen. A child
        // hidden within the window is skipped with everything below it.
        if (w && !w->isWindow() && w->isVisibleTo(window))
            PrintTree(w, window, depth + 1);
    }
}

// Returns 0 when the tree was printed, 1 when the state handed back no window, as the dialog
// states do, and 2 when no state has that name.
int Tree(const QString& name, bool german)
{
    for (const State& state : States()) {
        if (name != state.name)
            continue;
        Session s;
        s.editor = StartEditor(german);
        QWidget* window = state.run(s);
        Settle();
        if (window)
            PrintTree(window, window, 0);
        return window ? 0 : 1;
    }
    return 2;
}

// Runs the states in both languages, since longer texts in one of them can clip or overlap where
// the other fits. One finding is enough for exit code 1.
int Check(const QStringList& only)
{
    int findings = 0;
    for (const bool german : {false, true}) {
        for (const State& state : States()) {
            if (!only.isEmpty() && !only.contains(QString::fromLatin1(state.name)))
                continue;
            Session s;
            // Must be set before the state runs, because saveModal looks at it while the dialog is
            // open.
            s.checking = true;
            s.editor = StartEditor(german);
            QWidget* window = state.run(s);
            Settle();
            QStringList found = s.findings;
            if (window) {
                // Object names of panels that lie over other controls, handed to the overlap check
                // so that they can be treated apart. The other two checks take no such list.
                const QStringList overlays{QStringLiteral("PageControlText"), QStringLiteral("PanelAnimSequence")};
                found << layoutchecks::Overlaps(window, overlays) << layoutchecks::OutsideTheirParent(window)
                      << layoutchecks::ClippedTexts(window);
            }
            for (const QString& line : found)
                printf("%s %s: %s\n", german ? "de" : "en", state.name, qPrintable(line));
            findings += static_cast<int>(found.size());
            platform::testing::clearModalActions();
        }
    }
    return findings == 0 ? 0 : 1;
}

// Reads argv[2] to argv[8] without a test of its own; main calls it only with exactly nine
// arguments.
int Zoom(char* argv[])
{
    const QImage in(QString::fromLocal8Bit(argv[2]));
    if (in.isNull())
        return 1;
    const QRect part(atoi(argv[3]), atoi(argv[4]), atoi(argv[5]), atoi(argv[6]));
    const int factor = atoi(argv[7]);
    // The fast transformation does not smooth, so each source pixel becomes a plain block of
    // factor x factor pixels. A part of 40 x 30 at factor 8 gives 320 x 240. Where the part
    // reaches beyond the picture, copy() fills in transparent pixels.
    const QImage out = in.copy(part).scaled(part.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return out.save(QString::fromLocal8Bit(argv[8])) ? 0 : 1;
}

// Returns 2, apart from the 1 of a failed run, so that main can return the call directly.
int Usage()
{
    fprintf(stderr, "usage: brindle_screenshot out.png [object.dat] [german]\n"
                    "       brindle_screenshot --all folder [english|german] [state...]\n"
                    "       brindle_screenshot --list\n"
                    "       brindle_screenshot --zoom in.png x y width height factor out.png\n"
                    "       brindle_screenshot --tree state [german]\n"
                    "       brindle_screenshot --check [state...]\n");
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    SizeTheOffscreenScreen();
    QApplication application(argc, argv);
    if (argc < 2)
        return Usage();
    const QString first = QString::fromLocal8Bit(argv[1]);
    if (first == "--zoom")
        return argc == 9 ? Zoom(argv) : Usage();
    if (first == "--list") {
        for (const State& state : States())
            printf("%-24s %s\n", state.name, state.shows);
        return 0;
    }
    platform::initializeApplication();
    if (first == "--tree")
        return argc >= 3 ? Tree(QString::fromLocal8Bit(argv[2]), argc >= 4 && QString(argv[3]) == "german") : Usage();
    if (first == "--check") {
        QStringList only;
        for (int i = 2; i < argc; ++i)
            only << QString::fromLocal8Bit(argv[i]);
        return Check(only);
    }
    if (first == "--all") {
        if (argc < 3)
            return Usage();
        std::vector<bool> languages{false, true};
        int i = 3;
        if (i < argc && (QString(argv[i]) == "english" || QString(argv[i]) == "german"))
            languages = {QString(argv[i++]) == "german"};
        QStringList only;
        for (; i < argc; ++i)
            only << QString::fromLocal8Bit(argv[i]);
        return SaveAll(QString::fromLocal8Bit(argv[2]), languages, only);
    }

    const bool german = argc >= 4 && QString(argv[3]) == "german";
    std::unique_ptr<TEditor> editor = StartEditor(german);
    TMainForm& form = *editor->MainForm();
    if (argc >= 3 && QString(argv[2]).endsWith(".dat", Qt::CaseInsensitive))
        OpenThroughTheDialog(form, QString::fromLocal8Bit(argv[2]));
    Settle();
    form.repaint();
    Settle();
    return form.grab().save(first) ? 0 : 1;
}
