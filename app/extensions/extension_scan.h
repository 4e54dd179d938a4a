// Where the extension host looks for libraries, and in which order.
#pragma once

#include <string>
#include <vector>

namespace qv2 {

// The files offered to the loader, as absolute paths: AppDir/Extensions, then AppDir/CSource/VST unless it
// is the same folder. In each folder the entries go in byte order of their names, hidden ones included;
// a subfolder is scanned in place, one level deep (its files only). Missing folders give nothing.
std::vector<std::string> ExtensionCandidates(const std::string& appDir);

// True when the file name ends in ".qvx", in any case.
bool HasExtensionSuffix(const std::string& path);

} // namespace qv2
