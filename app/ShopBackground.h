#pragma once

#include "platform/core/Bitmap.h"

// The 112 x 112 picture shop previews are composed on, as palette indices of
// the game palette, from the editor's resources. The editor hands it to its
// object at start-up; tools that save shops without the window take it here.
platform::Bitmap LoadShopBackground();
