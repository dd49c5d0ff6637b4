#include "views/AnimSequence.h"

#include "ViewFixtures.h"
#include "platform/core/Errors.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace views;

namespace {

// The end mark goes in last, right after the steps, and cuts off what the default sequence held.
// With 128 steps it falls on entry 128, which holds the mark already, so a full sequence is built
// the same way.
AnimSequence Sequence(const std::vector<int>& steps)
{
    AnimSequence s;
    for (std::size_t i = 0; i < steps.size(); ++i)
        s.set(static_cast<int>(i), static_cast<std::uint8_t>(steps[i]));
    s.set(static_cast<int>(steps.size()), AnimSequence::End);
    return s;
}

std::vector<int> Steps(const AnimSequence& s)
{
    std::vector<int> out;
    for (int i = 0; i < s.steps(); ++i)
        out.push_back(s[i]);
    return out;
}

// Frame numbers wrap at 30, so no step can be mistaken for the end mark 255.
AnimSequence Counting(int n)
{
    std::vector<int> steps;
    for (int i = 0; i < n; ++i)
        steps.push_back(i % 30);
    return Sequence(steps);
}

platform::MemoryStream Stream(const std::vector<std::uint8_t>& bytes)
{
    return platform::MemoryStream(bytes);
}

} // namespace

TEST(AnimSequence, StartsAsOneStepOfFrameZero)
{
    AnimSequence s;
    EXPECT_EQ(Steps(s), (std::vector<int>{0}));
    EXPECT_EQ(s[128], 255);
    s.set(128, 7); // the last entry stays the end mark
    EXPECT_EQ(s[128], 255);
    for (int i = 0; i < 128; ++i)
        s.set(i, 3);
    EXPECT_EQ(s.steps(), 128);
}

TEST(AnimSequence, NormaliseToAPowerOfTwoInContinuousMode)
{
    struct Case {
        int steps, length;
    };
    // Lengths round up to a power of two and the added steps hold frame 0: 5 steps become 8, with
    // steps 5 to 7 zero. An empty sequence becomes one step.
    for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{3, 4}, Case{5, 8}, Case{64, 64}, Case{100, 128}, Case{128, 128}}) {
        AnimSequence s = Counting(c.steps);
        EXPECT_EQ(NormalizeAnimSequenceLength(s, 0), c.length) << c.steps;
        EXPECT_EQ(s.steps(), c.length) << c.steps;
        for (int i = c.steps; i < c.length; ++i)
            EXPECT_EQ(s[i], 0) << c.steps << " step " << i;
    }
    AnimSequence three = Counting(3);
    EXPECT_EQ(NormalizeAnimSequenceLength(three, 2), 3); // interval mode keeps any length
    // With interval 0 the mask is the rounded length less one, and the call lengthens the sequence
    // itself: 3 steps become 4, mask 3. Otherwise it is 64 * (interval + 1) - 1, so interval 3
    // gives 255.
    EXPECT_EQ(AnimationMaskFor(three, 0), 3);
    EXPECT_EQ(three.steps(), 4);
    EXPECT_EQ(AnimationMaskFor(three, 3), 255);
    EXPECT_EQ(AnimationMaskFor(three, 7), 511);
}

TEST(AnimSequence, ContinuousInsertDoublesAndDeleteHalves)
{
    AnimSequence s = Counting(64);
    // The row does not matter in continuous mode: the new half is filled with frame 0, not with
    // copies of a step. At 128 steps there is no room to double, so the second insert changes
    // nothing.
    InsertStep(s, 5, 0);
    EXPECT_EQ(s.steps(), 128);
    for (int i = 64; i < 128; ++i)
        EXPECT_EQ(s[i], 0);
    const AnimSequence full = s;
    InsertStep(s, 5, 0);
    EXPECT_EQ(s, full);
    EXPECT_FALSE(CanInsertStep(s));

    // Halving keeps the first 64 steps, whatever row is given. It ends at one step, which can't be
    // deleted.
    DeleteStep(s, 3, 0);
    EXPECT_EQ(s.steps(), 64);
    EXPECT_EQ(Steps(s), Steps(Counting(64)));

    AnimSequence two = Counting(2);
    DeleteStep(two, 1, 0);
    EXPECT_EQ(Steps(two), (std::vector<int>{0}));
    EXPECT_FALSE(CanDeleteStep(two));
    DeleteStep(two, 1, 0);
    EXPECT_EQ(two.steps(), 1);

    // Clear, then Insert: two steps of frame 0.
    AnimSequence cleared = Counting(9);
    cleared.clear();
    InsertStep(cleared, 0, 0);
    EXPECT_EQ(Steps(cleared), (std::vector<int>{0, 0}));
}

TEST(AnimSequence, IntervalInsertAndDeleteOneStep)
{
    // A row is one more than the step it acts on: row 2 doubles step 1, so 4, 5, 6 becomes 4, 5,
    // 5, 6, and deleting there removes the 5. Rows of 0 or less put a frame 0 in front or delete
    // the first step; rows past the end act on the last step.
    struct Case {
        int sequenceRow;
        std::vector<int> afterInsert, afterDelete;
    };
    const std::vector<int> start{4, 5, 6};
    const Case cases[] = {
        {1, {4, 4, 5, 6}, {5, 6}},    // right click on step 0
        {2, {4, 5, 5, 6}, {4, 6}},
        {0, {0, 4, 5, 6}, {5, 6}},    // topmost pixel row of step 0
        {-3, {0, 4, 5, 6}, {5, 6}},
        {3, {4, 5, 6, 6}, {4, 5}},
        {40, {4, 5, 6, 6}, {4, 5}},   // below the last step
    };
    for (const Case& c : cases) {
        AnimSequence s = Sequence(start);
        InsertStep(s, c.sequenceRow, 3);
        EXPECT_EQ(Steps(s), c.afterInsert) << c.sequenceRow;
        s = Sequence(start);
        DeleteStep(s, c.sequenceRow, 3);
        EXPECT_EQ(Steps(s), c.afterDelete) << c.sequenceRow;
    }
    // There is room for one more step at 127. The next insert must do nothing, or it would push a
    // step onto the end mark in entry 128.
    AnimSequence most = Counting(127);
    EXPECT_TRUE(CanInsertStep(most));
    InsertStep(most, 200, 1);
    EXPECT_EQ(most.steps(), 128);
    EXPECT_EQ(most[127], most[126]);
    InsertStep(most, 200, 1);
    EXPECT_EQ(most.steps(), 128);
    EXPECT_EQ(most[128], 255);
}

TEST(AnimSequence, SubTypeChangeClampsFrames)
{
    AnimSequence s = Sequence({0, 3, 5, 1});
    // The second argument is a frame count, so the highest frame kept is one less: with 2, frames
    // 3 and 5 become 1.
    ClampSequenceFrames(s, 2);
    EXPECT_EQ(Steps(s), (std::vector<int>{0, 1, 1, 1}));

    AnimSequence full;
    for (int i = 0; i < 128; ++i)
        full.set(i, 40);
    ClampSequenceFrames(full, 33);
    EXPECT_EQ(full.steps(), 128);
    EXPECT_EQ(full[0], 32);
    EXPECT_EQ(full[127], 32);

    // An empty sequence stays empty.
    AnimSequence empty = Sequence({});
    ClampSequenceFrames(empty, 2);
    EXPECT_EQ(empty.steps(), 0);
}

TEST(AnimSequence, ReadFromVariableData)
{
    struct Case {
        std::vector<std::uint8_t> data;
        std::vector<int> steps;
    };
    std::vector<std::uint8_t> long200(200, 7);
    std::vector<int> first128(128, 7);
    // Bytes after the first 255 are ignored. Data without an end mark is accepted once it supplies
    // 128 steps.
    const Case cases[] = {
        {{0, 1, 2, 255}, {0, 1, 2}},
        {{255, 9, 9}, {}},
        {{3, 255, 8}, {3}},
        {long200, first128}, // cut to 128 steps
        {std::vector<std::uint8_t>(128, 7), first128},
    };
    for (const Case& c : cases) {
        AnimSequence s;
        auto stream = Stream(c.data);
        // Moving off the start shows that the read begins at byte 0 whatever the position.
        stream.setPosition(2);
        ReadAnimSequence(s, stream);
        EXPECT_EQ(Steps(s), c.steps) << c.data.size();
    }

    // Data that ends before a mark or 128 steps throws, and the old steps must survive the failed
    // read.
    for (const auto& bytes : {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>{1, 2}}) {
        AnimSequence s = Sequence({5, 6});
        auto stream = Stream(bytes);
        EXPECT_THROW(ReadAnimSequence(s, stream), platform::StreamReadError);
        EXPECT_EQ(Steps(s), (std::vector<int>{5, 6}));
    }
}

TEST(AnimSequence, WriteBackAndTheSavedWords)
{
    platform::MemoryStream out;
    EXPECT_EQ(WriteAnimSequence(Sequence({0, 1, 2}), out), 3);
    EXPECT_EQ(out.bytes(), (std::vector<std::uint8_t>{0, 1, 2, 255}));

    struct Case {
        int steps, interval;
        std::uint16_t mask;
    };
    // Bytes 20, 22 and 24 start the words for the last argument, the mask and the step count. The
    // extra data is the steps plus the end mark, so an empty sequence still saves one byte.
    for (const Case& c : {Case{16, 0, 15}, Case{16, 3, 255}, Case{128, 0, 127}, Case{0, 0, 0}, Case{5, 1, 127}}) {
        auto object = viewtest::MakeObject({.type = 1, .subType = 2});
        SaveAnimationWords(*object, Counting(c.steps), c.interval, 9);
        EXPECT_EQ(objfiles::RecordU16(object->Data, 20), 9);
        EXPECT_EQ(objfiles::RecordU16(object->Data, 22), c.mask) << c.steps << "/" << c.interval;
        EXPECT_EQ(objfiles::RecordU16(object->Data, 24), c.steps);
        ASSERT_EQ(object->ExtraData.size(), c.steps + 1);
        EXPECT_EQ(object->ExtraData.bytes().back(), 255);
    }

    // Opening reads the interval back from a saved mask; without bit 5 the
    // mask is a step count, continuous mode.
    for (const auto& [mask, interval] : {std::pair{255, 3}, {127, 1}, {511, 7}, {15, 0}, {0, 0}})
        EXPECT_EQ(IntervalOfAnimationMask(static_cast<std::uint16_t>(mask)), interval) << mask;

    // For subtype 0 the three words are cleared even though a sequence and a 9 are passed, and the
    // extra data is left alone.
    auto simple = viewtest::MakeObject({.type = 1, .subType = 0});
    simple->Data[20] = simple->Data[22] = simple->Data[24] = 5;
    simple->ExtraData.writeU8(42);
    SaveAnimationWords(*simple, Counting(4), 0, 9);
    EXPECT_EQ(objfiles::RecordU16(simple->Data, 20), 0);
    EXPECT_EQ(objfiles::RecordU16(simple->Data, 22), 0);
    EXPECT_EQ(objfiles::RecordU16(simple->Data, 24), 0);
    EXPECT_EQ(simple->ExtraData.size(), 1);
}

TEST(AnimSequence, GridCellsAndClicks)
{
    // Cells are given as column, then row, each counted after a header: step 1 holds frame 2, so
    // column 3 of row 2 is coloured.
    const AnimSequence s = Sequence({0, 2});
    EXPECT_EQ(GridRowCount(s), 3);
    EXPECT_EQ(GridColumnCount(1), 2);
    EXPECT_EQ(GridColumnCount(9), 9);
    EXPECT_EQ(StepCellColour(s, 1, 1), 0x8000u);
    EXPECT_EQ(StepCellColour(s, 2, 1), platform::clWhite);
    EXPECT_EQ(StepCellColour(s, 3, 2), 0x8000u);
    EXPECT_EQ(StepCellColour(s, 0, 1), platform::clWhite);

    // A right click inside step row k gives k + 1, on its top pixel row k.
    EXPECT_EQ(SequenceRowAt(17 + 5, 1), 1);
    EXPECT_EQ(SequenceRowAt(17, 1), 0);
    EXPECT_EQ(SequenceRowAt(34 + 5, 3), 4);
}

TEST(Playback, FrameAndIntervalPerObject)
{
    struct Case {
        objfiles::TDATObject* object;
        int frameCount;
        std::vector<int> frames;
    };
    auto fountain = viewtest::MakeObject({.type = 1, .subType = 4});
    auto fountainX4 = viewtest::MakeObject({.type = 1, .subType = 5});
    auto clock = viewtest::MakeObject({.type = 1, .subType = 6});
    auto wall = viewtest::MakeObject({.type = 3});
    std::vector<int> x4;
    for (int f = 2; f <= 33; ++f)
        x4.push_back(f);
    x4.push_back(2);
    std::vector<int> one;
    for (int f = 1; f <= 16; ++f)
        one.push_back(f);
    one.push_back(1);
    // Subtype 4 skips frame 0, subtype 5 skips frames 0 and 1, subtype 6 stays on frame 2, and
    // type 3 includes frame 0. Where the frames move, the last expected entry shows the wrap.
    const Case cases[] = {
        {fountain.get(), 17, one},
        {fountainX4.get(), 34, x4},
        {clock.get(), 3, {2, 2, 2}},
        {wall.get(), 3, {1, 2, 0, 1}},
    };
    const AnimSequence unused;
    for (const Case& c : cases) {
        int step = 0;
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            const PlaybackTick tick = NextPlaybackFrame(step, *c.object, unused, c.frameCount, 0);
            EXPECT_EQ(tick.frame, c.frames[i]) << "tick " << i;
            EXPECT_EQ(tick.intervalMs, 100);
        }
    }
}

TEST(Playback, AnimatedFollowsTheSequence)
{
    // The counter advances before the lookup, and the frame shown is one more than the stored
    // number: step 1 holds 4 and shows 5, step 2 holds 7 and shows 8.
    auto animated = viewtest::MakeObject({.type = 1, .subType = 2});
    const AnimSequence s = Sequence({3, 4, 7});
    int step = 0;
    std::vector<int> frames;
    for (int i = 0; i < 5; ++i) {
        const PlaybackTick tick = NextPlaybackFrame(step, *animated, s, 9, 0);
        frames.push_back(tick.frame);
        EXPECT_EQ(tick.intervalMs, 40);
    }
    // Step 1 first; step 0 after the first wrap.
    EXPECT_EQ(frames, (std::vector<int>{5, 8, 4, 5, 8}));
    // A step lasts 40 * (interval + 1) milliseconds, here 40 * 64.
    EXPECT_EQ(NextPlaybackFrame(step, *animated, s, 9, 63).intervalMs, 2560);

    // Other objects show frame 0 and keep the timer's interval.
    auto banner = viewtest::MakeObject({.type = 4});
    step = 7;
    const PlaybackTick tick = NextPlaybackFrame(step, *banner, s, 9, 0);
    EXPECT_EQ(tick.frame, 0);
    EXPECT_FALSE(tick.intervalMs);
}

// Halving a continuous sequence of 8 steps while step 5 plays: the dropped
// steps 4-7 still stand after the new end mark, and none of them plays.
TEST(Playback, ACounterPastTheEndMarkWraps)
{
    auto animated = viewtest::MakeObject({.type = 1, .subType = 2});
    AnimSequence s = Sequence({0, 1, 2, 3, 4, 5, 6, 7});
    s.set(4, AnimSequence::End);
    int step = 5;
    std::vector<int> frames;
    for (int i = 0; i < 5; ++i)
        frames.push_back(NextPlaybackFrame(step, *animated, s, 9, 0).frame);
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 1}));
}

TEST(Playback, LockMean)
{
    // The result is the mean of the four positions as a whole number; 5, 5, 5, 6 averages 5.25 and
    // gives 5.
    EXPECT_EQ(LockMeanPosition({0, 0, 0, 4}), 1);
    EXPECT_EQ(LockMeanPosition({1, 0, 0, 3}), 1); // ScrollBar0 already there: nothing moves
    EXPECT_EQ(LockMeanPosition({5, 5, 5, 6}), 5);
}
