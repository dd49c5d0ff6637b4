#include "platform/core/MemoryStream.h"

#include "platform/core/Errors.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

namespace platform {

std::int64_t MemoryStream::seek(std::int64_t offset, SeekOrigin origin)
{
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
    if (read(buffer, count) != count)
        throw StreamReadError();
}

std::int32_t MemoryStream::write(const void* buffer, std::int32_t count)
{
    if (count <= 0)
        return 0;
    const auto end = position_ + count;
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
    if (source.position() + count > source.size())
        throw StreamReadError();
    const auto* from = source.data() + source.position();
    // Copy through a buffer: source may be this very stream.
    std::vector<std::uint8_t> chunk(from, from + count);
    source.setPosition(source.position() + count);
    write(chunk.data(), static_cast<std::int32_t>(chunk.size()));
}

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

std::string reason() { return std::strerror(errno); }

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
    if (std::ferror(f.get()))
        throw FileOpenError("Cannot read file \"" + path + "\". " + reason());
    bytes_ = std::move(content);
    position_ = 0;
}

void MemoryStream::saveToFile(const std::string& path) const
{
    namespace fs = std::filesystem;
    // A link to an object file is saved through: the file it names is
    // replaced, the link stays.
    std::error_code error;
    std::string target = path;
    if (fs::is_symlink(path, error)) {
        const fs::path real = fs::weakly_canonical(path, error);
        if (!error)
            target = real.string();
    }
    // A file that may not be written stays as it is, as when it could not
    // be opened for writing.
    const bool replaces = fs::exists(target, error);
    if (replaces && ::access(target.c_str(), W_OK) != 0)
        throw FileOpenError("Cannot create file \"" + path + "\". " + reason());

    // Written beside the target and then renamed over it, so that a write
    // that fails half-way (a full disk) leaves the file that was there
    // whole. Whatever already has the name beside it is no file of ours.
    const std::string temporary = target + ".brindle-new";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (fd < 0)
        throw FileOpenError("Cannot create file \"" + path + "\". " + reason());
    std::unique_ptr<std::FILE, FileCloser> f(::fdopen(fd, "wb"));
    if (!f) {
        const std::string why = reason();
        ::close(fd);
        std::remove(temporary.c_str());
        throw FileOpenError("Cannot create file \"" + path + "\". " + why);
    }
    const bool written = (bytes_.empty() || std::fwrite(bytes_.data(), 1, bytes_.size(), f.get()) == bytes_.size())
        && std::fflush(f.get()) == 0;
    const std::string writeError = written ? std::string() : reason();
    if (std::fclose(f.release()) != 0 || !written) {
        const std::string why = written ? reason() : writeError;
        std::remove(temporary.c_str());
        throw FileOpenError("Cannot write file \"" + path + "\". " + why);
    }
    // The replaced file's permissions; a new file has the usual ones.
    if (replaces)
        fs::permissions(temporary, fs::status(target, error).permissions(), error);
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        const std::string why = reason();
        std::remove(temporary.c_str());
        throw FileOpenError("Cannot create file \"" + path + "\". " + why);
    }
}

} // namespace platform
