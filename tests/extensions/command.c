/* A test extension that registers effect command $30 again, finds the program's three exports by name and
 * writes a name that fills the whole buffer. */
#include <dlfcn.h>
#include <string.h>

#include "qv2/extension.h"

static int Calls;
static int ExportsFound;

QV2_EXPORT int TestCounter(int which);
int TestCounter(int which) {
    return which == 0 ? Calls : ExportsFound;
}

static void Command30(uint32_t command, uint32_t tick, uint32_t param, TVoice* voice, uint8_t* cell) {
    (void)command, (void)tick, (void)param, (void)cell;
    voice->Volume = 0x1234;
    ++Calls;
}

QV2_EXTENSION_TABLE(TCommandTable, 1);
static TCommandTable Table;

QV2_EXPORT int32_t QV2Initialize(char* Name, uint32_t Language, void* HostInstance,
                                 const TExtensionTable** Table_);
int32_t QV2Initialize(char* Name, uint32_t Language, void* HostInstance, const TExtensionTable** Table_) {
    static const char* const Exports[] = {"QV2SetVariable", "QV2GetQV2Interface", "QV2GetVariable"};
    int i;
    (void)Language;
    for (i = 0; i < 3; ++i) ExportsFound += dlsym(HostInstance, Exports[i]) != NULL;
    memset(Name, 'N', 64); /* no terminator: the host keeps 63 */
    Table.HighIndex = 0;
    Table.Entries[0].Kind = ExtKindEffectCommand;
    Table.Entries[0].Command.Command = 0x30;
    Table.Entries[0].Command.Handler = Command30;
    memcpy(Table.Entries[0].Command.Name, "Second", 7);
    *Table_ = (const TExtensionTable*)&Table;
    return 0;
}

QV2_EXPORT void QV2Terminate(void);
void QV2Terminate(void) {
    QV2GetQV2Interface()->HostMessage("command", "Terminate", 0);
}
