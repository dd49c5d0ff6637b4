#pragma once

#include "app/core/FileCommands.h"
#include "objfiles/DatObject.h"
#include "platform/core/MemoryStream.h"
#include "views/AnimSequence.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The one path by which an object file becomes the object the editor holds
// and the object becomes a file again, without a window: the main window's
// open and save commands, the corpus tool and the save fuzzer all go
// through it. The window adds what its controls show and store.
namespace app {

// What the editor keeps beside the object model from opening to saving.
struct OpenedState {
    views::AnimSequence sequence; // small scenery with a sequence: as read; else one step of frame 0
    bool hasSequence = false;     // small scenery whose record says it has one
    std::uint8_t verticalReference = 2;
};

// The open command's outcome.
struct OpenOutcome {
    OpenVerdict verdict = OpenVerdict::Open;
    int objectType = 0;      // the low four bits of the file's first byte
    std::string saveProblem; // opened, but saving it as it is fails with this error
};

// Opens an object file whose bytes `file` holds: checks its kind, decodes it,
// reads it into `into` and makes what opening makes of it (the small-scenery
// sequence and flags, the vertical reference, the 16-row shift), then tries
// a save in memory so that an object that can never be saved as read is
// known at once. The record as stored and as that save wrote it go into
// StoredRecord and OpenedRecord, a small-scenery sequence into
// StoredSequence and OpenedSequence: a save keeps the stored bytes of what
// the user leaves alone. A refused file is left in `file` as it was and `into`
// untouched; otherwise `file` is emptied, also when reading fails. A short
// or damaged file raises the stream's or reader's error, and `into` then
// holds part of it: read into a model the caller can drop.
OpenOutcome OpenObjectFile(platform::MemoryStream& file, objfiles::TDATObject& into, OpenedState& state);

// The fixed record of serialised object data (header first) of the type,
// or nothing when the data is shorter.
std::vector<std::uint8_t> RecordIn(const platform::MemoryStream& decoded, int objectType);

// The header name a save to `path` gives an object whose header holds
// `stored`: the stored bytes when the file name (without folder and
// extension) equals the stored name but for the case of ASCII letters, since
// the game and saved parks find an object by its exact header name;
// otherwise HeaderNameFor(path).
std::array<char, 8> SavedHeaderName(const std::array<char, 8>& stored, const std::string& path);

// Writes the object as the save writes it, its images at the file's height,
// into `stream`. Raises the writer's error for an object it cannot save.
void SerialiseObject(objfiles::TDATObject& object, int verticalReference, platform::MemoryStream& stream);

// Encodes the serialised object data in `stream` as an object file of its
// type (rotated for a scenario text, run-length encoded otherwise).
void EncodeObjectFile(platform::MemoryStream& stream, int objectType);

// Encodes the serialised object data and writes the file, creating or
// replacing it (MemoryStream::saveToFile).
void WriteObjectFile(platform::MemoryStream& stream, int objectType, const std::string& path);

// The whole save of an untouched object without the window's controls:
// header name for `fileName`, the language codes of the text slots,
// serialising and encoding. The file's bytes.
std::vector<std::uint8_t> SaveObjectFile(objfiles::TDATObject& object, const OpenedState& state,
                                         const std::string& fileName);

} // namespace app
