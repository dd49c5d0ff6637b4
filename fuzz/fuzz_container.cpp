// Arbitrary bytes as an object file image: peeking and decoding must not
// misbehave, and encoding what decoded must decode back to it.

#include "objfiles/Container.h"

#include "platform/core/Errors.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

using platform::MemoryStream;
using Bytes = std::vector<std::uint8_t>;

namespace {

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

void CheckRoundTrip(const Bytes& decoded, std::int32_t encoding)
{
    MemoryStream s(decoded);
    objfiles::EncodeDATStream(s, encoding);
    objfiles::DecodeDATStream(s);
    const Bytes& back = s.bytes();
    Check(back.size() == decoded.size());
    // Only the checksum is new.
    for (std::size_t i = 0; i < decoded.size(); ++i)
        Check((i >= 12 && i < 16) || back[i] == decoded[i]);
    const std::uint32_t checksum = objfiles::ObjectChecksum(MemoryStream(decoded));
    Check((back[12] | back[13] << 8 | back[14] << 16 | static_cast<std::uint32_t>(back[15]) << 24) == checksum);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Bytes file(data, data + size);

    {
        MemoryStream s(file);
        std::uint8_t rideType = 0;
        try {
            objfiles::ReadRideType(s, rideType);
        } catch (const platform::Error&) {
        }
        Check(s.bytes() == file);
    }

    MemoryStream s(file);
    try {
        objfiles::DecodeDATStream(s);
    } catch (const platform::Error&) {
        Check(s.bytes() == file);
        return 0;
    }
    if (file.size() <= objfiles::DATChunkStart) {
        Check(s.bytes() == file);
        return 0;
    }

    // A header without data encodes to a 21-byte file, which decoding leaves
    // as it is.
    const Bytes decoded = s.bytes();
    if (decoded.size() <= objfiles::DATHeaderSize)
        return 0;
    CheckRoundTrip(decoded, objfiles::EncodingRunLength);
    CheckRoundTrip(decoded, objfiles::EncodingRotate);
    return 0;
}
