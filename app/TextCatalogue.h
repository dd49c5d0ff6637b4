#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

struct TInterfaceTexts;

namespace app {
enum class OpenVerdict;
}

// One translatable text: UTF-8 literals in the two interface languages.
struct TextPair {
    const char* english;
    const char* german;
};

// The text of a pair for language 0 (English) or 1 (German).
inline QString InLanguage(const TextPair& text, std::int32_t language)
{
    return QString::fromUtf8(language == 1 ? text.german : text.english);
}

inline bool IsInterfaceLanguage(std::int32_t language)
{
    return language == 0 || language == 1;
}

// Sets the message and caption variables and the three name tables for
// language 0 or 1; any other number changes nothing.
void SetInterfaceTexts(TInterfaceTexts& texts, std::int32_t language);

// The message the open command refuses an object file of this type (the
// low four bits of its first byte) with, from the texts in force; empty for Open.
QString RefusalText(const TInterfaceTexts& texts, app::OpenVerdict verdict, int objectType);

// The about box's notice, in the pieces it is appended in; the first
// paragraph's last piece ends with the paragraph break. Empty for a number
// other than 0 and 1.
QStringList AboutNoticePieces(std::int32_t language);
