// The program's activation: the editors let go on deactivation, and samples kept on disk whose files changed
// meanwhile are offered for reloading.
#include "core/services.h"
#include "core/song_state.h"
#include "core/user_texts.h"
#include "formats/io/file_time.h"
#include "formats/samples/sample_loading.h"
#include "ui/main/main_form.h"
#include "ui/main/services/qt_prompter.h"

namespace qv2 {
namespace {

constexpr int MsgFileModified = 42;
constexpr s32 WholeFile = 2147483647;

u64 Ticks(const TFileTime& t) {
    return (static_cast<u64>(t.High) << 32) | t.Low;
}

} // namespace

void TQV2Form::ApplicationActivated(bool active) {
    if (!active) LeaveEditorsForDialog();
    CheckSamplesOnDisk();
}

void TQV2Form::CheckSamplesOnDisk() {
    // One question at a time: the box's own activation changes must not ask again.
    if (checkingDisk_) return;
    checkingDisk_ = true;
    for (int s = 0; s < NumBankSamples; ++s) {
        if ((SampleHeaders[s].Flags & SmpOnDisk) == 0 || Ticks(SampleFileTimes[s]) == 0) continue;
        const std::string path = SampleFilePaths[s].str();
        const std::optional<TFileTime> onDisk = FileWriteTime(path);
        if (!onDisk || Ticks(*onDisk) <= Ticks(SampleFileTimes[s]))
            continue; // a file that cannot be read is skipped silently
        if (prompter().askYesNo(MsgWith(MsgFileModified, path)))
            LoadSample(path, 0, static_cast<u8>(s), 0, 0, WholeFile); // stores the new file time
        else
            SampleFileTimes[s] = *onDisk; // not asked again for this change
    }
    checkingDisk_ = false;
}

} // namespace qv2
