/*
 * Maps file names to item codes, and codes or a module's file name to image numbers. A module
 * extension's index in ModuleExtensions becomes the number in its code, and that number is also
 * the offset from ImageNativeModule, so table and images must keep the same order.
 */
#include "ui/windows/browser/logic/browser_codes.h"

#include "formats/io/file_activity.h"
#include "formats/samples/sample_registry.h"

namespace qv2 {

std::optional<u32> FileCodeOf(std::string_view fileName) {
    const std::string ext = UpperExtension(fileName);
    if (ext.empty()) return std::nullopt;
    if (ext == ".QVI") return QviFileCode;
    if (ext == ".XI") return XiFileCode;
    if (ext == ".QVP") return PatternFileCode;
    // ".IT" at index 2 gives 0x180002. Modules are tried before the sample formats, so they win a
    // shared extension.
    for (u32 m = 0; m < std::size(ModuleExtensions); ++m)
        if (ext == ModuleExtensions[m]) return ModuleFileCode + m;
    const int count = std::min(SampleFormatCount, MaxSampleFormats);
    for (int n = 0; n < count; ++n)
        if (FormatExtension(SampleFormats[n]) == ext) return SampleFileCode + static_cast<u32>(n);
    return std::nullopt;
}

int ImageOfCode(u32 code) {
    switch (KindOf(code)) {
    case KindInstrument:
    case KindInstrumentFile: return ImageInstrument;
    case KindSample:
    case KindSampleFile: return ImageSample;
    case KindPattern:
    case KindPatternFile: return ImagePattern;
    // ".S3M" gives 4 + 2 = 6, ".UMX" 5 + 2 = 7, the instrument image.
    case KindModuleFile: return NumberOf(code) + ImageNativeModule;
    default: return ImageFolder;
    }
}

int SongNodeImage(std::string_view moduleFileName, bool xmMode) {
    if (moduleFileName.empty()) return xmMode ? ImageXMModule : ImageNativeModule;
    const std::string ext = UpperExtension(moduleFileName);
    // ".QV2" and ".UMX" are left out and end at the native image.
    for (int m = 1; m <= 4; ++m)
        if (ext == ModuleExtensions[m]) return ImageNativeModule + m;
    return ImageNativeModule;
}

} // namespace qv2
