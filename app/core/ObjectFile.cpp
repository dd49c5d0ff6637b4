#include "app/core/ObjectFile.h"

#include "objfiles/Container.h"
#include "platform/core/Errors.h"

#include <algorithm>

namespace app {

using objfiles::TDATObject;

namespace {

constexpr int TextRows = 12;                           // one per language of the text grids

char AsciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// What opening makes of the object beyond what the reader gives.
void MakeOpened(TDATObject& object, OpenedState& state)
{
    state = OpenedState();
    if (object.ObjectType == objfiles::SmallScenery) {
        object.ExtraData.setPosition(0);
        state.hasSequence = objfiles::FieldSet(object.Data, objfiles::fields::SmallScenerySequence);
        if (state.hasSequence)
            views::ReadAnimSequence(state.sequence, object.ExtraData);
        DropUnkeptFlags(object);
    }
    state.verticalReference = OpenedVerticalReference(object);
    // The editor holds these images 16 rows lower than the file; saving
    // takes the 16 off again.
    if (HoldsLoweredImages(object, state.verticalReference))
        ShiftImageYOffsets(object, 16);
}

} // namespace

OpenOutcome OpenObjectFile(platform::MemoryStream& file, TDATObject& into, OpenedState& state)
{
    OpenOutcome outcome;
    outcome.verdict = CheckObjectFile(file);
    file.setPosition(0);
    outcome.objectType = file.readU8() & 15;
    file.setPosition(0);
    if (outcome.verdict != OpenVerdict::Open)
        return outcome;

    // The decoded data is of no use once read, nor after a failed read.
    struct Release {
        platform::MemoryStream& stream;
        ~Release() { stream = platform::MemoryStream(); }
    } release{file};
    objfiles::DecodeDATStream(file);
    std::vector<std::uint8_t> stored = RecordIn(file, outcome.objectType);
    into.StoredRecord.clear();
    into.OpenedRecord.clear();
    into.StoredSequence.clear();
    into.OpenedSequence.clear();
    into.LoadFromStream(file, 0);
    // The reader keeps every byte of the sequence it read.
    std::vector<std::uint8_t> storedSequence;
    if (into.ObjectType == objfiles::SmallScenery && objfiles::FieldSet(into.Data, objfiles::fields::SmallScenerySequence))
        storedSequence = into.ExtraData.bytes();
    MakeOpened(into, state);

    // A save leaves the model as it was, so it can be tried here: the user
    // learns now, not after editing, that this object cannot be saved.
    into.OpenedRecord = into.Data;
    try {
        platform::MemoryStream scratch;
        into.OpenedRecord.clear(); // the record as this save writes it, not as kept
        SerialiseObject(into, state.verticalReference, scratch);
        into.OpenedRecord = RecordIn(scratch, outcome.objectType);
    } catch (const platform::Error& e) {
        outcome.saveProblem = e.what();
        into.OpenedRecord = into.Data;
    }
    into.StoredRecord = std::move(stored);
    into.OpenedSequence = into.WrittenSequence();
    into.StoredSequence = std::move(storedSequence);
    return outcome;
}

std::vector<std::uint8_t> RecordIn(const platform::MemoryStream& decoded, int objectType)
{
    const auto size = static_cast<std::size_t>(objfiles::ObjectKindOf(objectType).RecordSize);
    const std::vector<std::uint8_t>& bytes = decoded.bytes();
    if (bytes.size() < objfiles::DATHeaderSize + size)
        return {};
    const auto from = bytes.begin() + objfiles::DATHeaderSize;
    return {from, from + static_cast<std::ptrdiff_t>(size)};
}

std::array<char, 8> SavedHeaderName(const std::array<char, 8>& stored, const std::string& path)
{
    const std::array<char, 8> fromPath = HeaderNameFor(path);
    for (std::size_t i = 0; i < stored.size(); ++i)
        if (AsciiUpper(stored[i]) != fromPath[i])
            return fromPath;
    return stored;
}

void SerialiseObject(TDATObject& object, int verticalReference, platform::MemoryStream& stream)
{
    SaveAtFileHeight(object, verticalReference, stream);
}

void EncodeObjectFile(platform::MemoryStream& stream, int objectType)
{
    objfiles::EncodeDATStream(stream, objfiles::SavedEncodingOf(objectType));
}

void WriteObjectFile(platform::MemoryStream& stream, int objectType, const std::string& path)
{
    EncodeObjectFile(stream, objectType);
    stream.saveToFile(path);
}

std::vector<std::uint8_t> SaveObjectFile(TDATObject& object, const OpenedState& state, const std::string& fileName)
{
    object.Header.Name = SavedHeaderName(object.Header.Name, fileName);
    const int tables = object.NumStringTables > 1 ? 3 : 1;
    for (int t = 0; t < tables; ++t)
        for (int r = 0; r < TextRows; ++r)
            object.StringTables[static_cast<std::size_t>(16 * t + r)].Language =
                objfiles::LanguageCodes[static_cast<std::size_t>(r)];
    platform::MemoryStream stream;
    SerialiseObject(object, state.verticalReference, stream);
    EncodeObjectFile(stream, object.ObjectType);
    return stream.bytes();
}

} // namespace app
