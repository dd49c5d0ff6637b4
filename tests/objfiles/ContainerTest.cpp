#include "objfiles/Container.h"
#include "objfiles/ObjectLimits.h"

#include "platform/core/Errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

using namespace objfiles;
using platform::MemoryStream;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Joins the parts in order. An empty part adds nothing, which the cases with empty input rely on.
Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

Bytes Repeat(std::uint8_t v, int n)
{
    // The parentheses matter: with braces this would be a list of two bytes, n and v, instead of n
    // copies of v.
    return Bytes(static_cast<std::size_t>(n), v);
}

// n bytes without two equal neighbours, starting at first.
Bytes Distinct(int n, std::uint8_t first = 0)
{
    Bytes out;
    // The cast wraps from 255 to 0, which still keeps neighbours different. Distinct(32, 0xA0)
    // runs from A0 to BF.
    for (int i = 0; i < n; ++i)
        out.push_back(static_cast<std::uint8_t>(first + i));
    return out;
}

// Lowest byte first, as the format stores its numbers: 0xDB07568F becomes 8F 56 07 DB.
Bytes U32(std::uint32_t v)
{
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
            static_cast<std::uint8_t>(v >> 24)};
}

// A header whose flags bytes 1-3 and checksum hold junk, to show they pass
// through decoding and stay out of the checksum.
const Bytes Header = Cat({{0x01, 0xAA, 0xBB, 0xCC}, {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'}, {0x11, 0x22, 0x33, 0x44}});

// Puts the encoding at offset 16, the length at 17 to 20 and the data from 21 on. The length is a
// separate argument so that a test can claim more or fewer bytes than there are.
Bytes FileImage(std::uint8_t encoding, const Bytes& data, std::uint32_t length)
{
    return Cat({Header, {encoding}, U32(length), data});
}

Bytes FileImage(std::uint8_t encoding, const Bytes& data)
{
    return FileImage(encoding, data, static_cast<std::uint32_t>(data.size()));
}

// RLEEncodeStream works in place, so the packets are read back from the same stream.
Bytes RleEncoded(const Bytes& plain)
{
    MemoryStream s(plain);
    RLEEncodeStream(s);
    return s.bytes();
}

// Decodes onto an empty dest, where there is no last byte for RLEDecode to overwrite; DecoderRange
// covers the other case.
Bytes RleDecoded(const Bytes& packets, std::int32_t start, std::int32_t length)
{
    MemoryStream source(packets);
    MemoryStream dest;
    RLEDecode(source, start, dest, length);
    return dest.bytes();
}

Bytes RleDecoded(const Bytes& packets)
{
    return RleDecoded(packets, 0, static_cast<std::int32_t>(packets.size()));
}

// Lets a StreamReadError through. Tests that look at the stream after a failure need a stream of
// their own, since this one is gone by then.
Bytes Decoded(const Bytes& file)
{
    MemoryStream s(file);
    DecodeDATStream(s);
    return s.bytes();
}

// The plain data of a decoded form.
Bytes DataOf(const Bytes& decoded)
{
    // Needs at least DATHeaderSize bytes; with fewer, the start would lie behind the end.
    return Bytes(decoded.begin() + DATHeaderSize, decoded.end());
}

// Takes the decoded form, header followed by plain data, and returns the complete file.
Bytes Encoded(const Bytes& decoded, std::int32_t encoding)
{
    MemoryStream s(decoded);
    EncodeDATStream(s, encoding);
    return s.bytes();
}

std::uint32_t ChecksumOfFile(const Bytes& file)
{
    MemoryStream s(file);
    // The checksum follows four flag bytes and eight name bytes.
    s.setPosition(12);
    return s.readU32();
}

// Sprite-like object data: transparent stretches, flat spans, shading and noise.
Bytes ObjectData(std::size_t size, unsigned seed)
{
    // The generator's sequence is fixed by the C++ standard, and plain remainders are used instead
    // of library distributions, so a seed gives the same data on every platform.
    std::mt19937 rng(seed);
    Bytes out;
    while (out.size() < size) {
        const int kind = static_cast<int>(rng() % 4);
        // Stretches of up to 300 bytes exceed the longest packet the encoder writes, so runs and
        // literals also have to be split.
        const int n = 1 + static_cast<int>(rng() % 300);
        const auto v = static_cast<std::uint8_t>(rng());
        for (int i = 0; i < n; ++i) {
            switch (kind) {
            // Kind 2 raises the value every third byte and so gives many runs of three. The
            // default kind mixes one repeated value into noise, which makes pairs turn up at
            // random places.
            case 0: out.push_back(0); break;
            case 1: out.push_back(v); break;
            case 2: out.push_back(static_cast<std::uint8_t>(v + i / 3)); break;
            default: out.push_back(static_cast<std::uint8_t>(rng() % 3 == 0 ? v : rng())); break;
            }
        }
    }
    // The last stretch usually goes past the wanted size and is cut here.
    out.resize(size);
    return out;
}

struct Case {
    const char* what;
    Bytes input;
    Bytes expected;
};

} // namespace

TEST(Container, HeaderIsLittleEndianAndReadRaises)
{
    // The number's bytes are all different, so a swapped order cannot go unnoticed: 0x04030201 has
    // to be written as 1, 2, 3, 4.
    const TDATHeader header{0x04030201, {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'}, 0x0D0C0B0A};
    MemoryStream s;
    WriteHeader(s, header);
    EXPECT_EQ(s.bytes(), Cat({{1, 2, 3, 4}, {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'}, {0x0A, 0x0B, 0x0C, 0x0D}}));

    s.setPosition(0);
    TDATHeader back;
    ReadHeader(s, back);
    EXPECT_EQ(back, header);

    // One byte less than a header.
    MemoryStream shortStream(Bytes(15, 0));
    EXPECT_THROW(ReadHeader(shortStream, back), platform::StreamReadError);
}

// A literal of n bytes has the header n - 1, and a run of n equal bytes the header 257 - n
// followed by the value. The encoder stops both at 125, which gives 0x7C and 0x84. So 127 equal
// bytes become a run of 125 and a run of 2 (257 - 2 = 0xFF), while 126 leave a single byte, which
// has to be a literal.
TEST(Rle, EncoderPacketRules)
{
    const Bytes d125 = Distinct(125);
    const Bytes d126 = Distinct(126);
    const std::vector<Case> cases = {
        {"empty input", {}, {}},
        {"single byte", {0x41}, {0x00, 0x41}},
        {"two different", {0x41, 0x42}, {0x01, 0x41, 0x42}},
        {"pair ends a literal", {0x41, 0x42, 0x42}, {0x00, 0x41, 0xFF, 0x42}},
        {"pair starts a run", {0x41, 0x41, 0x42}, {0xFF, 0x41, 0x00, 0x42}},
        {"literal, run, literal", {0x41, 0x42, 0x43, 0x43, 0x43, 0x44}, {0x01, 0x41, 0x42, 0xFE, 0x43, 0x00, 0x44}},
        {"126 equal", Repeat(7, 126), {0x84, 7, 0x00, 7}},
        {"127 equal", Repeat(7, 127), {0x84, 7, 0xFF, 7}},
        {"250 equal", Repeat(7, 250), {0x84, 7, 0x84, 7}},
        {"125 different", d125, Cat({{0x7C}, d125})},
        {"126 different", d126, Cat({{0x7C}, Distinct(125), {0x00, 125}})},
        // A full literal is closed, so the repeat of its last byte starts afresh.
        {"full literal then its last byte", Cat({d125, {124}}), Cat({{0x7C}, d125, {0x00, 124}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RleEncoded(c.input), c.expected);
    }
}

// The packet writer itself does not apply the encoder's limit of 125: a run of 127 gets 257 - 127
// = 0x82. For a run only the first of the given bytes is written, for a literal all of them.
TEST(Rle, WritePacketHeaders)
{
    const std::uint8_t bytes[] = {5, 6, 7};
    MemoryStream s;
    WriteRLEPacket(s, PacketKind::Run, bytes, 2);
    WriteRLEPacket(s, PacketKind::Run, bytes, 127);
    WriteRLEPacket(s, PacketKind::Literal, bytes, 3);
    EXPECT_EQ(s.bytes(), (Bytes{0xFF, 5, 0x82, 5, 0x02, 5, 6, 7}));
}

// The decoder accepts longer packets than the encoder writes, up to 127 bytes for both kinds. A
// header on the very last byte of the source is not begun, which is why the two lone headers
// neither produce anything nor raise.
TEST(Rle, DecoderPackets)
{
    const std::vector<Case> cases = {
        {"7E: literal of 127", Cat({{0x7E}, Distinct(127)}), Distinct(127)},
        {"82: run of 127", {0x82, 9}, Repeat(9, 127)},
        {"FF: run of 2", {0xFF, 9}, {9, 9}},
        // Headers we never write produce nothing; 7F takes no byte, 80 and 81
        // the value byte of a run. What follows is read as the next packet.
        {"7F: nothing", {0x7F, 0x00, 0x41}, {0x41}},
        {"80: nothing, eats one byte", {0x80, 0x7E, 0x00, 0x41}, {0x41}},
        {"81: nothing, eats one byte", {0x81, 0x7E, 0x00, 0x41}, {0x41}},
        {"7F last but one", {0x00, 0x41, 0x7F, 0x05}, {0x41}},
        {"lone literal header last is ignored", {0x00, 0x41, 0x05}, {0x41}},
        {"lone run header last is ignored", {0x00, 0x41, 0xFF}, {0x41}},
        {"empty source", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RleDecoded(c.input), c.expected);
    }
}

// Here the header is followed by at least one byte, so the packet is begun and then found too
// short. The expected field of these cases stays unused.
TEST(Rle, DecoderRaisesForPacketsCutOffByTheEnd)
{
    const std::vector<Case> cases = {
        {"literal of 6, 2 there", {0x00, 0x41, 0x05, 0x42, 0x43}, {}},
        {"literal of 127, 126 there", Cat({{0x7E}, Distinct(126)}), {}},
        {"literal of 2, 1 there", {0x01, 0x41}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(RleDecoded(c.input), platform::StreamReadError);
    }
    // A literal that crosses the end of the range but not of the source is whole.
    EXPECT_EQ(RleDecoded({0x02, 1, 2, 3, 0x00}, 0, 1), (Bytes{1, 2, 3}));
}

TEST(Rle, DecoderRange)
{
    // Three packets: a literal at offset 0, a run of 257 - 0xFE = 3 bytes at offset 4, and a
    // literal at offset 6.
    const Bytes packets = {0x02, 1, 2, 3, 0xFE, 4, 0x00, 5};
    // A packet beginning in the range is read whole; the next is not begun.
    EXPECT_EQ(RleDecoded(packets, 0, 1), (Bytes{1, 2, 3}));
    // Start and length count encoded bytes, not decoded ones: the two bytes of the run packet
    // yield three.
    EXPECT_EQ(RleDecoded(packets, 4, 2), (Bytes{4, 4, 4}));
    // A negative start counts as 0 and a length past the end is cut; a negative length or a start
    // behind the end, as in the next two checks, decodes nothing.
    EXPECT_EQ(RleDecoded(packets, -5, 100), (Bytes{1, 2, 3, 4, 4, 4, 5}));
    EXPECT_EQ(RleDecoded(packets, 0, -1), Bytes{});
    EXPECT_EQ(RleDecoded(packets, 50, 10), Bytes{});

    // The last byte of a non-empty dest is overwritten.
    MemoryStream source(packets);
    MemoryStream dest(Bytes{8, 9});
    // The literal at offset 6 holds the single byte 5, which takes the place of the 9.
    RLEDecode(source, 6, dest, 2);
    EXPECT_EQ(dest.bytes(), (Bytes{8, 5}));
}

TEST(Rle, RoundTripWritesOnlyAllowedPackets)
{
    for (unsigned seed = 0; seed < 40; ++seed) {
        // Sizes are spread between 0 and 699 and do not grow with the seed; seed 0 gives empty
        // input.
        const Bytes plain = ObjectData(seed * 37 % 700, seed);
        SCOPED_TRACE(plain.size());
        const Bytes packets = RleEncoded(plain);
        EXPECT_EQ(RleDecoded(packets), plain);

        // The loop has no step of its own because each packet moves i on by its own length.
        for (std::size_t i = 0; i < packets.size();) {
            const std::uint8_t h = packets[i];
            if (h < 0x80) {
                ASSERT_LE(h, 0x7C);
                // Starts at the second data byte, since each byte is compared with the one before
                // it. A pair inside a literal would mean that the encoder missed a run.
                for (std::size_t k = i + 2; k < i + 2 + h; ++k)
                    ASSERT_NE(packets[k], packets[k - 1]) << "equal neighbours in a literal at " << k;
                i += h + 2u;
            } else {
                ASSERT_GE(h, 0x84);
                i += 2;
            }
        }
    }
}

namespace {

// Packet by packet through the stream's own reads and writes: the reference
// the fast decoder must match, positions included.
void ReferenceDecode(MemoryStream& source, std::int32_t start, MemoryStream& dest, std::int32_t length)
{
    // Negative arguments count as 0, as the tests of the range expect.
    const std::int64_t first = std::max<std::int32_t>(start, 0);
    std::int64_t count = std::max<std::int32_t>(length, 0);
    const std::int64_t available = source.size() - first;
    // Leaves out the last byte of the source as a place where a packet may begin: with 8 bytes and
    // start 0, a length of 8 becomes 7. If start lies behind the end, count turns negative and the
    // loop does not run.
    if (count >= available)
        count = available - 1;
    // Goes back onto the last byte of a non-empty dest, so the first byte decoded replaces it.
    dest.setPosition(dest.size() > 0 ? dest.size() - 1 : 0);
    source.setPosition(first);
    std::uint8_t packet[129];
    while (source.position() < first + count) {
        const std::uint8_t header = source.readU8();
        if (header == 0x7F) {
            continue;
        } else if (header == 0x80 || header == 0x81) {
            // Reads the value byte and drops it. It must exist, because the limit above keeps one
            // byte free behind every header that is begun.
            source.readU8();
        } else if (header < 0x80) {
            const int n = header + 1;
            // The literal is read completely before anything is written, so a cut one adds nothing
            // to dest.
            const int got = source.read(packet, n);
            if (got < n) {
                // The fast decoder stops before the cut literal.
                source.seek(-got - 1, platform::SeekOrigin::Current);
                throw platform::StreamReadError();
            }
            dest.write(packet, n);
        } else {
            // The header gives the length as 257 - header: 0xFF stands for 2 bytes, 0x82 for 127.
            std::memset(packet, source.readU8(), 257u - header);
            dest.write(packet, 257 - header);
        }
    }
}

} // namespace

TEST(Rle, DecoderMatchesPacketByPacketReading)
{
    // Random packets of every header, long and short, cut off anywhere,
    // decoded from random ranges onto dests that already hold bytes.
    std::mt19937 rng(99);
    for (int round = 0; round < 3000; ++round) {
        Bytes packets;
        const int packetCount = static_cast<int>(rng() % 40);
        for (int i = 0; i < packetCount; ++i) {
            // A third of the headers are arbitrary; the rest are split between short literals (0
            // to 19) and short runs counted down from 256, where 256 itself wraps to 0.
            const auto header = static_cast<std::uint8_t>(rng() % 3 == 0 ? rng() : (rng() % 2 ? rng() % 20 : 256 - rng() % 20));
            packets.push_back(header);
            // For 0x7F this adds bytes that the header does not claim; the decoders then read them
            // as further packets.
            const int body = header < 0x80 ? header + 1 : 1;
            for (int k = 0; k < body; ++k)
                packets.push_back(static_cast<std::uint8_t>(rng()));
        }
        // Cuts off up to three bytes, which may leave the last packet incomplete. With three bytes
        // or fewer the factor is 0, so the size cannot drop below zero.
        packets.resize(packets.size() - rng() % 4 * (packets.size() > 3));
        // From -2 to 5, so decoding may also begin in the middle of a packet. The length below
        // goes from -2 to a little beyond the source.
        const auto start = static_cast<std::int32_t>(rng() % 8) - 2;
        const auto length = static_cast<std::int32_t>(rng() % (packets.size() + 10)) - 2;
        const Bytes before(rng() % 3, 0xEE);
        SCOPED_TRACE(testing::Message() << "round " << round << ", start " << start << ", length " << length);

        MemoryStream source(packets), dest(before);
        MemoryStream referenceSource(packets), referenceDest(before);
        // Both decoders are caught separately, because raising is a valid result here and has to
        // agree as well.
        bool raised = false, referenceRaised = false;
        try {
            RLEDecode(source, start, dest, length);
        } catch (const platform::StreamReadError&) {
            raised = true;
        }
        try {
            ReferenceDecode(referenceSource, start, referenceDest, length);
        } catch (const platform::StreamReadError&) {
            referenceRaised = true;
        }
        ASSERT_EQ(raised, referenceRaised);
        // Compared even after both raised: the packets before the cut one must have reached dest,
        // and both streams must stand at the same place.
        ASSERT_EQ(dest.bytes(), referenceDest.bytes());
        ASSERT_EQ(dest.position(), referenceDest.position());
        ASSERT_EQ(source.position(), referenceSource.position());
    }
}

namespace {

// The decoded data of an encoding-2 file whose back-reference codes are
// the given bytes.
Bytes ExpandCodes(const Bytes& codes)
{
    return DataOf(Decoded(FileImage(2, RleEncoded(codes))));
}

// 32 escaped bytes A0..BF, so that every distance lands in the data.
Bytes EscapedPrefix()
{
    // FF marks the next byte as plain, so 64 code bytes give 32 bytes of output, as far as the
    // longest distance reaches.
    Bytes codes;
    for (int i = 0; i < 32; ++i)
        codes.insert(codes.end(), {0xFF, static_cast<std::uint8_t>(0xA0 + i)});
    return codes;
}

} // namespace

// In a code the low three bits plus 1 are the count, and 32 minus the upper five bits is the
// distance. C7 has 7 below and 24 above: 8 bytes from 8 back. FF would mean 8 bytes from 1 back
// but serves as the escape, so FE, with 7 bytes, is the longest copy from there.
TEST(BackReference, CodesCopyFromTheOutput)
{
    const Bytes prefix = Distinct(32, 0xA0);
    const std::vector<Case> cases = {
        {"00: 1 byte from 32 back", {0x00}, {0xA0}},
        {"07: 8 bytes from 32 back", {0x07}, Distinct(8, 0xA0)},
        {"F8: 1 byte from 1 back", {0xF8}, {0xBF}},
        {"C7: 8 bytes from 8 back", {0xC7}, Distinct(8, 0xB8)},
        {"FF escapes the next byte", {0xFF, 0xFF, 0xFF, 0x07}, {0xFF, 0x07}},
        // Overlapping sources repeat what the copy has just produced.
        {"FE: 7 bytes from 1 back", {0xFE}, Repeat(0xBF, 7)},
        {"F5: 6 bytes from 2 back", {0xF5}, {0xBE, 0xBF, 0xBE, 0xBF, 0xBE, 0xBF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ExpandCodes(Cat({EscapedPrefix(), c.input})), Cat({prefix, c.expected}));
    }
}

// The decoded header counts as output, so the first data byte already has 16 bytes behind it. 83
// reaches back 32 - 16 = 16 and lands exactly on the first header byte; 67 reaches back 32 - 12 =
// 20 and misses the start by 4.
TEST(BackReference, EarlyCodesReachIntoTheHeaderButNotBeforeIt)
{
    // 83: 4 bytes from 16 back, the first header bytes.
    EXPECT_EQ(ExpandCodes({0x83}), (Bytes{Header[0], Header[1], Header[2], Header[3]}));

    // A source before the start of the output is a damaged file; the stream
    // keeps its content.
    const std::vector<Case> damaged = {
        {"67: 8 bytes from 20 back, 4 before the start", {0x67}, {}},
        {"07: 8 bytes from 32 back", {0x07}, {}},
        {"00 after one escaped byte: 1 byte from 32 back", {0xFF, 0x41, 0x00}, {}},
    };
    for (const Case& c : damaged) {
        SCOPED_TRACE(c.what);
        // Uses its own stream, not Decoded, because the content after the failure is part of the
        // check.
        const Bytes file = FileImage(2, RleEncoded(c.input));
        MemoryStream s(file);
        EXPECT_THROW(DecodeDATStream(s), platform::StreamReadError);
        EXPECT_EQ(s.bytes(), file);
    }
    // 17 bytes of output: 32 - 0x78 / 8 = 17 back is the first header byte.
    EXPECT_EQ(ExpandCodes({0xFF, 0x41, 0x78}), (Bytes{0x41, Header[0]}));
}

// The final FF announces a byte that does not follow. The first escaped byte was fine, yet no part
// of it may show in the stream.
TEST(BackReference, EscapeAtTheEndRaisesAndKeepsTheFile)
{
    const Bytes file = FileImage(2, RleEncoded({0xFF, 0x41, 0xFF}));
    MemoryStream s(file);
    EXPECT_THROW(DecodeDATStream(s), platform::StreamReadError);
    EXPECT_EQ(s.bytes(), file);
}

// The bytes are rotated left by 1, 3, 5 and 7 bits in turn, then by 1 again. The sixth byte, 0x81,
// is rotated by 3 and becomes 0x0C.
TEST(Rotation, ScheduleRestartsWithTheData)
{
    MemoryStream s(Bytes{1, 1, 1, 1, 1, 0x81});
    RotateEncodeStream(s);
    EXPECT_EQ(s.bytes(), (Bytes{0x02, 0x08, 0x20, 0x80, 0x02, 0x0C}));

    // The schedule counts from the first data byte, not from the file start.
    const Bytes plain = Cat({Header, Repeat(1, 5)});
    const Bytes file = Encoded(plain, 3);
    // Dropping 5 bytes first and then the header's 16 removes the 21 bytes in front of the encoded
    // data.
    EXPECT_EQ(DataOf(Bytes(file.begin() + 5, file.end())), (Bytes{0x02, 0x08, 0x20, 0x80, 0x02}));
    EXPECT_EQ(DataOf(Decoded(file)), Repeat(1, 5));
}

// The byte is combined by exclusive or, then the 32 bits are rotated left by 11. Bit 0 moves to
// bit 11, which is 0x800, and bit 31 comes round to bit 10, which is 0x400.
TEST(Checksum, StepXorsThenRotatesLeft)
{
    EXPECT_EQ(ChecksumStep(0, 0x01), 0x800u);
    EXPECT_EQ(ChecksumStep(0x80000000, 0), 0x400u);
    EXPECT_EQ(ChecksumStep(0xF369A75B, 0x5B), 0x4D38079Bu);
}

// The stored checksum replaces the junk in the header, while the junk flag bytes are written
// unchanged. The length is 4 and not 3, because it counts the encoded bytes including the packet
// header.
TEST(Checksum, WrittenValueAndLayout)
{
    // Hand-checked: the file image of a three-byte object.
    const Bytes file = Encoded(Cat({Header, {0x10, 0x20, 0x30}}), 1);
    EXPECT_EQ(file, Cat({Bytes(Header.begin(), Header.begin() + 12), U32(0xDB07568F), {0x01}, U32(4),
                         {0x02, 0x10, 0x20, 0x30}}));
}

TEST(Checksum, WhichBytesTakePart)
{
    const Bytes plain = Cat({Header, ObjectData(40, 1)});
    const std::uint32_t base = ChecksumOfFile(Encoded(plain, 1));
    // The function on the plain form and the value written into the file must agree.
    EXPECT_EQ(base, ObjectChecksum(MemoryStream(plain)));

    struct Change {
        int offset;
        bool counts;
    };
    // Of the flags only the first byte counts; the eight name bytes and the data count too, while
    // the checksum field itself does not. Offset 55 is the last byte of the 16 + 40 byte object.
    const Change changes[] = {{0, true},   {1, false},  {2, false},  {3, false}, {4, true},  {11, true},
                              {12, false}, {13, false}, {15, false}, {16, true}, {30, true}, {55, true}};
    for (const Change& c : changes) {
        SCOPED_TRACE(c.offset);
        Bytes changed = plain;
        // Each round starts from a fresh copy, and an exclusive or with a nonzero value is certain
        // to change the byte.
        changed[static_cast<std::size_t>(c.offset)] ^= 0x5A;
        EXPECT_EQ(ChecksumOfFile(Encoded(changed, 1)) != base, c.counts);
    }
}

// Of the values tried only 3 is kept; the others, 0 and 2 included, are written as run-length
// encoding, 1.
TEST(Container, EncodingByteWritten)
{
    const Bytes plain = Cat({Header, {1, 2, 2}});
    const std::pair<std::int32_t, std::uint8_t> cases[] = {{0, 1}, {1, 1}, {2, 1}, {3, 3}, {7, 1}, {-1, 1}};
    for (const auto& [encoding, written] : cases) {
        SCOPED_TRACE(encoding);
        EXPECT_EQ(Encoded(plain, encoding)[16], written);
    }
}

TEST(Container, EncodingByteReadByItsLowBits)
{
    const Bytes plain = {0x10, 0x20, 0x20};
    const Bytes rle = RleEncoded(plain);
    // Undoing the rotation by 1, 3 and 5 bits gives 0x10, 0x20, 0x20, the same plain bytes as in
    // the other cases.
    const Bytes rotated = {0x20, 0x01, 0x04};
    // Only the low two bits decide: FD ends in 01 and is read like 1, 04 ends in 00 and is read
    // like 0.
    const std::vector<Case> cases = {
        {"05 is run-length", FileImage(0x05, rle), plain},
        {"09 is run-length", FileImage(0x09, rle), plain},
        {"FD is run-length", FileImage(0xFD, rle), plain},
        {"04 is raw", FileImage(0x04, plain), plain},
        {"07 is rotation", FileImage(0x07, rotated), plain},
        {"06 is back-reference", FileImage(0x06, RleEncoded({0xFF, 0x10, 0xFF, 0x20, 0xF8})), plain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes decoded = Decoded(c.input);
        EXPECT_EQ(Bytes(decoded.begin(), decoded.begin() + 16), Header);
        EXPECT_EQ(DataOf(decoded), c.expected);
    }
}

// The sizes include 125 and 126, on both sides of the packet limit, and one that does not fit into
// 16 bits.
TEST(Container, RoundTrips)
{
    for (const std::size_t size : {1u, 2u, 125u, 126u, 5000u, 70000u}) {
        const Bytes plain = Cat({Header, ObjectData(size, static_cast<unsigned>(size))});
        for (const std::int32_t encoding : {1, 3}) {
            SCOPED_TRACE(std::to_string(size) + " bytes, encoding " + std::to_string(encoding));
            const Bytes file = Encoded(plain, encoding);
            // The round trip changes one thing: the junk checksum of the header is replaced by the
            // real one at offsets 12 to 15.
            Bytes expected = plain;
            const Bytes checksum = U32(ObjectChecksum(MemoryStream(plain)));
            std::copy(checksum.begin(), checksum.end(), expected.begin() + 12);
            EXPECT_EQ(Decoded(file), expected);
        }
    }
}

TEST(Container, RawData)
{
    const Bytes data = {1, 2, 3};
    EXPECT_EQ(DataOf(Decoded(FileImage(0, data))), data);
    // Bytes behind the encoded data are ignored.
    EXPECT_EQ(DataOf(Decoded(FileImage(0, data, 2))), (Bytes{1, 2}));
    // L is signed for raw and rotated data: a negative one copies nothing.
    EXPECT_EQ(Decoded(FileImage(0, data, 0xFFFFFFFF)), Header);
    EXPECT_EQ(Decoded(FileImage(3, data, 0x80000000)), Header);
}

// 21 bytes are header, encoding and length without any data. Such a stream is not even reduced to
// its header; it takes one more byte for decoding to begin, as the next test shows.
TEST(Container, ShortStreamsAreLeftUntouched)
{
    const Bytes file21 = FileImage(1, {}, 0);
    ASSERT_EQ(file21.size(), 21u);
    EXPECT_EQ(Decoded(file21), file21);
    EXPECT_EQ(Decoded(Bytes(5, 0x55)), Bytes(5, 0x55));
    EXPECT_EQ(Decoded({}), Bytes{});
}

TEST(Container, NothingDecodedLeavesNoPlaceholder)
{
    // L of 0 with a byte behind it; a lone header byte.
    EXPECT_EQ(Decoded(FileImage(1, {0x00}, 0)), Header);
    // RLEDecode writes over the last byte of a non-empty dest, so a byte put there for it would
    // remain when no packet is decoded. The result has to be the 16 header bytes and nothing more.
    EXPECT_EQ(Decoded(FileImage(1, {0x05})), Header);
}

TEST(Container, LengthBeyondTheData)
{
    // Raw and rotated data must all be there; the file is kept.
    for (const std::uint8_t encoding : {0, 3}) {
        SCOPED_TRACE(encoding);
        const Bytes file = FileImage(encoding, {1, 2, 3}, 4);
        MemoryStream s(file);
        EXPECT_THROW(DecodeDATStream(s), platform::StreamReadError);
        EXPECT_EQ(s.bytes(), file);
    }
    // Packets decode as far as they go.
    EXPECT_EQ(DataOf(Decoded(FileImage(1, {0x01, 7, 8, 0xFE, 9}, 1000))), (Bytes{7, 8, 9, 9, 9}));
    // The FE on the last byte is not begun, so the codes are FF 08, one escaped byte.
    EXPECT_EQ(DataOf(Decoded(FileImage(2, {0x01, 0xFF, 8, 0xFE}, 1000))), (Bytes{8}));
    // A literal the file ends inside is damage; the file is kept.
    for (const std::uint8_t encoding : {1, 2}) {
        SCOPED_TRACE(encoding);
        // The first packet is whole, the second claims 6 bytes and has 2. What the first one gave
        // must not show in the stream.
        const Bytes file = FileImage(encoding, {0x01, 0xFF, 8, 0x05, 9, 9}, 1000);
        MemoryStream s(file);
        EXPECT_THROW(DecodeDATStream(s), platform::StreamReadError);
        EXPECT_EQ(s.bytes(), file);
    }
}

// Each encoding decodes up to the limit it is given and refuses a file that
// would decode beyond it, keeping the file: 16 header bytes and 100 of data
// against limits of 116 and 115.
TEST(Container, DecodingStopsAtTheSizeLimit)
{
    const Bytes data = ObjectData(100, 7);
    Bytes rotated = data;
    MemoryStream rotation(rotated);
    RotateEncodeStream(rotation);
    Bytes codes; // every byte escaped
    for (const std::uint8_t b : data)
        codes.insert(codes.end(), {0xFF, b});
    const struct {
        std::uint8_t encoding;
        Bytes encoded;
    } cases[] = {{0, data}, {1, RleEncoded(data)}, {2, RleEncoded(codes)}, {3, rotation.bytes()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.encoding));
        const Bytes file = FileImage(c.encoding, c.encoded);
        MemoryStream fits(file);
        DecodeDATStream(fits, 116);
        EXPECT_EQ(DataOf(fits.bytes()), data);

        MemoryStream beyond(file);
        EXPECT_THROW(DecodeDATStream(beyond, 115), ObjectTooLargeError);
        EXPECT_EQ(beyond.bytes(), file);
    }
}

// Small files that unpack far beyond any object: runs of 127 bytes in
// encoding 1, and in encoding 2 an escaped byte, then runs of the code that
// copies 7 bytes from 1 back. Both stop at the default limit, with a message
// that says why.
TEST(Container, BombsAreRefusedAtTheDefaultLimit)
{
    const std::int64_t runs = MaxDecodedObjectSize / 127 + 1;
    Bytes packets;
    for (std::int64_t i = 0; i < runs; ++i)
        packets.insert(packets.end(), {0x82, 0x41});
    Bytes sevenFold = {0x01, 0xFF, 0x41};
    for (std::int64_t i = 0; i < MaxDecodedObjectSize / (7 * 127) + 1; ++i)
        sevenFold.insert(sevenFold.end(), {0x82, 0xFE});
    for (const auto& [encoding, encoded] : {std::pair{1, packets}, std::pair{2, sevenFold}}) {
        SCOPED_TRACE(encoding);
        ASSERT_LT(encoded.size(), 1u << 20);
        const Bytes file = FileImage(static_cast<std::uint8_t>(encoding), encoded);
        MemoryStream s(file);
        try {
            DecodeDATStream(s);
            ADD_FAILURE() << "decoded " << s.size() << " bytes";
        } catch (const ObjectTooLargeError& e) {
            EXPECT_NE(std::string(e.what()).find("more data than any object the editor can hold"), std::string::npos);
        }
        EXPECT_EQ(s.bytes(), file);
    }
    // Up to the limit a file decodes.
    Bytes exact;
    std::int64_t left = MaxDecodedObjectSize - 16;
    for (; left >= 127; left -= 127)
        exact.insert(exact.end(), {0x82, 0x41});
    if (left > 0) {
        exact.push_back(static_cast<std::uint8_t>(left - 1));
        exact.insert(exact.end(), static_cast<std::size_t>(left), 0x42);
    }
    MemoryStream s(FileImage(1, exact));
    DecodeDATStream(s);
    EXPECT_EQ(s.size(), MaxDecodedObjectSize);
}

// The stream keeps its size after the failure, so nothing is cut off or added before the header
// has been read.
TEST(Container, EncodingNeedsAWholeHeader)
{
    MemoryStream s(Bytes(15, 1));
    EXPECT_THROW(EncodeDATStream(s, 1), platform::StreamReadError);
    EXPECT_EQ(s.size(), 15);

    // A header alone makes an empty chunk.
    EXPECT_EQ(Encoded(Header, 1).size(), 21u);
}

namespace {

// A ride file whose record begins with the given bytes.
Bytes RideFile(const Bytes& record)
{
    return FileImage(1, RleEncoded(record));
}

// Also checks on each call that reading the ride type leaves the file's bytes unchanged.
std::uint8_t RideTypeOf(const Bytes& file)
{
    MemoryStream s(file);
    std::uint8_t rideType = 0;
    ReadRideType(s, rideType);
    EXPECT_EQ(s.bytes(), file);
    return rideType;
}

} // namespace

// Looks at record bytes 12 to 14, where 255 means no type. With 30, 45, 255 the last real value is
// 45; if all three are 255, the result is 255.
TEST(RideType, LastByteOtherThan255Wins)
{
    struct RideCase {
        std::uint8_t b12, b13, b14, expected;
    };
    const RideCase cases[] = {
        {28, 255, 255, 28}, {255, 36, 255, 36}, {30, 45, 255, 45}, {255, 255, 255, 255}, {255, 255, 71, 71},
    };
    for (const RideCase& c : cases) {
        SCOPED_TRACE(int(c.expected));
        // Twelve bytes lead up to the three candidates, and the zeros behind them make sure that
        // the record does not end early.
        const Bytes record = Cat({Distinct(12, 1), {c.b12, c.b13, c.b14}, Repeat(0, 40)});
        EXPECT_EQ(RideTypeOf(RideFile(record)), c.expected);
    }
}

TEST(RideType, ShortRecordsAndTheEncodingByte)
{
    EXPECT_EQ(RideTypeOf(RideFile(Cat({Distinct(12, 1), {39}}))), 39);
    EXPECT_EQ(RideTypeOf(RideFile(Distinct(12, 1))), 255);
    // The record is decoded with the file's encoding: stored raw, the
    // record bytes are the ride type's own.
    const Bytes record = Cat({Distinct(12, 1), {49, 255, 255}});
    EXPECT_EQ(RideTypeOf(FileImage(0, record)), 49);
    // Raw bytes that, taken for packets, would give byte 12 the value 1.
    EXPECT_EQ(RideTypeOf(FileImage(0, Cat({{0xF3, 1}, Repeat(0, 10), {36, 255, 255}}))), 36);
}

// Alternating single bytes and pairs is the worst case for the encoded size: four encoded bytes
// for three record bytes. A reader that fetches too little of the file would miss bytes 12 to 14.
TEST(RideType, LeanestPacketsStillReachTheRideType)
{
    // Literal of 1, run of 2, five times: 20 encoded bytes give 15 record bytes.
    Bytes record;
    for (int i = 0; i < 5; ++i)
        record.insert(record.end(), {std::uint8_t(10 + 2 * i), std::uint8_t(11 + 2 * i), std::uint8_t(11 + 2 * i)});
    record.push_back(255);
    const Bytes file = RideFile(record);
    // Makes sure that the encoder really produced the two-byte packets this test depends on. The
    // packet at 21 + 16 is the ninth and holds record byte 12; the run after it holds bytes 13 and
    // 14, both 19.
    ASSERT_EQ(file[21], 0x00);
    ASSERT_EQ(file[23], 0xFF);
    ASSERT_EQ(file[21 + 16], 0x00);
    EXPECT_EQ(RideTypeOf(file), 19);
}

TEST(RideType, MissingLengthRaises)
{
    // Only two of the four length bytes are there. The caller's variable must keep its old value
    // when this raises.
    MemoryStream s(Cat({Header, {1, 0, 0}}));
    std::uint8_t rideType = 7;
    EXPECT_THROW(ReadRideType(s, rideType), platform::StreamReadError);
    EXPECT_EQ(rideType, 7);

    // A literal the file ends inside, as when decoding.
    MemoryStream cut(FileImage(1, {0x0E, 1, 2, 3}));
    // The header 0x0E claims 15 bytes, just enough to cover record byte 14, but only three follow.
    EXPECT_THROW(ReadRideType(cut, rideType), platform::StreamReadError);
}
