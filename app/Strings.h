#pragma once

#include <cstdint>

class TAboutBox;
class TFormGetRowCol;
class TFormNewObject;
struct TInterfaceTexts;

// The interface texts of the three dialogs, for language 0 (English) or 1
// (German); the main window's are TMainForm::UpdateStrings.
void UpdateAboutBoxStrings(TAboutBox& aboutBox, std::int32_t language);
void UpdateNewObjectStrings(TFormNewObject& dialog, const TInterfaceTexts& texts, std::int32_t language);
void UpdateGetRowColStrings(TFormGetRowCol& dialog, std::int32_t language);
