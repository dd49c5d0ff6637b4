#include "app/MainForm.h"

#include "views/AnimSequence.h"

#include <array>

namespace fields = objfiles::fields;

std::int32_t TMainForm::NormalizeAnimSequenceLength()
{
    return views::NormalizeAnimSequenceLength(AnimSequence, SpinEditIntermittentInterval->value());
}

void TMainForm::SpeedButtonAnimSequenceClick(QObject* sender)
{
    PageControlText->setVisible(SpeedButtonText->down());
    PanelAnimSequence->setVisible(SpeedButtonAnimSequence->down());
    // The sequence keeps its end mark at entry 128 itself.
    DrawGrid1->setColCount(views::GridColumnCount(SpinEditNumFrames->value()));
    DrawGrid1->setRowCount(views::GridRowCount(AnimSequence));
}

void TMainForm::DrawGrid1DrawCell(QObject* sender, int col, int row, QRect rect, platform::TGridDrawState state)
{
    platform::Canvas* canvas = DrawGrid1->canvas();
    if (row == 0) {
        if (col >= 1)
            canvas->textOut(rect.left() + 2, rect.top() + 2, QString::number(col));
    } else if (col == 0) {
        canvas->textOut(rect.left() + 2, rect.top() + 2, QString::number(row));
    } else {
        canvas->setBrushColor(views::StepCellColour(AnimSequence, col, row));
        canvas->fillRect(rect);
    }
}

void TMainForm::DrawGrid1MouseDown(QObject* sender, platform::MouseButton button, platform::TShiftState shift, int x,
                                   int y)
{
    if (button != platform::MouseButton::Left)
        return;
    // The grid's own lookup: column 0 is wider than the frame columns, so
    // the cell cannot be told from a fixed pitch.
    int col = -1;
    int row = -1;
    DrawGrid1->mouseToCell(x, y, col, row);
    if (col < 1 || row < 1)
        return;
    AnimSequence.set(row - 1, static_cast<std::uint8_t>(col - 1));
    DrawGrid1->setRow(row);
    DrawGrid1->invalidateRow(row);
}

void TMainForm::DrawGrid1ContextPopup(QObject* sender, QPoint mousePos, bool& handled)
{
    SequenceRow = views::SequenceRowAt(mousePos.y(), DrawGrid1->topRow());
}

void TMainForm::PopupMenuAnimSequencePopup(QObject* sender)
{
    AnimSequenceInsert->setEnabled(views::CanInsertStep(AnimSequence));
    AnimSequenceDelete->setEnabled(views::CanDeleteStep(AnimSequence));
}

void TMainForm::AnimSequenceInsertClick(QObject* sender)
{
    views::InsertStep(AnimSequence, SequenceRow, SpinEditIntermittentInterval->value());
    DrawGrid1->setRowCount(views::GridRowCount(AnimSequence));
    DrawGrid1->refresh();
}

void TMainForm::AnimSequenceDeleteClick(QObject* sender)
{
    if (!views::CanDeleteStep(AnimSequence))
        return;
    const int interval = SpinEditIntermittentInterval->value();
    if (interval == 0 &&
        platform::MessageDlg(MsgSequenceDelete, platform::mtWarning, platform::mbOKCancel) != platform::mrOk)
        return;
    views::DeleteStep(AnimSequence, SequenceRow, interval);
    DrawGrid1->setRowCount(views::GridRowCount(AnimSequence));
    DrawGrid1->refresh();
}

void TMainForm::ButtonAnimSequenceClearClick(QObject* sender)
{
    AnimStep = 0;
    AnimSequence.clear();
    DrawGrid1->setRowCount(views::GridRowCount(AnimSequence));
    for (platform::ScrollBar* bar : {ScrollBar0, ScrollBar1, ScrollBar2, ScrollBar3}) {
        bar->setPosition(1);
        bar->setMax(1);
    }
    SpinEditNumFrames->setValue(2);
}

void TMainForm::SpinEditFrameDelayChange(QObject* sender)
{
    objfiles::SetFieldValue(DATObject->Data, fields::SmallSceneryFrameDelay,
                            static_cast<std::uint16_t>(SpinEditFrameDelay->value()));
}

void TMainForm::SpinEditIntermittentIntervalChange(QObject* sender)
{
    objfiles::SetFieldValue(DATObject->Data, fields::SmallSceneryAnimationMask,
                            views::AnimationMaskFor(AnimSequence, SpinEditIntermittentInterval->value()));
    // Going continuous may pad the sequence; the grid shows every step.
    DrawGrid1->setRowCount(views::GridRowCount(AnimSequence));
}

void TMainForm::SpeedButtonAnimateClick(QObject* sender)
{
    const bool playing = SpeedButtonAnimate->down();
    if (playing)
        SpeedButtonLock->setDown(true);
    AnimStep = 0;
    Timer2->setEnabled(playing);
}

void TMainForm::Timer2Timer(QObject* sender)
{
    // A rebuilt panel disables the Animate button for objects with nothing
    // to play; the playback ends then rather than going on out of reach.
    if (!SpeedButtonAnimate->isEnabledTo(this)) {
        SpeedButtonAnimate->setDown(false);
        Timer2->setEnabled(false);
        return;
    }
    const views::PlaybackTick tick =
        views::NextPlaybackFrame(AnimStep, *DATObject, AnimSequence, SpinEditNumFrames->value(),
                                 static_cast<std::uint16_t>(
                                     objfiles::FieldValue(DATObject->Data, fields::SmallSceneryFrameDelay)));
    if (tick.intervalMs)
        Timer2->setInterval(*tick.intervalMs);
    ScrollBar0->setPosition(tick.frame);
}

void TMainForm::SpeedButtonLockClick(QObject* sender)
{
    if (SpeedButtonAnimate->down()) {
        SpeedButtonLock->setDown(true);
        return;
    }
    if (!SpeedButtonLock->down())
        return;
    const std::array<int, 4> positions{ScrollBar0->position(), ScrollBar1->position(), ScrollBar2->position(),
                                       ScrollBar3->position()};
    ScrollBar0->setPosition(views::LockMeanPosition(positions));
}

void TMainForm::BindAnimSequenceHandlers()
{
    using platform::bind;
    SpeedButtonAnimSequence->OnClick = bind(this, &TMainForm::SpeedButtonAnimSequenceClick);
    SpeedButtonAnimate->OnClick = bind(this, &TMainForm::SpeedButtonAnimateClick);
    SpeedButtonLock->OnClick = bind(this, &TMainForm::SpeedButtonLockClick);
    DrawGrid1->OnDrawCell = [this](QObject* sender, int col, int row, QRect rect, platform::TGridDrawState state) {
        DrawGrid1DrawCell(sender, col, row, rect, state);
    };
    DrawGrid1->OnMouseDown = MouseDownHandler(&TMainForm::DrawGrid1MouseDown);
    platform::attachPopupMenu(DrawGrid1, PopupMenuAnimSequence,
                              [this](QObject* sender, QPoint mousePos, bool& handled) {
                                  DrawGrid1ContextPopup(sender, mousePos, handled);
                              });
    PopupMenuAnimSequence->OnPopup = bind(this, &TMainForm::PopupMenuAnimSequencePopup);
    AnimSequenceInsert->OnClick = bind(this, &TMainForm::AnimSequenceInsertClick);
    AnimSequenceDelete->OnClick = bind(this, &TMainForm::AnimSequenceDeleteClick);
    ButtonAnimSequenceClear->OnClick = bind(this, &TMainForm::ButtonAnimSequenceClearClick);
    SpinEditFrameDelay->OnChange = bind(this, &TMainForm::SpinEditFrameDelayChange);
    SpinEditIntermittentInterval->OnChange = bind(this, &TMainForm::SpinEditIntermittentIntervalChange);
    Timer2->OnTimer = bind(this, &TMainForm::Timer2Timer);
}
