/* A test extension without QV2Initialize: it takes a slot and is terminated and unloaded all the same. */
#include "qv2/extension.h"

QV2_EXPORT void QV2Terminate(void);
void QV2Terminate(void) {
    QV2GetQV2Interface()->HostMessage("noinit", "Terminate", 0);
}
