#pragma once

// The sample objects as the files the game reads: every fixture under its
// name in upper case with ".DAT", its header named after the file and its
// checksum fresh, encoded as the editor saves it (rotated for a scenario
// text, run-length encoded otherwise). Written to disk by
// brindle_sample_files, and the fuzzers' seeds.

#include "testing/SampleObjects.h"
#include "app/core/FileCommands.h"

#include <algorithm>
#include <string>
#include <vector>

namespace samples {

struct SampleFile {
    std::string name;
    const Fixture* fixture;
    Bytes bytes;
};

inline std::string FileNameFor(const Fixture& fixture)
{
    std::string name = fixture.name;
    std::transform(name.begin(), name.end(), name.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return name + ".DAT";
}

// Decoded object data as file `fileName`.
inline Bytes GameFile(Bytes decoded, const std::string& fileName)
{
    const std::array<char, 8> name = app::HeaderNameFor(fileName);
    std::copy(name.begin(), name.end(), decoded.begin() + 4);
    const int type = decoded[0] & 15;
    platform::MemoryStream file(std::move(decoded));
    objfiles::EncodeDATStream(file, objfiles::SavedEncodingOf(type));
    return file.bytes();
}

// Every fixture, the layouts, the unusual, the heavy ones and the refused kinds, in that order.
inline std::vector<SampleFile> SampleFiles()
{
    std::vector<SampleFile> files;
    for (const auto* list : {&Fixtures(), &LayoutFixtures(), &UnusualFixtures(), &HeavyFixtures(), &RefusedFixtures()})
        for (const Fixture& f : *list) {
            const std::string name = FileNameFor(f);
            files.push_back({name, &f, GameFile(f.build().Build(), name)});
        }
    return files;
}

} // namespace samples
