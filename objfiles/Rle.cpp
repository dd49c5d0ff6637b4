// Run-length packets of object files.
//
// A packet is a header byte h and its bytes: h 0x00-0x7E is a literal of the
// next h+1 bytes, h 0x82-0xFF a run of the next byte 257-h times.

#include "objfiles/Container.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace objfiles {

namespace {

// Both packet kinds stop at 125 bytes when we write, below what the format
// allows; saved files keep the shape they always had.
constexpr int MaxWrittenPacket = 125;

// Longest packet a header can ask for: 0x7E and 0x82, 127 bytes.
constexpr int MaxPacket = 127;

} // namespace

void WriteRLEPacket(platform::MemoryStream& dest, PacketKind kind, const std::uint8_t* bytes, int count)
{
    if (kind == PacketKind::Run) {
        dest.writeU8(static_cast<std::uint8_t>(1 - count));
        dest.writeU8(bytes[0]);
    } else {
        dest.writeU8(static_cast<std::uint8_t>(count - 1));
        dest.write(bytes, count);
    }
}

void RLEEncodeStream(platform::MemoryStream& stream)
{
    const std::vector<std::uint8_t> input = stream.bytes();
    stream.clear();

    enum class State { Empty, Single, Run, Literal };
    State state = State::Empty;
    // Single and Run keep their byte in pending[0]; Literal keeps all of it.
    std::uint8_t pending[MaxWrittenPacket];
    int count = 0;

    for (const std::uint8_t b : input) {
        switch (state) {
        case State::Empty:
            pending[0] = b;
            count = 1;
            state = State::Single;
            break;
        case State::Single:
            count = 2;
            if (b == pending[0]) {
                state = State::Run;
            } else {
                pending[1] = b;
                state = State::Literal;
            }
            break;
        case State::Run:
            if (b == pending[0]) {
                if (++count == MaxWrittenPacket) {
                    WriteRLEPacket(stream, PacketKind::Run, pending, count);
                    state = State::Empty;
                }
            } else {
                WriteRLEPacket(stream, PacketKind::Run, pending, count);
                pending[0] = b;
                count = 1;
                state = State::Single;
            }
            break;
        case State::Literal:
            // A literal never holds two equal neighbours: the pair leaves it
            // and starts a run.
            if (b == pending[count - 1]) {
                WriteRLEPacket(stream, PacketKind::Literal, pending, count - 1);
                pending[0] = b;
                count = 2;
                state = State::Run;
            } else {
                pending[count++] = b;
                if (count == MaxWrittenPacket) {
                    WriteRLEPacket(stream, PacketKind::Literal, pending, count);
                    state = State::Empty;
                }
            }
            break;
        }
    }

    switch (state) {
    case State::Empty: break;
    case State::Run: WriteRLEPacket(stream, PacketKind::Run, pending, count); break;
    case State::Single:
    case State::Literal: WriteRLEPacket(stream, PacketKind::Literal, pending, count); break;
    }
}

void RLEEncode(platform::MemoryStream& stream)
{
    RLEEncodeStream(stream);
}

// Headers 0x7F, 0x80 and 0x81 are never written by us. Their counts (128 and
// more) do not fit a signed byte: they produce nothing, 0x7F alone and 0x80
// and 0x81 with the value byte of a run.
// A literal cut off by the end of source is a damaged file: StreamReadError,
// rather than a packet made up in part.
void RLEDecode(platform::MemoryStream& source, std::int32_t start, platform::MemoryStream& dest,
               std::int32_t length)
{
    const std::int64_t first = std::max<std::int32_t>(start, 0);
    std::int64_t count = std::max<std::int32_t>(length, 0);
    const std::int64_t available = source.size() - first;
    if (count >= available)
        count = available - 1;
    const std::int64_t end = first + count;

    dest.setPosition(dest.size() > 0 ? dest.size() - 1 : 0);
    source.setPosition(first);

    std::uint8_t packet[MaxPacket];
    while (source.position() < end) {
        const std::uint8_t header = source.readU8();
        if (header == 0x7F)
            continue;
        if (header == 0x80 || header == 0x81) {
            source.readU8();
            continue;
        }
        if (header < 0x80) {
            const int n = header + 1;
            source.readBuffer(packet, n);
            dest.write(packet, n);
        } else {
            const int n = 257 - header;
            std::memset(packet, source.readU8(), static_cast<std::size_t>(n));
            dest.write(packet, n);
        }
    }
}

} // namespace objfiles
