#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

enum class SeekOrigin { Beginning, Current, End };

// A growable byte buffer with a position, as the object-file code uses it:
// whole files are loaded into one, decoded and encoded between them, and
// written out whole. Multi-byte helpers are little-endian.
//
// Two kinds of read: read() returns what it could get (a short count at the
// end); readBuffer() and the typed readers throw StreamReadError instead.
class MemoryStream {
public:
    MemoryStream() = default;
    explicit MemoryStream(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

    std::int64_t size() const { return static_cast<std::int64_t>(bytes_.size()); }
    std::int64_t position() const { return position_; }
    // Any position at or above 0 is allowed; reads beyond the end get nothing.
    void setPosition(std::int64_t pos) { position_ = pos < 0 ? 0 : pos; }
    std::int64_t seek(std::int64_t offset, SeekOrigin origin);

    // Growing fills with zeros; shrinking below the position moves it to the end.
    void setSize(std::int64_t newSize);
    // Room for this many bytes without a further allocation; growing within
    // it allocates no more than that.
    void reserve(std::int64_t bytes) { bytes_.reserve(static_cast<std::size_t>(bytes)); }
    void clear();

    std::int32_t read(void* buffer, std::int32_t count);
    void readBuffer(void* buffer, std::int32_t count);
    std::int32_t write(const void* buffer, std::int32_t count);
    void writeBuffer(const void* buffer, std::int32_t count) { write(buffer, count); }

    std::uint8_t readU8();
    std::int8_t readI8() { return static_cast<std::int8_t>(readU8()); }
    std::uint16_t readU16();
    std::int16_t readI16() { return static_cast<std::int16_t>(readU16()); }
    std::uint32_t readU32();
    std::int32_t readI32() { return static_cast<std::int32_t>(readU32()); }

    void writeU8(std::uint8_t v) { write(&v, 1); }
    void writeU16(std::uint16_t v);
    void writeU32(std::uint32_t v);
    void writeI16(std::int16_t v) { writeU16(static_cast<std::uint16_t>(v)); }
    void writeI32(std::int32_t v) { writeU32(static_cast<std::uint32_t>(v)); }

    // Appends count bytes of source from its position at this stream's
    // position. A count of 0 copies the whole of source from its start.
    // Raises StreamReadError when source has fewer bytes.
    void copyFrom(MemoryStream& source, std::int64_t count);

    const std::uint8_t* data() const { return bytes_.data(); }
    std::uint8_t* data() { return bytes_.data(); }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

    // Replace the content by a file's bytes (position 0). Raises FileOpenError.
    void loadFromFile(const std::string& path);
    // As loadFromFile, for files that may be anything: only a regular file
    // of at most maxSize bytes is read. A FIFO, a device or a link to one is
    // refused without waiting on it.
    void loadRegularFile(const std::string& path, std::int64_t maxSize);

    // Writes the whole content to a file, creating or replacing it; a
    // failed write leaves an existing file as it was. The content goes to
    // a new file beside the target, which is flushed, renamed over it and
    // its folder flushed. A replaced file keeps its permissions (and its
    // owner where we may set it), a link is written through to the file it
    // names, and a read-only file or anything but a regular file is not
    // replaced. Raises FileOpenError.
    void saveToFile(const std::string& path) const;

private:
    std::vector<std::uint8_t> bytes_;
    std::int64_t position_ = 0;
};

} // namespace platform
