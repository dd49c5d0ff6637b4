#include "app/core/FileCommands.h"

#include "platform/core/Cp1252.h"

#include <algorithm>
#include <filesystem>

namespace app {

using objfiles::TDATObject;

namespace {

namespace fields = objfiles::fields;

// The flag bits that opening clears.
constexpr const objfiles::TRecordField* UnkeptFlags[] = {&fields::SmallSceneryPole, &fields::SmallScenerySmallCog,
                                                         &fields::SmallSceneryUnknown};

char AsciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string AsciiUpper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](char c) { return AsciiUpper(c); });
    return text;
}

// Characters of a UTF-8 text: bytes that do not continue a sequence.
std::size_t CharacterCount(const std::string& utf8)
{
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}


} // namespace

std::string FileNameOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string FileExtension(const std::string& path)
{
    const std::string name = FileNameOf(path);
    const std::size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string UpperExtension(const std::string& path)
{
    return AsciiUpper(FileExtension(path));
}

std::string ExistingFileFor(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::exists(path, error))
        return path;
    const std::string folder = FolderOf(path);
    const std::string wanted = AsciiUpper(FileNameOf(path));
    for (fs::directory_iterator it(folder.empty() ? "." : folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (AsciiUpper(name) == wanted && !it->is_directory(error))
            return folder + name;
    }
    return path;
}

bool IsSupportedRideType(std::uint8_t rideType)
{
    switch (rideType) {
    case 28: case 30: case 32: case 35: case 36: case 45: case 48: // shops
    case 39: case 49: case 71:                                     // static flat rides
        return true;
    default:
        return false;
    }
}

OpenVerdict OpenVerdictFor(int objectType, std::uint8_t rideType)
{
    switch (objectType) {
    case objfiles::ShopOrRide:
        return IsSupportedRideType(rideType) ? OpenVerdict::Open : OpenVerdict::RideNotSupported;
    case objfiles::SmallScenery: case objfiles::LargeScenery: case objfiles::Wall: case objfiles::Banner: case objfiles::Path: case objfiles::PathAddition: case objfiles::ParkEntrance: case objfiles::ScenarioText:
        return OpenVerdict::Open;
    case objfiles::SceneryGroup:
        return OpenVerdict::SceneryGroup;
    case objfiles::Water:
        return OpenVerdict::Water;
    default:
        return OpenVerdict::Unknown;
    }
}

OpenVerdict CheckObjectFile(platform::MemoryStream& file)
{
    struct RestorePosition {
        platform::MemoryStream& stream;
        std::int64_t position;
        ~RestorePosition() { stream.setPosition(position); }
    } restore{file, file.position()};

    file.setPosition(0);
    const int objectType = file.readU8() & 15;
    std::uint8_t rideType = 255;
    if (objectType == objfiles::ShopOrRide)
        objfiles::ReadRideType(file, rideType);
    return OpenVerdictFor(objectType, rideType);
}

SaveNameProblem CheckSaveName(const std::string& path)
{
    if (UpperExtension(path) != ".DAT")
        return SaveNameProblem::Extension;
    // Eight characters and ".DAT".
    if (CharacterCount(FileNameOf(path)) > 12)
        return SaveNameProblem::TooLong;
    return SaveNameProblem::None;
}

std::array<char, 8> HeaderNameFor(const std::string& path)
{
    std::string name = FileNameOf(path);
    name.resize(name.size() - FileExtension(name).size());
    name = AsciiUpper(platform::utf8ToCp1252(name));
    name.resize(std::max<std::size_t>(name.size(), 8), ' ');
    std::array<char, 8> header{};
    std::copy_n(name.begin(), 8, header.begin());
    return header;
}

std::uint8_t OpenedVerticalReference(const TDATObject& object)
{
    if (object.ObjectType == objfiles::SmallScenery) {
        if (!objfiles::FieldSet(object.Data, fields::SmallSceneryFullTile))
            return 3;
        return objfiles::FieldSet(object.Data, fields::SmallSceneryHalfTile) ? 1 : 2;
    }
    if (object.ObjectType == objfiles::ShopOrRide && object.SubType != 0)
        return 0;
    return 2;
}

void DropUnkeptFlags(TDATObject& object)
{
    if (object.ObjectType == objfiles::SmallScenery)
        for (const objfiles::TRecordField* field : UnkeptFlags)
            objfiles::SetFieldBits(object.Data, *field, false);
}

void SaveAtFileHeight(TDATObject& object, int verticalReference, platform::MemoryStream& stream)
{
    if (!HoldsLoweredImages(object, verticalReference)) {
        object.SaveToStream(stream);
        return;
    }
    ShiftImageYOffsets(object, -16);
    try {
        object.SaveToStream(stream);
    } catch (...) {
        ShiftImageYOffsets(object, 16);
        throw;
    }
    ShiftImageYOffsets(object, 16);
}

bool HoldsLoweredImages(const TDATObject& object, int verticalReference)
{
    return object.ObjectType == objfiles::SmallScenery && verticalReference == 2
        && !objfiles::FieldSet(object.Data, fields::SmallSceneryOverlap);
}

void ShiftImageYOffsets(TDATObject& object, int delta)
{
    const int count = std::clamp(object.NumImages, 0, objfiles::MaxImages);
    for (int i = 0; i < count; ++i) {
        std::int16_t& y = object.Images[static_cast<std::size_t>(i)].YOffset;
        y = static_cast<std::int16_t>(y + delta);
    }
}

int TypeNameIndex(const TDATObject& object)
{
    if (object.ObjectType == objfiles::ShopOrRide && object.SubType != 0)
        return 10 + object.SubType;
    return object.ObjectType;
}

} // namespace app
