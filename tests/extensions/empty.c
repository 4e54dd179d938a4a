/* A test extension whose table has no entries (HighIndex -1): it only gets its Extensions-menu item. */
#include <string.h>

#include "qv2/extension.h"

static const TExtensionTable Table = {-1};

QV2_EXPORT int32_t QV2Initialize(char* Name, uint32_t Language, void* HostInstance,
                                 const TExtensionTable** Table_);
int32_t QV2Initialize(char* Name, uint32_t Language, void* HostInstance, const TExtensionTable** Table_) {
    (void)Language, (void)HostInstance;
    strcpy(Name, "Empty");
    *Table_ = &Table;
    return 0;
}

QV2_EXPORT void QV2Terminate(void);
void QV2Terminate(void) {
    QV2GetQV2Interface()->HostMessage("empty", "Terminate", 0);
}
