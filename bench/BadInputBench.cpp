// Files under 1 MB built to cost as much as possible, opened and saved as the
// editor does (or refused). Each row prints the time of one open and save
// and `peak_MB`, the most heap a single iteration held at once (a counting
// allocator), beside `maxrss_MB`, the process's peak resident size so far.
// The goal for every input under 1 MB: within 1 s and 500 MB.
//   shared_glyphs   large scenery of 7 x 7 tiles with 3D text, all 8,722
//                   glyph entries naming one compacted record
//   backref_bomb    1 MB of encoding 2 that would unpack to 444 MB
//   text_63MB       a 63 MB text, run-length encoded
//   sequence_63MB   a 63 MB animation sequence, run-length encoded
//   sequence_limit  the longest sequence the size limit lets through
//   bmp_16384x4096  a bitmap header declaring 16384 x 4096 without pixels
//   bmp_rle4        217 bytes of RLE4 declaring 3841 x 16383
// Bitmap rows time decoding only (an import loads the file first).

#include "objfiles/Container.h"
#include "objfiles/DatObject.h"
#include "objfiles/ObjectLimits.h"
#include "platform/core/BmpFile.h"
#include "tests/fixtures/ObjectDataBuilder.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>

using namespace objtest;

namespace {

std::atomic<std::int64_t> heapNow{0};
std::atomic<std::int64_t> heapPeak{0};

void* Allocate(std::size_t size)
{
    // The size goes in front of the block, so that delete can count it off.
    auto* block = static_cast<std::size_t*>(std::malloc(size + sizeof(std::max_align_t)));
    if (!block)
        throw std::bad_alloc();
    *block = size;
    const std::int64_t now = heapNow += static_cast<std::int64_t>(size);
    std::int64_t peak = heapPeak.load();
    while (now > peak && !heapPeak.compare_exchange_weak(peak, now)) {
    }
    return reinterpret_cast<char*>(block) + sizeof(std::max_align_t);
}

void Free(void* p)
{
    if (!p)
        return;
    auto* block = reinterpret_cast<std::size_t*>(static_cast<char*>(p) - sizeof(std::max_align_t));
    heapNow -= static_cast<std::int64_t>(*block);
    std::free(block);
}

} // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { Free(p); }
void operator delete[](void* p) noexcept { Free(p); }
void operator delete(void* p, std::size_t) noexcept { Free(p); }
void operator delete[](void* p, std::size_t) noexcept { Free(p); }

namespace {

Bytes FileOf(std::uint8_t type, std::uint8_t encoding, const Bytes& chunk)
{
    Bytes file{type, 0, 0, 0, 'B', 'A', 'D', 'I', 'N', 'P', 'U', 'T', 0, 0, 0, 0, encoding};
    PutU32(file, static_cast<std::uint32_t>(chunk.size()));
    file.insert(file.end(), chunk.begin(), chunk.end());
    return file;
}

// Runs of 127 bytes of `value` until `size` bytes, as run-length packets.
Bytes Runs(std::int64_t size, std::uint8_t value)
{
    Bytes packets;
    for (; size >= 127; size -= 127)
        packets.insert(packets.end(), {0x82, value});
    if (size >= 2)
        packets.insert(packets.end(), {static_cast<std::uint8_t>(257 - size), value});
    else if (size == 1)
        packets.insert(packets.end(), {0x00, value});
    return packets;
}

Bytes SharedGlyphs()
{
    ObjectDataBuilder b(2);
    b.RecordByte(7, 0x04);
    Bytes data(1038, 7);
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 7; ++c) {
            const Bytes t = TileEntry(static_cast<std::int16_t>(32 * r), static_cast<std::int16_t>(32 * c), 0, 64, 0xF0);
            data.insert(data.end(), t.begin(), t.end());
        }
    const Bytes end = TileListEnd();
    data.insert(data.end(), end.begin(), end.end());
    b.VariableData(data);
    b.TaggedImages(4, 200);
    // A glyph of 64 x 100 compacted rows, 5.6 KB, named by every glyph entry.
    TImageEntry glyph = Entry(64, 100, -32, -50, sprites::CompactedRows);
    b.Image(glyph, CompactedRecord(100, 4, 52, 77));
    glyph.Offset = b.Entries().back().Offset;
    for (int g = 1; g < objfiles::TextGlyphsPerTile * objfiles::MaxTiles; ++g)
        b.RawEntry(glyph);
    for (int i = 0; i < 4 * objfiles::MaxTiles; ++i)
        b.Image(Entry(64, 40, -32, -40, sprites::CompactedRows),
                CompactedRecord(40, 0, 64, static_cast<std::uint8_t>(10 + i % 200)));
    platform::MemoryStream file(b.Build());
    objfiles::EncodeDATStream(file, objfiles::EncodingRunLength);
    return file.bytes();
}

// An escaped byte, then runs of code FE: 7 bytes copied from 1 back, 889
// bytes for every 2 bytes of the file.
Bytes BackReferenceBomb()
{
    Bytes packets{0x01, 0xFF, 0x41};
    while (packets.size() < 1000000)
        packets.insert(packets.end(), {0x82, 0xFE});
    return FileOf(1, objfiles::EncodingBackReference, packets);
}

// A scenario text whose first text is 63 MB of one letter.
Bytes LongText()
{
    Bytes packets{0x08 - 1, 0, 0, 0, 0, 0, 0, 0, 0}; // the 8-byte record
    packets.insert(packets.end(), {0x00, 0x01});     // language 1
    const Bytes text = Runs(63000000, 'a');
    packets.insert(packets.end(), text.begin(), text.end());
    packets.insert(packets.end(), {0x01, 0x00, 0xFF});
    return FileOf(10, objfiles::EncodingRunLength, packets);
}

// Small scenery with the sequence bit and a sequence of `length` frames of 3.
Bytes LongSequence(std::int64_t length)
{
    Bytes plain(28, 0);
    plain[7] = 0x80;
    plain.insert(plain.end(), {0xFF}); // no texts
    plain.insert(plain.end(), 16, 0);  // group reference
    platform::MemoryStream head(plain);
    objfiles::RLEEncodeStream(head);
    Bytes packets = head.bytes();
    const Bytes frames = Runs(length, 3);
    packets.insert(packets.end(), frames.begin(), frames.end());
    // The end mark, then four 1 x 1 images.
    ObjectDataBuilder images(1);
    images.TaggedImages(4);
    const Bytes built = images.Build();
    Bytes tail{255};
    tail.insert(tail.end(), built.end() - (8 + 4 * 16 + 4), built.end());
    platform::MemoryStream rest(tail);
    objfiles::RLEEncodeStream(rest);
    packets.insert(packets.end(), rest.bytes().begin(), rest.bytes().end());
    return FileOf(1, objfiles::EncodingRunLength, packets);
}

// A bitmap file: file header, 40-byte info header, `colours` table entries
// of grey, then `pixels`.
Bytes BitmapFile(std::int32_t width, std::int32_t height, std::uint16_t bits, std::uint32_t compression,
                 std::uint32_t colours, const Bytes& pixels)
{
    const std::uint32_t start = 14 + 40 + 4 * colours;
    Bytes file{'B', 'M'};
    PutU32(file, static_cast<std::uint32_t>(start + pixels.size()));
    PutU32(file, 0);
    PutU32(file, start);
    PutU32(file, 40);
    PutU32(file, static_cast<std::uint32_t>(width));
    PutU32(file, static_cast<std::uint32_t>(height));
    PutU16(file, 1);
    PutU16(file, bits);
    PutU32(file, compression);
    PutU32(file, static_cast<std::uint32_t>(pixels.size()));
    PutU32(file, 2835);
    PutU32(file, 2835);
    PutU32(file, colours);
    PutU32(file, 0);
    for (std::uint32_t c = 0; c < colours; ++c)
        file.insert(file.end(), {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(c), 0});
    file.insert(file.end(), pixels.begin(), pixels.end());
    return file;
}

// Runs of 255 pixels on the first rows, then the end of the bitmap: the
// rest of the 63 million pixels read as colour 0.
Bytes Rle4Bitmap()
{
    Bytes packets;
    while (packets.size() < 217 - (14 + 40 + 64) - 2)
        packets.insert(packets.end(), {0xFF, 0x12});
    packets.insert(packets.end(), {0x00, 0x01});
    return BitmapFile(3841, 16383, 4, 2, 16, packets);
}

double MaxRssMB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void OpenAndSave(benchmark::State& state, const Bytes& file)
{
    auto object = std::make_unique<objfiles::TDATObject>();
    double openSeconds = 0, saveSeconds = 0;
    std::int64_t peak = 0;
    bool refused = false;
    for (auto _ : state) {
        heapPeak = heapNow.load();
        const std::int64_t base = heapNow;
        const auto opening = std::chrono::steady_clock::now();
        try {
            platform::MemoryStream stream(file);
            objfiles::DecodeDATStream(stream);
            object->LoadFromStream(stream, 0);
            const auto saving = std::chrono::steady_clock::now();
            openSeconds += std::chrono::duration<double>(saving - opening).count();
            platform::MemoryStream saved;
            object->SaveToStream(saved);
            objfiles::EncodeDATStream(saved, objfiles::SavedEncodingOf(object->ObjectType));
            benchmark::DoNotOptimize(saved.data());
            saveSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - saving).count();
        } catch (const platform::Error&) {
            refused = true;
            openSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - opening).count();
        }
        peak = std::max(peak, heapPeak - base);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["file_KB"] = static_cast<double>(file.size()) / 1024.0;
    state.counters["open_ms"] = 1000.0 * openSeconds / n;
    state.counters["save_ms"] = 1000.0 * saveSeconds / n;
    state.counters["peak_MB"] = static_cast<double>(peak) / 1e6;
    state.counters["maxrss_MB"] = MaxRssMB();
    state.counters["refused"] = refused ? 1 : 0;
}

void LoadBitmap(benchmark::State& state, const Bytes& file)
{
    double seconds = 0;
    std::int64_t peak = 0;
    bool refused = false;
    for (auto _ : state) {
        heapPeak = heapNow.load();
        const std::int64_t base = heapNow;
        const auto start = std::chrono::steady_clock::now();
        try {
            const platform::Bitmap bitmap = platform::decodeBmp(file);
            benchmark::DoNotOptimize(bitmap.width());
        } catch (const platform::Error&) {
            refused = true;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        peak = std::max(peak, heapPeak - base);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["file_KB"] = static_cast<double>(file.size()) / 1024.0;
    state.counters["open_ms"] = 1000.0 * seconds / n;
    state.counters["peak_MB"] = static_cast<double>(peak) / 1e6;
    state.counters["maxrss_MB"] = MaxRssMB();
    state.counters["refused"] = refused ? 1 : 0;
}

void BM_BadInput_shared_glyphs(benchmark::State& state)
{
    OpenAndSave(state, SharedGlyphs());
}
BENCHMARK(BM_BadInput_shared_glyphs)->Unit(benchmark::kMillisecond);

void BM_BadInput_backref_bomb(benchmark::State& state)
{
    OpenAndSave(state, BackReferenceBomb());
}
BENCHMARK(BM_BadInput_backref_bomb)->Unit(benchmark::kMillisecond);

void BM_BadInput_text_63MB(benchmark::State& state)
{
    OpenAndSave(state, LongText());
}
BENCHMARK(BM_BadInput_text_63MB)->Unit(benchmark::kMillisecond);

void BM_BadInput_sequence_63MB(benchmark::State& state)
{
    OpenAndSave(state, LongSequence(63000000));
}
BENCHMARK(BM_BadInput_sequence_63MB)->Unit(benchmark::kMillisecond);

void BM_BadInput_sequence_limit(benchmark::State& state)
{
    // Header, record, the text table's end, the group reference, the end
    // mark and four 1 x 1 images.
    const std::int64_t around = 16 + 28 + 1 + 16 + 1 + 8 + 4 * 16 + 4;
    OpenAndSave(state, LongSequence(objfiles::MaxDecodedObjectSize - around));
}
BENCHMARK(BM_BadInput_sequence_limit)->Unit(benchmark::kMillisecond);

void BM_BadInput_bmp_16384x4096(benchmark::State& state)
{
    LoadBitmap(state, BitmapFile(16384, 4096, 8, 0, 256, {}));
}
BENCHMARK(BM_BadInput_bmp_16384x4096)->Unit(benchmark::kMillisecond);

void BM_BadInput_bmp_rle4(benchmark::State& state)
{
    LoadBitmap(state, Rle4Bitmap());
}
BENCHMARK(BM_BadInput_bmp_rle4)->Unit(benchmark::kMillisecond);

} // namespace
