// Mouse input goes through the window, as real input does, so that the
// button grab and the context-menu event take part.
#define QTEST_QPA_MOUSE_HANDLING
#include "platform/widgets/PaintBox.h"

#include <QtTest>

#include <stdexcept>
#include <vector>

using namespace platform;

namespace {

// Counts paint events reaching a widget, apart from OnPaint runs. Returning false lets the event
// go on to the widget, which still has to draw itself.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// One record type for the three mouse handlers, so that a single list keeps the order in which
// they ran.
struct MouseCall {
    QString kind;
    int button; // -1 for moves
    TShiftState shift;
    QPoint at;
};

// A window holding one paint box at (10, 10) whose OnPaint fills it red and
// counts its runs.
struct Fixture {
    QWidget window;
    // Child of the window, which deletes it; positions in MouseCall are relative to this box.
    PaintBox* box;
    int paints = 0;
    std::vector<MouseCall> calls;

    // The handlers are set before the window is shown, so the first paint is counted too. They
    // capture this, so a Fixture must stay where it was built and not be copied.
    Fixture()
    {
        window.resize(200, 150);
        box = new PaintBox(&window);
        box->setGeometry(10, 10, 60, 40);
        box->OnPaint = [this](QObject* sender) {
            // A failed comparison returns from the handler alone, so that run is not counted and
            // the test's own count check fails as well.
            QCOMPARE(sender, box);
            ++paints;
            box->canvas()->setBrushColor(rgb(255, 0, 0));
            box->canvas()->fillRect(0, 0, box->width(), box->height());
        };
        box->OnMouseDown = [this](QObject*, MouseButton b, TShiftState s, int x, int y) {
            calls.push_back({"down", int(b), s, {x, y}});
        };
        box->OnMouseMove = [this](QObject*, TShiftState s, int x, int y) {
            calls.push_back({"move", -1, s, {x, y}});
        };
        box->OnMouseUp = [this](QObject*, MouseButton b, TShiftState s, int x, int y) {
            calls.push_back({"up", int(b), s, {x, y}});
        };
    }

    // Exposure does not promise that OnPaint has already run, so the tests wait for the first
    // count with QTRY_COMPARE afterwards.
    bool show()
    {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }

    // Mouse events are sent to the window, so box points need the offset: (7, 9) in the box is
    // (17, 19) in the window.
    QPoint inWindow(QPoint boxPoint) const { return box->mapTo(&window, boxPoint); }
    // Reads what the widget renders, whereas image() gives the box's stored picture; the tests
    // compare both.
    TColor shown(int x, int y) const { return fromQRgb(box->grab().toImage().pixel(x, y)); }
};

} // namespace

class PaintBoxTest : public QObject {
    Q_OBJECT

private slots:
    void paintsOnFirstShowRepaintAndResize();
    void invalidatePaintsFromEventLoop();
    void canvasDrawingPersistsAcrossExpose();
    void hiddenBoxDrawsAtItsNewSize();
    void onScreenOnlyBoxPaintsWhatComesOnScreen();
    void paintHandlerErrorIsShownNotThrown();
    void mouseDownCarriesButtonAndShiftState_data();
    void mouseDownCarriesButtonAndShiftState();
    void movesContinueOutsideWhileHeld();
    void rightClickLeavesContextMenuToOthers();
};

void PaintBoxTest::paintsOnFirstShowRepaintAndResize()
{
    Fixture f;
    QCOMPARE(f.paints, 0);
    QVERIFY(f.show());
    QTRY_COMPARE(f.paints, 1);
    QCOMPARE(f.shown(5, 5), rgb(255, 0, 0));

    // The count is compared straight away with no event loop in between, so OnPaint must run
    // inside repaint().
    f.box->repaint(); // synchronous
    QCOMPARE(f.paints, 2);

    f.box->resize(80, 50);
    QTRY_COMPARE(f.paints, 3);
    QCOMPARE(f.box->image().size(), QSize(80, 50));
    // The last pixel of the 80 by 50 box lies outside the old 60 by 40 area, so red here proves
    // the image grew and was filled again.
    QCOMPARE(f.shown(79, 49), rgb(255, 0, 0));

    // The same geometry again triggers nothing.
    f.box->resize(80, 50);
    // Gives a stray paint event time to arrive; without the wait the count would match trivially.
    QTest::qWait(20);
    QCOMPARE(f.paints, 3);
}

void PaintBoxTest::invalidatePaintsFromEventLoop()
{
    Fixture f;
    QVERIFY(f.show());
    QTRY_COMPARE(f.paints, 1);
    f.box->invalidate();
    // Still 1 right after the call: invalidate() defers OnPaint to the event loop, unlike
    // repaint().
    QCOMPARE(f.paints, 1);
    QTRY_COMPARE(f.paints, 2);
}

void PaintBoxTest::canvasDrawingPersistsAcrossExpose()
{
    Fixture f;
    QVERIFY(f.show());
    QTRY_COMPARE(f.paints, 1);

    // An XOR outline drawn outside OnPaint, as the blinking outlines are,
    // reaches the screen without OnPaint.
    PaintCounter counter;
    f.box->installEventFilter(&counter);
    Canvas* canvas = f.box->canvas();
    // XOR with white flips each channel, so the red background (255, 0, 0) becomes (0, 255, 255)
    // along the line.
    canvas->setPenMode(PenMode::Xor);
    canvas->setPenColor(clWhite);
    canvas->moveTo(0, 20);
    canvas->lineTo(30, 20);
    canvas->setPenMode(PenMode::Copy);
    const TColor inverted = rgb(0, 255, 255);
    QCOMPARE(f.box->image().pixel(10, 20), toQRgb(inverted));
    // The line causes a paint event by itself, while the OnPaint count stays at 1.
    QTRY_VERIFY(counter.paints > 0);
    QCOMPARE(f.paints, 1);

    // Exposes show the image again without running OnPaint.
    f.box->update();
    f.window.update();
    QTest::qWait(30);
    // The qualified call bypasses the box's own repaint(), which would run OnPaint, fill the box
    // red and erase the line.
    f.box->QWidget::repaint();
    QCOMPARE(f.paints, 1);
    QCOMPARE(f.shown(10, 20), inverted);
    QCOMPARE(f.shown(10, 21), rgb(255, 0, 0));

    // Drawing the outline again takes it away.
    canvas->setPenMode(PenMode::Xor);
    // The same line flips (0, 255, 255) back to (255, 0, 0). This needs the same points and pen
    // colour as the first time.
    canvas->moveTo(0, 20);
    canvas->lineTo(30, 20);
    QCOMPARE(f.shown(10, 20), rgb(255, 0, 0));
}

void PaintBoxTest::hiddenBoxDrawsAtItsNewSize()
{
    // The program sizes a box and draws on it before it is shown.
    Fixture f;
    f.box->resize(90, 70);
    // The far corner of 90 by 70 is outside the original 60 by 40, so the canvas must already have
    // the new size although no resize has been shown.
    f.box->canvas()->setPixel(89, 69, clWhite);
    QCOMPARE(f.box->canvas()->width(), 90);
    QCOMPARE(f.box->image().pixel(89, 69), qRgb(255, 255, 255));
    f.box->repaint(); // not visible: waits for the show
    QCOMPARE(f.paints, 0);
    QVERIFY(f.show());
    // The earlier repaint() and the first show together give one OnPaint run, not two.
    QTRY_COMPARE(f.paints, 1);
}

// A box four times the window's area paints the part on screen, the rest
// as it is scrolled into view or read.
void PaintBoxTest::onScreenOnlyBoxPaintsWhatComesOnScreen()
{
    QWidget window;
    window.resize(200, 150);
    auto* box = new PaintBox(&window);
    box->setGeometry(0, 0, 400, 300);
    box->setPaintsOnScreenPartOnly(true);
    TColor colour = rgb(255, 0, 0);
    std::vector<QRect> clips;
    box->OnPaint = [&](QObject*) {
        clips.push_back(box->canvas()->clipRect());
        box->canvas()->setBrushColor(colour);
        box->canvas()->fillRect(0, 0, box->width(), box->height());
    };
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(!clips.empty());
    QVERIFY(QRect(0, 0, 200, 150).contains(clips.back()));
    QCOMPARE(box->canvas()->pixel(10, 10), colour);
    QCOMPARE(box->canvas()->pixel(399, 299), fromQColor(box->palette().color(box->backgroundRole())));

    colour = rgb(0, 128, 0);
    clips.clear();
    box->repaint(); // the part on screen now
    QCOMPARE(clips, std::vector<QRect>{QRect(0, 0, 200, 150)});
    QCOMPARE(box->canvas()->pixel(199, 149), colour);
    QVERIFY(box->canvas()->pixel(200, 149) != colour);
    QVERIFY(box->canvas()->pixel(300, 200) != colour);
    QCOMPARE(box->canvas()->clipRect(), QRect()); // drawing from code is not clipped

    box->move(-200, -150); // scrolled: the lower right comes on screen
    QTRY_COMPARE(box->canvas()->pixel(300, 200), colour);
    QVERIFY(box->canvas()->pixel(50, 250) != colour);
    QCOMPARE(fromQRgb(box->image().pixel(50, 250)), colour);
    QCOMPARE(fromQRgb(box->image().pixel(399, 0)), colour);
    const std::size_t paints = clips.size();
    QCOMPARE(fromQRgb(box->image().pixel(399, 299)), colour);
    QCOMPARE(clips.size(), paints); // nothing left to paint
}

void PaintBoxTest::paintHandlerErrorIsShownNotThrown()
{
    QStringList errors;
    // The sink is global and this one refers to the local list, so the previous sink is put back
    // at the end of the test.
    const ErrorSink previous = setErrorSink([&](const QString& m) { errors << m; });
    Fixture f;
    // Replaces the fixture's handler, so f.paints no longer counts; the number of messages stands
    // for the number of runs.
    f.box->OnPaint = [](QObject*) { throw std::runtime_error("Scan line index out of range"); };
    QVERIFY(f.show());
    QTRY_COMPARE(errors.size(), 1);
    // The exception must not leave repaint(). Its message is in the list on return, which is why
    // the next check needs no waiting.
    f.box->repaint();
    QCOMPARE(errors, QStringList({"Scan line index out of range", "Scan line index out of range"}));
    setErrorSink(previous);
}

void PaintBoxTest::mouseDownCarriesButtonAndShiftState_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("expectedButton");
    // The shift state includes the pressed button itself: a right press with Ctrl and Alt expects
    // ssRight, ssCtrl and ssAlt together.
    QTest::addColumn<int>("expectedShift");
    QTest::newRow("left") << int(Qt::LeftButton) << 0 << int(MouseButton::Left) << int(ssLeft);
    QTest::newRow("shift left") << int(Qt::LeftButton) << int(Qt::ShiftModifier) << int(MouseButton::Left)
                                << int(ssLeft | ssShift);
    QTest::newRow("ctrl alt right") << int(Qt::RightButton) << int(Qt::ControlModifier | Qt::AltModifier)
                                    << int(MouseButton::Right) << int(ssRight | ssCtrl | ssAlt);
    QTest::newRow("middle") << int(Qt::MiddleButton) << 0 << int(MouseButton::Middle) << int(ssMiddle);
}

void PaintBoxTest::mouseDownCarriesButtonAndShiftState()
{
    QFETCH(int, button);
    QFETCH(int, modifiers);
    QFETCH(int, expectedButton);
    QFETCH(int, expectedShift);
    Fixture f;
    QVERIFY(f.show());
    const auto b = Qt::MouseButton(button);
    const auto m = Qt::KeyboardModifiers(modifiers);
    // windowHandle() needs a created native window, so this has to follow show(). The release is
    // one pixel to the right, which tells the two positions apart.
    QTest::mousePress(f.window.windowHandle(), b, m, f.inWindow({7, 9}));
    QTest::mouseRelease(f.window.windowHandle(), b, m, f.inWindow({8, 9}));
    // Reaching the press point and going on to the release point can record moves too; the test is
    // about the other two calls.
    std::erase_if(f.calls, [](const MouseCall& c) { return c.kind == "move"; });
    QCOMPARE(f.calls.size(), std::size_t(2));
    QCOMPARE(f.calls[0].kind, QString("down"));
    QCOMPARE(f.calls[0].button, expectedButton);
    QCOMPARE(int(f.calls[0].shift), expectedShift);
    QCOMPARE(f.calls[0].at, QPoint(7, 9));
    // After the release the button is no longer held.
    QCOMPARE(f.calls[1].kind, QString("up"));
    QCOMPARE(f.calls[1].button, expectedButton);
    // Modifiers survive the release but button flags do not: ssLeft with ssShift on the press
    // becomes ssShift alone.
    QCOMPARE(int(f.calls[1].shift), expectedShift & ~(ssLeft | ssRight | ssMiddle));
    QCOMPARE(f.calls[1].at, QPoint(8, 9));
}

void PaintBoxTest::movesContinueOutsideWhileHeld()
{
    Fixture f;
    QVERIFY(f.show());
    QWindow* w = f.window.windowHandle();
    QTest::mouseMove(w, f.inWindow({5, 5}));
    QTest::mousePress(w, Qt::LeftButton, {}, f.inWindow({5, 5}));
    // The box is 60 by 40, so this is outside it, yet inside the window at (80, 55). The held
    // button keeps the moves coming to the box.
    QTest::mouseMove(w, f.inWindow({70, 45}));  // right of and below the box
    QTest::mouseMove(w, f.inWindow({-8, -3}));  // left of and above it
    QTest::mouseRelease(w, Qt::LeftButton, {}, f.inWindow({-8, -3}));
    QTest::mouseMove(w, f.inWindow({100, 80})); // no button held: not ours
    QTest::mouseMove(w, f.inWindow({20, 20}));  // back over the box

    std::vector<MouseCall> moves;
    for (const MouseCall& c : f.calls)
        if (c.kind == "move")
            moves.push_back(c);
    // Five moves are sent and four recorded; the one at (100, 80), after the release and outside
    // the box, is missing.
    QCOMPARE(moves.size(), std::size_t(4));
    QCOMPARE(moves[0].at, QPoint(5, 5));
    QCOMPARE(int(moves[0].shift), 0);
    QCOMPARE(moves[1].at, QPoint(70, 45));
    QCOMPARE(int(moves[1].shift), int(ssLeft));
    QCOMPARE(moves[2].at, QPoint(-8, -3));
    QCOMPARE(int(moves[2].shift), int(ssLeft));
    QCOMPARE(moves[3].at, QPoint(20, 20));
    QCOMPARE(int(moves[3].shift), 0);
}

void PaintBoxTest::rightClickLeavesContextMenuToOthers()
{
    // Whatever attaches a pop-up menu sees the request after OnMouseDown.
    Fixture f;
    QStringList order;
    f.box->OnMouseDown = [&](QObject*, MouseButton, TShiftState, int, int) { order << "down"; };
    // With this policy Qt emits customContextMenuRequested for the request, which the lambda below
    // records in the same list as the press.
    f.box->setContextMenuPolicy(Qt::CustomContextMenu);
    QPoint requested;
    connect(f.box, &QWidget::customContextMenuRequested, f.box, [&](const QPoint& p) {
        order << "menu";
        requested = p;
    });
    QVERIFY(f.show());
    QTest::mouseClick(f.window.windowHandle(), Qt::RightButton, {}, f.inWindow({12, 30}));
    // A full click is sent because platforms differ in raising the menu request on press or on
    // release; in both cases it must follow OnMouseDown.
    QCOMPARE(order, QStringList({"down", "menu"}));
    QCOMPARE(requested, QPoint(12, 30));
}

QTEST_MAIN(PaintBoxTest)
#include "PaintBoxTest.moc"
