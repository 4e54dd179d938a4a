// The run of a sample save procedure: the target, a file written beside its final name and put in place
// when complete, and the one message of a failure, "Write error on this file!" with the reason.
#pragma once

#include <memory>
#include <new>
#include <optional>
#include <string>

#include "core/services.h"
#include "core/user_texts.h"
#include "formats/io/backup.h"
#include "formats/io/byte_writer.h"
#include "formats/samples/sample_target.h"

namespace qv2 {

// write(ByteWriter&, const SampleTarget&) writes the file's bytes and returns false when it gave up after
// showing its own message (memory was short). Returns 0 on success, 1 on failure (an invalid target fails
// without a message); a failed save leaves any existing file as it was.
template <class Write>
s32 RunSampleSave(const char* fileName, u8 instrument, u8 slot, u8 kind, Write&& write) {
    const std::optional<SampleTarget> target = SampleTarget::Of(instrument, slot, kind);
    if (!target || !fileName) return 1;
    std::string error;
    bool gaveUp = false;
    const std::unique_ptr<SaveFile> file = SaveFile::create(fileName, false, error);
    // Giving up (memory was short) stops the writing before anything is put in place.
    const bool saved = file && WriteAndCommit(*file, [&](ByteWriter& w) {
                           gaveUp = !write(w, *target);
                           if (gaveUp) throw std::bad_alloc();
                       });
    if (!saved && !gaveUp) ShowSaveFailure(MsgWriteError, file.get(), error);
    return saved ? 0 : 1;
}

} // namespace qv2
