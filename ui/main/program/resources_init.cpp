#include "ui/main/program/resources_init.h"

#include <QtGlobal>

// Q_INIT_RESOURCE names a function of the global namespace.
static void InitQv2Resources() {
    Q_INIT_RESOURCE(qv2);
}

namespace qv2 {
void InitResources() {
    static const bool done = [] {
        InitQv2Resources();
        return true;
    }();
    (void)done;
}
} // namespace qv2
