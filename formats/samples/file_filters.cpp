/*
 * Turns fixed texts and the registered sample and export formats into filter texts of
 * "description|patterns" pairs, and converts such a text into Qt's form. InitFileFilters reads
 * Language and the format tables and stores the results in FileFilters, so later changes to them
 * show only after another call. QtFileDialogFilter takes its text as an argument and touches no
 * shared state.
 */
#include "formats/samples/file_filters.h"

#include <algorithm>
#include <vector>

#include "core/config_state.h"
#include "formats/io/utf8_cut.h"
#include "formats/samples/sample_registry.h"

namespace qv2 {

namespace {

struct LanguageText {
    const char* french;
    const char* english;
};

constexpr LanguageText ModuleFilter = {
    "Quorvalind 2 Module (*.qv2)|*.qv2|Extended Module (*.xm)|*.xm|Impulse Tracker Module (*.it)|*.it;*.umx|"
    "Scream Tracker Module (*.s3m)|*.s3m|ProTracker Module (*.mod)|*.mod|Unreal Music (*.umx)|*.umx|"
    "Tous les formats|*.qv2;*.xm;*.it;*.s3m;*.mod;*.umx",
    "Quorvalind 2 Module (*.qv2)|*.qv2|Extended Module (*.xm)|*.xm|Impulse Tracker Module (*.it)|*.it;*.umx|"
    "Scream Tracker Module (*.s3m)|*.s3m|ProTracker Module (*.mod)|*.mod|Unreal Music (*.umx)|*.umx|"
    "All Formats|*.qv2;*.xm;*.it;*.s3m;*.mod;*.umx",
};
constexpr LanguageText TextFilter = {"Fichier texte (*.txt)|*.txt", "Text File (*.txt)|*.txt"};
constexpr LanguageText PatternFilter = {"Pattern Quorvalind (*.qvp)|*.qvp",
                                        "Quorvalind Pattern (*.qvp)|*.qvp"};
constexpr LanguageText InstrumentFilter = {
    "Instrument Quorvalind (*.qvi)|*.qvi|Extended Instrument (*.xi)|*.xi|Tous les formats|*.qvi;*.xi",
    "Quorvalind Instrument (*.qvi)|*.qvi|Extended Instrument (*.xi)|*.xi|All Formats|*.qvi;*.xi",
};
constexpr LanguageText EnvelopeFilter = {"Enveloppe Quorvalind (*.qve)|*.qve",
                                         "Quorvalind Envelope (*.qve)|*.qve"};
// Ends with the separator so that the joined patterns can follow directly.
constexpr LanguageText AllFormats = {"Tous les formats|", "All Formats|"};

// Language 0 selects French and every other value English.
const char* inLanguage(const LanguageText& t) {
    return Language == 0 ? t.french : t.english;
}

std::string limited(std::string_view text) {
    return std::string(Utf8Prefix(text, MaxFilterBytes));
}

// Only A to Z change, so the bytes of multi-byte UTF-8 characters pass through untouched whatever
// the locale.
std::string lowerAscii(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return out;
}

// "Description (*.ext)|*.ext|" per entry, and the patterns joined with ";"; each cut at the limit.
struct BuiltFilter {
    std::string pairs;
    std::string patterns;
};

// Extensions .WAV and .AIF give pairs ending in "(*.aif)|*.aif|" and the patterns "*.wav;*.aif".
// The pairs keep their closing separator, which lets InitFileFilters attach one more pair.
BuiltFilter buildFilter(const TSampleFormat* table, s32 count) {
    BuiltFilter out;
    for (s32 i = 0; i < count; ++i) {
        // Appended piece by piece (GCC's -O3 sees a false overlap in "*" + text).
        std::string pattern = "*";
        pattern += lowerAscii(FormatExtension(table[i]));
        out.pairs.append(FormatDescription(table[i])).append(" (").append(pattern).append(")|");
        out.pairs.append(pattern).append("|");
        if (i > 0) out.patterns += ";";
        out.patterns += pattern;
    }
    out.pairs = limited(out.pairs);
    out.patterns = limited(out.patterns);
    return out;
}

// The result has one part more than there are separators, empty parts included, so an empty text
// gives one empty part. The parts are views into text and must not outlive it.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    return s;
}

} // namespace

void InitFileFilters() {
    FileFilters[FilterModuleOpen] = inLanguage(ModuleFilter);
    FileFilters[FilterNativeSave] = "Quorvalind 2 Module (*.qv2)|*.qv2";
    FileFilters[FilterXMSave] = "Extended Module (*.xm)|*.xm";
    FileFilters[FilterText] = inLanguage(TextFilter);
    FileFilters[FilterPattern] = inLanguage(PatternFilter);
    FileFilters[FilterInstrument] = inLanguage(InstrumentFilter);
    FileFilters[FilterXMInstrument] = "Extended Instrument (*.xi)|*.xi";
    FileFilters[FilterEnvelope] = inLanguage(EnvelopeFilter);

    // The count is kept within the table, and a negative one counts as 0.
    const BuiltFilter samples =
        buildFilter(SampleFormats, std::clamp(SampleFormatCount, 0, MaxSampleFormats));
    // The last separator is dropped because no pair follows; the empty case is kept apart since
    // size() - 1 would wrap around.
    FileFilters[FilterSampleSave] =
        samples.pairs.substr(0, samples.pairs.empty() ? 0 : samples.pairs.size() - 1);
    FileFilters[FilterSampleLoad] = limited(samples.pairs + inLanguage(AllFormats) + samples.patterns);
    // Cleared first, so that without export formats the entry is empty rather than left over from
    // before.
    FileFilters[FilterExport].clear();
    if (ExportFormatCount > 0)
        FileFilters[FilterExport] =
            buildFilter(ExportFormats, std::min(ExportFormatCount, MaxExportFormats)).pairs;
}

std::string QtFileDialogFilter(std::string_view filter) {
    const std::vector<std::string_view> parts = split(filter, '|');
    std::string out;
    // Descriptions sit at even places with their patterns after them; the empty part left by a
    // closing separator has no partner and ends the loop.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        std::string_view description = trimmed(parts[i]);
        if (!description.empty() && description.back() == ')') {
            // The last opening bracket is taken, so "Foo (old) (*.a)" keeps "Foo (old)".
            const std::size_t open = description.rfind('(');
            if (open != std::string_view::npos) description = trimmed(description.substr(0, open));
        }
        std::string patterns;
        for (std::string_view p : split(parts[i + 1], ';')) {
            p = trimmed(p);
            if (p.empty()) continue;
            if (!patterns.empty()) patterns += ' ';
            patterns += p;
        }
        if (description.empty() && patterns.empty()) continue;
        if (!out.empty()) out += ";;";
        // A pair without patterns gets "*": with no sample formats the load text "All Formats|"
        // becomes "All Formats (*)".
        out += std::string(description) + " (" + (patterns.empty() ? "*" : patterns) + ")";
    }
    return out;
}

} // namespace qv2
