/*
 * Fills and searches the two fixed tables that tie a file extension to its load and save
 * procedures. A text is zero-padded in its entry and stored beside its length, so one that fills
 * the field has no terminator and has to be read back through the two view functions.
 * InitSampleFormats overwrites both tables and their counts, so it has to run before the first
 * append. Lookups scan in table order and return a pointer into the table itself.
 */
#include <algorithm>
#include <cstring>

#include "core/config_state.h"
#include "formats/io/utf8_cut.h"
#include "formats/samples/sample_files.h"
#include "formats/samples/sample_loading.h"
#include "formats/samples/sample_registry.h"
#include "formats/samples/sample_registry_link.h"

namespace qv2 {

namespace {

// The copy relies on Utf8Prefix giving at most N bytes. The length returned is that of the cut
// text, and it fits a byte because the fields are 16 and 32 bytes long.
template <std::size_t N>
u8 storeText(char (&field)[N], std::string_view text) {
    text = Utf8Prefix(text, N);
    std::memset(field, 0, N);
    if (!text.empty()) std::memcpy(field, text.data(), text.size());
    return static_cast<u8>(text.size());
}

TSampleFormat builtIn(std::string_view extension, std::string_view description, TSampleLoadProc load,
                      TSampleSaveProc save) {
    TSampleFormat entry = MakeFormatEntry(extension, description);
    entry.First.Load = load;
    entry.Second.Save = save;
    return entry;
}

const TSampleFormat* find(const TSampleFormat* table, s32 count, std::string_view upperExtension) {
    // This bound is the size of the larger table; a negative count becomes an empty range.
    const TSampleFormat* end = table + std::clamp(count, 0, MaxSampleFormats);
    const TSampleFormat* it = std::find_if(
        table, end, [&](const TSampleFormat& e) { return FormatExtension(e) == upperExtension; });
    return it != end ? it : nullptr;
}

} // namespace

TSampleFormat MakeFormatEntry(std::string_view extension, std::string_view description) {
    TSampleFormat entry{};
    entry.ExtensionLength = storeText(entry.Extension, extension);
    entry.DescriptionLength = storeText(entry.Description, description);
    return entry;
}

std::string_view FormatExtension(const TSampleFormat& entry) {
    // An appended entry is copied as it comes, so its length byte can exceed the field: 200 in a
    // 16-byte field is read as 16.
    return {entry.Extension, std::min<std::size_t>(entry.ExtensionLength, sizeof entry.Extension)};
}

std::string_view FormatDescription(const TSampleFormat& entry) {
    return {entry.Description, std::min<std::size_t>(entry.DescriptionLength, sizeof entry.Description)};
}

void InitSampleFormats() {
    std::fill(std::begin(SampleFormats), std::end(SampleFormats), TSampleFormat{});
    std::fill(std::begin(ExportFormats), std::end(ExportFormats), TSampleFormat{});
    SampleFormats[0] = builtIn(".QVS", Language == 0 ? "Échantillon Quorvalind" : "Quorvalind Sample",
                               LoadQV2Sample, SaveQV2Sample);
    SampleFormats[1] = builtIn(".WAV", "Microsoft Wave", LoadWaveSample, SaveWaveSample);
    SampleFormats[2] = builtIn(".AIF", "Macintosh AIFF", LoadAIFFSample, SaveAIFFSample);
    SampleFormats[3] = builtIn(".IFF", "Amiga IFF", LoadIFFSample, SaveIFFSample);
    SampleFormatCount = 4;
    ExportFormatCount = 0;
    SampleLoader = LoadSample;
}

// Duplicates are not refused, but FindSampleFormat stops at the first match, so an appended entry
// cannot replace a built-in one.
bool AddSampleFormat(const TSampleFormat& entry) {
    if (SampleFormatCount < 0 || SampleFormatCount >= MaxSampleFormats) return false;
    SampleFormats[SampleFormatCount++] = entry;
    return true;
}

bool AddExportFormat(const TSampleFormat& entry) {
    if (ExportFormatCount < 0 || ExportFormatCount >= MaxExportFormats) return false;
    ExportFormats[ExportFormatCount++] = entry;
    return true;
}

const TSampleFormat* FindSampleFormat(std::string_view upperExtension) {
    return find(SampleFormats, std::min(SampleFormatCount, MaxSampleFormats), upperExtension);
}

const TSampleFormat* FindExportFormat(std::string_view upperExtension) {
    // The export table holds 8 entries, so its count is cut here; the limit of 32 inside find
    // would let the scan run past its end.
    return find(ExportFormats, std::min(ExportFormatCount, MaxExportFormats), upperExtension);
}

} // namespace qv2
