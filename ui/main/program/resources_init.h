// The compiled-in resources (fonts, icons, logos, cursor) live in the static window library: the program and
// the window tests register them once before the first window is made.
#pragma once

namespace qv2 {
void InitResources();
}
