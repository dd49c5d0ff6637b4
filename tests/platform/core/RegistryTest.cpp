#include "platform/core/CaseFold.h"
#include "platform/core/Errors.h"
#include "platform/core/Registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using platform::Registry;
using platform::windowsPathToNative;
namespace fs = std::filesystem;

namespace {

const char* const kSetupKey = "Software\\Vantorix\\Kestrova Setup";

// A Wine prefix folder of its own for each test, removed afterwards.
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders.
        prefix_ = fs::temp_directory_path() / ("brindle-wine-" + std::to_string(getpid()) + "-" + info->name());
        // A run that was broken off may have left a folder of the same name, and its system.reg
        // would spoil the tests that expect none.
        fs::remove_all(prefix_);
        fs::create_directories(prefix_);
    }
    void TearDown() override { fs::remove_all(prefix_); }

    void writeSystemReg(const std::string& text)
    {
        // Binary mode keeps the line ends as the test wrote them, which matters for the text with
        // CR LF.
        std::ofstream(prefix_ / "system.reg", std::ios::binary) << text;
    }
    std::string prefix() const { return prefix_.string(); }

    fs::path prefix_;
};

// What Wine writes, with a section before and after the set-up key, a
// value of each kind, escapes and a hex value continued over lines.
const char* const kSystemReg =
    "WINE REGISTRY Version 2\n"
    ";; All keys relative to \\\\Machine\n"
    "\n"
    "#arch=win32\n"
    "\n"
    "[Software\\\\Other] 1700000000\n"
    "\"Path\"=\"wrong\"\n"
    "\n"
    "[Software\\\\Vantorix\\\\Kestrova Setup] 1700000001\n"
    "#time=1da0b7c5e3f2a10\n"
    "\"Path\"=\"C:\\\\Games\\\\Kestrova\"\n"
    "\"Escaped\"=\"a\\\"b\\\\c\\x00e9d\\x20ac\"\n"
    "\"Folder\"=\"C:\\\\Games\\\\CAF\\xc9 \\x00dcBER PARK\"\n"
    "\"Number\"=dword:00000010\n"
    "\"Blob\"=hex:01,02,\\\n"
    "  03,04\n"
    "\"Expand\"=str(2):\"%ProgramFiles%\\\\x\"\n"
    "\"Multi\"=str(7):\"a\\0b\\0\"\n"
    "\"Windir\"=str(2):\"%SystemRoot%\\\\system32\\0\"\n"
    "\"Wide\"=hex(2):41,00,e9,00,00,00\n"
    "@=\"the default\"\n"
    "\"After\"=\"still read\"\n"
    "\n"
    "[Software\\\\Vantorix\\\\Kestrova Setup\\\\Sub] 1700000002\n"
    "\"Deeper\"=\"x\"\n";

} // namespace

TEST_F(RegistryTest, ReadsTheStringValuesOfAKey)
{
    writeSystemReg(kSystemReg);
    Registry registry(prefix());
    ASSERT_TRUE(registry.openKeyReadOnly("SOFTWARE\\vantorix\\KESTROVA setup"));
    EXPECT_EQ(registry.readString("Path"), "C:\\Games\\Kestrova");
    EXPECT_EQ(registry.readString("PATH"), "C:\\Games\\Kestrova");
    EXPECT_EQ(registry.readString("Escaped"), "a\"b\\c\u00E9d\u20AC");
    EXPECT_EQ(registry.readString("Folder"), "C:\\Games\\CAF\u00C9 \u00DCBER PARK");
    EXPECT_EQ(registry.readString("Expand"), "%ProgramFiles%\\x"); // not expanded
    EXPECT_EQ(registry.readString("Windir"), "%SystemRoot%\\system32");
    EXPECT_EQ(registry.readString("Wide"), "A\u00E9");
    EXPECT_EQ(registry.readString(""), "the default");
    EXPECT_EQ(registry.readString("After"), "still read");
    EXPECT_EQ(registry.readString("Missing"), "");
    EXPECT_EQ(registry.readString("Deeper"), ""); // a subkey's value
    registry.closeKey();
    EXPECT_FALSE(registry.hasCurrentKey());
    EXPECT_EQ(registry.readString("Path"), "");
}

TEST_F(RegistryTest, ValuesOfOtherTypesRaise)
{
    writeSystemReg(kSystemReg);
    Registry registry(prefix());
    ASSERT_TRUE(registry.openKeyReadOnly(kSetupKey));
    // A missing value reads as empty, but one that is there with another type raises. Type 2, as
    // in Expand and Wide above, still counts as a string; type 7 does not.
    for (const char* name : {"Number", "Blob", "Multi"}) {
        try {
            registry.readString(name);
            // Without this a read that returned normally would pass unnoticed.
            ADD_FAILURE() << name << " read as a string";
        } catch (const platform::Error& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Invalid data type for '") + name + "'");
        }
    }
}

TEST_F(RegistryTest, KeysOpenOnlyWhenThere)
{
    writeSystemReg(kSystemReg);
    Registry registry(prefix());
    // The file has no section for this key itself; it exists because longer section names run
    // through it. The backslashes at both ends are ignored.
    EXPECT_TRUE(registry.openKeyReadOnly("\\Software\\Vantorix\\")); // has only subkeys
    EXPECT_FALSE(registry.openKeyReadOnly("Software\\Vantor"));     // part of a name is no key
    // The open before the failed one succeeded, so this shows that a failed open also lets go of
    // the earlier key.
    EXPECT_FALSE(registry.hasCurrentKey());
    // Kestrova is only the beginning of the name Kestrova Setup, and names have to match up to a
    // backslash or the end.
    EXPECT_FALSE(registry.openKeyReadOnly("Software\\Vantorix\\Kestrova"));
    EXPECT_EQ(registry.readString("Path"), "");
    // Opening reads nothing into the file.
    std::ifstream in(prefix_ / "system.reg", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), kSystemReg);
}

TEST_F(RegistryTest, AMissingFileOrPrefixOpensNothing)
{
    // SetUp makes the folder but no system.reg, so here only the file is missing; the next line
    // lacks the folder as well.
    EXPECT_FALSE(Registry(prefix()).openKeyReadOnly(kSetupKey));
    EXPECT_FALSE(Registry((prefix_ / "none").string()).openKeyReadOnly(kSetupKey));
    EXPECT_FALSE(Registry("").openKeyReadOnly(kSetupKey));
    fs::create_directory(prefix_ / "system.reg"); // unreadable as a file
    EXPECT_FALSE(Registry(prefix()).openKeyReadOnly(kSetupKey));
}

TEST_F(RegistryTest, A64BitPrefixHoldsTheKeyUnderWow6432Node)
{
    // The caller asks for the plain key, and the lookup itself has to put Wow6432Node after
    // Software. The lines end in CR LF, and a CR left on would keep the names and values from
    // matching.
    writeSystemReg("WINE REGISTRY Version 2\r\n"
                   "#arch=win64\r\n"
                   "\r\n"
                   "[Software\\\\Wow6432Node\\\\Vantorix\\\\Kestrova Setup] 1700000000\r\n"
                   "\"Path\"=\"D:\\\\Kestrova\"\r\n");
    Registry registry(prefix());
    ASSERT_TRUE(registry.openKeyReadOnly(kSetupKey));
    EXPECT_EQ(registry.readString("Path"), "D:\\Kestrova");
}

// A 32-bit program on 64-bit Windows sees Software\Wow6432Node\... as
// Software\...: where the redirected key is there it wins, even over a
// plain key that exists only as the parent of another. Only a 32-bit
// prefix, which has no redirection, prefers the plain key.
TEST_F(RegistryTest, Wow6432NodeComesBeforeThePlainKey)
{
    const std::string redirected = "[Software\\\\Wow6432Node\\\\Vantorix\\\\Kestrova Setup] 1\n"
                                   "\"Path\"=\"redirected\"\n";
    const std::string plain = "[Software\\\\Vantorix\\\\Kestrova Setup] 1\n"
                              "\"Path\"=\"plain\"\n";
    const std::string plainParent = "[Software\\\\Vantorix\\\\Kestrova Setup\\\\Sub] 1\n"
                                    "\"Other\"=\"x\"\n";
    struct Case {
        const char* name;
        std::string file;
        std::string path;
    };
    const Case cases[] = {
        {"both", "#arch=win64\n" + plain + redirected, "redirected"},
        {"both, no header", redirected + plain, "redirected"},
        {"plain key with only a subkey", "#arch=win64\n" + plainParent + redirected, "redirected"},
        {"plain key only", "#arch=win64\n" + plain, "plain"},
        {"32-bit prefix", "#arch=win32\n" + redirected + plain, "plain"},
        {"32-bit prefix, redirected key only", "#arch=win32\n" + redirected, "redirected"},
    };
    for (const Case& c : cases) {
        writeSystemReg("WINE REGISTRY Version 2\n" + c.file);
        Registry registry(prefix());
        ASSERT_TRUE(registry.openKeyReadOnly(kSetupKey)) << c.name;
        EXPECT_EQ(registry.readString("Path"), c.path) << c.name;
    }
}

// The registry is read only when it is a plain file of a sensible size: a
// FIFO or a link to a device would block start-up or fill the memory.
TEST_F(RegistryTest, OnlyAPlainFileOfSensibleSizeIsRead)
{
    const fs::path file = prefix_ / "system.reg";
    ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
    EXPECT_FALSE(Registry(prefix()).openKeyReadOnly(kSetupKey));
    fs::remove(file);
    fs::create_symlink("/dev/zero", file);
    EXPECT_FALSE(Registry(prefix()).openKeyReadOnly(kSetupKey));
    fs::remove(file);
    writeSystemReg(kSystemReg);
    fs::resize_file(file, std::uintmax_t(1) << 32); // a sparse tail of zeros
    EXPECT_FALSE(Registry(prefix()).openKeyReadOnly(kSetupKey));
    fs::resize_file(file, std::strlen(kSystemReg));
    EXPECT_TRUE(Registry(prefix()).openKeyReadOnly(kSetupKey));
}

TEST_F(RegistryTest, BrokenLinesAreSkipped)
{
    // Each bad line costs only its own value: the key still opens and the lines after it are still
    // read. Gone=- marks a removed value and reads as if it were not there.
    writeSystemReg("[Software\\\\Vantorix\\\\Kestrova Setup] 1\n"
                   "\"Unterminated=\"x\"\n"
                   "\"NoEquals\" \"x\"\n"
                   "\"Cut\"=\"abc\n"
                   "\"Type\"=str(zz):\"x\"\n"
                   "\"Gone\"=-\n"
                   "\"Trailing\"=hex:01,\\\n");
    Registry registry(prefix());
    ASSERT_TRUE(registry.openKeyReadOnly(kSetupKey));
    for (const char* name : {"Unterminated", "NoEquals", "Cut", "Type", "Gone"})
        EXPECT_EQ(registry.readString(name), "") << name;
    // The hex list ends in a continuation with no line after it. The value is kept all the same,
    // and being binary it raises instead of reading as empty.
    EXPECT_THROW(registry.readString("Trailing"), platform::Error);
}

TEST(WinePrefix, ComesFromWinePrefixElseHome)
{
    const char* savedPrefix = std::getenv("WINEPREFIX");
    const char* savedHome = std::getenv("HOME");
    // The text is copied because changing the environment may invalidate what getenv returned.
    // Afterwards the pointers serve only to tell a variable that was unset from one that was
    // empty.
    const std::string keepPrefix = savedPrefix ? savedPrefix : "";
    const std::string keepHome = savedHome ? savedHome : "";

    setenv("WINEPREFIX", "/opt/wine-kestrova", 1);
    EXPECT_EQ(platform::winePrefix(), "/opt/wine-kestrova");
    // An empty WINEPREFIX counts as none, so the home folder decides.
    setenv("WINEPREFIX", "", 1);
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(platform::winePrefix(), "/home/player/.wine");
    EXPECT_EQ(Registry().prefix(), "/home/player/.wine");
    unsetenv("WINEPREFIX");
    unsetenv("HOME");
    EXPECT_EQ(platform::winePrefix(), "");

    // Both variables are unset at this point, so one that was not there before needs nothing more.
    if (savedPrefix)
        setenv("WINEPREFIX", keepPrefix.c_str(), 1);
    if (savedHome)
        setenv("HOME", keepHome.c_str(), 1);
}

TEST_F(RegistryTest, WindowsPathsMapThroughTheDriveLinks)
{
    fs::create_directories(prefix_ / "dosdevices");
    fs::create_directories(prefix_ / "drive_c");
    // The link target is relative to dosdevices, not to the current folder, so c: has to come out
    // as the prefix's drive_c.
    fs::create_directory_symlink("../drive_c", prefix_ / "dosdevices" / "c:");
    fs::create_directory_symlink("/", prefix_ / "dosdevices" / "z:");
    const std::string driveC = (prefix_ / "drive_c").string();

    struct Case {
        std::string windows;
        std::string native;
    };
    // Repeated and trailing backslashes vanish, and the drive letter is looked up in lower case,
    // so D: becomes d:. A path with no drive starts at the root. Parts that do not exist on disk
    // keep their spelling, and .. is passed on, not resolved.
    const Case cases[] = {
        {"C:\\Games\\Kestrova\\objdata", driveC + "/Games/Kestrova/objdata"},
        {"c:\\Games\\\\Kestrova\\", driveC + "/Games/Kestrova"},
        {"C:\\", driveC},
        {"C:", driveC},
        {"Z:\\home\\player", "/home/player"},
        {"D:\\Kestrova", (prefix_ / "dosdevices" / "d:").string() + "/Kestrova"}, // no link: as it stands
        {"\\objdata", "/objdata"},
        {"objdata", "/objdata"},
        {"", "/"},
        {"C:\\a\\..\\b", driveC + "/a/../b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(windowsPathToNative(c.windows, prefix()), c.native) << c.windows;
}

// The game's folders as an installer made them, in any letter case: the
// registry's names find them.
TEST_F(RegistryTest, WindowsPathsFindFoldersInAnyLetterCase)
{
    fs::create_directories(prefix_ / "dosdevices");
    fs::create_directories(prefix_ / "drive_c" / "GAMES" / "Kestrova" / "ObjData");
    // The two names differ only in case, so this needs a file system that keeps them apart, as do
    // the two under Exact.
    fs::create_directories(prefix_ / "drive_c" / "Twice" / "aB");
    fs::create_directories(prefix_ / "drive_c" / "Twice" / "Ab");
    fs::create_directories(prefix_ / "drive_c" / "Exact" / "objdata");
    fs::create_directories(prefix_ / "drive_c" / "Exact" / "OBJDATA");
    fs::create_directory_symlink("../drive_c", prefix_ / "dosdevices" / "c:");
    const std::string driveC = (prefix_ / "drive_c").string();

    struct Case {
        std::string windows;
        std::string native;
    };
    // First means first by character code, not by age: A is 65 and a is 97, so Ab wins although aB
    // was made before it. By that order OBJDATA would also beat objdata, but an exact name is
    // tried earlier. After a part that is not found, the rest is kept as written.
    const Case cases[] = {
        {"C:\\Games\\Kestrova\\objdata", driveC + "/GAMES/Kestrova/ObjData"},
        {"c:\\games\\KESTROVA\\OBJDATA\\", driveC + "/GAMES/Kestrova/ObjData"},
        {"C:\\Exact\\objdata", driveC + "/Exact/objdata"}, // an exact name comes first
        {"C:\\twice\\ab", driveC + "/Twice/Ab"},           // of two matches, the first
        {"C:\\Games\\Missing\\objdata", driveC + "/GAMES/Missing/objdata"},
        {"C:\\Games\\..\\games", driveC + "/GAMES/../GAMES"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(windowsPathToNative(c.windows, prefix()), c.native) << c.windows;
}

// Wine matches names without regard to case beyond A-Z too: the registry's
// "CAFÉ ÜBER PARK" is the installer's "café über park".
TEST_F(RegistryTest, WindowsPathsMatchLettersBeyondAsciiInAnyCase)
{
    writeSystemReg(kSystemReg);
    fs::create_directories(prefix_ / "dosdevices");
    fs::create_directories(prefix_ / "drive_c" / "games" / "caf\u00E9 \u00FCber park");
    fs::create_directories(prefix_ / "drive_c" / "\u0141\u00F3d\u017A" / "\u041F\u0430\u0440\u043A");
    fs::create_directories(prefix_ / "drive_c" / "\u03A3\u03C4\u03BF");
    fs::create_directory_symlink("../drive_c", prefix_ / "dosdevices" / "c:");
    const std::string driveC = (prefix_ / "drive_c").string();

    Registry registry(prefix());
    ASSERT_TRUE(registry.openKeyReadOnly(kSetupKey));
    EXPECT_EQ(windowsPathToNative(registry.readString("Folder"), prefix()),
              driveC + "/games/caf\u00E9 \u00FCber park");

    struct Case {
        std::string windows;
        std::string native;
    };
    const Case cases[] = {
        {"C:\\\u0141\u00D3D\u0179\\\u043F\u0410\u0420\u041A", driveC + "/\u0141\u00F3d\u017A/\u041F\u0430\u0440\u043A"},
        {"C:\\\u03C3\u03A4\u039F", driveC + "/\u03A3\u03C4\u03BF"},        // capital, small and final sigma
        {"C:\\\u03C3\u03C4\u03C2", driveC + "/\u03C3\u03C4\u03C2"},        // no omicron: no match
        {"C:\\GAMES\\CAFE \u00DCBER PARK", driveC + "/games/CAFE \u00DCBER PARK"}, // E is not É
    };
    for (const Case& c : cases)
        EXPECT_EQ(windowsPathToNative(c.windows, prefix()), c.native) << c.windows;
}

// A game-folder value of 20,000 names maps name by name, as it stands past
// the first that exists nowhere.
TEST_F(RegistryTest, AVeryLongPathMapsAsItStands)
{
    fs::create_directories(prefix_ / "dosdevices");
    fs::create_directories(prefix_ / "drive_c" / "Games");
    fs::create_directory_symlink("../drive_c", prefix_ / "dosdevices" / "c:");
    std::string windows = "C:\\GAMES";
    std::string native = (prefix_ / "drive_c" / "Games").string();
    for (int i = 0; i < 20000; ++i) {
        windows += i % 2 ? "\\..\\games" : "\\x";
        native += i % 2 ? "/../games" : "/x";
    }
    EXPECT_EQ(windowsPathToNative(windows, prefix()), native);
}

TEST(CaseFold, FoldsLettersOfTheLatinGreekAndCyrillicScripts)
{
    struct Case {
        std::string text;
        std::string folded;
    };
    const Case cases[] = {
        {"ObjData 09_-", "objdata 09_-"},
        {"\u00C0\u00C9\u00DE\u00D7\u00DF\u00FF\u00B5", "\u00E0\u00E9\u00FE\u00D7\u00DF\u00FF\u03BC"}, // × and ß stay
        {"\u0100\u0139\u0178\u017F\u0130\u0131", "\u0101\u013A\u00FFs\u0130\u0131"},
        {"\u01C4\u01C5\u01CD\u0187\u023A", "\u01C6\u01C6\u01CE\u0188\u2C65"},
        {"\u0391\u03A3\u03C2\u0386\u038F", "\u03B1\u03C3\u03C3\u03AC\u03CE"},
        {"\u0401\u0416\u0460\u04C1\u04C0", "\u0451\u0436\u0461\u04C2\u04CF"},
        {"\u1EA0\u1E9E\uFF21", "\u1EA1\u00DF\uFF41"},
        {"\u4E2D\u05D0", "\u4E2D\u05D0"},           // scripts without case
        {"A\xC3(\xFF\xE2\x82", "a\xC3(\xFF\xE2\x82"}, // broken UTF-8 stays as it is
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::foldCase(c.text), c.folded) << c.text;
}
