#include "tests/fixtures/GameRead.h"
#include "tests/fixtures/ObjectDataBuilder.h"

#include "objfiles/Container.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace objtest;

namespace {

// A wall of two images: one plain, one compacted; a text in language 0.
ObjectDataBuilder Wall()
{
    ObjectDataBuilder b(3);
    b.RecordByte(7, 0x04).RecordByte(10, 50).Text(0, 0, "Fence");
    b.SolidImage(Entry(4, 3, -2, -5), 40);
    b.Image(Entry(3, 2, 1, -4, sprites::CompactedRows), CompactedRecord(2, 0, 3, 50));
    return b;
}

Bytes Encoded(const ObjectDataBuilder& b, std::int32_t encoding)
{
    platform::MemoryStream s{b.Build()};
    objfiles::EncodeDATStream(s, encoding);
    return s.bytes();
}

struct Case {
    const char* what;
    std::function<void(ObjectDataBuilder&)> change;
    const char* difference; // the start of the report; empty: read alike
};

} // namespace

// Each change either leaves what the game reads alone or is reported by part.
TEST(GameRead, ReportsTheFirstPartThatDiffers)
{
    const Case cases[] = {
        {"nothing", [](ObjectDataBuilder&) {}, ""},
        {"the checksum", [](ObjectDataBuilder& b) {
             objfiles::TDATHeader h;
             h.Flags = 3;
             h.Name = {'T', 'E', 'S', 'T', 'O', 'B', 'J', ' '};
             h.Checksum = 12345;
             b.Header(h);
         }, ""},
        {"an empty text in another language", [](ObjectDataBuilder& b) { b.Text(0, 5, ""); }, ""},
        {"the header name", [](ObjectDataBuilder& b) {
             objfiles::TDATHeader h;
             h.Flags = 3;
             h.Name = {'O', 'T', 'H', 'E', 'R', ' ', ' ', ' '};
             b.Header(h);
         }, "header byte 4"},
        {"a record byte", [](ObjectDataBuilder& b) { b.RecordByte(13, 34); }, "record byte 13: 00 became 22"},
        {"a text in another language", [](ObjectDataBuilder& b) { b.Text(0, 2, "Zaun"); },
         "string table 0, language 2: \"\" became \"Zaun\""},
        {"the group reference", [](ObjectDataBuilder& b) {
             objfiles::TDATHeader ref;
             ref.Name = {'S', 'C', 'G', 'W', 'A', 'L', 'L', 'S'};
             b.GroupRef(ref);
         }, "scenery-group reference byte 4"},
        {"one image more", [](ObjectDataBuilder& b) { b.SolidImage(Entry(1, 1), 7); }, "2 images became 3"},
    };
    const Bytes before = Encoded(Wall(), objfiles::EncodingRunLength);
    for (const Case& c : cases) {
        ObjectDataBuilder b = Wall();
        c.change(b);
        const std::string d = GameReadDifference(before, Encoded(b, objfiles::EncodingRotate));
        EXPECT_EQ(d.substr(0, std::string(c.difference).size()), c.difference) << c.what << ": " << d;
        EXPECT_EQ(d.empty(), std::string(c.difference).empty()) << c.what << ": " << d;
    }
}

// Plain and compacted records of the same pixels are the same image; one
// pixel or an offset that moves is not.
TEST(GameRead, ComparesImagesByEntryAndDecodedPixels)
{
    const auto wall = [](TImageEntry entry, const Bytes& record) {
        ObjectDataBuilder b(3);
        b.RecordByte(7, 0x04).Image(entry, record).SolidImage(Entry(1, 1), 9); // two views
        return b.FileImage();
    };
    const Bytes compacted = wall(Entry(3, 2, 1, -4, sprites::CompactedRows), CompactedRecord(2, 0, 3, 50));
    EXPECT_EQ(GameReadDifference(compacted, wall(Entry(3, 2, 1, -4, sprites::CompactedRows),
                                                 CompactedRecord(2, 0, 3, 50))), "");
    EXPECT_EQ(GameReadDifference(wall(Entry(3, 2, 1, -4), SolidPlainRecord(3, 2, 50)),
                                 wall(Entry(3, 2, 1, -4), PlainRecord({{50, 50, 50}, {50, 50, 50}}))), "");
    EXPECT_EQ(GameReadDifference(wall(Entry(3, 2, 1, -4), SolidPlainRecord(3, 2, 50)),
                                 wall(Entry(3, 2, 1, -4), PlainRecord({{50, 50, 50}, {50, 51, 50}}))),
              "image 0: pixel at row 1, column 1: 50 became 51");
    EXPECT_EQ(GameReadDifference(compacted, wall(Entry(3, 2, 1, -5, sprites::CompactedRows),
                                                 CompactedRecord(2, 0, 3, 50))),
              "image 0: 3 x 2 at (1, -4), kind 5 became 3 x 2 at (1, -5), kind 5, and what it draws changed");
    EXPECT_EQ(GameReadDifference(compacted, wall(Entry(3, 2, 1, -4), SolidPlainRecord(3, 2, 50))), "");
    // A transparent margin that compacted rows cannot keep draws nothing.
    EXPECT_EQ(GameReadDifference(wall(Entry(4, 2, 0, -4), PlainRecord({{0, 50, 50, 50}, {0, 50, 50, 50}})),
                                 compacted), "");
    EXPECT_EQ(GameReadDifference(wall(Entry(4, 2, 0, -4), PlainRecord({{0, 50, 50, 50}, {0, 50, 50, 50}})),
                                 wall(Entry(3, 2, 0, -4, sprites::CompactedRows), CompactedRecord(2, 0, 3, 50))),
              "image 0: 4 x 2 at (0, -4), kind 1 became 3 x 2 at (0, -4), kind 5, and what it draws changed");
}

// A file cut short is reported, not read as equal.
TEST(GameRead, AFileThatCannotBeSplitIsADifference)
{
    Bytes cut = Wall().FileImage();
    cut.resize(30);
    EXPECT_NE(GameReadDifference(Wall().FileImage(), cut), "");
    EXPECT_NE(GameReadDifference(cut, cut), "");
}

// The images a save makes anew are left out only when asked: a wall's
// sloped images, not its flat ones.
TEST(GameRead, LeavesOutWhatTheSaveMakesAnewOnlyWhenAsked)
{
    const auto wall = [](std::uint8_t slopedColour, std::uint8_t flatColour) {
        ObjectDataBuilder b(3);
        b.SolidImage(Entry(2, 2), flatColour).SolidImage(Entry(2, 2), 7);
        for (int k = 0; k < 4; ++k)
            b.SolidImage(Entry(2, 3), slopedColour);
        return b.FileImage();
    };
    const GameReadOptions remade{true, true};
    EXPECT_EQ(GameReadDifference(wall(20, 5), wall(21, 5), remade), "");
    EXPECT_EQ(GameReadDifference(wall(20, 5), wall(21, 5)), "image 2: pixel at row 0, column 0: 20 became 21");
    EXPECT_EQ(GameReadDifference(wall(20, 5), wall(20, 6), remade), "image 0: pixel at row 0, column 0: 5 became 6");
}
