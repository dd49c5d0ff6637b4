#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// Base of every error the program reports to the user. The window layer
// shows what() in the application's error box and carries on.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A raising read that found fewer bytes than it needed.
class StreamReadError : public Error {
public:
    StreamReadError() : Error("Stream read error") {}
};

// Row access outside an 8-bit bitmap.
class ScanLineError : public Error {
public:
    ScanLineError() : Error("Scan line index out of range") {}
};

// A file that could not be opened or created.
class FileOpenError : public Error {
public:
    using Error::Error;
};

// A bitmap file that could not be decoded.
class InvalidBitmapError : public Error {
public:
    InvalidBitmapError() : Error("Bitmap image is not valid") {}

protected:
    explicit InvalidBitmapError(const std::string& message) : Error(message) {}
};

// A bitmap file declaring more pixels than we take, refused before any of
// them is read.
class BitmapTooLargeError : public InvalidBitmapError {
public:
    BitmapTooLargeError(long long width, long long height, long long maxPixels)
        : InvalidBitmapError("Bitmap image is too large: " + std::to_string(width) + " x " + std::to_string(height)
                             + " pixels, at most " + std::to_string(maxPixels) + " pixels can be read")
    {
    }
};

} // namespace platform
