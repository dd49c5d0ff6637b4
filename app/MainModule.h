#pragma once

#include "objfiles/DatObject.h"
#include "platform/core/Bitmap.h"
#include "platform/core/Errors.h"
#include "platform/core/MemoryStream.h"
#include "platform/widgets/Events.h"
#include "sprites/SprxCodec.h"
#include "views/AnimSequence.h"
#include "views/ViewGeometry.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class QLineEdit;

namespace platform {
class CheckBox;
class PaintBox;
class ScrollBar;
} // namespace platform

// One editing view: the bitmap it shows and the controls it is bound to.
struct TViewRecord {
    platform::Bitmap BitMap;
    bool Changed = false; // edited since last drawn from or written to an image
    std::int32_t ImageIndex = 0;
    platform::PaintBox* PaintBox = nullptr;
    platform::ScrollBar* ScrollBar = nullptr;
    std::int32_t Frame = 0;
    QLineEdit* FrameEdit = nullptr;
};

// A view's undo step, and (with Valid for Available) the image clipboard.
struct TUndoRecord {
    platform::Bitmap BitMap;
    sprites::TImageEntry Entry;
    bool Available = false;
    views::ViewPoint Origin; // the view's reference point in BitMap
};

struct TViewClipBoard {
    platform::Bitmap BitMap;
    sprites::TImageEntry Entry;
    bool Valid = false;
};

// An owning pointer that raises an error instead of crashing when it is
// used empty: a start-up that failed before the object model or the file
// stream was made leaves the window up, and its commands then report the
// fault in the error box and carry on.
template <class T>
class TOwned : public std::unique_ptr<T> {
public:
    using std::unique_ptr<T>::unique_ptr;
    TOwned(std::unique_ptr<T>&& p) noexcept : std::unique_ptr<T>(std::move(p)) {}
    TOwned& operator=(std::unique_ptr<T>&& p) noexcept
    {
        std::unique_ptr<T>::operator=(std::move(p));
        return *this;
    }
    T& operator*() const { return *operator->(); }
    T* operator->() const
    {
        if (!this->get())
            throw platform::Error("Access violation");
        return this->get();
    }
};

// The state of the main window's module: everything the editor keeps while
// it runs, owned by the main window (which derives from it), so that a test
// can build a fresh window with fresh state.
struct MainModule {
    TOwned<objfiles::TDATObject> DATObject;
    TOwned<platform::MemoryStream> DATStream;
    // The model an object file is read into before it takes DATObject's
    // place (the two swap): a file that fails to read leaves the object
    // before whole, and each file is read once. Made at the first open.
    std::unique_ptr<objfiles::TDATObject> IncomingObject;

    // Folders and names of the last files chosen; native paths.
    std::string GamePath;
    std::string DatFolder;
    std::string BmpFolder;
    std::string DatFileName;
    std::string BmpFileName;

    std::int32_t CurrentLanguage = 0; // 0 English, 1 German
    std::int32_t ViewHeight = 312;
    std::int32_t SingleTileViewHeight = 170;
    bool LockBusy = false;
    std::uint8_t VerticalReference = 2;

    TViewClipBoard ViewClipBoard;
    std::array<TViewRecord, 4> Views;
    std::array<TUndoRecord, 4> UndoRecords;
    std::array<platform::Bitmap, 4> PreviewBitMaps;
    platform::Bitmap CompositeBitMap;
    platform::Bitmap GrassTileBitMap;
    platform::Bitmap BackGroundBitMap;
    platform::Bitmap ZoomBitMap;
    // The zoomed view as last composed: the zoom box brings a part of
    // ZoomBitMap up to date from it only when that part is painted.
    platform::Bitmap ZoomSourceBitMap;
    platform::Bitmap ColorMap;
    platform::Bitmap RemapPalette1;
    platform::Bitmap RemapPalette2;
    platform::Bitmap RemapPalette3;

    // Drawing tools.
    std::uint8_t DrawTool = 0;   // 0 pencil, 1 eraser, 2 dropper, 3-5 remap 1-3, 6 remap selected
    std::uint8_t DrawColor = 21;
    std::uint8_t SavedColor = 0;
    std::int32_t PenSize = 1;
    std::int32_t LastMouseX = 0;
    std::int32_t LastMouseY = 0;
    platform::TShiftState ShiftState = 0;
    std::array<platform::CheckBox*, 19> LockCheckBoxes{};

    // Animation sequence editing and playback.
    views::AnimSequence AnimSequence;
    std::int32_t AnimStep = 0;
    std::int32_t SequenceRow = 0;
};
