// Mouse input goes through the window, so that the grid's frame and viewport
// take part in the coordinates as they do for the user.
#define QTEST_QPA_MOUSE_HANDLING
#include "../app/EditorFixture.h"

#include "objfiles/DatObject.h"
#include "platform/widgets/testing/ModalDriver.h"

#include <QTest>

#include <vector>

using objfiles::RecordU16;

namespace {

// The sequence's steps as a list.
std::vector<int> Steps(const views::AnimSequence& sequence)
{
    std::vector<int> steps;
    for (int i = 0; i < sequence.steps(); ++i)
        steps.push_back(sequence[i]);
    return steps;
}

void SetSteps(views::AnimSequence& sequence, const std::vector<int>& steps)
{
    for (std::size_t i = 0; i < steps.size(); ++i)
        sequence.set(int(i), std::uint8_t(steps[i]));
    sequence.set(int(steps.size()), views::AnimSequence::End);
}

// The editor shown with an object of the given type, its frame-count field
// at `frames` (the frame scroll bars reaching every frame) and, for animated
// small scenery, the sequence panel open on `steps`. The property panel and
// the new-object command are set up here directly.
struct AnimFixture {
    EditorFixture f;
    TMainForm& m = f.form();

    AnimFixture(int objectType, int subType, int frames, const std::vector<int>& steps = {0}, int interval = 0)
    {
        m.show();
        if (!QTest::qWaitForWindowExposed(&m))
            qFatal("main window not exposed");
        m.DATObject->ObjectType = objectType;
        m.DATObject->SubType = subType;
        m.DATObject->Data.assign(28, 0);
        m.SpinEditNumFrames->setMaxValue(255);
        m.SpinEditNumFrames->setValue(frames);
        for (platform::ScrollBar* bar : {m.ScrollBar0, m.ScrollBar1, m.ScrollBar2, m.ScrollBar3})
            bar->setMax(frames - 1);
        m.SpinEditIntermittentInterval->setValue(interval);
        SetSteps(m.AnimSequence, steps);
        m.SpeedButtonAnimSequence->setEnabled(true);
        m.SpeedButtonAnimate->setEnabled(true);
        m.SpeedButtonLock->setEnabled(true);
    }

    void openPanel()
    {
        QTest::mouseClick(m.SpeedButtonAnimSequence, Qt::LeftButton);
        QVERIFY(m.PanelAnimSequence->isVisible());
    }

    QPoint toWindow(QPoint client) { return m.DrawGrid1->viewport()->mapTo(&m, client); }

    void clickGrid(Qt::MouseButton button, QPoint client)
    {
        QTest::mouseClick(m.windowHandle(), button, {}, toWindow(client));
    }

    // A right click on the grid; the pop-up menu it opens is left open.
    void rightClick(QPoint client)
    {
        clickGrid(Qt::RightButton, client);
        QTRY_VERIFY(m.PopupMenuAnimSequence->isVisible());
    }

    void choose(platform::MenuItem* item)
    {
        QMenu* menu = m.PopupMenuAnimSequence;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item->action()).center());
        QTRY_VERIFY(!menu->isVisible());
    }

    // Client point of the middle of a cell: column 0 is 24 pixels wide, the
    // others 16, each with a 1-pixel line; rows are 16 high plus the line.
    static QPoint cellCentre(int col, int row)
    {
        const int x = col == 0 ? 12 : 25 + 17 * (col - 1) + 8;
        return {x, 17 * row + 8};
    }

    void press(platform::SpeedButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
};

} // namespace

class AnimSequenceWindowTest : public QObject {
    Q_OBJECT
private slots:
    void panelFollowsItsButton();
    void gridSizeFollowsFramesAndSteps_data();
    void gridSizeFollowsFramesAndSteps();
    void stepCellsShowTheirFrame();
    void leftClickSetsTheStepFrame_data();
    void leftClickSetsTheStepFrame();
    void leftClickCountsScrolledRows();
    void rightClickInsertsAndDeletes_data();
    void rightClickInsertsAndDeletes();
    void continuousDeleteAsksFirst_data();
    void continuousDeleteAsksFirst();
    void menuOffersWhatTheLengthAllows_data();
    void menuOffersWhatTheLengthAllows();
    void clearLeavesOneStep();
    void frameDelayWritesItsWord();
    void intervalWritesTheAnimationMask_data();
    void intervalWritesTheAnimationMask();
    void animatedPlaysItsSequence();
    void playbackIntervalFollowsFrameDelay_data();
    void playbackIntervalFollowsFrameDelay();
    void otherObjectsPlayTheirFrames_data();
    void otherObjectsPlayTheirFrames();
    void playbackEndsWhenTheButtonIsDisabled();
    void lockBringsTheFirstViewToTheMean_data();
    void lockBringsTheFirstViewToTheMean();
    void lockStaysDownWhileAnimating();
};

void AnimSequenceWindowTest::panelFollowsItsButton()
{
    AnimFixture a(1, 2, 5);
    a.m.SpeedButtonText->setEnabled(true);
    a.openPanel();
    QVERIFY(!a.m.PageControlText->isVisible());
    // The text button shares the group: it releases the sequence button.
    a.m.SpeedButtonText->setDown(true);
    a.m.SpeedButtonAnimSequenceClick(&a.m);
    QVERIFY(!a.m.PanelAnimSequence->isVisible());
    QVERIFY(a.m.PageControlText->isVisible());
    a.m.SpeedButtonText->setDown(false);
    a.m.SpeedButtonAnimSequenceClick(&a.m);
    QVERIFY(!a.m.PageControlText->isVisible());
    QVERIFY(!a.m.PanelAnimSequence->isVisible());
}

void AnimSequenceWindowTest::gridSizeFollowsFramesAndSteps_data()
{
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("cols");
    QTest::newRow("5 frames, 3 steps") << 5 << 3 << 5;
    QTest::newRow("one frame still gives a frame column") << 1 << 1 << 2;
    QTest::newRow("full sequence: 128 step rows") << 33 << 128 << 33;
}

void AnimSequenceWindowTest::gridSizeFollowsFramesAndSteps()
{
    QFETCH(int, frames);
    QFETCH(int, steps);
    QFETCH(int, cols);
    AnimFixture a(1, 2, frames, std::vector<int>(std::size_t(steps), 0), 1);
    a.openPanel();
    QCOMPARE(a.m.DrawGrid1->colCount(), cols);
    QCOMPARE(a.m.DrawGrid1->rowCount(), steps + 1);
    QCOMPARE(a.m.AnimSequence[128], views::AnimSequence::End);
}

// Fixture: 3 steps showing frames 2, 0 and 3 in a grid of 5 columns; a
// shifted or transposed cell would show green in the wrong place.
void AnimSequenceWindowTest::stepCellsShowTheirFrame()
{
    AnimFixture a(1, 2, 5, {2, 0, 3}, 1);
    a.openPanel();
    a.m.DrawGrid1->refresh();
    const platform::TColor green = 0x8000;
    const std::vector<int> frames{2, 0, 3};
    for (int row = 1; row <= 3; ++row) {
        for (int col = 1; col <= 4; ++col) {
            const QPoint p = AnimFixture::cellCentre(col, row);
            const platform::TColor expected = col == frames[std::size_t(row - 1)] + 1 ? green : platform::clWhite;
            QCOMPARE(a.m.DrawGrid1->canvas()->pixel(p.x(), p.y()), expected);
        }
    }
    // The step-number column stays in the fixed colour.
    const QPoint fixed = AnimFixture::cellCentre(0, 2) + QPoint(8, 0);
    QVERIFY(a.m.DrawGrid1->canvas()->pixel(fixed.x(), fixed.y()) != green);
}

void AnimSequenceWindowTest::leftClickSetsTheStepFrame_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QPoint>("client");
    QTest::addColumn<std::vector<int>>("after");
    // Steps 3, 3, 3 in a grid of 6 columns (x: column 0 0-24, column c
    // from 25 + 17 (c - 1); rows 17 apart).
    QTest::newRow("first frame column") << int(Qt::LeftButton) << QPoint(30, 20) << std::vector<int>{0, 3, 3};
    // A fixed 17-pixel pitch would take x 36 for column 2.
    QTest::newRow("right half of column 1") << int(Qt::LeftButton) << QPoint(40, 40) << std::vector<int>{3, 0, 3};
    QTest::newRow("grid lines after a cell") << int(Qt::LeftButton) << QPoint(41, 50) << std::vector<int>{3, 0, 3};
    QTest::newRow("column 2") << int(Qt::LeftButton) << QPoint(45, 40) << std::vector<int>{3, 1, 3};
    QTest::newRow("last column") << int(Qt::LeftButton) << QPoint(100, 60) << std::vector<int>{3, 3, 4};
    QTest::newRow("step-number column, wide part") << int(Qt::LeftButton) << QPoint(20, 20)
                                                   << std::vector<int>{3, 3, 3};
    QTest::newRow("header row") << int(Qt::LeftButton) << QPoint(45, 5) << std::vector<int>{3, 3, 3};
    QTest::newRow("corner cell") << int(Qt::LeftButton) << QPoint(5, 5) << std::vector<int>{3, 3, 3};
    QTest::newRow("right of the last column") << int(Qt::LeftButton) << QPoint(115, 20)
                                              << std::vector<int>{3, 3, 3};
    QTest::newRow("below the last step") << int(Qt::LeftButton) << QPoint(45, 75) << std::vector<int>{3, 3, 3};
    QTest::newRow("right button") << int(Qt::RightButton) << QPoint(45, 40) << std::vector<int>{3, 3, 3};
}

void AnimSequenceWindowTest::leftClickSetsTheStepFrame()
{
    QFETCH(int, button);
    QFETCH(QPoint, client);
    QFETCH(std::vector<int>, after);
    AnimFixture a(1, 2, 6, {3, 3, 3}, 1);
    a.openPanel();
    a.clickGrid(Qt::MouseButton(button), client);
    if (button == Qt::RightButton) {
        QTRY_VERIFY(a.m.PopupMenuAnimSequence->isVisible());
        a.m.PopupMenuAnimSequence->close();
    }
    QCOMPARE(Steps(a.m.AnimSequence), after);
    int col = -1;
    int row = -1;
    a.m.DrawGrid1->mouseToCell(client.x(), client.y(), col, row);
    if (button == Qt::LeftButton && col >= 1 && row >= 1 && row <= 3)
        QCOMPARE(a.m.DrawGrid1->row(), row);
}

// Fixture: 60 steps, more than the grid shows, scrolled down: the click
// lands on the step of the row in view, not on the row's screen position.
void AnimSequenceWindowTest::leftClickCountsScrolledRows()
{
    AnimFixture a(1, 2, 5, std::vector<int>(60, 3), 1);
    a.openPanel();
    a.m.DrawGrid1->setTopRow(10);
    QCOMPARE(a.m.DrawGrid1->topRow(), 10);
    a.clickGrid(Qt::LeftButton, AnimFixture::cellCentre(2, 1));
    std::vector<int> expected(60, 3);
    expected[9] = 1;
    QCOMPARE(Steps(a.m.AnimSequence), expected);
    QCOMPARE(a.m.DrawGrid1->row(), 10);
}

void AnimSequenceWindowTest::rightClickInsertsAndDeletes_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("insert");
    QTest::addColumn<std::vector<int>>("after");
    // Steps 5, 6, 7; rows 17 apart, step s in row s + 1.
    QTest::newRow("interval: insert copies step 0") << 3 << 25 << true << std::vector<int>{5, 5, 6, 7};
    QTest::newRow("interval: delete removes step 0") << 3 << 25 << false << std::vector<int>{6, 7};
    QTest::newRow("interval: delete step 1") << 3 << 42 << false << std::vector<int>{5, 7};
    QTest::newRow("interval: top pixel row acts on the step above") << 3 << 34 << false << std::vector<int>{6, 7};
    QTest::newRow("interval: below the last step copies it") << 3 << 90 << true << std::vector<int>{5, 6, 7, 7};
    QTest::newRow("continuous: insert doubles") << 0 << 25 << true << std::vector<int>{5, 6, 7, 0, 0, 0, 0, 0};
}

void AnimSequenceWindowTest::rightClickInsertsAndDeletes()
{
    QFETCH(int, interval);
    QFETCH(int, y);
    QFETCH(bool, insert);
    QFETCH(std::vector<int>, after);
    // In continuous mode the sequence is already a power of two.
    AnimFixture a(1, 2, 9, interval ? std::vector<int>{5, 6, 7} : std::vector<int>{5, 6, 7, 0}, interval);
    a.openPanel();
    a.rightClick({45, y});
    a.choose(insert ? a.m.AnimSequenceInsert : a.m.AnimSequenceDelete);
    QCOMPARE(Steps(a.m.AnimSequence), after);
    QCOMPARE(a.m.DrawGrid1->rowCount(), int(after.size()) + 1);
    QVERIFY(a.f.errors.isEmpty());
}

void AnimSequenceWindowTest::continuousDeleteAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<std::vector<int>>("after");
    QTest::newRow("OK halves") << int(platform::mrOk) << std::vector<int>{1, 2};
    QTest::newRow("Cancel keeps") << int(platform::mrCancel) << std::vector<int>{1, 2, 3, 4};
}

void AnimSequenceWindowTest::continuousDeleteAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(std::vector<int>, after);
    AnimFixture a(1, 2, 9, {1, 2, 3, 4}, 0);
    a.openPanel();
    a.rightClick({45, 42});
    platform::testing::answerWithResult(platform::ModalResult(answer));
    a.choose(a.m.AnimSequenceDelete);
    QCOMPARE(platform::testing::pendingModalActions(), 0);
    QCOMPARE(Steps(a.m.AnimSequence), after);
    QCOMPARE(a.m.DrawGrid1->rowCount(), int(after.size()) + 1);
}

void AnimSequenceWindowTest::menuOffersWhatTheLengthAllows_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<bool>("insert");
    QTest::addColumn<bool>("remove");
    QTest::newRow("one step") << 1 << true << false;
    QTest::newRow("two steps") << 2 << true << true;
    QTest::newRow("127 steps") << 127 << true << true;
    QTest::newRow("128 steps") << 128 << false << true;
}

void AnimSequenceWindowTest::menuOffersWhatTheLengthAllows()
{
    QFETCH(int, steps);
    QFETCH(bool, insert);
    QFETCH(bool, remove);
    AnimFixture a(1, 2, 5, std::vector<int>(std::size_t(steps), 1), 2);
    a.openPanel();
    a.rightClick({45, 25});
    QCOMPARE(a.m.AnimSequenceInsert->enabled(), insert);
    QCOMPARE(a.m.AnimSequenceDelete->enabled(), remove);
    a.m.PopupMenuAnimSequence->close();
    // Even when called regardless, Delete leaves the last step.
    if (steps == 1) {
        a.m.AnimSequenceDeleteClick(&a.m);
        QCOMPARE(Steps(a.m.AnimSequence), std::vector<int>{1});
    }
}

void AnimSequenceWindowTest::clearLeavesOneStep()
{
    AnimFixture a(1, 2, 9, {4, 5, 6, 7}, 0);
    a.openPanel();
    for (platform::ScrollBar* bar : {a.m.ScrollBar0, a.m.ScrollBar1, a.m.ScrollBar2, a.m.ScrollBar3})
        bar->setPosition(5);
    a.m.AnimStep = 3;
    QTest::mouseClick(a.m.ButtonAnimSequenceClear, Qt::LeftButton);
    QCOMPARE(Steps(a.m.AnimSequence), std::vector<int>{0});
    QCOMPARE(a.m.AnimStep, 0);
    QCOMPARE(a.m.DrawGrid1->rowCount(), 2);
    for (platform::ScrollBar* bar : {a.m.ScrollBar0, a.m.ScrollBar1, a.m.ScrollBar2, a.m.ScrollBar3}) {
        QCOMPARE(bar->position(), 1);
        QCOMPARE(bar->max(), 1);
    }
    QCOMPARE(a.m.SpinEditNumFrames->value(), 2);
    // Continuous Insert after Clear gives two frame-0 steps.
    a.rightClick({45, 25});
    a.choose(a.m.AnimSequenceInsert);
    QCOMPARE(Steps(a.m.AnimSequence), (std::vector<int>{0, 0}));
}

void AnimSequenceWindowTest::frameDelayWritesItsWord()
{
    AnimFixture a(1, 2, 5);
    for (int delay : {7, 63, 0}) {
        a.m.SpinEditFrameDelay->setValue(delay);
        QCOMPARE(int(RecordU16(a.m.DATObject->Data, 20)), delay);
    }
    QCOMPARE(int(RecordU16(a.m.DATObject->Data, 22)), 0); // the neighbour word untouched
}

void AnimSequenceWindowTest::intervalWritesTheAnimationMask_data()
{
    QTest::addColumn<std::vector<int>>("steps");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("mask");
    QTest::addColumn<std::vector<int>>("after");
    QTest::newRow("interval 3") << std::vector<int>{1, 2, 3} << 3 << 255 << std::vector<int>{1, 2, 3};
    QTest::newRow("interval 7") << std::vector<int>{1, 2, 3} << 7 << 511 << std::vector<int>{1, 2, 3};
    QTest::newRow("continuous pads 3 steps to 4") << std::vector<int>{1, 2, 3} << 0 << 3
                                                  << std::vector<int>{1, 2, 3, 0};
    QTest::newRow("continuous 16 steps") << std::vector<int>(16, 1) << 0 << 15 << std::vector<int>(16, 1);
    QTest::newRow("continuous, no steps: one frame-0 step") << std::vector<int>{} << 0 << 0 << std::vector<int>{0};
}

void AnimSequenceWindowTest::intervalWritesTheAnimationMask()
{
    QFETCH(std::vector<int>, steps);
    QFETCH(int, interval);
    QFETCH(int, mask);
    QFETCH(std::vector<int>, after);
    // Start from another interval so that setting this one runs the handler.
    AnimFixture a(1, 2, 5, steps, interval == 1 ? 2 : 1);
    a.openPanel();
    a.m.SpinEditIntermittentInterval->setValue(interval);
    QCOMPARE(int(RecordU16(a.m.DATObject->Data, 22)), mask);
    QCOMPARE(Steps(a.m.AnimSequence), after);
    // A padded sequence shows all its steps.
    QCOMPARE(a.m.DrawGrid1->rowCount(), int(after.size()) + 1);
}

void AnimSequenceWindowTest::animatedPlaysItsSequence()
{
    AnimFixture a(1, 2, 9, {4, 0, 2}, 0);
    a.m.SpinEditFrameDelay->setValue(3);
    a.m.AnimStep = 2;
    a.press(a.m.SpeedButtonAnimate);
    QVERIFY(a.m.SpeedButtonAnimate->down());
    QVERIFY(a.m.SpeedButtonLock->down());
    QVERIFY(a.m.Timer2->enabled());
    QCOMPARE(a.m.AnimStep, 0);
    // Step 1 first, step 0 after the wrap; frames show one above the step.
    std::vector<int> shown;
    for (int tick = 0; tick < 5; ++tick) {
        a.m.Timer2Timer(a.m.Timer2);
        shown.push_back(a.m.ScrollBar0->position());
    }
    QCOMPARE(shown, (std::vector<int>{1, 3, 5, 1, 3}));
    QCOMPARE(a.m.Timer2->interval(), 160);
    a.press(a.m.SpeedButtonAnimate);
    QVERIFY(!a.m.SpeedButtonAnimate->down());
    QVERIFY(!a.m.Timer2->enabled());
    QVERIFY(a.f.errors.isEmpty());
}

void AnimSequenceWindowTest::playbackIntervalFollowsFrameDelay_data()
{
    QTest::addColumn<int>("delay");
    QTest::addColumn<int>("interval");
    QTest::newRow("0") << 0 << 40;
    QTest::newRow("63") << 63 << 2560;
}

void AnimSequenceWindowTest::playbackIntervalFollowsFrameDelay()
{
    QFETCH(int, delay);
    QFETCH(int, interval);
    AnimFixture a(1, 2, 5, {1, 2}, 0);
    a.m.SpinEditFrameDelay->setValue(1);
    a.m.SpinEditFrameDelay->setValue(delay);
    a.press(a.m.SpeedButtonAnimate);
    QCOMPARE(a.m.Timer2->interval(), 100);
    a.m.Timer2Timer(a.m.Timer2);
    QCOMPARE(a.m.Timer2->interval(), interval);
}

void AnimSequenceWindowTest::otherObjectsPlayTheirFrames_data()
{
    QTest::addColumn<int>("objectType");
    QTest::addColumn<int>("subType");
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<std::vector<int>>("shown");
    QTest::addColumn<int>("interval");
    const auto range = [](int from, int to) {
        std::vector<int> v;
        for (int i = from; i <= to; ++i)
            v.push_back(i);
        return v;
    };
    std::vector<int> clock = range(1, 16);
    clock.push_back(1);
    std::vector<int> fountain = range(2, 33);
    fountain.push_back(2);
    QTest::newRow("sub type 4 skips frame 0") << 1 << 4 << 17 << 17 << clock << 100;
    QTest::newRow("sub type 5 skips frames 0 and 1") << 1 << 5 << 34 << 33 << fountain << 100;
    QTest::newRow("sub type 3 plays every frame") << 1 << 3 << 3 << 4 << std::vector<int>{1, 2, 0, 1} << 100;
    QTest::newRow("wall") << 3 << 2 << 4 << 5 << std::vector<int>{1, 2, 3, 0, 1} << 100;
    QTest::newRow("banner stays on frame 0") << 4 << 0 << 4 << 2 << std::vector<int>{0, 0} << 123;
}

void AnimSequenceWindowTest::otherObjectsPlayTheirFrames()
{
    QFETCH(int, objectType);
    QFETCH(int, subType);
    QFETCH(int, frames);
    QFETCH(int, ticks);
    QFETCH(std::vector<int>, shown);
    QFETCH(int, interval);
    AnimFixture a(objectType, subType, frames);
    a.press(a.m.SpeedButtonAnimate);
    a.m.Timer2->setInterval(123);
    a.m.ScrollBar0->setPosition(2);
    std::vector<int> seen;
    for (int tick = 0; tick < ticks; ++tick) {
        a.m.Timer2Timer(a.m.Timer2);
        seen.push_back(a.m.ScrollBar0->position());
    }
    QCOMPARE(seen, shown);
    QCOMPARE(a.m.Timer2->interval(), interval);
}

void AnimSequenceWindowTest::playbackEndsWhenTheButtonIsDisabled()
{
    AnimFixture a(1, 2, 5, {1, 2, 3, 0}, 0);
    a.press(a.m.SpeedButtonAnimate);
    a.m.Timer2Timer(a.m.Timer2);
    QCOMPARE(a.m.ScrollBar0->position(), 3);
    // A rebuilt panel for a two-frame object disables the button.
    a.m.SpeedButtonAnimate->setEnabled(false);
    a.m.Timer2Timer(a.m.Timer2);
    QVERIFY(!a.m.Timer2->enabled());
    QVERIFY(!a.m.SpeedButtonAnimate->down());
    QCOMPARE(a.m.ScrollBar0->position(), 3);
    // The lock can be released again.
    a.press(a.m.SpeedButtonLock);
    QVERIFY(!a.m.SpeedButtonLock->down());
}

void AnimSequenceWindowTest::lockBringsTheFirstViewToTheMean_data()
{
    QTest::addColumn<std::vector<int>>("positions");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("changes");
    QTest::newRow("0 0 0 4 -> 1") << std::vector<int>{0, 0, 0, 4} << 1 << 1;
    QTest::newRow("1 0 0 3: already there") << std::vector<int>{1, 0, 0, 3} << 1 << 0;
    QTest::newRow("3 3 3 2 -> 2") << std::vector<int>{3, 3, 3, 2} << 2 << 1;
}

void AnimSequenceWindowTest::lockBringsTheFirstViewToTheMean()
{
    QFETCH(std::vector<int>, positions);
    QFETCH(int, first);
    QFETCH(int, changes);
    AnimFixture a(1, 1, 5);
    platform::ScrollBar* bars[] = {a.m.ScrollBar0, a.m.ScrollBar1, a.m.ScrollBar2, a.m.ScrollBar3};
    for (int v = 0; v < 4; ++v)
        bars[v]->setPosition(positions[std::size_t(v)]);
    // The view's own change handling runs exactly when the position moves.
    int runs = 0;
    const platform::NotifyEvent viewChange = a.m.ScrollBar0->OnChange;
    a.m.ScrollBar0->OnChange = [&](QObject* sender) {
        ++runs;
        viewChange(sender);
    };
    a.press(a.m.SpeedButtonLock);
    QVERIFY(a.m.SpeedButtonLock->down());
    QCOMPARE(a.m.ScrollBar0->position(), first);
    QCOMPARE(runs, changes);
    // Releasing the lock moves nothing.
    a.press(a.m.SpeedButtonLock);
    QVERIFY(!a.m.SpeedButtonLock->down());
    QCOMPARE(runs, changes);
}

void AnimSequenceWindowTest::lockStaysDownWhileAnimating()
{
    AnimFixture a(1, 2, 5, {1, 2, 3, 0}, 0);
    a.press(a.m.SpeedButtonAnimate);
    QVERIFY(a.m.SpeedButtonLock->down());
    a.m.Timer2Timer(a.m.Timer2);
    a.press(a.m.SpeedButtonLock);
    QVERIFY(a.m.SpeedButtonLock->down());
    QCOMPARE(a.m.ScrollBar0->position(), 3);
    a.press(a.m.SpeedButtonAnimate);
    a.press(a.m.SpeedButtonLock);
    QVERIFY(!a.m.SpeedButtonLock->down());
}

QTEST_MAIN(AnimSequenceWindowTest)
#include "test_window_anim.moc"
