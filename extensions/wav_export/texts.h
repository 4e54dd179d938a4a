// The extension's texts in the program's two languages, chosen by the language QV2Initialize was given.
#pragma once

#include <cstdint>

namespace wavexport {

enum TextId : int { TextName, TextFormatDescription, TextWriteError, TextAbout, TextCount };

// QV2LanguageFrench or QV2LanguageEnglish; any other value reads as English.
void SetLanguage(uint32_t language);
const char* Text(TextId id);

} // namespace wavexport
