#include "app/core/ObjectFile.h"

#include "objfiles/Container.h"
#include "platform/core/Errors.h"
#include "tests/fixtures/GameRead.h"
#include "tests/fixtures/SampleFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using objfiles::TDATObject;
using objtest::Bytes;

namespace {

std::array<char, 8> Name8(const char* text)
{
    std::array<char, 8> name{};
    std::copy_n(text, 8, name.begin());
    return name;
}

std::string Text(const std::array<char, 8>& name)
{
    return std::string(name.begin(), name.end());
}

Bytes SampleFile(const char* fixture)
{
    const samples::Fixture* f = samples::FixtureNamed(fixture);
    if (!f)
        throw std::runtime_error(std::string("no sample ") + fixture);
    return samples::GameFile(f->build().Build(), samples::FileNameFor(*f));
}

} // namespace

// The game finds an object by its exact header name: a save under the same
// name in another case keeps it; any other name gives today's upper-case rule.
TEST(ObjectFile, SavedHeaderNameKeepsTheStoredBytesOfTheSameName)
{
    const struct {
        const char* stored;
        const char* path;
        const char* saved;
    } cases[] = {
        {"Tree1   ", "/objdata/tree1.dat", "Tree1   "},
        {"Tree1   ", "/objdata/TREE1.DAT", "Tree1   "},
        {"tReE1   ", "TrEe1.Dat", "tReE1   "},
        {"ABCDEFGH", "/x/abcdefgh.dat", "ABCDEFGH"},
        {"Tree1   ", "/objdata/tree2.dat", "TREE2   "},
        {"Tree1   ", "/objdata/tree.dat", "TREE    "},
        {"Tree1\0\0\0", "/objdata/tree1.dat", "TREE1   "}, // padded otherwise: not the same bytes
        {"Caf\xE9    ", "/x/caf\xC3\xA9.dat", "Caf\xE9    "}, // the file name is UTF-8, the header Windows-1252
        {"Caf\xC9    ", "/x/caf\xC3\xA9.dat", "CAF\xE9    "}, // only ASCII letters meet in another case
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text(app::SavedHeaderName(Name8(c.stored), c.path)), Text(Name8(c.saved))) << c.path;
}

// A refused file stays in the stream as it was and the model is not touched;
// the outcome carries the type for the refusal's text.
TEST(ObjectFile, RefusedFilesLeaveStreamAndModelAlone)
{
    const struct {
        const char* sample;
        app::OpenVerdict verdict;
        int type;
    } cases[] = {
        {"ride-41", app::OpenVerdict::RideNotSupported, 0},
        {"scenery-group", app::OpenVerdict::SceneryGroup, 7},
        {"water", app::OpenVerdict::Water, 9},
        {"type-11", app::OpenVerdict::Unknown, 11},
        {"type-12", app::OpenVerdict::Unknown, 12},
        {"type-13", app::OpenVerdict::Unknown, 13},
        {"type-14", app::OpenVerdict::Unknown, 14},
        {"type-15", app::OpenVerdict::Unknown, 15},
    };
    auto model = std::make_unique<TDATObject>();
    model->ObjectType = 4;
    model->NumImages = 8;
    for (const auto& c : cases) {
        const Bytes bytes = SampleFile(c.sample);
        platform::MemoryStream file(bytes);
        app::OpenedState state;
        const app::OpenOutcome outcome = app::OpenObjectFile(file, *model, state);
        EXPECT_EQ(outcome.verdict, c.verdict) << c.sample;
        EXPECT_EQ(outcome.objectType, c.type) << c.sample;
        EXPECT_TRUE(file.bytes() == bytes) << c.sample;
        EXPECT_EQ(model->ObjectType, 4) << c.sample;
        EXPECT_EQ(model->NumImages, 8) << c.sample;
    }
}

// Opening full-tile small scenery holds its images 16 rows lower and reads
// its sequence; the decoded file is dropped once read.
TEST(ObjectFile, OpeningMakesTheEditorsObjectAndDropsTheFile)
{
    platform::MemoryStream raw(SampleFile("small-scenery-animated"));
    objfiles::DecodeDATStream(raw);
    auto read = std::make_unique<TDATObject>();
    read->LoadFromStream(raw, 0);

    platform::MemoryStream file(SampleFile("small-scenery-animated"));
    auto opened = std::make_unique<TDATObject>();
    app::OpenedState state;
    const app::OpenOutcome outcome = app::OpenObjectFile(file, *opened, state);
    ASSERT_EQ(outcome.verdict, app::OpenVerdict::Open);
    EXPECT_EQ(outcome.objectType, 1);
    EXPECT_TRUE(outcome.saveProblem.empty()) << outcome.saveProblem;
    EXPECT_EQ(file.size(), 0);
    EXPECT_EQ(state.verticalReference, 2);
    EXPECT_TRUE(state.hasSequence);
    const int steps[] = {0, 1, 2, 3, 3, 2, 1, 0};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(state.sequence[i], steps[i]) << i;
    EXPECT_EQ(state.sequence[8], views::AnimSequence::End);
    ASSERT_EQ(opened->NumImages, read->NumImages);
    for (int i = 0; i < opened->NumImages; ++i)
        EXPECT_EQ(opened->Images[static_cast<std::size_t>(i)].YOffset,
                  read->Images[static_cast<std::size_t>(i)].YOffset + 16)
            << i;
}

// A file cut short raises the reader's error; its decoded bytes are dropped
// all the same.
TEST(ObjectFile, ADamagedFileRaisesAndIsDropped)
{
    Bytes decoded = samples::FixtureNamed("small-scenery")->build().Build();
    decoded.resize(decoded.size() - 200);
    platform::MemoryStream file(samples::GameFile(decoded, "SMALL.DAT"));
    auto model = std::make_unique<TDATObject>();
    app::OpenedState state;
    EXPECT_THROW(app::OpenObjectFile(file, *model, state), platform::Error);
    EXPECT_EQ(file.size(), 0);
}

// Every sample file: refused, or opened with the save's own error when it
// is one the save refuses, or saved to bytes the game reads as it read the
// file and that open and save to the same bytes again (the window-free part
// of an unedited save).
TEST(ObjectFile, EverySampleOpensAndSavesStablyOrSaysWhyNot)
{
    auto model = std::make_unique<TDATObject>();
    for (const samples::SampleFile& f : samples::SampleFiles()) {
        SCOPED_TRACE(f.name);
        platform::MemoryStream file(f.bytes);
        app::OpenedState state;
        const app::OpenOutcome outcome = app::OpenObjectFile(file, *model, state);
        const auto& refusedKinds = samples::RefusedFixtures();
        const bool refused = f.fixture >= refusedKinds.data() && f.fixture < refusedKinds.data() + refusedKinds.size();
        EXPECT_EQ(outcome.verdict != app::OpenVerdict::Open, refused);
        if (outcome.verdict != app::OpenVerdict::Open)
            continue;
        const char* saveError = samples::SaveRefusalOf(f.fixture->name);
        EXPECT_EQ(outcome.saveProblem, saveError ? saveError : "");
        if (saveError) {
            EXPECT_THROW(app::SaveObjectFile(*model, state, f.name), platform::Error);
            continue;
        }
        const Bytes saved = app::SaveObjectFile(*model, state, f.name);
        objtest::GameReadOptions options;
        options.skipRemade = true;
        EXPECT_EQ(objtest::GameReadDifference(f.bytes, saved, options), "");
        platform::MemoryStream again(saved);
        const app::OpenOutcome reopened = app::OpenObjectFile(again, *model, state);
        ASSERT_EQ(reopened.verdict, app::OpenVerdict::Open);
        EXPECT_TRUE(reopened.saveProblem.empty()) << reopened.saveProblem;
        EXPECT_TRUE(app::SaveObjectFile(*model, state, f.name) == saved);
    }
}
