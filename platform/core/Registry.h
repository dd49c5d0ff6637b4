#pragma once

#include <map>
#include <string>

namespace platform {

// Read-only access to HKEY_LOCAL_MACHINE of the Wine prefix the game is
// installed in: the prefix's system.reg. Values are data only; nothing
// here expands, runs or follows them.
//
// A missing or unreadable file, like a missing key, just means that the
// key does not open; so does anything but a regular file of sensible size.
class Registry {
public:
    // The prefix of winePrefix().
    Registry();
    explicit Registry(std::string prefix);

    const std::string& prefix() const { return prefix_; }

    // Opens key (a path from the root, backslash-separated, any case)
    // without creating it; any open key is closed first. A 32-bit program
    // on 64-bit Windows sees Software\Wow6432Node\... as Software\..., so
    // that variant comes first where it exists; in a prefix whose header
    // says it is 32-bit the key itself comes first.
    bool openKeyReadOnly(const std::string& key);
    void closeKey();
    bool hasCurrentKey() const { return open_; }

    // The string value name of the open key (an empty name is the default
    // value), in UTF-8; empty when there is no such value or no open key.
    // A value of another type raises Error("Invalid data type for 'name'").
    std::string readString(const std::string& name) const;

private:
    struct Value {
        bool isString = false;
        std::string text;
    };

    std::string prefix_;
    bool open_ = false;
    std::map<std::string, Value> values_; // by lower-case name
};

// $WINEPREFIX when set, else $HOME/.wine; empty when neither is known.
std::string winePrefix();

// The native path of a Windows path from the prefix's registry: the drive
// through <prefix>/dosdevices/<letter>: (following that link when it is
// one), backslashes as slashes; a path without a drive is taken from the
// root folder "/". Each further name is matched to an existing entry
// without regard to letter case (Latin, Greek and Cyrillic letters), as
// Windows does; a name that matches none, and every name after it, is used
// as it stands. The cost grows with the number of names, no faster.
std::string windowsPathToNative(const std::string& windowsPath, const std::string& prefix);

} // namespace platform
