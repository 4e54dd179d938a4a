// The program block: the single instance, the windows in their order, the main window shown, the loop.
#pragma once

namespace qv2 {

// Runs the program and returns its exit status.
int RunProgram(int argc, char** argv);

} // namespace qv2
