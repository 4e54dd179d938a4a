// The host interface for extensions: the routine table that QV2GetQV2Interface hands out, and the program's
// handle that QV2Initialize and QV2GetVariable give them. The variables (QV2GetVariable, QV2SetVariable) are
// host_variables.h.
#pragma once

#include "qv2/extension.h"

namespace qv2 {

// Fills the table (start-up, step 1). Until then QV2GetQV2Interface gives a zero-filled one.
void BuildHostInterface();

// The table, never freed.
const THostInterface& HostInterface();

// The program's own handle (dlopen of the program), opened once.
void* ProgramHandle();

} // namespace qv2
