#include "platform/core/Errors.h"
#include "platform/core/MemoryStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::MemoryStream;

TEST(MemoryStream, TypedReadsAreLittleEndianAndRaiseAtTheEnd)
{
    // Seven bytes are two for the first read, four for the second and one left over, which is too
    // few for the third.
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
    // The position may lie past the end; only the read finds nothing there.
    s.setPosition(10);
    EXPECT_EQ(s.read(buf, 1), 0);
}

TEST(MemoryStream, SeekFromEachOriginStopsAtTheStart)
{
    MemoryStream s({1, 2, 3, 4, 5});
    // Each row starts where the one before it stopped: 2, then 2 + 1 = 3, then 5 - 1 = 4, then 4 -
    // 10, which is held at 0. Only the start is a limit, so 5 + 3 gives 8.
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
    // A count of zero rewinds the source first, so all three bytes arrive although the position
    // stood at 2.
    src.setPosition(2);
    MemoryStream dst({1});
    dst.setPosition(1);
    dst.copyFrom(src, 0);
    EXPECT_EQ(dst.bytes(), (std::vector<std::uint8_t>{1, 9, 8, 7}));

    // Any other count reads on from the current position. Only one byte is left at 2, and a rewind
    // would have made this copy succeed.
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
    // The second content is shorter on purpose: writing over the old file without cutting it would
    // leave 2, 3, 4, 5 behind the 9.
    MemoryStream({9}).saveToFile(path);
    MemoryStream in;
    in.loadFromFile(path);
    EXPECT_EQ(in.bytes(), (std::vector<std::uint8_t>{9}));
    // One entry in the folder means that no helper file stayed beside the saved one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);

    const auto missing = (dir / "no-such-folder" / "OBJ.DAT").string();
    EXPECT_THROW(MemoryStream({1}).saveToFile(missing), platform::FileOpenError);
    EXPECT_FALSE(std::filesystem::exists(missing));
    std::filesystem::remove_all(dir);
}

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// A folder of its own for each test, removed afterwards.
class SaveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() / ("brindle-save-" + std::to_string(getpid()) + "-" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    static Bytes read(const fs::path& path)
    {
        MemoryStream in;
        in.loadFromFile(path.string());
        return in.bytes();
    }
    static std::vector<std::string> names(const fs::path& folder)
    {
        std::vector<std::string> out;
        for (const auto& entry : fs::directory_iterator(folder))
            out.push_back(entry.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    static mode_t mode(const fs::path& path)
    {
        struct stat st {};
        ::lstat(path.c_str(), &st);
        return st.st_mode & 07777;
    }
    static std::string saveError(const fs::path& path, const Bytes& bytes)
    {
        try {
            MemoryStream(bytes).saveToFile(path.string());
        } catch (const platform::FileOpenError& e) {
            return e.what();
        }
        return "";
    }

    fs::path dir_;
};

} // namespace

// A link the user made to an object file stays a link: the file it names
// takes the new content, renamed into place in its own folder.
TEST_F(SaveTest, LinksAreWrittenThrough)
{
    fs::create_directories(dir_ / "game");
    fs::create_directories(dir_ / "links");
    const fs::path real = dir_ / "game" / "OBJ.DAT";
    struct Case {
        const char* name;
        fs::path link;
        fs::path pointsAt;
    };
    const Case cases[] = {
        {"absolute", dir_ / "links" / "ABS.DAT", real},
        {"relative", dir_ / "links" / "REL.DAT", "../game/OBJ.DAT"},
        {"to a link", dir_ / "links" / "TWICE.DAT", "ABS.DAT"},
    };
    for (const Case& c : cases)
        fs::create_symlink(c.pointsAt, c.link);
    std::uint8_t content = 1;
    for (const Case& c : cases) {
        MemoryStream({1}).saveToFile(real.string());
        MemoryStream({++content}).saveToFile(c.link.string());
        EXPECT_TRUE(fs::is_symlink(c.link)) << c.name;
        EXPECT_EQ(fs::read_symlink(c.link), c.pointsAt) << c.name;
        EXPECT_EQ(read(real), Bytes{content}) << c.name;
    }
    EXPECT_EQ(names(dir_ / "game"), std::vector<std::string>{"OBJ.DAT"});
    EXPECT_EQ(names(dir_ / "links"), (std::vector<std::string>{"ABS.DAT", "REL.DAT", "TWICE.DAT"}));

    // A link to a file not there yet makes that file.
    fs::create_symlink("game/NEW.DAT", dir_ / "NEW.DAT");
    MemoryStream({9}).saveToFile((dir_ / "NEW.DAT").string());
    EXPECT_TRUE(fs::is_symlink(dir_ / "NEW.DAT"));
    EXPECT_EQ(read(dir_ / "game" / "NEW.DAT"), Bytes{9});
}

// Links planted beside the target, at the name earlier versions wrote to
// first, are neither followed nor replaced.
TEST_F(SaveTest, APlantedLinkBesideTheTargetIsNotFollowed)
{
    const fs::path target = dir_ / "OBJ.DAT";
    const fs::path victim = dir_ / "victim";
    MemoryStream({1, 2, 3}).saveToFile(victim.string());
    MemoryStream({4}).saveToFile(target.string());
    fs::create_symlink(victim, dir_ / "OBJ.DAT.brindle-new");
    fs::create_symlink(victim, dir_ / "OBJ.DAT.brindle-000000000000");
    fs::create_symlink(dir_ / "missing", dir_ / "OBJ.DAT.tmp");

    for (std::uint8_t i = 0; i < 20; ++i)
        MemoryStream({i}).saveToFile(target.string());
    EXPECT_EQ(read(target), Bytes{19});
    EXPECT_EQ(read(victim), (Bytes{1, 2, 3}));
    EXPECT_EQ(names(dir_), (std::vector<std::string>{"OBJ.DAT", "OBJ.DAT.brindle-000000000000",
                                                      "OBJ.DAT.brindle-new", "OBJ.DAT.tmp", "victim"}));
    EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

TEST_F(SaveTest, AReplacedFileKeepsItsMode)
{
    const fs::path target = dir_ / "OBJ.DAT";
    for (const mode_t m : {0600, 0640, 0604, 0755, 0200, 02664}) {
        fs::remove(target);
        MemoryStream({1}).saveToFile(target.string());
        ASSERT_EQ(::chmod(target.c_str(), m), 0);
        MemoryStream({2}).saveToFile(target.string());
        EXPECT_EQ(mode(target), m) << std::oct << m;
        EXPECT_EQ(read(target), Bytes{2});
    }
    // A new file has the usual mode: all may read and write, less the umask.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    MemoryStream({3}).saveToFile((dir_ / "NEW.DAT").string());
    EXPECT_EQ(mode(dir_ / "NEW.DAT"), 0666 & ~mask);
}

// What a save must not replace stays as it was, with a message that says
// why; a FIFO is refused without waiting for a reader.
TEST_F(SaveTest, ReadOnlyFilesAndNonFilesAreNotReplaced)
{
    const fs::path target = dir_ / "OBJ.DAT";
    for (const mode_t m : {0444, 0400, 0500}) {
        fs::remove(target);
        MemoryStream({1, 2}).saveToFile(target.string());
        ASSERT_EQ(::chmod(target.c_str(), m), 0);
        EXPECT_EQ(saveError(target, {9}), "Cannot create file \"" + target.string() + "\". The file is read-only.");
        EXPECT_EQ(read(target), (Bytes{1, 2}));
        EXPECT_EQ(mode(target), m);
    }
    fs::remove(target);

    ASSERT_EQ(::mkfifo((dir_ / "FIFO.DAT").c_str(), 0644), 0);
    fs::create_directory(dir_ / "DIR.DAT");
    for (const char* name : {"FIFO.DAT", "DIR.DAT"})
        EXPECT_EQ(saveError(dir_ / name, {9}), "Cannot create file \"" + (dir_ / name).string() + "\". It is not a file.");
    EXPECT_TRUE(fs::is_fifo(dir_ / "FIFO.DAT"));
    EXPECT_TRUE(fs::is_empty(dir_ / "DIR.DAT"));
    EXPECT_EQ(names(dir_), (std::vector<std::string>{"DIR.DAT", "FIFO.DAT"}));
}

// A write that stops half-way (a full disk, a quota) fails the save and
// leaves the old file whole and nothing beside it. The file size limit
// makes the write fail after its first kilobytes.
TEST_F(SaveTest, AWriteFailingHalfWayLeavesTheOldFile)
{
    const fs::path target = dir_ / "OBJ.DAT";
    MemoryStream({5, 6, 7}).saveToFile(target.string());

    rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::string error = saveError(target, Bytes(100000, 0xAB));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(error, "Cannot write file \"" + target.string() + "\". " + std::strerror(EFBIG));
    EXPECT_EQ(read(target), (Bytes{5, 6, 7}));
    EXPECT_EQ(names(dir_), std::vector<std::string>{"OBJ.DAT"});
}

TEST_F(SaveTest, AMissingFolderRaises)
{
    const fs::path target = dir_ / "no-such-folder" / "OBJ.DAT";
    EXPECT_EQ(saveError(target, {1}), "Cannot create file \"" + target.string() + "\". " + std::strerror(ENOENT));
    EXPECT_FALSE(fs::exists(dir_ / "no-such-folder"));
}

// Files from elsewhere are read only when they are plain files of a
// sensible size; a FIFO or a device never holds the reader up.
TEST_F(SaveTest, OnlyRegularFilesOfBoundedSizeAreRead)
{
    MemoryStream({1, 2, 3, 4}).saveToFile((dir_ / "small").string());
    fs::create_symlink(dir_ / "small", dir_ / "link");
    MemoryStream in;
    in.loadRegularFile((dir_ / "link").string(), 4);
    EXPECT_EQ(in.bytes(), (Bytes{1, 2, 3, 4}));

    ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", dir_ / "zero");
    const fs::path sparse = dir_ / "sparse";
    MemoryStream().saveToFile(sparse.string());
    fs::resize_file(sparse, 1 << 30);
    struct Case {
        fs::path path;
        std::int64_t limit;
        std::string why;
    };
    const Case cases[] = {
        {dir_ / "small", 3, "It is larger than 3 bytes."},
        {dir_ / "fifo", 1 << 20, "It is not a file."},
        {dir_ / "zero", 1 << 20, "It is not a file."},
        {dir_, 1 << 20, "It is not a file."},
        {sparse, 1 << 20, "It is larger than 1048576 bytes."},
        {dir_ / "none", 1 << 20, std::strerror(ENOENT)},
    };
    for (const Case& c : cases) {
        try {
            in.loadRegularFile(c.path.string(), c.limit);
            ADD_FAILURE() << c.path << " was read";
        } catch (const platform::FileOpenError& e) {
            EXPECT_EQ(std::string(e.what()), "Cannot open file \"" + c.path.string() + "\". " + c.why);
        }
    }
    EXPECT_EQ(in.bytes(), (Bytes{1, 2, 3, 4}));
}

TEST(MemoryStream, FilesRoundTripAndMissingFilesRaise)
{
    const auto path = std::filesystem::temp_directory_path() / "brindle-memstream-test.bin";
    // Bytes 10 and 13 would show a newline translation on the way.
    MemoryStream out({0, 255, 10, 13});
    out.saveToFile(path.string());
    // Old content and a moved position show that loading replaces the one and resets the other.
    MemoryStream in({42});
    in.setPosition(1);
    in.loadFromFile(path.string());
    EXPECT_EQ(in.bytes(), out.bytes());
    EXPECT_EQ(in.position(), 0);
    std::filesystem::remove(path);
    EXPECT_THROW(in.loadFromFile(path.string()), platform::FileOpenError);
}
