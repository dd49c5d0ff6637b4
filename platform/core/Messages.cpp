/*
 * Passes message text to one replaceable sink, kept in a function-local static so that it is ready
 * whenever it is first used.
 */
#include "platform/core/Messages.h"

#include <cstdio>

namespace platform {

namespace {
MessageSink& sink()
{
    static MessageSink s;
    return s;
}
} // namespace

void ShowMessage(const std::string& text)
{
    if (sink())
        sink()(text);
    else
        std::fprintf(stderr, "%s\n", text.c_str());
}

MessageSink setMessageSink(MessageSink next)
{
    MessageSink previous = std::move(sink());
    sink() = std::move(next);
    return previous;
}

} // namespace platform
