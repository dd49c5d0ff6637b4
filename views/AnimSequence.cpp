#include "views/AnimSequence.h"

#include "objfiles/ObjectLimits.h"

#include <algorithm>

namespace views {

// The reader refuses sequences the editor's table cannot hold.
static_assert(AnimSequence::MaxSteps == objfiles::MaxSequenceSteps);

using objfiles::TDATObject;

AnimSequence::AnimSequence()
{
    clear();
}

void AnimSequence::set(int i, std::uint8_t value)
{
    if (i >= 0 && i < MaxSteps)
        entries_[static_cast<std::size_t>(i)] = value;
}

int AnimSequence::steps() const
{
    const auto end = std::find(entries_.begin(), entries_.end(), End);
    return static_cast<int>(end - entries_.begin());
}

void AnimSequence::clear()
{
    entries_.fill(0);
    entries_[1] = End;
    entries_[MaxSteps] = End;
}

namespace {

// The smallest power of two that is at least n, at least 1 and at most 128.
int PowerOfTwoLength(int n)
{
    int length = 1;
    while (length < n && length < AnimSequence::MaxSteps)
        length *= 2;
    return length;
}

// Steps n..length-1 become frame 0 and the end mark goes to `length`.
void PadTo(AnimSequence& sequence, int n, int length)
{
    for (int i = n; i < length; ++i)
        sequence.set(i, 0);
    sequence.set(length, AnimSequence::End);
}

} // namespace

int NormalizeAnimSequenceLength(AnimSequence& sequence, int interval)
{
    const int n = sequence.steps();
    if (interval != 0)
        return n;
    const int length = PowerOfTwoLength(n);
    PadTo(sequence, n, length);
    return length;
}

std::uint16_t AnimationMaskFor(AnimSequence& sequence, int interval)
{
    if (interval >= 1 && interval <= 7)
        return static_cast<std::uint16_t>(interval * 64 + 63);
    return static_cast<std::uint16_t>(NormalizeAnimSequenceLength(sequence, 0) - 1);
}

bool CanInsertStep(const AnimSequence& sequence)
{
    return sequence.steps() <= AnimSequence::MaxSteps - 1;
}

bool CanDeleteStep(const AnimSequence& sequence)
{
    return sequence.steps() > 1;
}

void InsertStep(AnimSequence& sequence, int sequenceRow, int interval)
{
    const int n = sequence.steps();
    // 128 steps leave no room for another step and the end mark.
    if (n >= AnimSequence::MaxSteps)
        return;
    if (interval == 0) {
        PadTo(sequence, n, PowerOfTwoLength(n + 1));
        return;
    }
    const int p = std::clamp(sequenceRow, 0, n);
    for (int i = n; i >= p; --i)
        sequence.set(i + 1, sequence[i]);
    sequence.set(p, p > 0 ? sequence[p - 1] : 0);
}

void DeleteStep(AnimSequence& sequence, int sequenceRow, int interval)
{
    const int n = sequence.steps();
    if (n <= 1)
        return;
    if (interval == 0) {
        sequence.set(n / 2, AnimSequence::End);
        return;
    }
    const int p = std::min(sequenceRow, n);
    const int removed = p > 0 ? p - 1 : 0;
    for (int i = removed; i < n; ++i)
        sequence.set(i, sequence[i + 1]);
}

void ClampSequenceFrames(AnimSequence& sequence, int frames)
{
    // Below one frame the clamp would store 255 and cut the sequence.
    const int highest = std::max(frames, 1) - 1;
    int stop = 1;
    while (stop < AnimSequence::MaxSteps && sequence[stop] != AnimSequence::End)
        ++stop;
    for (int i = 0; i < stop; ++i)
        if (sequence[i] != AnimSequence::End && sequence[i] > highest)
            sequence.set(i, static_cast<std::uint8_t>(highest));
    sequence.set(stop, AnimSequence::End);
}

void ReadAnimSequence(AnimSequence& sequence, platform::MemoryStream& extraData)
{
    AnimSequence read = sequence;
    extraData.setPosition(0);
    int stored = 0;
    while (stored < AnimSequence::MaxSteps) {
        const std::uint8_t value = extraData.readU8();
        read.set(stored++, value);
        if (value == AnimSequence::End)
            break;
    }
    read.set(stored, AnimSequence::End);
    sequence = read;
}

int WriteAnimSequence(const AnimSequence& sequence, platform::MemoryStream& out)
{
    const int steps = sequence.steps();
    for (int i = 0; i < steps; ++i)
        out.writeU8(sequence[i]);
    out.writeU8(AnimSequence::End);
    return steps;
}

int IntervalOfAnimationMask(std::uint16_t mask)
{
    return (mask & 0x20) != 0 ? (mask & 0x1C0) >> 6 : 0;
}

std::uint16_t SavedAnimationMask(int interval, int steps)
{
    if (interval > 0)
        return static_cast<std::uint16_t>(interval * 64 + 63);
    return static_cast<std::uint16_t>(steps > 0 ? steps - 1 : 0);
}

void SaveAnimationWords(TDATObject& object, const AnimSequence& sequence, int interval, int frameDelay)
{
    if (object.SubType != 2) {
        objfiles::SetRecordU16(object.Data, 20, 0);
        objfiles::SetRecordU16(object.Data, 22, 0);
        objfiles::SetRecordU16(object.Data, 24, 0);
        return;
    }
    objfiles::SetRecordU16(object.Data, 20, static_cast<std::uint16_t>(frameDelay));
    object.ExtraData = platform::MemoryStream();
    const int steps = WriteAnimSequence(sequence, object.ExtraData);
    objfiles::SetRecordU16(object.Data, 24, static_cast<std::uint16_t>(steps));
    objfiles::SetRecordU16(object.Data, 22, SavedAnimationMask(interval, steps));
}

int GridRowCount(const AnimSequence& sequence)
{
    return sequence.steps() + 1;
}

int GridColumnCount(int frameCount)
{
    return std::max(frameCount, 2);
}

platform::TColor StepCellColour(const AnimSequence& sequence, int column, int row)
{
    const bool on = column >= 1 && row >= 1 && row <= AnimSequence::MaxSteps + 1 &&
                    column == sequence[row - 1] + 1;
    return on ? platform::TColor{0x8000} : platform::clWhite;
}

int SequenceRowAt(int y, int topRow)
{
    return (y + 16) / 17 + topRow - 2;
}

PlaybackTick NextPlaybackFrame(int& animStep, const TDATObject& object, const AnimSequence& sequence,
                               int frameCount, int frameDelay)
{
    ++animStep;
    PlaybackTick tick;
    if (object.ObjectType == objfiles::SmallScenery && object.SubType == 2) {
        // A delete may leave the counter past the new end mark, where the
        // steps it dropped still stand.
        if (animStep < 0 || animStep >= sequence.steps())
            animStep = 0;
        tick.frame = static_cast<std::uint8_t>(sequence[animStep] + 1);
        tick.intervalMs = (frameDelay + 1) * 40;
    } else if (object.ObjectType == objfiles::SmallScenery || object.ObjectType == objfiles::Wall) {
        animStep = frameCount > 0 ? animStep % frameCount : 0;
        // The fountains and the clock keep their static frames out of the loop.
        if (object.ObjectType == objfiles::SmallScenery && object.SubType == 4 && animStep == 0)
            animStep = 1;
        if (object.ObjectType == objfiles::SmallScenery && (object.SubType == 5 || object.SubType == 6) && animStep < 2)
            animStep = 2;
        tick.frame = static_cast<std::uint8_t>(animStep);
        tick.intervalMs = 100;
    }
    return tick;
}

int LockMeanPosition(const std::array<int, 4>& positions)
{
    return (positions[0] + positions[1] + positions[2] + positions[3]) / 4;
}

} // namespace views
