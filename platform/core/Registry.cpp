#include "platform/core/Registry.h"

#include "platform/core/CaseFold.h"
#include "platform/core/Cp1252.h"
#include "platform/core/Errors.h"
#include "platform/core/MemoryStream.h"
#include "platform/core/UniqueFd.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Registry names, like file names on Windows, compare without regard to case.
std::string lower(std::string_view s) { return foldCase(s); }

// substr stops at the end of s, so a text shorter than the prefix compares unequal instead of
// being read past its end.
bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Lower case, components joined by one backslash, none empty.
std::string normaliseKey(std::string_view key)
{
    std::string out;
    std::size_t i = 0;
    while (i < key.size()) {
        // The last component has no backslash after it; min() turns npos into the size.
        // "\Software\\Foo\" comes out as "software\foo".
        const std::size_t end = std::min(key.find('\\', i), key.size());
        if (end > i) {
            if (!out.empty())
                out += '\\';
            out += lower(key.substr(i, end - i));
        }
        i = end + 1;
    }
    return out;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Builds UTF-8 from literal bytes (already UTF-8) and UTF-16 code units,
// pairing surrogates.
class TextBuilder {
public:
    void byte(char c)
    {
        // A literal byte cannot complete a surrogate pair, so a waiting high half is written as
        // U+FFFD before it.
        flush();
        out_ += c;
    }
    void unit(char32_t u)
    {
        if (high_ != 0) {
            if (u >= 0xDC00 && u <= 0xDFFF) {
                // D83D followed by DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
                appendUtf8(out_, 0x10000 + ((high_ - 0xD800) << 10) + (u - 0xDC00));
                high_ = 0;
                return;
            }
            // The waiting half found no partner. The new unit is then handled by itself and may
            // start a pair of its own.
            flush();
        }
        if (u >= 0xD800 && u <= 0xDBFF)
            high_ = u;
        else
            appendUtf8(out_, u); // a lone low surrogate becomes U+FFFD
    }
    std::string take()
    {
        // Without this a high half at the very end of the text would vanish.
        flush();
        return std::move(out_);
    }

private:
    void flush()
    {
        if (high_ != 0)
            appendUtf8(out_, 0xFFFD);
        high_ = 0;
    }
    std::string out_;
    // A high surrogate waiting for its low half; 0 when there is none.
    char32_t high_ = 0;
};

// Reads an escaped name or string from line[i] up to the unescaped
// terminator, leaving i after it. False when the terminator is missing.
bool readEscaped(std::string_view line, std::size_t& i, char terminator, std::string& text)
{
    TextBuilder out;
    while (i < line.size()) {
        const char c = line[i];
        if (c == terminator) {
            ++i;
            text = out.take();
            return true;
        }
        // A backslash that ends the line has nothing to escape and stands for itself.
        if (c != '\\' || i + 1 == line.size()) {
            out.byte(c);
            ++i;
            continue;
        }
        const char e = line[i + 1];
        i += 2;
        switch (e) {
        case 'a': out.unit('\a'); break;
        case 'b': out.unit('\b'); break;
        case 'e': out.unit(0x1B); break;
        case 'f': out.unit('\f'); break;
        case 'n': out.unit('\n'); break;
        case 'r': out.unit('\r'); break;
        case 't': out.unit('\t'); break;
        case 'v': out.unit('\v'); break;
        // Takes up to four hex digits, so \x20ac is U+20AC. With no digit the backslash is dropped
        // and the x kept. Going through unit() lets two escapes in a row form a surrogate pair.
        case 'x': {
            char32_t u = 0;
            int digits = 0;
            for (; digits < 4 && i < line.size() && hexDigit(line[i]) >= 0; ++digits, ++i)
                u = u * 16 + static_cast<char32_t>(hexDigit(line[i]));
            if (digits == 0)
                out.byte('x');
            else
                out.unit(u);
            break;
        }
        // Takes up to three octal digits, the first already in e: \101 is 1 * 64 + 0 * 8 + 1 = 65,
        // an 'A'.
        case '0': case '1': case '2': case '3': case '4': case '5': case '6': case '7': {
            char32_t u = static_cast<char32_t>(e - '0');
            for (int digits = 1; digits < 3 && i < line.size() && line[i] >= '0' && line[i] <= '7'; ++digits, ++i)
                u = u * 8 + static_cast<char32_t>(line[i] - '0');
            out.unit(u);
            break;
        }
        default: out.byte(e); break; // \\ \" and the like
        }
    }
    return false;
}

std::string untilNul(std::string s)
{
    // An escape such as \0 can put a NUL inside the text; the value ends there.
    const std::size_t nul = s.find('\0');
    if (nul != std::string::npos)
        s.resize(nul);
    return s;
}

// "01,02,ab" and the like; stops at the first thing that is not a byte.
std::vector<std::uint8_t> hexBytes(std::string_view s)
{
    std::vector<std::uint8_t> bytes;
    std::size_t i = 0;
    while (true) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == ','))
            ++i;
        if (i >= s.size())
            break;
        const int hi = hexDigit(s[i]);
        // A single digit at the end has no partner and is dropped: "0a,b" yields just the byte 0A.
        const int lo = i + 1 < s.size() ? hexDigit(s[i + 1]) : -1;
        if (hi < 0 || lo < 0)
            break;
        bytes.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
        i += 2;
    }
    return bytes;
}

// A string stored as hex(1) or hex(2): UTF-16LE up to its terminator.
std::string utf16Text(const std::vector<std::uint8_t>& bytes)
{
    TextBuilder out;
    // An odd byte at the end is ignored. 41 00 42 00 00 00 gives "AB".
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const char32_t u = bytes[i] | (bytes[i + 1] << 8);
        if (u == 0)
            break;
        out.unit(u);
    }
    return out.take();
}

struct ParsedValue {
    std::string name;
    bool isString = false;
    std::string text;
};

// One "name"=value line (continuations already joined). False for lines
// that hold no value.
bool parseValueLine(std::string_view line, ParsedValue& value)
{
    std::size_t i = 0;
    // The line must not be empty and must start with '@' or a quote, which the caller checks. '@'
    // marks the key's default value; its name stays empty, so readString("") finds it.
    if (line[0] == '@') {
        i = 1;
    } else {
        i = 1;
        if (!readEscaped(line, i, '"', value.name))
            return false;
    }
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
        ++i;
    if (i >= line.size() || line[i] != '=')
        return false;
    ++i;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
        ++i;
    const std::string_view data = line.substr(i);

    if (startsWith(data, "\"")) {
        std::size_t j = 1;
        if (!readEscaped(data, j, '"', value.text))
            return false;
        value.text = untilNul(std::move(value.text));
        value.isString = true;
        return true;
    }
    if (startsWith(data, "-"))
        return false; // a deletion mark, no value
    // str(n):"..." and hex(n):... carry the type number; 1 and 2 are strings.
    const bool str = startsWith(data, "str(");
    const bool hexTyped = startsWith(data, "hex(");
    if (str || hexTyped) {
        const std::size_t close = data.find("):");
        if (close == std::string_view::npos)
            return false;
        unsigned long type = 0;
        // Both "str(" and "hex(" are four characters long, so the type's digits start at 4. They
        // are hexadecimal: "hex(10):" is type 16. The limit keeps the number within 32 bits.
        for (std::size_t k = 4; k < close; ++k) {
            const int d = hexDigit(data[k]);
            if (d < 0)
                return false;
            type = type * 16 + static_cast<unsigned long>(d);
            if (type > 0xFFFFFFFFul)
                return false;
        }
        const std::string_view payload = data.substr(close + 2);
        value.isString = type == 1 || type == 2;
        // Still counts as a value, so that readString() raises an error for it instead of treating
        // the name as missing.
        if (!value.isString)
            return true;
        if (str) {
            std::size_t j = 1;
            if (!startsWith(payload, "\"") || !readEscaped(payload, j, '"', value.text))
                return false;
            value.text = untilNul(std::move(value.text));
        } else {
            value.text = utf16Text(hexBytes(payload));
        }
        return true;
    }
    // dword:, hex: and anything else this reader does not know: a value, not a string.
    value.isString = false;
    return true;
}

// A real system.reg is a few megabytes; what is far beyond that is no
// registry of a game's prefix.
constexpr std::int64_t kMaxRegistryBytes = 64 * 1024 * 1024;

bool readFile(const std::string& path, std::string& content)
{
    MemoryStream file;
    try {
        file.loadRegularFile(path, kMaxRegistryBytes);
    } catch (const FileOpenError&) {
        return false;
    }
    content.assign(file.bytes().begin(), file.bytes().end());
    return true;
}

} // namespace

std::string winePrefix()
{
    // A variable that is set but empty counts as unset. With neither one usable the result is
    // empty, and openKeyReadOnly() then returns false.
    const char* prefix = std::getenv("WINEPREFIX");
    if (prefix && *prefix)
        return prefix;
    const char* home = std::getenv("HOME");
    if (home && *home)
        return std::string(home) + "/.wine";
    return {};
}

Registry::Registry() : prefix_(winePrefix()) {}

Registry::Registry(std::string prefix) : prefix_(std::move(prefix)) {}

void Registry::closeKey()
{
    open_ = false;
    values_.clear();
}

bool Registry::openKeyReadOnly(const std::string& key)
{
    closeKey();
    if (prefix_.empty())
        return false;
    std::string content;
    if (!readFile(prefix_ + "/system.reg", content))
        return false;

    const std::string plain = normaliseKey(key);
    std::string redirected;
    if (startsWith(plain, "software\\"))
        redirected = "software\\wow6432node" + plain.substr(8);

    // A key exists when it has a section of its own or lies above one.
    const auto covers = [](const std::string& section, const std::string& wanted) {
        return wanted.empty() || section == wanted
            || (startsWith(section, wanted) && section.size() > wanted.size() && section[wanted.size()] == '\\');
    };

    bool win32 = false;
    bool inHeader = true;
    bool plainFound = plain.empty();
    bool redirectedFound = false;
    std::map<std::string, Value> plainValues;
    std::map<std::string, Value> redirectedValues;
    std::map<std::string, Value>* collecting = nullptr;

    const std::string_view text(content);
    std::size_t pos = 0;
    std::string logical;
    while (pos < text.size()) {
        std::size_t end = std::min(text.find('\n', pos), text.size());
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty())
            continue;

        if (line[0] == '#' && inHeader) {
            if (line == "#arch=win32")
                win32 = true;
            continue;
        }
        if (line[0] == '[') {
            inHeader = false;
            collecting = nullptr;
            std::size_t i = 1;
            std::string name;
            if (!readEscaped(line, i, ']', name))
                continue;
            const std::string section = normaliseKey(name);
            if (covers(section, plain))
                plainFound = true;
            if (!redirected.empty() && covers(section, redirected))
                redirectedFound = true;
            if (section == plain)
                collecting = &plainValues;
            else if (!redirected.empty() && section == redirected)
                collecting = &redirectedValues;
            continue;
        }
        if (!collecting || (line[0] != '"' && line[0] != '@'))
            continue;

        // Long values go on over lines that end in a backslash.
        logical.assign(line);
        while (!logical.empty() && logical.back() == '\\' && pos < text.size()) {
            logical.pop_back();
            end = std::min(text.find('\n', pos), text.size());
            std::string_view next = text.substr(pos, end - pos);
            pos = end + 1;
            if (!next.empty() && next.back() == '\r')
                next.remove_suffix(1);
            const std::size_t first = next.find_first_not_of(" \t");
            if (first != std::string_view::npos)
                logical.append(next.substr(first));
        }
        ParsedValue value;
        if (parseValueLine(logical, value))
            (*collecting)[lower(value.name)] = Value{value.isString, std::move(value.text)};
    }

    // A 32-bit program in a 64-bit prefix sees only the redirected key where
    // there is one; a 32-bit prefix has no redirection.
    if (redirectedFound && !(win32 && plainFound))
        values_ = std::move(redirectedValues);
    else if (plainFound)
        values_ = std::move(plainValues);
    else
        return false;
    open_ = true;
    return true;
}

std::string Registry::readString(const std::string& name) const
{
    // With no key open the map is empty, so the answer is the same empty string as for an unknown
    // name.
    const auto it = values_.find(lower(name));
    if (it == values_.end())
        return {};
    if (!it->second.isString)
        throw Error("Invalid data type for '" + name + "'");
    return it->second.text;
}

namespace {

// A directory descriptor that closes itself; -1 when there is none.

int openDir(int at, const char* name) { return ::openat(at, name, O_PATH | O_DIRECTORY | O_CLOEXEC); }

// Windows names are not case-sensitive, the folders of a Wine drive are: an
// entry of folder that differs from name only in letter case ("OBJDATA" for
// "objdata") is the one meant. The name itself when it exists; of several
// matches, the first in byte order; empty when none matches.
std::string existingName(int folder, const std::string& name)
{
    struct stat st;
    if (name == "." || name == ".." || ::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        return name;
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return {};
    DIR* entries = ::fdopendir(listing);
    if (!entries) {
        ::close(listing);
        return {};
    }
    const std::string wanted = lower(name);
    std::string found;
    while (const dirent* entry = ::readdir(entries)) {
        const std::string_view entryName(entry->d_name);
        if ((found.empty() || entryName < found) && lower(entryName) == wanted)
            found.assign(entryName);
    }
    ::closedir(entries);
    return found;
}

} // namespace

std::string windowsPathToNative(const std::string& windowsPath, const std::string& prefix)
{
    namespace fs = std::filesystem;
    std::string_view rest(windowsPath);
    std::string native = "/";
    const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (rest.size() >= 2 && isLetter(rest[0]) && rest[1] == ':') {
        fs::path device = fs::path(prefix) / "dosdevices" / (lower(rest.substr(0, 1)) + ":");
        std::error_code error;
        if (fs::is_symlink(device, error)) {
            const fs::path target = fs::read_symlink(device, error);
            if (!error)
                device = (target.is_absolute() ? target : device.parent_path() / target).lexically_normal();
        }
        native = device.string();
        rest.remove_prefix(2);
    }
    // Each name is looked up in the folder reached so far, held open, so
    // that a long path costs one step per name and no walk from the root;
    // past the first name that exists nowhere the rest stands as written.
    UniqueFd folder(native.find('\0') == std::string::npos ? openDir(AT_FDCWD, native.c_str()) : -1);
    std::size_t i = 0;
    while (i < rest.size()) {
        const std::size_t end = std::min(rest.find_first_of("\\/", i), rest.size());
        if (end > i) {
            std::string name(rest.substr(i, end - i));
            if (folder.get() >= 0) {
                std::string existing = name.find('\0') == std::string::npos ? existingName(folder.get(), name) : "";
                if (existing.empty()) {
                    folder.reset(-1);
                } else {
                    name = std::move(existing);
                    folder.reset(openDir(folder.get(), name.c_str()));
                }
            }
            if (native.back() != '/')
                native += '/';
            native += name;
        }
        i = end + 1;
    }
    return native;
}

} // namespace platform
