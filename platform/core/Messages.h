#pragma once

#include <functional>
#include <string>

namespace platform {

// A plain message box for the few places below the window code that speak
// to the user themselves. The window layer installs a sink that shows a
// real box; without one the text goes to standard error.
void ShowMessage(const std::string& text);

using MessageSink = std::function<void(const std::string&)>;
// Returns the previous sink.
MessageSink setMessageSink(MessageSink sink);

} // namespace platform
