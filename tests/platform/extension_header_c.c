/* The extension SDK header as an extension written in C includes it: this keeps its C side, and the layout
 * checks it makes there, compiling. */
#include "qv2/extension.h"

size_t qv2_extension_voice_bytes(void);
int32_t qv2_extension_table_kind(void);

size_t qv2_extension_voice_bytes(void) {
    return sizeof(TVoice);
}

/* A table as an extension declares one, read back through the record the host sees. */
QV2_EXTENSION_TABLE(TTwoEntries, 2);
static const TTwoEntries Table = {
    1,
    {{.Kind = ExtKindPatternCommand, .Menu = {.Caption = "Command", .Procedure = 0}},
     {.Kind = ExtKindExportFormat, .Format = {.Extension = ".WAV", .First = {.Capabilities = 1}}}}};

int32_t qv2_extension_table_kind(void) {
    const TExtensionTable* t = (const TExtensionTable*)&Table;
    return t->HighIndex + Table.Entries[1].Kind;
}
