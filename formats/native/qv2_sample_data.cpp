// The sample data of the native module: delta-coded data stored in the module, or for a sample kept on
// disk the path of its file, relative to the module's folder when the file lies below it. A kept-on-disk
// file that moved is looked for through the open dialog.
#include <sys/stat.h>

#include <algorithm>

#include "core/song_state.h"
#include "core/text_routines.h"
#include "formats/codecs/delta_codec.h"
#include "formats/io/block_ptr.h"
#include "formats/io/song_limits.h"
#include "formats/native/qv2_chunks.h"
#include "formats/native/qv2_sections.h"
#include "formats/samples/sample_registry_link.h"

namespace qv2::qv2file {

namespace {

constexpr u8 NotStoredOrOnDisk = SmpNotStored | SmpOnDisk;
constexpr s32 WholeFileQuietly = 0x7FFFFFFF;

bool storedInModule(const TSampleHeader& h) {
    return (h.Flags & NotStoredOrOnDisk) == 0 && h.Size > 0;
}
bool storedAsPath(const TSampleHeader& h) {
    return (h.Flags & NotStoredOrOnDisk) == SmpOnDisk;
}

bool isFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Until the file exists, the user is asked where it is; Cancel gives up.
std::string findSampleFile(std::string path) {
    while (!isFile(path)) {
        FileChoice choice;
        choice.title = MsgWith(MsgSearching, FileNameOnly(path));
        choice.filter = FileFilters[FilterSampleLoad];
        choice.folder = FolderOf(path);
        choice.name = path;
        std::optional<std::string> chosen = prompter().openFile(choice);
        if (!chosen) break;
        path = std::move(*chosen);
    }
    return path;
}

// Loads the file of a kept-on-disk sample whole; the module's loop, flags, tuning, volume and panning stay.
void loadKeptSample(int s, const std::string& path) {
    SampleFilePaths[s] = path;
    TSampleHeader& h = SampleHeaders[s];
    if (!isFile(path)) {
        h.Size = 0;
        h.Frames = 0;
        return;
    }
    const TSampleHeader saved = h;
    if (SampleLoader) SampleLoader(path, 0, static_cast<u8>(s), 0, 0, WholeFileQuietly);
    h.LoopType = saved.LoopType;
    h.LoopStart = saved.LoopStart;
    h.LoopEnd = saved.LoopEnd;
    h.Flags = saved.Flags;
    h.BaseNote = saved.BaseNote;
    h.Volume = saved.Volume;
    h.Panning = saved.Panning;
}

bool readStoredData(ReadContext& c, int s) {
    TSampleHeader& h = SampleHeaders[s];
    // A size beyond the end of the file is cut to the bytes there.
    h.Size = static_cast<u32>(std::min<u64>(h.Size, c.in.remaining()));
    if (!ValidSampleFormat(h.BytesPerSample, h.Channels)) {
        c.in.skip(h.Size);
        return true;
    }
    const std::vector<u8> coded = c.in.readBlock(h.Size);
    SampleBlock data = DeltaDecodeSample(coded, h.BytesPerSample, h.Channels);
    if (!data) return false;
    SampleData[s].store(data.release());
    return true;
}

void readPath(ReadContext& c, int s) {
    const u32 length = c.in.readU32();
    c.in.skip(PathRecordGap);
    const u32 kept = std::min(length, MaxStoredPath);
    const std::string stored = c.in.readFixedText(kept);
    c.in.skip(length - kept);
    if (!c.in.ok()) return;
    loadKeptSample(s, findSampleFile(ResolveStoredPath(c.moduleFolder, stored)));
}

} // namespace

bool SampleHasData(int s) {
    return SampleHeaders[s].Size > 0 && SampleData[s].load() != nullptr;
}

bool SampleHeaderStored(int s) {
    return SampleHasData(s) ||
           ((SampleHeaders[s].Flags & NotStoredOrOnDisk) != 0 && !SampleFilePaths[s].empty());
}

std::string StoredSamplePath(std::string_view moduleFolder, std::string_view path) {
    std::string stored = MakeRelativePath(moduleFolder, path);
    if (stored.size() != path.size()) std::replace(stored.begin(), stored.end(), '/', '\\');
    return stored;
}

std::string ResolveStoredPath(std::string_view moduleFolder, std::string_view stored) {
    std::string path(stored);
    std::replace(path.begin(), path.end(), '\\', '/');
    const bool absolute = (!path.empty() && path[0] == '/') || (path.size() >= 2 && path[1] == ':');
    if (absolute || moduleFolder.empty()) return path;
    std::string folder(moduleFolder);
    if (folder.back() != '/') folder += '/';
    return folder + path;
}

bool ReadSampleData(ReadContext& c) {
    for (int s = 0; s < NumSamples; ++s) {
        const TSampleHeader& h = SampleHeaders[s];
        if (storedInModule(h)) {
            if (!readStoredData(c, s)) return false;
        } else if (storedAsPath(h)) {
            readPath(c, s);
        }
        if (!c.in.ok()) return false;
        c.progress.step(16);
    }
    for (int s = 0; s < NumBankSamples; ++s)
        NormalizeSampleHeader(SampleHeaders[s], SampleData[s].load() != nullptr);
    return true;
}

void WriteSampleData(WriteContext& c) {
    for (int s = 0; s < NumSamples; ++s) {
        const TSampleHeader& h = SampleHeaders[s];
        if (storedInModule(h)) {
            if (const s8* data = SampleData[s].load())
                c.out.writeBytes(DeltaEncodeSample(data, h.Size, h.BytesPerSample, h.Channels));
        } else if (storedAsPath(h)) {
            const std::string stored = StoredSamplePath(c.moduleFolder, SampleFilePaths[s].view());
            // The path, its zero, and one more zero when that makes the length even.
            const u32 length = static_cast<u32>((stored.size() + 2) & ~std::size_t{1});
            c.out.writeU32(length);
            c.out.writeZeros(PathRecordGap);
            c.out.writeFixedText(stored, length);
        }
        c.progress.step(16);
    }
}

} // namespace qv2::qv2file
