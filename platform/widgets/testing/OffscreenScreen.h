#pragma once

#include <QString>

namespace platform::testing {

// Gives the offscreen platform one screen of the given size at 96 dpi.
// Call before the application object is made; returns false when the
// screen description cannot be written.
bool UseOffscreenScreen(int width, int height);

} // namespace platform::testing
