// The object file container: header, encoding byte, length, encoded data.

#include "objfiles/Container.h"
#include "objfiles/ObjectKinds.h"

#include "platform/core/Errors.h"

#include <bit>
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

// Expands the back-reference codes of encoding 2 onto the end of out.
// Sources are taken byte by byte, so a copy that overlaps its own output
// repeats what it has just produced. A copy reaching back before the start
// of out (header included) is a damaged file.
void ExpandBackReferences(const std::vector<std::uint8_t>& codes, MemoryStream& out)
{
    std::vector<std::uint8_t> bytes = out.bytes();
    std::size_t i = 0;
    while (i < codes.size()) {
        const std::uint8_t code = codes[i++];
        if (code == 0xFF) {
            if (i >= codes.size())
                throw platform::StreamReadError();
            bytes.push_back(codes[i++]);
            continue;
        }
        const int length = (code & 7) + 1;
        const auto distance = static_cast<std::int64_t>(32 - (code >> 3));
        for (int k = 0; k < length; ++k) {
            const std::int64_t from = static_cast<std::int64_t>(bytes.size()) - distance;
            if (from < 0)
                throw platform::StreamReadError();
            bytes.push_back(bytes[static_cast<std::size_t>(from)]);
        }
    }
    out = MemoryStream(std::move(bytes));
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

void DecodeDATStream(MemoryStream& stream)
{
    if (stream.size() <= DATChunkStart)
        return;

    MemoryStream decoded;
    stream.setPosition(0);
    decoded.copyFrom(stream, DATHeaderSize);
    const int encoding = stream.readU8() & 3;
    const std::int32_t length = stream.readI32();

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
        RLEDecode(stream, DATChunkStart, decoded, length);
        // Nothing decoded: the placeholder is no data of the file.
        if (decoded.position() == DATHeaderSize)
            decoded.setSize(DATHeaderSize);
        break;
    case EncodingBackReference: {
        MemoryStream codes;
        RLEDecode(stream, DATChunkStart, codes, length);
        ExpandBackReferences(codes.bytes(), decoded);
        break;
    }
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
