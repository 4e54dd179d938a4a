// The program's style: the application's own style, except that the tool bars' and the menu bar's extension
// arrows are read the first time one is drawn. Each tool bar and the menu bar ask for that arrow when they
// are made, and its first reading looks through every image-format plugin: a cost the start paid for an arrow
// that shows only when a bar is too narrow for its buttons.
#pragma once

namespace qv2 {

// Makes the program's style the application's, over the style the application has (the platform's, or the
// one asked for with -style). Once: a later call keeps it.
void InstallProgramStyle();

} // namespace qv2
