// Finding the module inside an Unreal package: the first name of the name table is the module's format;
// after the first eight names the module starts at the first byte above 15 (a byte 0 is followed by three
// bytes that are passed over; a byte 1..15 directly precedes the module).
#include <algorithm>
#include <memory>
#include <string_view>

#include "core/file_state.h"
#include "core/song_state.h"
#include "formats/io/file_activity.h"
#include "formats/modules/it_module.h"
#include "formats/modules/mod_module.h"
#include "formats/modules/s3m_module.h"
#include "formats/modules/umx_container.h"
#include "formats/modules/xm_module.h"
#include "formats/native/qv2_module.h"

namespace qv2 {

namespace {

constexpr u32 UMXSignature = 0x9E2A83C1;
constexpr u8 LengthPrefixedNames = 0x40; // version's low byte
constexpr int SkippedNames = 7;

using ModuleReader = bool (*)(const std::string& fileName);

struct InnerFormat {
    std::string_view name;
    ModuleReader read;
};

constexpr InnerFormat InnerFormats[] = {
    {"QV2", LoadQV2Module},   {"XM", ImportXMModule},   {"IT", ImportITModule},
    {"S3M", ImportS3MModule}, {"MOD", ImportMODModule},
};

// A name of the table and its 4 flag bytes; the text up to its first zero.
std::string readName(ByteReader& in, bool lengthPrefixed) {
    std::string name;
    if (lengthPrefixed) {
        name = in.readFixedText(in.readU8());
    } else {
        for (u8 c = in.readU8(); c != 0 && in.ok(); c = in.readU8()) name.push_back(static_cast<char>(c));
    }
    in.skip(4);
    return name;
}

const InnerFormat* formatNamed(std::string_view name) {
    const auto* found =
        std::find_if(std::begin(InnerFormats), std::end(InnerFormats),
                     [&](const InnerFormat& f) { return SameTextIgnoringCase(f.name, name); });
    return found == std::end(InnerFormats) ? nullptr : found;
}

// The module's position after the names, or the reader failed when the file ends first.
u64 findModule(ByteReader& in) {
    in.skip(5);
    while (in.ok()) {
        const u64 at = in.tell();
        const u8 b = in.readU8();
        if (!in.ok()) break;
        if (b > 15) return at;
        if (b != 0) return at + 1;
        in.skip(3);
    }
    return 0;
}

} // namespace

bool ImportUMXContainer(const std::string& fileName) {
    const InnerFormat* format = nullptr;
    u64 moduleAt = 0;
    {
        const std::unique_ptr<FileSource> file = OpenModuleFile(fileName);
        if (!file) return false;
        // A package is never inside another file: it is read from its start.
        ByteReader in(*file);
        if (in.readU32() != UMXSignature) {
            ShowInvalidFormat();
            return false;
        }
        const u32 version = in.readU32();
        in.skip(8);
        in.seek(in.readU32());
        const bool lengthPrefixed = (version & LengthPrefixedNames) != 0;
        const std::string first = readName(in, lengthPrefixed);
        if (in.ok() && !(format = formatNamed(first))) {
            ShowInvalidFormat();
            return false;
        }
        for (int n = 0; n < SkippedNames && in.ok(); ++n) readName(in, lengthPrefixed);
        moduleAt = findModule(in);
        if (!in.ok() || moduleAt > 0xFFFFFFFFu) {
            ShowReadError();
            return false;
        }
    }
    EmbeddedModuleOffset = static_cast<u32>(moduleAt);
    return format->read(fileName);
}

} // namespace qv2
