#pragma once

namespace platform {

// What a modal window returns when it closes. A button with a non-zero
// modal result closes its dialog with that value; closing a dialog with its
// close box or Escape (without a cancel button) gives mrCancel.
using ModalResult = int;

constexpr ModalResult mrNone = 0;
constexpr ModalResult mrOk = 1;
constexpr ModalResult mrCancel = 2;
constexpr ModalResult mrAbort = 3;
constexpr ModalResult mrRetry = 4;
constexpr ModalResult mrIgnore = 5;
constexpr ModalResult mrYes = 6;
constexpr ModalResult mrNo = 7;

} // namespace platform
