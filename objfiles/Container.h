#pragma once

#include "platform/core/MemoryStream.h"

#include <array>
#include <cstdint>

namespace objfiles {

// The object header, and the form of a scenery-group reference.
struct TDATHeader {
    std::uint32_t Flags = 0;       // low 4 bits of byte 0: the object type
    std::array<char, 8> Name{};    // blank-padded
    std::uint32_t Checksum = 0;

    bool operator==(const TDATHeader&) const = default;
};

void ReadHeader(platform::MemoryStream& stream, TDATHeader& header);   // raising
void WriteHeader(platform::MemoryStream& stream, const TDATHeader& header);

// Replaces a whole file image by its decoded form (header plus plain data).
// A stream of 21 bytes or less is left untouched.
void DecodeDATStream(platform::MemoryStream& stream);

// Peeks the ride type of a still encoded shop or ride file; 255 when none.
void ReadRideType(platform::MemoryStream& stream, std::uint8_t& rideType);

// Replaces the decoded form by a file image with a fresh checksum:
// encoding 3 rotates, anything else run-length encodes.
void EncodeDATStream(platform::MemoryStream& stream, std::int32_t encoding);

// Run-length decoding from source at start into dest, overwriting dest's
// last byte first (callers appending to dest write a placeholder byte).
void RLEDecode(platform::MemoryStream& source, std::int32_t start, platform::MemoryStream& dest,
               std::int32_t length);

void RLEEncodeStream(platform::MemoryStream& stream);
void RLEEncode(platform::MemoryStream& stream);

enum class PacketKind { Run, Literal };
void WriteRLEPacket(platform::MemoryStream& dest, PacketKind kind, const std::uint8_t* bytes, int count);

void RotateEncodeStream(platform::MemoryStream& stream);

// Folds one byte into the running object checksum.
std::uint32_t ChecksumStep(std::uint32_t checksum, std::uint8_t byte);

} // namespace objfiles
