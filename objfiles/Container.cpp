// The object file container: header, encoding byte, length, encoded data.

#include "objfiles/Container.h"
#include "objfiles/ObjectKinds.h"
#include "objfiles/ObjectLimits.h"

#include "platform/core/Errors.h"

#include <algorithm>
#include <bit>
#include <string>
#include <vector>

namespace objfiles {

using platform::MemoryStream;

namespace {

// Encoding 3 rotates byte i of the data by 1, 3, 5, 7, 1, ... bits.
int RotationOf(std::size_t i)
{
    return 1 + 2 * static_cast<int>(i & 3);
}

void RotateRight(std::uint8_t* bytes, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = std::rotr(bytes[i], RotationOf(i));
}

// Expands the back-reference codes of encoding 2 onto the end of the
// output as they come. Sources are taken byte by byte, so a copy that
// overlaps its own output repeats what it has just produced. A copy reaching
// back before the start of the output (header included) is a damaged file.
class BackReferences {
public:
    BackReferences(std::vector<std::uint8_t> bytes, std::int64_t limit) : bytes_(std::move(bytes)), limit_(limit) {}

    void code(std::uint8_t c)
    {
        if (escaped_) {
            escaped_ = false;
            grow(1);
            bytes_.push_back(c);
            return;
        }
        if (c == 0xFF) {
            escaped_ = true;
            return;
        }
        const int length = (c & 7) + 1;
        const auto distance = static_cast<std::size_t>(32 - (c >> 3));
        if (bytes_.size() < distance)
            throw platform::StreamReadError();
        grow(length);
        for (int k = 0; k < length; ++k)
            bytes_.push_back(bytes_[bytes_.size() - distance]);
    }

    // The escaped byte after a last 0xFF is missing.
    std::vector<std::uint8_t> finish()
    {
        if (escaped_)
            throw platform::StreamReadError();
        return std::move(bytes_);
    }

private:
    void grow(int n)
    {
        if (static_cast<std::int64_t>(bytes_.size()) + n > limit_)
            throw ObjectTooLargeError();
        // Doubling, but never far beyond the limit.
        if (bytes_.size() + static_cast<std::size_t>(n) > bytes_.capacity())
            bytes_.reserve(static_cast<std::size_t>(
                std::min<std::int64_t>(limit_, std::max<std::int64_t>(2 * static_cast<std::int64_t>(bytes_.capacity()), 4096))));
    }

    std::vector<std::uint8_t> bytes_;
    std::int64_t limit_;
    bool escaped_ = false;
};

// Encoding 2: the run-length packets, read as RLEDecode reads them, feed the
// back-reference codes straight into the output; the codes are never held
// whole, so a bomb stops at the limit of the output.
void DecodeBackReferences(MemoryStream& source, std::int32_t length, MemoryStream& out, std::int64_t limit)
{
    const std::int64_t first = DATChunkStart;
    const std::int64_t size = source.size();
    std::int64_t count = std::max<std::int32_t>(length, 0);
    if (count >= size - first)
        count = size - first - 1;
    const std::int64_t end = first + count;
    const std::uint8_t* packets = source.data();

    BackReferences codes(out.bytes(), limit);
    for (std::int64_t in = first; in < end;) {
        const std::uint8_t header = packets[in];
        if (header == 0x7F) {
            in += 1;
        } else if (header == 0x80 || header == 0x81) {
            in += 2;
        } else if (header < 0x80) {
            const std::int64_t n = header + 1;
            if (n > size - in - 1)
                throw platform::StreamReadError();
            for (std::int64_t k = 0; k < n; ++k)
                codes.code(packets[in + 1 + k]);
            in += 1 + n;
        } else {
            for (int k = 0; k < 257 - header; ++k)
                codes.code(packets[in + 1]);
            in += 2;
        }
    }
    out = MemoryStream(codes.finish());
}

} // namespace

void ReadHeader(MemoryStream& stream, TDATHeader& header)
{
    header.Flags = stream.readU32();
    stream.readBuffer(header.Name.data(), static_cast<std::int32_t>(header.Name.size()));
    header.Checksum = stream.readU32();
}

void WriteHeader(MemoryStream& stream, const TDATHeader& header)
{
    stream.writeU32(header.Flags);
    stream.write(header.Name.data(), static_cast<std::int32_t>(header.Name.size()));
    stream.writeU32(header.Checksum);
}

ObjectTooLargeError::ObjectTooLargeError()
    : Error("This file unpacks to more data than any object the editor can hold (at most "
            + std::to_string(MaxDecodedObjectSize / 1000000) + " MB).")
{
}

void DecodeDATStream(MemoryStream& stream)
{
    DecodeDATStream(stream, MaxDecodedObjectSize);
}

void DecodeDATStream(MemoryStream& stream, std::int64_t limit)
{
    if (stream.size() <= DATChunkStart)
        return;

    MemoryStream decoded;
    stream.setPosition(0);
    decoded.copyFrom(stream, DATHeaderSize);
    const int encoding = stream.readU8() & 3;
    const std::int32_t length = stream.readI32();
    // Data that is there but too much is refused before it is copied; data
    // that is missing stays a read error.
    const bool copied = encoding == EncodingRaw || encoding == EncodingRotate;
    if (copied && length > 0 && length <= stream.size() - DATChunkStart && DATHeaderSize + std::int64_t{length} > limit)
        throw ObjectTooLargeError();

    switch (encoding) {
    case EncodingRaw:
        if (length > 0)
            decoded.copyFrom(stream, length);
        break;
    case EncodingRotate:
        if (length > 0) {
            decoded.copyFrom(stream, length);
            RotateRight(decoded.data() + DATHeaderSize, static_cast<std::size_t>(length));
        }
        break;
    case EncodingRunLength:
        decoded.writeU8(0);   // placeholder, overwritten by the first decoded byte
        RLEDecode(stream, DATChunkStart, decoded, length, limit);
        // Nothing decoded: the placeholder is no data of the file.
        if (decoded.position() == DATHeaderSize)
            decoded.setSize(DATHeaderSize);
        break;
    case EncodingBackReference:
        DecodeBackReferences(stream, length, decoded, limit);
        break;
    }

    decoded.setPosition(decoded.size());
    stream = std::move(decoded);
}

std::uint8_t DecodedRideType(const MemoryStream& decoded)
{
    std::uint8_t rideType = 255;
    // The last of the ride-type bytes other than 255 wins.
    for (const TRecordField& field : fields::RideTypes) {
        if (DATHeaderSize + field.Offset >= decoded.size())
            break;
        const std::uint8_t b = decoded.data()[DATHeaderSize + field.Offset];
        if (b != 255)
            rideType = b;
    }
    return rideType;
}

void ReadRideType(MemoryStream& stream, std::uint8_t& rideType)
{
    // Decoded with the file's own encoding: bytes read as run-length packets
    // that are not would name another kind of ride.
    if (stream.size() < DATChunkStart)
        throw platform::StreamReadError();
    MemoryStream decoded(stream.bytes());
    DecodeDATStream(decoded);
    rideType = DecodedRideType(decoded);
    stream.setPosition(0);
}

std::uint32_t ChecksumStep(std::uint32_t checksum, std::uint8_t byte)
{
    return std::rotl(checksum ^ byte, ChecksumRotation);
}

std::uint32_t ObjectChecksum(const MemoryStream& decoded)
{
    if (decoded.size() < DATHeaderSize)
        throw platform::StreamReadError();
    const std::uint8_t* bytes = decoded.data();
    // Flags bytes 1-3 and the old checksum take no part.
    std::uint32_t checksum = ChecksumStep(ChecksumStart, bytes[0]);
    for (int i = 4; i < 12; ++i)
        checksum = ChecksumStep(checksum, bytes[i]);
    for (std::int64_t i = DATHeaderSize; i < decoded.size(); ++i)
        checksum = ChecksumStep(checksum, bytes[i]);
    return checksum;
}

void RotateEncodeStream(MemoryStream& stream)
{
    std::uint8_t* bytes = stream.data();
    const auto count = static_cast<std::size_t>(stream.size());
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = std::rotl(bytes[i], RotationOf(i));
    stream.setPosition(stream.size());
}

void EncodeDATStream(MemoryStream& stream, std::int32_t encoding)
{
    const std::uint32_t checksum = ObjectChecksum(stream);

    const auto& content = stream.bytes();
    MemoryStream data(std::vector<std::uint8_t>(content.begin() + DATHeaderSize, content.end()));
    const bool rotate = encoding == EncodingRotate;
    if (rotate)
        RotateEncodeStream(data);
    else
        RLEEncodeStream(data);

    MemoryStream file;
    file.write(stream.data(), 12);
    file.writeU32(checksum);
    file.writeU8(rotate ? EncodingRotate : EncodingRunLength);
    file.writeU32(static_cast<std::uint32_t>(data.size()));
    file.write(data.data(), static_cast<std::int32_t>(data.size()));
    stream = std::move(file);
}

} // namespace objfiles
