// The extension's entry points and its table: one export format, ".WAV", whose export procedure is
// ExportWave (export_run.h).
#include <cstring>
#include <string_view>

#include "export_run.h"
#include "qv2/extension.h"
#include "texts.h"

namespace {

QV2_EXTENSION_TABLE(TWaveTable, 1);

constexpr uint32_t CapabilitySummary = 1; // the export dialog offers the summary

TWaveTable Table{};

// The text in a zero-filled field, always with its terminator.
void copyText(char* field, std::size_t size, std::string_view text) {
    std::memset(field, 0, size);
    text.copy(field, size - 1);
}

} // namespace

extern "C" {

QV2_EXPORT int32_t QV2Initialize(char* name, uint32_t language, void* /*hostInstance*/,
                                 const TExtensionTable** table) {
    wavexport::SetLanguage(language);
    if (name != nullptr) copyText(name, 64, wavexport::Text(wavexport::TextName));
    TExtensionEntry& entry = Table.Entries[0];
    std::memset(&entry, 0, sizeof entry);
    entry.Kind = ExtKindExportFormat;
    copyText(entry.Format.Extension, sizeof entry.Format.Extension, ".WAV");
    copyText(entry.Format.Description, sizeof entry.Format.Description,
             wavexport::Text(wavexport::TextFormatDescription));
    entry.Format.First.Capabilities = CapabilitySummary;
    entry.Format.Second.Export = wavexport::ExportWave;
    Table.HighIndex = 0;
    if (table != nullptr) *table = reinterpret_cast<const TExtensionTable*>(&Table);
    return 1;
}

QV2_EXPORT void QV2About(void) {
    const THostInterface* host = QV2GetQV2Interface();
    if (host != nullptr && host->HostMessage != nullptr)
        host->HostMessage(wavexport::Text(wavexport::TextAbout), wavexport::Text(wavexport::TextName),
                          QV2MsgIconInformation | QV2MsgOk);
}

} // extern "C"
