#include "platform/core/Errors.h"
#include "platform/core/MemoryStream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include <unistd.h>

using platform::MemoryStream;

TEST(MemoryStream, TypedReadsAreLittleEndianAndRaiseAtTheEnd)
{
    MemoryStream s({0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07});
    EXPECT_EQ(s.readU16(), 0x0201);
    EXPECT_EQ(s.readU32(), 0x06050403u);
    EXPECT_THROW(s.readU16(), platform::StreamReadError);
    // The failed read consumed what was there, as a partial read does.
    EXPECT_EQ(s.position(), 7);
    // The text the user sees in the error box.
    try {
        s.readU8();
    } catch (const platform::Error& e) {
        EXPECT_STREQ(e.what(), "Stream read error");
    }
}

TEST(MemoryStream, PlainReadReturnsAShortCount)
{
    MemoryStream s({1, 2, 3});
    std::uint8_t buf[8] = {};
    EXPECT_EQ(s.read(buf, 8), 3);
    EXPECT_EQ(s.read(buf, 8), 0);
    s.setPosition(10);
    EXPECT_EQ(s.read(buf, 1), 0);
}

TEST(MemoryStream, SeekFromEachOriginStopsAtTheStart)
{
    MemoryStream s({1, 2, 3, 4, 5});
    const struct {
        std::int64_t offset;
        platform::SeekOrigin origin;
        std::int64_t position;
    } cases[] = {
        {2, platform::SeekOrigin::Beginning, 2}, {1, platform::SeekOrigin::Current, 3},
        {-1, platform::SeekOrigin::End, 4},      {-10, platform::SeekOrigin::Current, 0},
        {3, platform::SeekOrigin::End, 8},       {-7, platform::SeekOrigin::Beginning, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(s.seek(c.offset, c.origin), c.position) << c.offset;
        EXPECT_EQ(s.position(), c.position) << c.offset;
    }
    // Beyond the end a read gets nothing and the size stays.
    s.seek(3, platform::SeekOrigin::End);
    std::uint8_t b = 0;
    EXPECT_EQ(s.read(&b, 1), 0);
    EXPECT_EQ(s.size(), 5);
}

TEST(MemoryStream, WritingPastTheEndGrowsWithZeros)
{
    MemoryStream s;
    s.setPosition(3);
    s.writeU16(0xBEEF);
    ASSERT_EQ(s.size(), 5);
    EXPECT_EQ(s.bytes(), (std::vector<std::uint8_t>{0, 0, 0, 0xEF, 0xBE}));
}

TEST(MemoryStream, ShrinkingMovesThePositionToTheEnd)
{
    MemoryStream s({1, 2, 3, 4});
    s.setPosition(4);
    s.setSize(2);
    EXPECT_EQ(s.position(), 2);
    s.clear();
    EXPECT_EQ(s.size(), 0);
    EXPECT_EQ(s.position(), 0);
}

TEST(MemoryStream, CopyFromZeroCopiesTheWholeSource)
{
    MemoryStream src({9, 8, 7});
    src.setPosition(2);
    MemoryStream dst({1});
    dst.setPosition(1);
    dst.copyFrom(src, 0);
    EXPECT_EQ(dst.bytes(), (std::vector<std::uint8_t>{1, 9, 8, 7}));

    src.setPosition(2);
    EXPECT_THROW(dst.copyFrom(src, 2), platform::StreamReadError);
}

// Saving replaces a file whole and leaves nothing of its own behind; a file
// that cannot be created raises and leaves no file.
TEST(MemoryStream, SavingReplacesWholeOrNotAtAll)
{
    const auto dir = std::filesystem::temp_directory_path() / "brindle-memstream-save";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto path = (dir / "OBJ.DAT").string();
    MemoryStream({1, 2, 3, 4, 5}).saveToFile(path);
    MemoryStream({9}).saveToFile(path);
    MemoryStream in;
    in.loadFromFile(path);
    EXPECT_EQ(in.bytes(), (std::vector<std::uint8_t>{9}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);

    const auto missing = (dir / "no-such-folder" / "OBJ.DAT").string();
    EXPECT_THROW(MemoryStream({1}).saveToFile(missing), platform::FileOpenError);
    EXPECT_FALSE(std::filesystem::exists(missing));
    std::filesystem::remove_all(dir);
}

// Replacing a file keeps what the user set up around it: the link that
// names it, its permissions, and a file the user may not write.
TEST(MemoryStream, SavingKeepsLinksPermissionsAndReadOnlyFiles)
{
    namespace fs = std::filesystem;
    const auto dir = fs::temp_directory_path() / "brindle-memstream-keep";
    fs::remove_all(dir);
    fs::create_directories(dir / "game");
    const auto real = dir / "game" / "OBJ.DAT";
    MemoryStream({1, 2}).saveToFile(real.string());
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const auto link = dir / "LINK.DAT";
    fs::create_symlink(real, link);

    MemoryStream({7}).saveToFile(link.string());
    EXPECT_TRUE(fs::is_symlink(link));
    MemoryStream in;
    in.loadFromFile(real.string());
    EXPECT_EQ(in.bytes(), (std::vector<std::uint8_t>{7}));
    EXPECT_EQ(fs::status(real).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "game"), fs::directory_iterator()), 1);

    // A file that happens to have the name the save writes under first is
    // none of the save's: it stays, and the save fails.
    const auto beside = dir / "game" / "OBJ.DAT.brindle-new";
    MemoryStream({5}).saveToFile(beside.string());
    EXPECT_THROW(MemoryStream({8}).saveToFile(real.string()), platform::FileOpenError);
    in.loadFromFile(beside.string());
    EXPECT_EQ(in.bytes(), (std::vector<std::uint8_t>{5}));
    in.loadFromFile(real.string());
    EXPECT_EQ(in.bytes(), (std::vector<std::uint8_t>{7}));
    fs::remove(beside);

    // The owner of every file, root, may write a read-only one too.
    if (::geteuid() != 0) {
        fs::permissions(real, fs::perms::owner_read);
        EXPECT_THROW(MemoryStream({9}).saveToFile(real.string()), platform::FileOpenError);
        in.loadFromFile(real.string());
        EXPECT_EQ(in.bytes(), (std::vector<std::uint8_t>{7}));
        fs::permissions(real, fs::perms::owner_all);
    }
    fs::remove_all(dir);
}

TEST(MemoryStream, FilesRoundTripAndMissingFilesRaise)
{
    const auto path = std::filesystem::temp_directory_path() / "brindle-memstream-test.bin";
    MemoryStream out({0, 255, 10, 13});
    out.saveToFile(path.string());
    MemoryStream in({42});
    in.setPosition(1);
    in.loadFromFile(path.string());
    EXPECT_EQ(in.bytes(), out.bytes());
    EXPECT_EQ(in.position(), 0);
    std::filesystem::remove(path);
    EXPECT_THROW(in.loadFromFile(path.string()), platform::FileOpenError);
}
