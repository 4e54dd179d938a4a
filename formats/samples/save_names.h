// The default names and filter indexes of the sample and instrument save dialogs, and the extension a name
// typed without one gets.
#pragma once

#include <string>
#include <string_view>

namespace qv2 {

// Characters refused in a default file name.
inline constexpr std::string_view BadFileChars = "\\/:*?\"<>|";
bool HasBadFileChar(std::string_view name);

struct SaveDefault {
    std::string name;
    int filterIndex = 1;
};
// The sample save dialog: a stored path gives the name and the index of its extension (.QVS, .WAV, .AIF,
// .IFF = 1..4; others keep 1); else the sample's name when its extension is one of those, or its base name
// + ".qvs" ("Untitled.qvs" when empty), cleared when it holds a character of BadFileChars.
SaveDefault SampleSaveDefault(std::string_view storedPath, std::string_view sampleName);
// Index 1..4 of a file name's sample extension (".wav" 2), or 0.
int SampleSaveFilterOf(std::string_view fileName);
// A name without extension gets the extension of filter entry 1..4; later entries add nothing.
std::string WithSampleSaveExtension(std::string_view fileName, int filterIndex);
// The sample load dialog's default name: the stored path, else the name unless it holds a bad character.
std::string SampleLoadDefault(std::string_view storedPath, std::string_view sampleName);

// The instrument save dialog: name + ".qvi" (native) or ".xi" (XM), empty for an empty or bad name.
std::string InstrumentSaveDefault(std::string_view name, bool xmMode);
// A name without extension gets ".xi" in XM mode, else ".qvi" with filter index 1 and ".xi" otherwise.
std::string WithInstrumentExtension(std::string_view fileName, bool xmMode, int filterIndex);

} // namespace qv2
