#pragma once

#include "objfiles/DatObject.h"
#include "platform/core/MemoryStream.h"

#include <array>
#include <cstdint>
#include <string>

// The rules of the open and save commands that need no window: file names,
// which object files the editor takes, the vertical reference an opened
// object gets, and the y offsets the editor holds small scenery at.
// Paths are native (UTF-8, '/' between folders).
namespace app {

// The file name without its folder.
std::string FileNameOf(const std::string& path);
// The folder with its final separator; empty for a bare name.
std::string FolderOf(const std::string& path);
// The file name's extension from its last '.' on (".dat"); empty without one.
std::string FileExtension(const std::string& path);
// The extension in upper case (ASCII letters only).
std::string UpperExtension(const std::string& path);

// What the open command does with an object file.
enum class OpenVerdict { Open, RideNotSupported, SceneryGroup, Water, Unknown };
// The shops and static flat rides the editor handles.
bool IsSupportedRideType(std::uint8_t rideType);
// objectType is the low nibble of the file's first byte; rideType counts for type 0 only.
OpenVerdict OpenVerdictFor(int objectType, std::uint8_t rideType);
// The verdict on a still encoded object file: the type from its first byte,
// for type 0 the ride type of its record decoded with the file's own
// encoding. The position is restored, also when a read raises
// StreamReadError (an empty, cut or undecodable file).
OpenVerdict CheckObjectFile(platform::MemoryStream& file);

// A default file (one the game comes with) has one of the high four bits of its first byte set.
constexpr bool IsDefaultFileMark(std::uint8_t firstByte) { return (firstByte & 0xF0) != 0; }

// The file a save to `path` replaces: `path` itself when it exists, else a
// file of its folder whose name differs from it only in the case of ASCII
// letters (under Wine the game takes "tree1.dat" for "TREE1.DAT"), else
// `path`.
std::string ExistingFileFor(const std::string& path);

// The naming rules of a saved object file, checked in this order.
enum class SaveNameProblem { None, Extension, TooLong };
SaveNameProblem CheckSaveName(const std::string& path);
// The header name a file gives its object: the file name without folder and
// extension, upper case, blank-padded; its first 8 characters (Windows-1252).
std::array<char, 8> HeaderNameFor(const std::string& path);

// The vertical reference an opened object is shown at: small scenery by its
// occupation (quarter 3, half 1, full 2), rides other than shops 0, all else 2.
std::uint8_t OpenedVerticalReference(const objfiles::TDATObject& object);
// Small scenery: clears the three flag bits the editor never keeps (0x400000,
// 0x800000, 0x8000000), as opening does; other types are left alone.
void DropUnkeptFlags(objfiles::TDATObject& object);
// Whether the editor holds the images 16 rows lower than the file: small
// scenery at full-tile reference without overlap.
bool HoldsLoweredImages(const objfiles::TDATObject& object, int verticalReference);
// Moves the y offset of every image (at most the 256 of the table) by delta.
void ShiftImageYOffsets(objfiles::TDATObject& object, int delta);

// Writes the object into stream with its images at the file's height (16
// rows up where the editor holds them lower), and gives them back the
// editor's height afterwards, also when the write fails.
void SaveAtFileHeight(objfiles::TDATObject& object, int verticalReference, platform::MemoryStream& stream);

// The index of the object's name in the type-name table: the type, or
// 10 + sub type for a ride other than a shop.
int TypeNameIndex(const objfiles::TDATObject& object);

} // namespace app
