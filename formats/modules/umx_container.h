// Unreal music packages (".umx"): the module stored inside is found and handed to the reader of its
// format.
#pragma once

#include <string>

namespace qv2 {

// Finds the module in the package and reads it with the reader its format name (the package's first name:
// QV2, XM, IT, S3M or MOD, in any case) chooses, from EmbeddedModuleOffset := the module's position; that
// reader reports its own failures and its result is returned. False, with the song untouched, after the
// system's error text when the file cannot be opened, "The file format is not valid!" for another
// signature or a format name of no reader, and "Read error on this file!" when the name table or the
// search for the module runs past the end. Touches neither the audio output nor the status text.
bool ImportUMXContainer(const std::string& fileName);

} // namespace qv2
