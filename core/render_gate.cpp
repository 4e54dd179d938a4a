/*
 * Builds the single gate on first call, so initialisation order cannot matter.
 */
#include "core/render_gate.h"

namespace qv2 {

RenderGate& renderGate() {
    static RenderGate gate;
    return gate;
}

} // namespace qv2
