#pragma once

#include "objfiles/DatObject.h"
#include "platform/core/Colour.h"
#include "platform/core/MemoryStream.h"

#include <array>
#include <cstdint>
#include <optional>

// The animation sequence of animated small scenery: up to 128 steps, each
// the animation frame shown at that step (frame s shows as view frame
// s + 1), ended by 255. With an interval of 0 the animation is continuous and
// its length stays a power of two; intervals 1-7 allow any length.
namespace views {

class AnimSequence {
public:
    static constexpr int MaxSteps = 128;
    static constexpr std::uint8_t End = 255;

    // One step of frame 0.
    AnimSequence();

    // Entry i (0-128); entry 128 is always the end mark.
    std::uint8_t operator[](int i) const { return entries_[static_cast<std::size_t>(i)]; }
    // Stores an entry 0-127 (an end mark ends the sequence there); others are ignored.
    void set(int i, std::uint8_t value);

    // Steps before the first end mark (0-128).
    int steps() const;

    // Back to one step of frame 0.
    void clear();

    bool operator==(const AnimSequence&) const = default;

private:
    std::array<std::uint8_t, MaxSteps + 1> entries_{};
};

// Continuous mode (interval 0) pads the steps with frame 0 to the next power of two
// (1 for none, at most 128) and returns that length; other intervals return the steps.
int NormalizeAnimSequenceLength(AnimSequence& sequence, int interval);

// The AnimationMask the interval field writes: interval x 64 + 63 for 1-7, else the
// normalised length - 1.
std::uint16_t AnimationMaskFor(AnimSequence& sequence, int interval);

// The Insert and Delete commands are offered while the sequence has at most 127 steps
// and more than one step.
bool CanInsertStep(const AnimSequence& sequence);
bool CanDeleteStep(const AnimSequence& sequence);

// Insert. Interval mode: a copy of step SequenceRow - 1 (frame 0 at row 0) goes in at
// SequenceRow, which is clamped to 0..steps. Continuous: pads with frame 0 to the power
// of two above the steps (at most 128). Nothing happens at 128 steps.
void InsertStep(AnimSequence& sequence, int sequenceRow, int interval);

// Delete, only with more than one step. Interval mode: removes step SequenceRow - 1
// (row clamped to at most steps; step 0 for rows of 0 and below). Continuous: drops the
// second half (the caller asks first).
void DeleteStep(AnimSequence& sequence, int sequenceRow, int interval);

// The clamp of a change to the sub type Animated with `frames` animation frames: from
// entry 0 up to the first end mark after it (at most entry 127), every frame of `frames`
// or more becomes frames - 1; an end mark is stored where the walk stopped.
void ClampSequenceFrames(AnimSequence& sequence, int frames);

// Reads the sequence from the start of the object's variable data: bytes up to a 255 or
// 128 bytes, then an end mark. Raises StreamReadError (sequence unchanged) when the data
// ends before either.
void ReadAnimSequence(AnimSequence& sequence, platform::MemoryStream& extraData);

// Writes the entries up to and including the first end mark (128 entries and an end
// mark when there is none) and returns the number of steps written.
int WriteAnimSequence(const AnimSequence& sequence, platform::MemoryStream& out);

// The intermittent interval an opened object's AnimationMask stands for:
// bits 6-8 when bit 5 is set, else 0 (continuous).
int IntervalOfAnimationMask(std::uint16_t mask);

// The AnimationMask a save writes: interval x 64 + 63 for an interval above 0, else
// steps - 1 (0 for no steps).
std::uint16_t SavedAnimationMask(int interval, int steps);

// The save command's animation words of small scenery: for sub type 2 (Animated) FrameDelay,
// ExtraData (the sequence), SequenceLength and AnimationMask; for the others all three
// words 0 and ExtraData left as it is.
void SaveAnimationWords(objfiles::TDATObject& object, const AnimSequence& sequence, int interval, int frameDelay);

// The sequence grid: a header row, a step-number column, one row per step, one column per
// view frame (at least 2).
int GridRowCount(const AnimSequence& sequence);
int GridColumnCount(int frameCount);

// A step cell (column, row >= 1) is green ($8000) where column = step frame + 1, else white.
platform::TColor StepCellColour(const AnimSequence& sequence, int column, int row);

// SequenceRow of a right click at client row y: (y + 16) div 17 + topRow - 2.
int SequenceRowAt(int y, int topRow);

// One playback tick: advances animStep and gives the frame to show (0-255) and, when it
// changes, the timer's new interval in milliseconds. frameCount is the frame-count field.
// A sequence's counter wraps to step 0 at or past the first end mark.
struct PlaybackTick {
    std::uint8_t frame = 0;
    std::optional<int> intervalMs;
};
PlaybackTick NextPlaybackFrame(int& animStep, const objfiles::TDATObject& object, const AnimSequence& sequence,
                               int frameCount, int frameDelay);

// The frame the lock brings the views to: the sum of the four scroll bar positions div 4.
int LockMeanPosition(const std::array<int, 4>& positions);

} // namespace views
