// The extension's texts in the program's two languages, chosen by the language QV2Initialize was given.
#pragma once

#include <cstdint>
#include <string>

namespace wavexport {

enum TextId : int { TextName, TextFormatDescription, TextWriteError, TextAbout, TextCount };

// QV2LanguageFrench or QV2LanguageEnglish; any other value reads as English.
void SetLanguage(uint32_t language);
const char* Text(TextId id);
// The text with the reason for the errno value on the line below it, ours in the language for the common
// causes (read-only, no permission, disk full, quota, missing folder, name too long), the system's for the
// rest; the text alone for 0.
std::string TextWithReason(TextId id, int error);

} // namespace wavexport
