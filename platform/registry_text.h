// The text form of a hive file:
//
//   QV2 registry hive 1
//   [Software\Tolvanix\Quorvalind]
//   "MidiInDevice"="hw:CARD=PCH,DEV=0"
//   "LastFiles"=dword:00000008
//   "Options"=hex:01,00,01
//   @=hex(7):41,00,00
//   end of hive
//
// A section per key in tree order (a parent before its subkeys; "[]" holds the root's values), then its
// values in their order. Key names are written with %HH for '%', '[', ']', '\' and bytes that are not
// printable text; value names and strings are quoted, with \\, \", \n, \r, \t and \xHH escapes. A string
// value is its bytes without the terminating zero; "dword:" is four little-endian bytes; "hex:" binary;
// "hex(N):" any other type or size. Bytes from 0x80 are written as they are when the text is valid UTF-8,
// else escaped. The last line marks the end, so a cut file is recognised as damaged.
#pragma once

#include <string>
#include <string_view>

#include "platform/registry_tree.h"

namespace qv2 {

std::string WriteHiveText(const RegNode& root);

// Parses a hive file into root (which must be empty). False, with a reason, when the text is damaged.
bool ReadHiveText(std::string_view text, RegNode& root, std::string* error = nullptr);

} // namespace qv2
