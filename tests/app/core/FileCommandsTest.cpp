#include "app/core/FileCommands.h"

#include "platform/core/Errors.h"
#include "tests/fixtures/SampleFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using objfiles::TDATObject;

namespace {

std::unique_ptr<TDATObject> Model(int type, int subType = 0)
{
    auto o = std::make_unique<TDATObject>();
    o->ObjectType = type;
    o->SubType = subType;
    o->Data.assign(type == 1 ? 28 : 16, 0);
    return o;
}

// An encoded object file: header byte 0, a 30-byte record with the three
// ride-type bytes 12-14 (the last one that is not 255 counts).
platform::MemoryStream EncodedFile(std::uint8_t firstByte, std::array<std::uint8_t, 3> rideTypes)
{
    std::vector<std::uint8_t> data(16 + 30, 0);
    data[0] = firstByte;
    std::copy(rideTypes.begin(), rideTypes.end(), data.begin() + 16 + 12);
    platform::MemoryStream file(data);
    objfiles::EncodeDATStream(file, (firstByte & 15) == 10 ? objfiles::EncodingRotate : objfiles::EncodingRunLength);
    return file;
}

} // namespace

TEST(FileCommands, PathParts)
{
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
        const char* extension;
    } cases[] = {
        {"/objdata/PARK1.DAT", "/objdata/", "PARK1.DAT", ".DAT"},
        {"/a.b/park1", "/a.b/", "park1", ""}, // a dot in a folder is no extension
        {"x.tar.DaT", "", "x.tar.DaT", ".DaT"},
        {"/f/name.", "/f/", "name.", "."},
        {"/f/.dat", "/f/", ".dat", ".dat"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app::FolderOf(c.path), c.folder) << c.path;
        EXPECT_EQ(app::FileNameOf(c.path), c.name) << c.path;
        EXPECT_EQ(app::FileExtension(c.path), c.extension) << c.path;
    }
    EXPECT_EQ(app::UpperExtension("/x/pic.bMp"), ".BMP");
}

TEST(FileCommands, WhichObjectFilesOpen)
{
    using V = app::OpenVerdict;
    for (int rideType = 0; rideType < 256; ++rideType) {
        const bool supported = rideType == 28 || rideType == 30 || rideType == 32 || rideType == 35
                               || rideType == 36 || rideType == 45 || rideType == 48 || rideType == 39
                               || rideType == 49 || rideType == 71;
        EXPECT_EQ(app::OpenVerdictFor(0, static_cast<std::uint8_t>(rideType)),
                  supported ? V::Open : V::RideNotSupported)
            << rideType;
    }
    const V byType[16] = {V::Open,         V::Open,  V::Open,    V::Open,    V::Open,    V::Open,
                          V::Open,         V::SceneryGroup, V::Open, V::Water, V::Open, V::Unknown,
                          V::Unknown,      V::Unknown, V::Unknown, V::Unknown};
    for (int type = 1; type < 16; ++type)
        EXPECT_EQ(app::OpenVerdictFor(type, 41), byType[type]) << type;
    EXPECT_TRUE(app::IsDefaultFileMark(0x81));
    EXPECT_TRUE(app::IsDefaultFileMark(0x11));
    EXPECT_FALSE(app::IsDefaultFileMark(0x0F));
}

// The open command's check of the file as it lies on disk.
TEST(FileCommands, CheckObjectFileReadsTheEncodedFile)
{
    using V = app::OpenVerdict;
    struct Case {
        std::uint8_t firstByte;
        std::array<std::uint8_t, 3> rideTypes;
        V verdict;
    } cases[] = {
        {0x00, {32, 255, 255}, V::Open},
        {0x00, {255, 255, 39}, V::Open},
        {0x00, {32, 41, 255}, V::RideNotSupported}, // the later ride type counts
        {0x00, {255, 255, 255}, V::RideNotSupported},
        {0x81, {41, 41, 41}, V::Open},              // a default file of type 1; no ride type looked at
        {0x07, {0, 0, 0}, V::SceneryGroup},
        {0x09, {0, 0, 0}, V::Water},
        {0x0A, {0, 0, 0}, V::Open},
        {0x0B, {0, 0, 0}, V::Unknown},
    };
    for (const Case& c : cases) {
        platform::MemoryStream file = EncodedFile(c.firstByte, c.rideTypes);
        const std::vector<std::uint8_t> before = file.bytes();
        file.setPosition(7);
        EXPECT_EQ(app::CheckObjectFile(file), c.verdict) << int(c.firstByte) << " " << int(c.rideTypes[1]);
        EXPECT_EQ(file.position(), 7);
        EXPECT_EQ(file.bytes(), before);
    }

    // An empty file and a ride file cut inside its header raise the read error; the position stays.
    for (std::vector<std::uint8_t> bytes : {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>(18, 0)}) {
        platform::MemoryStream file(bytes);
        file.setPosition(1);
        EXPECT_THROW(app::CheckObjectFile(file), platform::StreamReadError) << bytes.size();
        EXPECT_EQ(file.position(), 1);
    }
}

namespace {


// A decoded ride: a 450-byte record whose bytes 0-3 and 12-14 are given.
std::vector<std::uint8_t> DecodedRide(std::array<std::uint8_t, 4> first, std::array<std::uint8_t, 3> rideTypes)
{
    std::vector<std::uint8_t> d(16 + 450 + 3, 0);
    std::copy(first.begin(), first.end(), d.begin() + 16);
    std::copy(rideTypes.begin(), rideTypes.end(), d.begin() + 16 + 12);
    std::fill(d.end() - 3, d.end(), 255); // three empty string tables
    return d;
}

} // namespace

// The kind of a ride is that of its record decoded with the file's own
// encoding, whichever of the four it is.
TEST(FileCommands, RideKindFromTheProperlyDecodedRecord)
{
    using V = app::OpenVerdict;
    // Read as run-length packets, these first bytes give record bytes 0-13
    // the shop type 32 and byte 14 255: what a check that took every file for
    // run-length encoded saw in a raw or rotated file.
    const std::array<std::uint8_t, 4> rleShop = {0xF3, 32, 0x00, 255};
    const struct {
        const char* what;
        std::array<std::uint8_t, 4> first;
        std::array<std::uint8_t, 3> rideTypes;
        V verdict;
    } kinds[] = {
        {"shop", {}, {32, 255, 255}, V::Open},
        {"two-frame shop", {}, {255, 36, 255}, V::Open},
        {"static ride", {}, {255, 255, 49}, V::Open},
        {"refused ride", {}, {41, 255, 255}, V::RideNotSupported},
        {"no ride type", {}, {255, 255, 255}, V::RideNotSupported},
        {"refused ride, bytes of a shop as packets", rleShop, {41, 255, 255}, V::RideNotSupported},
        {"shop, bytes of a shop as packets", rleShop, {45, 255, 255}, V::Open},
    };
    for (int encoding = 0; encoding < 4; ++encoding) {
        for (const auto& k : kinds) {
            SCOPED_TRACE(testing::Message() << "encoding " << encoding << ", " << k.what);
            platform::MemoryStream file(samples::FileInEncoding(DecodedRide(k.first, k.rideTypes), encoding));
            const std::vector<std::uint8_t> before = file.bytes();
            file.setPosition(3);
            EXPECT_EQ(app::CheckObjectFile(file), k.verdict);
            EXPECT_EQ(file.position(), 3);
            EXPECT_EQ(file.bytes(), before);
        }
    }
    // The trap itself: taken for run-length packets, the raw refused ride
    // reads as a shop.
    platform::MemoryStream raw(samples::FileInEncoding(DecodedRide(rleShop, {41, 255, 255}), 0));
    raw.data()[16] = objfiles::EncodingRunLength;
    EXPECT_EQ(app::CheckObjectFile(raw), V::Open);
}

TEST(FileCommands, SaveNamesAndHeaderNames)
{
    using P = app::SaveNameProblem;
    struct Case {
        const char* path;
        P problem;
        const char* header;
    } cases[] = {
        {"/d/abc.dat", P::None, "ABC     "},
        {"/d/park1.DAT", P::None, "PARK1   "},
        {"/d/12345678.Dat", P::None, "12345678"},
        {"/d/123456789.DAT", P::TooLong, "12345678"},
        {"/d/tree.bmp", P::Extension, "TREE    "},
        {"/d/tree.dat.bak", P::Extension, "TREE.DAT"},
        {"/d/caf\xc3\xa9" "1234.dat", P::None, "CAF\xe9" "1234"}, // eight characters, one of them two bytes
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app::CheckSaveName(c.path), c.problem) << c.path;
        const std::array<char, 8> header = app::HeaderNameFor(c.path);
        EXPECT_EQ(std::string(header.data(), 8), c.header) << c.path;
    }
}

TEST(FileCommands, VerticalReferenceAfterOpening)
{
    struct Case {
        int type, subType;
        std::uint32_t flags;
        int reference;
    } cases[] = {
        {1, 0, 0x0, 3},         {1, 0, 0x1000000, 3}, {1, 0, 0x1000001, 1}, {1, 0, 0x1, 2},
        {1, 0, 0x3, 2},         {0, 1, 0x0, 0},       {0, 0, 0x0, 2},       {3, 0, 0x0, 2},
        {2, 0, 0x0, 2},
    };
    for (const Case& c : cases) {
        auto o = Model(c.type, c.subType);
        objfiles::SetRecordU32(o->Data, 6, c.flags);
        EXPECT_EQ(app::OpenedVerticalReference(*o), c.reference) << c.type << " " << c.flags;
    }
}

TEST(FileCommands, OpeningDropsThreeSmallSceneryFlags)
{
    auto o = Model(1);
    objfiles::SetRecordU32(o->Data, 6, 0xFFFFFFFF);
    app::DropUnkeptFlags(*o);
    EXPECT_EQ(objfiles::RecordU32(o->Data, 6), 0xF73FFFFFu);
    // Byte 6 of other records is no flag word.
    auto wall = Model(3);
    objfiles::SetRecordU32(wall->Data, 6, 0xFFFFFFFF);
    app::DropUnkeptFlags(*wall);
    EXPECT_EQ(objfiles::RecordU32(wall->Data, 6), 0xFFFFFFFFu);
}

TEST(FileCommands, LoweredImagesOfFullTileSmallSceneryWithoutOverlap)
{
    auto o = Model(1);
    objfiles::SetRecordU32(o->Data, 6, 0x1);
    EXPECT_TRUE(app::HoldsLoweredImages(*o, 2));
    EXPECT_FALSE(app::HoldsLoweredImages(*o, 1));
    objfiles::SetRecordU32(o->Data, 6, 0x3); // overlap
    EXPECT_FALSE(app::HoldsLoweredImages(*o, 2));
    auto wall = Model(3);
    EXPECT_FALSE(app::HoldsLoweredImages(*wall, 2));
}

TEST(FileCommands, ShiftingOffsetsStaysWithinTheImageTable)
{
    // An animation can count more images than the table holds.
    auto o = Model(1);
    o->NumImages = 300;
    o->Images[0].YOffset = -10;
    o->Images[255].YOffset = 32767;
    app::ShiftImageYOffsets(*o, 16);
    EXPECT_EQ(o->Images[0].YOffset, 6);
    EXPECT_EQ(o->Images[255].YOffset, -32753); // 16-bit arithmetic
    app::ShiftImageYOffsets(*o, -16);
    EXPECT_EQ(o->Images[0].YOffset, -10);
    EXPECT_EQ(o->Images[255].YOffset, 32767);
}

TEST(FileCommands, TypeNameIndex)
{
    EXPECT_EQ(app::TypeNameIndex(*Model(0, 0)), 0);
    EXPECT_EQ(app::TypeNameIndex(*Model(0, 1)), 11);
    EXPECT_EQ(app::TypeNameIndex(*Model(10, 0)), 10);
    EXPECT_EQ(app::TypeNameIndex(*Model(1, 2)), 1);
}
