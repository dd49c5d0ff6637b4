// A Wine registry comes from the user's prefix, in any state: reading it
// must only find keys or not, raise nothing but our own errors, and a path
// read from it must map to a native path name by name.
#include "platform/core/CaseFold.h"
#include "platform/core/Errors.h"
#include "platform/core/Registry.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

// A prefix of the run's own: drive C with the game's folders in other
// letter cases than the registry's, removed at the end.
struct Prefix {
    fs::path path;
    Prefix()
    {
        std::string name = (fs::temp_directory_path() / "brindle-fuzz-registry-XXXXXX").string();
        Check(::mkdtemp(name.data()) != nullptr);
        path = name;
        fs::create_directories(path / "drive_c" / "games" / "caf\u00E9 \u00FCber park" / "ObjData");
        fs::create_directories(path / "dosdevices");
        fs::create_directory_symlink("../drive_c", path / "dosdevices" / "c:");
    }
    ~Prefix()
    {
        std::error_code error;
        fs::remove_all(path, error);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const Prefix prefix;
    {
        std::ofstream out(prefix.path / "system.reg", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        Check(static_cast<bool>(out));
    }
    platform::Registry registry(prefix.path.string());
    for (const char* key : {"Software\\Vantorix\\Kestrova Setup", "SOFTWARE", "", "Software\\Wow6432Node"}) {
        if (!registry.openKeyReadOnly(key)) {
            Check(!registry.hasCurrentKey());
            continue;
        }
        for (const char* name : {"Path", "", "Escaped", "Wide", "Multi"}) {
            std::string text;
            try {
                text = registry.readString(name);
            } catch (const platform::Error&) {
                continue;
            }
            const std::string folded = platform::foldCase(text);
            Check(platform::foldCase(folded) == folded);
            // Kept on drive C, inside the prefix unless it climbs out.
            const std::string native = platform::windowsPathToNative("C:\\" + text, prefix.path.string());
            Check(native.rfind((prefix.path / "drive_c").string(), 0) == 0);
        }
    }
    return 0;
}
