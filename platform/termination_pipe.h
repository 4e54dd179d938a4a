// SIGTERM as an event: the signal handler writes one byte into a pipe whose reading end the program's event
// loop watches, so that the program ends in its own time, not inside the handler.
#pragma once

namespace qv2 {

// Installs the handler (once) and returns the pipe's reading end, or -1 when no pipe could be made.
int InstallTerminationPipe();

// The reader: empties the pipe.
void DrainTerminationPipe();

} // namespace qv2
