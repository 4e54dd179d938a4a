// The browser's item codes and images: every tree node and list item carries a 32-bit code (bits 16..19 the
// kind, bit 20 a file, bits 0..15 the number), and both image lists share the image numbers below.
#pragma once

#include <optional>
#include <string_view>

#include "core/song_types.h"

namespace qv2 {

inline constexpr u32 InstrumentCode = 0x10000; // + instrument 1..255
inline constexpr u32 SampleCode = 0x20000;     // + bank sample, or + instrument * 256 + sample (XM mode)
inline constexpr u32 PatternCode = 0x30000;    // + pattern
inline constexpr u32 FileCode = 0x100000;
inline constexpr u32 QviFileCode = FileCode + 0x10000;
inline constexpr u32 XiFileCode = FileCode + 0x10001;
inline constexpr u32 SampleFileCode = FileCode + 0x20000; // + sample-format registry entry
inline constexpr u32 PatternFileCode = FileCode + 0x30000;
inline constexpr u32 ModuleFileCode = FileCode + 0x80000; // + module format (ModuleExtensions)

// The kinds: (code shr 16) and 31. Groups and folders are 0.
enum BrowserKind : int {
    KindNone = 0,
    KindInstrument = 1,
    KindSample = 2,
    KindPattern = 3,
    KindInstrumentFile = 17,
    KindSampleFile = 18,
    KindPatternFile = 19,
    KindModuleFile = 24,
};
constexpr int KindOf(u32 code) {
    return static_cast<int>((code >> 16) & 31);
}
constexpr int NumberOf(u32 code) {
    return static_cast<int>(code & 0xFFFF);
}
constexpr bool IsSongItem(u32 code) {
    return KindOf(code) >= KindInstrument && KindOf(code) <= KindPattern;
}
constexpr bool IsFileItem(u32 code) {
    return KindOf(code) >= KindInstrumentFile;
}

// The module files, in the order of their codes.
inline constexpr std::string_view ModuleExtensions[6] = {".QV2", ".XM", ".IT", ".MOD", ".S3M", ".UMX"};

// The code of a file by its extension (any case): instrument, pattern and module files, then the sample
// files of the first sample-format registry entry with that extension. Nothing for any other file.
std::optional<u32> FileCodeOf(std::string_view fileName);

// The images of both lists.
enum BrowserImage : int {
    ImageFolder = 0,
    ImageFolderOpen = 1,
    ImageNativeModule = 2, // MAINICON1
    ImageXMModule = 3,     // MAINICON2
    ImageITModule = 4,     // MAINICON3
    ImageMODModule = 5,    // MAINICON4
    ImageS3MModule = 6,    // MAINICONA
    ImageInstrument = 7,   // MAINICON5, also UMX modules
    ImageSample = 8,       // MAINICON6
    ImagePattern = 9,      // MAINICON7
    ImageMainIcon9 = 10,   // MAINICON9
    ImageShell3 = 11,
    ImageFirstRoot = 12, // the root and drive icons
};

// The image of an item: instruments (song or file) 7, samples 8, patterns 9, module files by format.
int ImageOfCode(u32 code);
// The song node's image: by the extension of the module's file name (".XM" 3, ".IT" 4, ".MOD" 5, ".S3M" 6,
// any other 2); without a file name 2 in native mode, 3 in XM mode.
int SongNodeImage(std::string_view moduleFileName, bool xmMode);

} // namespace qv2
