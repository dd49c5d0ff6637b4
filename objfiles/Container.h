#pragma once

#include "objfiles/ObjectKinds.h"
#include "platform/core/Errors.h"
#include "platform/core/MemoryStream.h"

#include <array>
#include <cstdint>
#include <limits>

namespace objfiles {

// The object header, and the form of a scenery-group reference.
struct TDATHeader {
    std::uint32_t Flags = 0;       // low 4 bits of byte 0: the object type
    std::array<char, 8> Name{};    // blank-padded
    std::uint32_t Checksum = 0;

    bool operator==(const TDATHeader&) const = default;
};

// A file image is the header, one encoding byte, the unsigned 32-bit length
// of the encoded data, then the encoded data. The decoded form is the same
// header followed directly by the plain object data.
constexpr int DATHeaderSize = 16;
constexpr int DATChunkStart = 21;

// Only bits 0-1 of the encoding byte count. We write 1 and 3; 0 and 2 are
// only read.
enum DATEncoding : std::int32_t {
    EncodingRaw = 0,
    EncodingRunLength = 1,
    EncodingBackReference = 2,   // run-length, then a back-reference pass
    EncodingRotate = 3,
};

// The encoding the editor saves an object type in: scenario texts rotated,
// everything else run-length encoded.
constexpr DATEncoding SavedEncodingOf(int objectType)
{
    return objectType == ScenarioText ? EncodingRotate : EncodingRunLength;
}

// The game checks files with these two.
constexpr std::uint32_t ChecksumStart = 0xF369A75B;
constexpr int ChecksumRotation = 11;

void ReadHeader(platform::MemoryStream& stream, TDATHeader& header);   // raising
void WriteHeader(platform::MemoryStream& stream, const TDATHeader& header);

// A file whose decoded form would pass the size limit.
class ObjectTooLargeError : public platform::Error {
public:
    ObjectTooLargeError();
};

// Replaces a whole file image by its decoded form (header plus plain data).
// A stream of 21 bytes or less is left untouched. Raises StreamReadError
// when a byte that must be there is missing, or for an encoding-2
// back-reference that reaches before the start of the output, and
// ObjectTooLargeError as soon as the decoded form would grow beyond `limit`
// bytes (MaxDecodedObjectSize, ObjectLimits.h, by default); the stream then
// keeps its undecoded content. The position afterwards is unspecified.
void DecodeDATStream(platform::MemoryStream& stream);
void DecodeDATStream(platform::MemoryStream& stream, std::int64_t limit);

// The ride type of a still encoded shop or ride file, decoded with its own
// encoding (0-3); 255 when none. Raises StreamReadError for a file without
// a whole chunk header or whose data does not decode. The content is left as
// it is, the position is moved.
void ReadRideType(platform::MemoryStream& stream, std::uint8_t& rideType);
// The ride type of a decoded shop or ride (header and plain data): the last
// of record bytes 12-14 other than 255, else 255.
std::uint8_t DecodedRideType(const platform::MemoryStream& decoded);

// Replaces the decoded form by a file image with a fresh checksum:
// encoding 3 rotates, anything else run-length encodes. The position is left
// at the end. Raises StreamReadError when the stream holds no whole header.
void EncodeDATStream(platform::MemoryStream& stream, std::int32_t encoding);

// The checksum that EncodeDATStream writes for a decoded form: header byte 0,
// the name (bytes 4-11) and the plain data. Raises StreamReadError when the
// stream holds no whole header.
std::uint32_t ObjectChecksum(const platform::MemoryStream& decoded);

// Run-length decoding from source at start into dest, overwriting dest's
// last byte first (callers appending to dest write a placeholder byte).
// Packets whose header lies within [start, start + length) are decoded whole;
// a header byte standing last in source is never read. Headers 0x7F, 0x80
// and 0x81 produce nothing. A literal running past the end of source raises
// StreamReadError; a packet that would make dest larger than maxSize bytes
// raises ObjectTooLargeError. Either way dest keeps what came before.
void RLEDecode(platform::MemoryStream& source, std::int32_t start, platform::MemoryStream& dest,
               std::int32_t length, std::int64_t maxSize = std::numeric_limits<std::int64_t>::max());

// Replace the whole content by its run-length packets; position at the end.
void RLEEncodeStream(platform::MemoryStream& stream);
void RLEEncode(platform::MemoryStream& stream);

enum class PacketKind { Run, Literal };
// A run writes 1-count and bytes[0]; a literal count-1 and count bytes.
void WriteRLEPacket(platform::MemoryStream& dest, PacketKind kind, const std::uint8_t* bytes, int count);

// Rotates every byte in place by the encoding-3 schedule; position at the end.
void RotateEncodeStream(platform::MemoryStream& stream);

// Folds one byte into the running object checksum.
std::uint32_t ChecksumStep(std::uint32_t checksum, std::uint8_t byte);

} // namespace objfiles
