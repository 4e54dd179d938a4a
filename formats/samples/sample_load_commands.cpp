// Loading samples through the open dialog, with the preview of each selected file.
#include <filesystem>

#include "core/audio_settings.h"
#include "core/config_state.h"
#include "core/engine_link.h"
#include "core/panel_rules.h"
#include "core/play_state.h"
#include "core/services.h"
#include "core/song_blocks.h"
#include "core/song_ops.h"
#include "core/song_state.h"
#include "core/user_texts.h"
#include "engine/voice_control.h"
#include "formats/io/file_activity.h"
#include "formats/samples/sample_commands.h"
#include "formats/samples/sample_current.h"
#include "formats/samples/sample_loading.h"
#include "formats/samples/sample_registry.h"
#include "formats/samples/sample_registry_link.h"
#include "formats/samples/save_names.h"

namespace qv2 {

namespace {

constexpr int MsgLoadSample = 12;

// The current sample as it was when a sample-load dialog opened; put back whatever the answer.
class PreviewGuard {
public:
    // Only the header is copied. The data is kept as a pointer, so the block has to stay allocated
    // until undo puts it back.
    explicit PreviewGuard(const SampleTarget& t) : target_(t), savedData_(t.data().load()) {
        if (t.xm)
            savedXM_ = t.xmHeader();
        else
            savedBank_ = t.bankHeader();
    }
    // A copy would run undo a second time on the same sample.
    PreviewGuard(const PreviewGuard&) = delete;
    PreviewGuard& operator=(const PreviewGuard&) = delete;
    ~PreviewGuard() { undo(); }

    s8* savedData() const { return savedData_; }

    // Detaches the preview slot and the sample, silences them, frees what a preview loaded and restores the
    // header and data the sample had.
    void undo() {
        // chooseSampleFiles calls undo itself and the destructor calls it again; the flag makes
        // the second call do nothing, so nothing that happened in between is disturbed.
        if (done_) return;
        done_ = true;
        // Order matters: both slots are emptied first, then the voices are stopped, and only then
        // is the block freed, because a voice could still be reading it. The preview slot and the
        // sample share one block, so it is freed once, through the sample's pointer.
        SampleData[PreviewSample].store(nullptr);
        s8* previewed = target_.data().exchange(nullptr);
        engineLink().stopVoices(0, PreviewSample, false);
        engineLink().stopVoices(target_.instrument, target_.slot, target_.xm);
        // Without a preview the sample still holds its original block, which must survive.
        if (previewed != savedData_) FreeSampleData(previewed);
        if (target_.xm)
            target_.xmHeader() = savedXM_;
        else
            target_.bankHeader() = savedBank_;
        // The data goes back last, when the header that describes it is already in place.
        target_.data().store(savedData_);
    }

private:
    SampleTarget target_;
    s8* savedData_;
    TSampleHeader savedBank_{};
    TXMSampleHeader savedXM_{};
    bool done_ = false;
};

FileChoice sampleLoadChoice(const SampleTarget& t) {
    FileChoice c;
    c.title = Msg[MsgLoadSample];
    c.filter = FileFilters[FilterSampleLoad];
    // One past the number of registered formats: 5 when only the built-in four are present.
    c.filterIndex = SampleFormatCount + 1;
    c.folder = LastSampleFolder.str();
    const std::string stored = t.xm ? std::string() : SampleFilePaths[t.slot].str();
    // A bank sample remembers the file it came from, and that folder takes precedence over the
    // last one used. XM samples have no stored path and open in the last folder.
    if (!stored.empty()) c.folder = FolderOf(stored);
    if (t.xm)
        c.name = UpperExtension(t.name()).empty() ? std::string() : SampleLoadDefault("", t.name());
    else
        c.name = SampleLoadDefault(stored, t.name());
    return c;
}

// The dialog with its preview; the chosen files, empty when cancelled. The sample is as it was afterwards.
std::vector<std::string> chooseSampleFiles(const SampleTarget& t, bool multiple) {
    // Has to exist before the dialog opens, since the first selected file already replaces the
    // sample's header and data.
    PreviewGuard guard(t);
    const FileChoice choice = sampleLoadChoice(t);
    s8* saved = guard.savedData();
    std::vector<std::string> files = prompter().openFiles(
        choice, multiple, [saved](const std::string& f) { PreviewSampleFile(f, saved); });
    // Undone here rather than at the end of the scope so that the editor reset below shows the
    // restored sample. When files were chosen, the callers reset the editor after loading them.
    guard.undo();
    if (files.empty()) ui().sampleEditorReset();
    return files;
}

// The preview slot is a bank sample, so an XM header is translated field by field, with the units
// of volume, panning and tuning converted.
void copyPreviewHeader(const SampleTarget& t) {
    TSampleHeader& p = SampleHeaders[PreviewSample];
    if (!t.xm) {
        p = t.bankHeader();
        return;
    }
    const TXMSampleHeader& x = t.xmHeader();
    p = TSampleHeader{};
    p.Size = x.Size;
    p.Frames = x.Frames;
    p.BytesPerFrame = x.BytesPerFrame;
    p.BytesPerSample = x.BytesPerSample;
    p.Channels = x.Channels;
    p.Rate = x.Rate;
    p.LoopType = x.LoopType;
    p.LoopStart = x.LoopStart;
    p.LoopEnd = x.LoopEnd;
    // Scales to the bank sample's wider range: 64 becomes 32768.
    p.Volume = static_cast<u16>(x.Volume * 512u);
    // Moves the centre from 128 to 0, so 0 becomes -128 and 255 becomes 127.
    p.Panning = static_cast<s8>(x.Panning - 128);
    p.BaseNote = static_cast<u8>(BaseNoteOfRelative(x.RelativeNote));
}

} // namespace

void PreviewSampleFile(const std::string& fileName, s8* savedData) {
    std::error_code ec;
    // The error code overload makes a path that cannot be examined count as no file instead of
    // throwing. Returning here leaves the previous preview in place.
    if (SoundEnabled.load() == 0 || !std::filesystem::is_regular_file(fileName, ec)) return;
    const std::optional<SampleTarget> t = CurrentSampleTarget();
    if (!t) return;
    // The same order as in PreviewGuard::undo: detach, silence, then free.
    SampleData[PreviewSample].store(nullptr);
    s8* previous = t->data().exchange(nullptr);
    engineLink().stopVoices(0, PreviewSample, false);
    engineLink().stopVoices(t->instrument, t->slot, t->xm);
    // On the first preview this is the sample's original block, which the guard still needs; on
    // later ones it is the block of the preview before.
    if (previous != savedData) FreeSampleData(previous);

    // The byte limit makes this a quiet load that adds no instrument slot. The result is not
    // needed: after a failure the sample's data is still null, and null is what the preview slot
    // receives below.
    LoadSample(fileName, static_cast<u8>(CurInstrument), t->slot, t->xm ? 1 : 0, 0, PreviewMaxBytes);
    ui().sampleEditorReset();
    copyPreviewHeader(*t);
    SampleData[PreviewSample].store(t->data().load());
    // The file stays loaded and shown in the editor; only the note is held back.
    if (PlayState.load() != PlayStopped && Options[OptNoPreviewDuringPlayback] != 0) return;
    PushLiveNote(TLiveNote{CursorTrack, PreviewNote, 0, 0, {}});
}

void LoadSamplesCommand(int instrument) {
    // Number 0 stands for no instrument: LoadSample then appends no slot.
    if (instrument < 0 || instrument > MaxInstruments) instrument = 0;
    const std::optional<SampleTarget> t =
        SampleTarget::Of(0, static_cast<u8>(std::min<int>(CurSample, 255)), 0);
    if (!t) return;
    const std::vector<std::string> files = chooseSampleFiles(*t, true);
    if (files.empty()) return;
    LastSampleFolder.assign(FolderOf(files.front()));

    int created = 0;
    // If no unused instrument is found, created stays 0 and the files go to the instrument passed
    // in.
    if (WantsAutomaticInstrument(instrument, t->slot)) {
        created = FirstUnusedInstrument(false);
        if (created != 0) {
            // The count is cleared so that the slots LoadSample appends start at the first one.
            Instruments[created].SlotCount = 0;
            InstrumentUsed[created - 1] = 1;
            instrument = created;
        }
    }
    const std::vector<int> targets = SampleLoadTargets(t->slot, static_cast<int>(files.size()), instrument);
    int loaded = 0;
    // Runs over the targets, so files beyond the available sample numbers are skipped.
    // SampleLoadTargets must not return more numbers than there are files, as files is indexed
    // alongside.
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const u8 n = static_cast<u8>(targets[i]);
        if (LoadSample(files[i], static_cast<u8>(instrument), n, 0, 0, 0)) {
            // Recorded only after success, so a failed load keeps the path of the sample that is
            // still there.
            SampleFilePaths[n].assign(files[i]);
            ++loaded;
        }
        if (i != 0) continue;
        // The first file names the instrument made for it, or the current one while it has the new name.
        if (created != 0)
            SetInstrumentName(static_cast<u8>(created), false, SampleNames[n].view());
        else if (CurInstrument >= 1 && CurInstrument <= MaxInstruments &&
                 InstrumentNames[CurInstrument].view() == NewInstrumentName())
            SetInstrumentName(static_cast<u8>(CurInstrument), false, SampleNames[n].view());
    }
    // A newly made instrument is marked used even if no file loaded, so the list has to be rebuilt
    // in that case too.
    if (loaded > 0 || created != 0) {
        FillInstrumentList();
        ui().instrumentEditorRefresh();
    }
    ui().sampleEditorReset();
}

void LoadXMSampleCommand() {
    const std::optional<SampleTarget> t = CurrentSampleTarget();
    // The target can be a bank sample, which LoadSamplesCommand handles.
    if (!t || !t->xm) return;
    const std::vector<std::string> files = chooseSampleFiles(*t, false);
    if (files.empty()) return;
    LastSampleFolder.assign(FolderOf(files.front()));
    // A successful load frees the old data; a failed one keeps it.
    LoadSample(files.front(), t->instrument, t->slot, 1, 0, 0);
    ui().sampleEditorReset();
}

void LoadSamplesIntoInstrumentCommand() {
    if (XMModeOn())
        LoadXMSampleCommand();
    else
        LoadSamplesCommand(CurInstrument);
    ui().instrumentEditorRefresh();
}

} // namespace qv2
