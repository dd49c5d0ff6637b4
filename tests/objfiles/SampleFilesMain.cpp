// brindle_sample_files DIR: writes the sample objects into DIR as object
// files, for the corpus tool and for opening them in the editor. Those the
// editor opens but refuses to save go into DIR/save-refused, out of the
// corpus tool's way.

#include "tests/fixtures/SampleFiles.h"

#include <filesystem>
#include <fstream>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: brindle_sample_files DIR\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir / "save-refused");
    for (const samples::SampleFile& file : samples::SampleFiles()) {
        const std::filesystem::path path =
            (samples::SaveRefusalOf(file.fixture->name) ? dir / "save-refused" : dir) / file.name;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.bytes.data()), static_cast<std::streamsize>(file.bytes.size()));
        if (!out) {
            std::cerr << "cannot write " << path.string() << "\n";
            return 1;
        }
        std::cout << file.name << ": " << file.fixture->shows << "\n";
    }
    return 0;
}
