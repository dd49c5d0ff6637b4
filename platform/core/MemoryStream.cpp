#include "platform/core/MemoryStream.h"

#include "platform/core/Errors.h"
#include "platform/core/UniqueFd.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include <random>
#include <utility>

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

std::int64_t MemoryStream::seek(std::int64_t offset, SeekOrigin origin)
{
    // setPosition() stops at 0, so seeking -10 from position 4 ends at 0. The result is the
    // position reached, not the one asked for.
    switch (origin) {
    case SeekOrigin::Beginning: setPosition(offset); break;
    case SeekOrigin::Current: setPosition(position_ + offset); break;
    case SeekOrigin::End: setPosition(size() + offset); break;
    }
    return position_;
}

void MemoryStream::setSize(std::int64_t newSize)
{
    bytes_.resize(static_cast<std::size_t>(std::max<std::int64_t>(newSize, 0)), 0);
    if (position_ > size())
        position_ = size();
}

void MemoryStream::clear()
{
    bytes_.clear();
    position_ = 0;
}

std::int32_t MemoryStream::read(void* buffer, std::int32_t count)
{
    // The position is tested first because it can lie past the end, where size() - position_ would
    // be negative.
    if (count <= 0 || position_ >= size())
        return 0;
    const auto n = static_cast<std::int32_t>(std::min<std::int64_t>(count, size() - position_));
    std::memcpy(buffer, bytes_.data() + position_, static_cast<std::size_t>(n));
    position_ += n;
    return n;
}

void MemoryStream::readBuffer(void* buffer, std::int32_t count)
{
    if (count <= 0)
        return;
    // A short read has already copied what there was and moved the position to the end when this
    // throws.
    if (read(buffer, count) != count)
        throw StreamReadError();
}

std::int32_t MemoryStream::write(const void* buffer, std::int32_t count)
{
    if (count <= 0)
        return 0;
    const auto end = position_ + count;
    // With size 4, position 10 and count 2 the size becomes 12 and bytes 4-9 are zero. Growing can
    // move the storage, so buffer must not point into this stream.
    if (end > size())
        bytes_.resize(static_cast<std::size_t>(end), 0);
    std::memcpy(bytes_.data() + position_, buffer, static_cast<std::size_t>(count));
    position_ = end;
    return count;
}

std::uint8_t MemoryStream::readU8()
{
    std::uint8_t v;
    readBuffer(&v, 1);
    return v;
}

std::uint16_t MemoryStream::readU16()
{
    std::uint8_t b[2];
    readBuffer(b, 2);
    return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

std::uint32_t MemoryStream::readU32()
{
    std::uint8_t b[4];
    readBuffer(b, 4);
    // Each byte is widened to unsigned before its shift; as an int, a top byte of 0x80 or more
    // would reach the sign bit.
    return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8)
        | (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

void MemoryStream::writeU16(std::uint16_t v)
{
    const std::uint8_t b[2] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)};
    write(b, 2);
}

void MemoryStream::writeU32(std::uint32_t v)
{
    const std::uint8_t b[4] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                               static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
    write(b, 4);
}

void MemoryStream::copyFrom(MemoryStream& source, std::int64_t count)
{
    if (count == 0) {
        source.setPosition(0);
        count = source.size();
    }
    if (count <= 0)
        return;
    // Checked before anything is moved or written, so a copy that fails leaves both streams as
    // they were.
    if (source.position() + count > source.size())
        throw StreamReadError();
    const auto* from = source.data() + source.position();
    // Copy through a buffer: source may be this very stream.
    std::vector<std::uint8_t> chunk(from, from + count);
    // Must come before the write: when source is this stream, the copy then lands after the range
    // that was read.
    source.setPosition(source.position() + count);
    write(chunk.data(), static_cast<std::int32_t>(chunk.size()));
}

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Call it straight after the failing call, since later library calls can change errno.
std::string reason() { return std::strerror(errno); }


bool writeAll(int fd, const std::uint8_t* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// The file a path names once links are followed (at most as many as the
// system follows); a link to nothing gives the path it points to, where the
// save creates the file.
std::string throughLinks(const std::string& path)
{
    namespace fs = std::filesystem;
    fs::path current = path;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code error;
        if (!fs::is_symlink(current, error))
            break;
        const fs::path next = fs::read_symlink(current, error);
        if (error)
            break;
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    return current.string();
}

// Twelve letters and digits from the system's random source: a name
// nobody can plant anything at in advance.
std::string randomSuffix()
{
    static constexpr char kDigits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::uint8_t bytes[12];
    std::size_t got = 0;
    while (got < sizeof bytes) {
        const ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    if (got < sizeof bytes) {
        std::random_device device;
        for (std::uint8_t& b : bytes)
            b = static_cast<std::uint8_t>(device());
    }
    std::string out;
    for (const std::uint8_t b : bytes)
        out += kDigits[b % (sizeof kDigits - 1)];
    return out;
}

} // namespace

void MemoryStream::loadFromFile(const std::string& path)
{
    std::unique_ptr<std::FILE, FileCloser> f(std::fopen(path.c_str(), "rb"));
    if (!f)
        throw FileOpenError("Cannot open file \"" + path + "\". " + reason());
    std::vector<std::uint8_t> content;
    std::uint8_t chunk[65536];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f.get())) > 0)
        content.insert(content.end(), chunk, chunk + n);
    // fread returns 0 at the end of the file and on an error alike; only ferror tells them apart.
    if (std::ferror(f.get()))
        throw FileOpenError("Cannot read file \"" + path + "\". " + reason());
    bytes_ = std::move(content);
    position_ = 0;
}

void MemoryStream::loadRegularFile(const std::string& path, std::int64_t maxSize)
{
    const auto refuse = [&](const std::string& why) {
        throw FileOpenError("Cannot open file \"" + path + "\". " + why);
    };
    const auto check = [&](const struct stat& st) {
        if (!S_ISREG(st.st_mode))
            refuse("It is not a file.");
        if (st.st_size > maxSize)
            refuse("It is larger than " + std::to_string(maxSize) + " bytes.");
    };
    // Looked at before opening, since opening a FIFO or a device may wait
    // or do something; looked at again once open, in case it was swapped.
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        refuse(reason());
    check(st);
    const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0)
        refuse(reason());
    if (::fstat(fd.get(), &st) != 0)
        refuse(reason());
    check(st);
    std::vector<std::uint8_t> content(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    while (true) {
        // One byte of room past the size: a file that grew shows it.
        if (got == content.size())
            content.resize(std::min<std::size_t>(got + 65536, static_cast<std::size_t>(maxSize) + 1));
        if (got == content.size())
            refuse("It is larger than " + std::to_string(maxSize) + " bytes.");
        const ssize_t n = ::read(fd.get(), content.data() + got, content.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw FileOpenError("Cannot read file \"" + path + "\". " + reason());
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    content.resize(got);
    bytes_ = std::move(content);
    position_ = 0;
}

void MemoryStream::saveToFile(const std::string& path) const
{
    namespace fs = std::filesystem;
    const auto fail = [&](const std::string& what, const std::string& why) {
        throw FileOpenError("Cannot " + what + " file \"" + path + "\". " + why);
    };
    // A link to an object file is saved through: the file it names is
    // replaced, in its own folder, and the link stays.
    const fs::path target = throughLinks(path);
    const fs::path folderPath = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string name = target.filename().string();

    // The folder is held open so that the new file, the rename and the
    // flush all happen in the one folder looked at here.
    const UniqueFd folder(::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0)
        fail("create", reason());
    struct stat old;
    const bool replaces = ::fstatat(folder.get(), name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (replaces) {
        if (!S_ISREG(old.st_mode))
            fail("create", "It is not a file.");
        // Mode bits as well as access(): root may write anything, yet a
        // file nobody may write is one the user made read-only.
        if ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0
            || ::faccessat(folder.get(), name.c_str(), W_OK, 0) != 0)
            fail("create", "The file is read-only.");
    }

    // Written beside the target and then renamed over it, so that a write
    // that fails half-way (a full disk) leaves the file that was there
    // whole. The name is new each time and created only where nothing has
    // it, so nothing planted beside the target is followed or overwritten.
    std::string temporary;
    UniqueFd file;
    for (int attempt = 0; attempt < 100 && file.get() < 0; ++attempt) {
        temporary = name + ".brindle-" + randomSuffix();
        // A replaced file's content is nobody else's until its mode is back.
        file.reset(::openat(folder.get(), temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                            replaces ? 0600 : 0666));
        if (file.get() < 0 && errno != EEXIST)
            fail("create", reason());
    }
    if (file.get() < 0)
        fail("create", reason());
    const auto discard = [&](const std::string& what, const std::string& why) {
        ::unlinkat(folder.get(), temporary.c_str(), 0);
        fail(what, why);
    };
    if (replaces) {
        // The owner only where we may set it (as root); then the mode,
        // which a change of owner may have cut.
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid())
            (void)::fchown(file.get(), old.st_uid, old.st_gid);
        if (::fchmod(file.get(), old.st_mode & 07777) != 0)
            discard("create", reason());
    }
    if (!writeAll(file.get(), bytes_.data(), bytes_.size()) || ::fsync(file.get()) != 0)
        discard("write", reason());
    if (::close(file.release()) != 0)
        discard("write", reason());
    if (::renameat(folder.get(), temporary.c_str(), folder.get(), name.c_str()) != 0)
        discard("create", reason());
    // The new name on disk too. The file is in place by now whatever this
    // says, and some file systems cannot flush a folder at all.
    (void)::fsync(folder.get());
}

} // namespace platform
