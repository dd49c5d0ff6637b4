#pragma once

// What the per-kind parts of the property panel share: the record's named
// fields, the frame-count field and the views' frame ranges.

#include "objfiles/ObjectKinds.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

class QWidget;
class TMainForm;

namespace platform {
class ScrollBar;
}

namespace panels {

std::vector<std::uint8_t>& Record(TMainForm& form);

// A field of the shown object's record, its bits where they stand.
std::uint32_t Field(const TMainForm& form, const objfiles::TRecordField& field);
bool FieldOn(const TMainForm& form, const objfiles::TRecordField& field);
void SetField(TMainForm& form, const objfiles::TRecordField& field, std::uint32_t value);
void SetFieldOn(TMainForm& form, const objfiles::TRecordField& field, bool on);

// The records of walls, banners and path additions hold ten times the price
// the panel shows; small scenery's holds eight times the clearance.
inline constexpr int TenfoldPrice = 10;
inline constexpr int ClearanceEighths = 8;

// Where a kind keeps the fields that several kinds share; null where the
// kind has none.
struct TCommonFields {
    const objfiles::TRecordField* Price = nullptr;
    int PriceScale = 1; // the record holds the shown price times this
    const objfiles::TRecordField* Refund = nullptr;
    const objfiles::TRecordField* Cursor = nullptr;
    const objfiles::TRecordField* ScrollStyle = nullptr;
};
TCommonFields CommonFields(std::int32_t objectType);

// The stored price as the price field shows it (remainder dropped).
int ShownPrice(const TMainForm& form);

// Every type but scenario texts shows its stored frames in the frame-count field.
void ShowStoredFrames(TMainForm& form);

void SetVisible(std::initializer_list<QWidget*> controls, bool visible);

platform::ScrollBar* FrameScrollBar(TMainForm& form, int view);

// A sub type's frame range: every view back at frame 0 of `lastFrame + 1`
// frames, showing its own first image.
void ResetFrames(TMainForm& form, std::int32_t lastFrame, bool enabled);

// A user's change of sub type: the frame-count field follows (its handler
// still sees the old sub type) and the image count becomes frames x 4,
// padded with empty images.
void ApplySubTypeFrames(TMainForm& form, std::int32_t frames);

// The last steps of every sub-type change. Animation sequences belong to
// small scenery, so their editor is locked away.
void FinishSubType(TMainForm& form, std::int32_t subType);

void LoadLayoutGrid(TMainForm& form);

} // namespace panels
