/*
 * Converts the summary dialog's UTF-8 texts to the Windows-1252 bytes kept in ExportSettings and
 * back, and formats the creation date. StoredForm serves both the fit test and the store, so a
 * text that passes SummaryTextFits is stored uncut.
 */
#include "ui/windows/export/logic/summary_rules.h"

#include <ctime>

#include "core/cp1252.h"
#include "core/export_settings.h"

namespace qv2 {

CalendarDate LocalToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::string SummaryDateText(const CalendarDate& date) {
    return std::to_string(date.year) + "-" + std::to_string(date.month) + "-" + std::to_string(date.day);
}

namespace {

// The stored form before the cut: lines joined by CR LF, Windows-1252.
std::string StoredForm(std::string_view utf8) {
    std::string joined;
    joined.reserve(utf8.size());
    for (const char c : utf8) {
        // Existing CRs are dropped before new ones are added, so "a\r\nb" and "a\nb" give the same
        // four bytes, with no doubled CR.
        if (c == '\r') continue;
        if (c == '\n') joined += '\r';
        joined += c;
    }
    return Utf8ToCp1252(joined);
}

} // namespace

bool SummaryTextFits(std::string_view utf8) {
    return StoredForm(utf8).size() <= SummaryTextBytes;
}

std::string StoredSummaryText(std::string_view utf8) {
    std::string stored = StoredForm(utf8);
    if (stored.size() > SummaryTextBytes) {
        stored.resize(SummaryTextBytes);
        // With 254 bytes before a line break, the cut at 255 falls between CR and LF; the lone CR
        // goes and 254 bytes remain.
        if (stored.back() == '\r') stored.pop_back();
    }
    return stored;
}

std::string ShownSummaryText(std::string_view stored) {
    std::string shown;
    for (const char c : Cp1252ToUtf8(stored))
        if (c != '\r') shown += c;
    return shown;
}

void StoreSummary(const SummaryChoices& choices) {
    TExportSettings& s = ExportSettings;
    for (std::size_t i = 0; i < choices.tags.size(); ++i) s.IncludeTags[i] = choices.tags[i] ? 1 : 0;
    s.Artist = StoredSummaryText(choices.artist);
    s.Copyright = StoredSummaryText(choices.copyright);
    s.Comments = StoredSummaryText(choices.comments);
    s.Genre = StoredSummaryText(choices.genre);
}

} // namespace qv2
