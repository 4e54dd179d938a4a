/*
 * Runs a format's reader between opening the file and changing the song. The reader fills a
 * pending sample, drawing on the bounded size and block helpers here, and only a successful read
 * reaches commit, so each earlier exit leaves the target alone.
 */
#include "formats/samples/sample_reading.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/services.h"
#include "core/text_routines.h"
#include "core/user_texts.h"
#include "formats/io/file_time.h"

namespace qv2 {

void ShowCompressedFormat() {
    prompter().warning(Msg[MsgCompressedFiles]);
}

std::string NameFromFileName(std::string_view fileName) {
    return NiceFileName(FileNameOnly(fileName));
}

u32 SampleBytesToRead(const ByteReader& r, u64 count, s32 maxBytes) {
    // The smallest limit wins: 100000 bytes asked for, 80000 left and a maximum of 65536 give
    // 65536. The sum stays in 64 bits until MaxSampleBytes has been applied.
    count = std::min(count, r.remaining());
    if (maxBytes > 0) count = std::min<u64>(count, static_cast<u64>(maxBytes));
    return static_cast<u32>(std::min<u64>(count, MaxSampleBytes));
}

bool ReadSampleBlock(ByteReader& r, u32 count, SampleBlock& out) {
    out.reset();
    // Success with an empty block, so that an empty sample is not reported as out of memory.
    if (count == 0) return true;
    out = NewSampleBlock(count);
    if (!out) {
        prompter().error(Msg[MsgOutOfMemory]);
        return false;
    }
    r.readBytes({reinterpret_cast<u8*>(out.get()), count});
    return true;
}

s32 RunSampleLoad(const char* fileName, u8 instrument, u8 slot, u8 kind, s32 maxBytes, SampleReader reader,
                  OpenFailure openFailure, bool recordFileTime) {
    const std::optional<SampleTarget> target = SampleTarget::Of(instrument, slot, kind);
    if (!target || !fileName) return 1;
    std::string error;
    std::unique_ptr<FileSource> file = FileSource::open(fileName, error);
    if (!file) {
        if (openFailure.stopIcon)
            prompter().error(Msg[openFailure.msg]);
        else
            prompter().warning(Msg[openFailure.msg]);
        return 1;
    }
    PendingSample pending(*target);
    ByteReader r(*file);
    if (!reader(r, pending, maxBytes)) return 1;
    // A name found by the reader takes precedence over the file name.
    if (maxBytes == 0 && !pending.hasName()) pending.setName(NameFromFileName(fileName));
    if (const auto time = FileWriteTime(fileName); time && recordFileTime) pending.setFileTime(*time);
    pending.commit();
    return 0;
}

} // namespace qv2
