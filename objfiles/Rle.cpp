// Run-length packets of object files.
//
// A packet is a header byte h and its bytes: h 0x00-0x7E is a literal of the
// next h+1 bytes, h 0x82-0xFF a run of the next byte 257-h times.

#include "objfiles/Container.h"

#include "platform/core/Errors.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace objfiles {

namespace {

// Both packet kinds stop at 125 bytes when we write, below what the format
// allows; saved files keep the shape they always had.
constexpr int MaxWrittenPacket = 125;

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
// rather than a packet made up in part; dest then holds what came before.
//
// Source and dest are different streams.
//
// Image data makes many short packets, so the loop works on plain pointers:
// dest is grown ahead in large steps, and packets of up to 16 bytes are
// copied or filled 16 bytes at a time, the excess being overwritten by the
// next packet or cut off at the end.
void RLEDecode(platform::MemoryStream& source, std::int32_t start, platform::MemoryStream& dest,
               std::int32_t length, std::int64_t maxSize)
{
    const std::int64_t first = std::max<std::int32_t>(start, 0);
    std::int64_t count = std::max<std::int32_t>(length, 0);
    const std::int64_t size = source.size();
    const std::int64_t available = size - first;
    if (count >= available)
        count = available - 1;
    // Every header read lies before end, and end before the last byte, so
    // the byte after a header is always there.
    const std::int64_t end = first + count;

    const std::int64_t oldSize = dest.size();
    std::int64_t out = oldSize > 0 ? oldSize - 1 : 0;
    std::int64_t in = first;
    const std::uint8_t* const packets = source.data();

    constexpr std::int64_t Slack = 16;
    std::int64_t capacity = oldSize;
    const std::int64_t roomLimit =
        maxSize > std::numeric_limits<std::int64_t>::max() - Slack ? maxSize : std::max(maxSize, oldSize) + Slack;
    std::uint8_t* bytes = dest.data();
    auto finish = [&] {
        dest.setSize(std::max(oldSize, out));
        dest.setPosition(out);
        source.setPosition(in);
    };
    auto makeRoom = [&](std::int64_t n) {
        if (out + n > maxSize) {
            finish();
            throw ObjectTooLargeError();
        }
        if (out + n + Slack > capacity) {
            capacity = std::max(2 * capacity, out + n + Slack + 2 * std::max<std::int64_t>(end - in, 0));
            // Never much beyond the limit: a bomb stops there.
            capacity = std::min(capacity, roomLimit);
            dest.reserve(capacity);
            dest.setSize(capacity);
            bytes = dest.data();
        }
    };

    while (in < end) {
        const std::uint8_t header = packets[in];
        if (header == 0x7F) {
            in += 1;
        } else if (header == 0x80 || header == 0x81) {
            in += 2;
        } else if (header < 0x80) {
            const std::int64_t n = header + 1;
            if (n > size - in - 1) {
                finish();
                throw platform::StreamReadError();
            }
            makeRoom(n);
            if (n <= Slack && in + 1 + Slack <= size)
                std::memcpy(bytes + out, packets + in + 1, Slack);
            else
                std::memcpy(bytes + out, packets + in + 1, static_cast<std::size_t>(n));
            out += n;
            in += 1 + n;
        } else {
            const int n = 257 - header;
            makeRoom(n);
            if (n <= Slack)
                std::memset(bytes + out, packets[in + 1], Slack);
            else
                std::memset(bytes + out, packets[in + 1], static_cast<std::size_t>(n));
            out += n;
            in += 2;
        }
    }
    finish();
}

} // namespace objfiles
