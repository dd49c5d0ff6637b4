// Inputs built to cost as much time or memory as they can, each row with
// its time and `peak_MB`, the most heap an iteration held at once (counted
// through operator new; the input, built beforehand, is not counted). The
// goal for every input under 1 MB: within 1 s and 500 MB.
//   BM_OpenAndSave/*    object files opened and saved as the editor does, or
//                       refused (`refused` 1), with `open_ms` and `save_ms`:
//     shared_glyphs     large scenery of 7 x 7 tiles with 3D text, all 8,722
//                       glyph entries naming one compacted record
//     backref_bomb      1 MB of encoding 2 that would unpack to 444 MB
//     text_63MB         a 63 MB text, run-length encoded
//     sequence_63MB     a 63 MB animation sequence, run-length encoded
//     sequence_limit    the longest sequence the size limit lets through,
//                       which the reader refuses as longer than 128 steps
//   BM_DecodeBmp/*      bitmap headers declaring more pixels than their few
//                       bytes hold, and the largest run-length bitmaps taken
//   BM_WindowsPathToNative/*, BM_StartUpGameFolder/*
//                       a game-folder value of thousands of path names

#include "PeakMemory.h"

#include "objfiles/Container.h"
#include "objfiles/DatObject.h"
#include "objfiles/ObjectLimits.h"
#include "platform/core/BmpFile.h"
#include "platform/core/Errors.h"
#include "platform/core/Registry.h"
#include "tests/fixtures/ObjectDataBuilder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace objtest;

namespace {

void ReportPeak(benchmark::State& state)
{
    state.counters["peak_MB"] = static_cast<double>(bench::PeakHeapBytes()) / (1 << 20);
}

// ---- object files -------------------------------------------------------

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

// Header, record, the text table's end, the group reference, the end mark
// and four 1 x 1 images around the sequence.
constexpr std::int64_t AroundSequence = 16 + 28 + 1 + 16 + 1 + 8 + 4 * 16 + 4;

void BM_OpenAndSave(benchmark::State& state, Bytes (*build)())
{
    const Bytes file = build();
    auto object = std::make_unique<objfiles::TDATObject>();
    double openSeconds = 0, saveSeconds = 0;
    bool refused = false;
    bench::ResetPeakHeap();
    for (auto _ : state) {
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
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["file_KB"] = static_cast<double>(file.size()) / 1024.0;
    state.counters["open_ms"] = 1000.0 * openSeconds / n;
    state.counters["save_ms"] = 1000.0 * saveSeconds / n;
    state.counters["refused"] = refused;
    ReportPeak(state);
}
BENCHMARK_CAPTURE(BM_OpenAndSave, shared_glyphs, SharedGlyphs)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenAndSave, backref_bomb, BackReferenceBomb)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenAndSave, text_63MB, LongText)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenAndSave, sequence_63MB, [] { return LongSequence(63000000); })
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenAndSave, sequence_limit,
                  [] { return LongSequence(objfiles::MaxDecodedObjectSize - AroundSequence); })
    ->Unit(benchmark::kMillisecond);

// ---- bitmaps ------------------------------------------------------------

// A 40-byte header declaring width x height, a grey colour table for
// depths up to 8, then the pixels given.
Bytes DeclaredBmp(std::int32_t width, std::int32_t height, int bits, std::uint32_t compression, const Bytes& pixels)
{
    const std::uint32_t table = bits <= 8 ? 4u << bits : 0;
    Bytes b{'B', 'M'};
    PutU32(b, 54 + table + static_cast<std::uint32_t>(pixels.size()));
    PutU32(b, 0);
    PutU32(b, 54 + table);
    PutU32(b, 40);
    PutU32(b, static_cast<std::uint32_t>(width));
    PutU32(b, static_cast<std::uint32_t>(height));
    PutU32(b, 1 | static_cast<std::uint32_t>(bits) << 16);
    PutU32(b, compression);
    PutU32(b, static_cast<std::uint32_t>(pixels.size()));
    for (int i = 0; i < 4; ++i)
        PutU32(b, 0);
    for (std::uint32_t i = 0; i < table / 4; ++i)
        PutU32(b, i * 0x010101u);
    b.insert(b.end(), pixels.begin(), pixels.end());
    return b;
}

// 217 bytes of RLE4 declaring 3841 x 16383: runs of 255 pixels on the first
// rows, then the end of the bitmap, the rest of the 63 million pixels left
// at colour 0.
Bytes Rle4Runs()
{
    Bytes packets;
    while (packets.size() < 217 - 118 - 3)
        packets.insert(packets.end(), {0xFF, 0x12});
    packets.insert(packets.end(), {0x00, 0x01, 0x00});
    return DeclaredBmp(3841, 16383, 4, 2, packets);
}

void BM_DecodeBmp(benchmark::State& state, const Bytes& file)
{
    state.counters["file_bytes"] = static_cast<double>(file.size());
    bench::ResetPeakHeap();
    bool refused = false;
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(platform::decodeBmp(file));
        } catch (const platform::InvalidBitmapError&) {
            refused = true;
        }
    }
    state.counters["refused"] = refused;
    ReportPeak(state);
}

// 217 bytes declaring 3841 x 16383 pixels of RLE4, of ends of lines or of
// runs; 16384 x 4096 with no pixels, as colours and as indices; the largest
// run-length bitmaps taken, 4096 x 4096 of one run, as indices (RLE8) and
// as colours (RLE4).
BENCHMARK_CAPTURE(BM_DecodeBmp, rle4_3841x16383_217_bytes, DeclaredBmp(3841, 16383, 4, 2, Bytes(217 - 118, 0)))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeBmp, rle4_3841x16383_217_bytes_of_runs, Rle4Runs())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeBmp, rgb_16384x4096_no_pixels, DeclaredBmp(16384, 4096, 24, 0, {}))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeBmp, indexed_16384x4096_no_pixels, DeclaredBmp(16384, 4096, 8, 0, {}))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeBmp, rgb_4096x4096_no_pixels, DeclaredBmp(4096, 4096, 24, 0, {}))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeBmp, rle8_4096x4096, DeclaredBmp(4096, 4096, 8, 1, {255, 7, 0, 1}))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeBmp, rle4_4096x4096, DeclaredBmp(4096, 4096, 4, 2, {255, 0x17, 0, 1}))
    ->Unit(benchmark::kMillisecond);

// ---- the game folder ----------------------------------------------------

// A Wine prefix whose drive C holds the folder "Games", removed at exit.
struct Prefix {
    fs::path path = fs::temp_directory_path() / ("brindle-bench-prefix-" + std::to_string(getpid()));
    Prefix()
    {
        fs::create_directories(path / "drive_c" / "Games");
        fs::create_directories(path / "dosdevices");
        fs::create_directory_symlink("../drive_c", path / "dosdevices" / "c:");
    }
    ~Prefix() { fs::remove_all(path); }
};

const Prefix& BenchPrefix()
{
    static const Prefix prefix;
    return prefix;
}

// C:\GAMES and `names` names after it. missing: names that exist nowhere,
// so the rest stands as written; climbing: "..\GAMES" over and over, every
// name found only by listing its folder.
std::string GameFolderValue(std::int64_t names, bool climbing)
{
    std::string path = "C:\\GAMES";
    for (std::int64_t i = 0; i < names; ++i)
        path += climbing ? (i % 2 ? "\\GAMES" : "\\..") : "\\x";
    return path;
}

void BM_WindowsPathToNative(benchmark::State& state, bool climbing)
{
    const std::string prefix = BenchPrefix().path.string();
    const std::string path = GameFolderValue(state.range(0), climbing);
    bench::ResetPeakHeap();
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::windowsPathToNative(path, prefix));
    ReportPeak(state);
}
BENCHMARK_CAPTURE(BM_WindowsPathToNative, missing, false)->Arg(1000)->Arg(4000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowsPathToNative, climbing, true)->Arg(1000)->Arg(4000)->Arg(20000)->Unit(benchmark::kMillisecond);

// What start-up does with the prefix's system.reg before the window shows:
// read the set-up key's game folder and map its object folder, a value of
// range(0) names as above (20,000 missing ones make a file of 60 KB).
void BM_StartUpGameFolder(benchmark::State& state, bool climbing)
{
    const fs::path& prefix = BenchPrefix().path;
    std::string value;
    for (const char c : GameFolderValue(state.range(0), climbing)) {
        value += c;
        if (c == '\\')
            value += c; // escaped as Wine writes it
    }
    std::ofstream(prefix / "system.reg", std::ios::binary)
        << "WINE REGISTRY Version 2\n\n#arch=win32\n\n[Software\\\\Vantorix\\\\Kestrova Setup] 1700000001\n"
        << "\"Path\"=\"" << value << "\"\n";
    state.counters["file_KB"] = static_cast<double>(fs::file_size(prefix / "system.reg")) / 1024.0;
    bench::ResetPeakHeap();
    for (auto _ : state) {
        platform::Registry registry(prefix.string());
        if (!registry.openKeyReadOnly("Software\\Vantorix\\Kestrova Setup")) {
            state.SkipWithError("the set-up key did not open");
            break;
        }
        benchmark::DoNotOptimize(platform::windowsPathToNative(registry.readString("Path") + "\\objdata", registry.prefix()));
    }
    ReportPeak(state);
    fs::remove(prefix / "system.reg");
}
BENCHMARK_CAPTURE(BM_StartUpGameFolder, missing, false)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartUpGameFolder, climbing, true)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace
