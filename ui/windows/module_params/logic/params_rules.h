// The module parameters dialog's rules that need no widget: the name and icon it shows for the song, and the
// song message between the memo (UTF-8, "\n" line ends) and its stored form (Windows-1252, CR LF, at most
// 1,023 bytes before the terminating zero).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qv2 {

inline constexpr std::size_t MaxMessageBytes = 1023;

// The file part of the module's path; for an untitled song `untitled` followed by ".qv2" (native) or ".xm2"
// (XM mode).
std::string DisplayedModuleName(std::string_view modulePath, bool xmMode, std::string_view untitled);

// The icon of a displayed name, by its upper-case extension: "MAINICON1" (.QV2), "MAINICON2" (.XM),
// "MAINICON3" (.IT), "MAINICON4" (.MOD), "MAINICONA" (.S3M), "MAINICON" for any other.
const char* ModuleIconName(std::string_view displayedName);

// The memo's text as stored: CR LF line ends, Windows-1252, cut at MaxMessageBytes, never between a CR and
// its LF.
std::string MessageFromMemo(std::string_view memo);
// The stored message as the memo shows it: every CR LF (and a lone CR) a line end.
std::string MemoFromMessage(std::string_view stored);
// Whether the memo's text fits the stored message whole.
bool MemoFits(std::string_view memo);

} // namespace qv2
