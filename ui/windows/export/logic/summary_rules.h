// The summary dialog's rules: the creation date it shows, and the texts as the export settings keep them
// (Windows-1252, at most 255 bytes, the comments' lines joined by CR LF).
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace qv2 {

struct CalendarDate {
    int year;
    int month; // 1..12
    int day;   // 1..31
};
// Today in local time.
CalendarDate LocalToday();
// Year "-" month "-" day without leading zeros: "2001-3-7".
std::string SummaryDateText(const CalendarDate& date);

// The most bytes a summary text keeps.
inline constexpr std::size_t SummaryTextBytes = 255;
// The most characters the artist, copyright and genre edits take.
inline constexpr int SummaryEditChars = 64;

// An edit's text (UTF-8) as stored: Windows-1252, cut to 255 bytes. Memo lines ("\n") are joined by CR LF
// first, and a cut never leaves a CR without its LF.
std::string StoredSummaryText(std::string_view utf8);
// Whether an edit's text is stored whole (the comments box takes no more).
bool SummaryTextFits(std::string_view utf8);
// A stored text as an edit shows it: UTF-8, CR LF as "\n".
std::string ShownSummaryText(std::string_view stored);

// What OK stores: the six tag choices (INAM, IART, ICOP, ICMT, ICRD, IGNR) and the four texts (UTF-8).
struct SummaryChoices {
    std::array<bool, 6> tags{};
    std::string artist;
    std::string copyright;
    std::string comments;
    std::string genre;
};
void StoreSummary(const SummaryChoices& choices);

} // namespace qv2
