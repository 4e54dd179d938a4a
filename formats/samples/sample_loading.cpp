#include "formats/samples/sample_loading.h"

#include "core/config_state.h"
#include "core/services.h"
#include "core/song_state.h"
#include "core/user_texts.h"
#include "formats/io/file_activity.h"
#include "formats/samples/raw_sample.h"
#include "formats/samples/sample_registry.h"
#include "formats/samples/sample_target.h"

namespace qv2 {

namespace {

constexpr u8 MiddleC = 49; // C-4

bool isNoteLetter(char c) {
    return c >= 'A' && c <= 'G';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The tuning a load starts from: C-4, or the detected note (an octave without a note name changes nothing).
struct Tuning {
    u8 baseNote;
    s8 relativeNote;
};

Tuning tuningOf(const SampleTarget& t) {
    return t.xm ? Tuning{0, t.xmHeader().RelativeNote} : Tuning{t.bankHeader().BaseNote, 0};
}

void setTuning(const SampleTarget& t, Tuning tuning) {
    if (t.xm)
        t.xmHeader().RelativeNote = tuning.relativeNote;
    else
        t.bankHeader().BaseNote = tuning.baseNote;
}

void setNote(const SampleTarget& t, u8 note) {
    setTuning(t, {note, static_cast<s8>(MiddleC - note)});
}

// A slot of the native instrument for the loaded sample.
void appendInstrumentSlot(u8 instrument, u8 slot) {
    if (instrument == 0) return;
    TInstrument& ins = Instruments[instrument];
    if (ins.SlotCount >= NumSlots) return;
    InstrumentSlots[instrument][ins.SlotCount].Sample = slot;
    ++ins.SlotCount;
    InstrumentUsed[instrument - 1] = 1;
}

} // namespace

std::optional<u8> NoteFromFileName(std::string_view fileName) {
    const std::string_view name = FileNameOnly(fileName);
    const bool sharpName = name.find('#') != std::string_view::npos;
    // i is the 0-based position of the digit.
    for (std::size_t i = 1; i < name.size(); ++i) {
        if (!isDigit(name[i])) continue;
        const char prev = upper(name[i - 1]);
        const char prev2 = i >= 2 ? upper(name[i - 2]) : prev;
        const bool natural = isNoteLetter(prev);
        if (!natural && !(prev == '#' && isNoteLetter(prev2))) continue;
        if (natural) {
            // A natural note needs a separator before its letter; a letter that starts the name has none.
            const char before = i >= 2 ? name[i - 2] : '\0';
            if (before != ' ' && before != '_' && before != '-') return std::nullopt;
        }
        std::string candidate{natural ? prev : prev2, sharpName ? '#' : '-', name[i]};
        for (int n = 1; n <= 96; ++n)
            if (NoteName(n) == candidate) return static_cast<u8>(n);
        return std::nullopt;
    }
    return std::nullopt;
}

bool LoadSample(const std::string& fileName, u8 instrument, u8 slot, u8 kind, s32 reserved, s32 maxBytes) {
    const std::optional<SampleTarget> target = SampleTarget::Of(instrument, slot, kind);
    if (!target) return false;
    std::optional<FileActivity> status;
    if (maxBytes == 0) status.emplace(MsgReading, fileName, true);

    const Tuning before = tuningOf(*target);
    setNote(*target, MiddleC);
    if (Options[OptSampleNoteDetection] != 0) {
        if (const std::optional<u8> note = NoteFromFileName(fileName)) setNote(*target, *note);
    }

    bool ok = false;
    if (const TSampleFormat* format = FindSampleFormat(UpperExtension(fileName)))
        ok = format->First.Load &&
             format->First.Load(fileName.c_str(), instrument, slot, kind, reserved, maxBytes) == 0;
    else
        ok = LoadRawSample(fileName.c_str(), instrument, slot, kind, maxBytes) == 0;
    // A failed load leaves the sample as it was, its tuning included.
    if (!ok) setTuning(*target, before);

    if (maxBytes == 0) {
        // A file that did not load gives the instrument nothing.
        if (ok && !target->xm) appendInstrumentSlot(instrument, slot);
        status.reset();
        if (target->xm)
            ui().xmSampleNumberChanged();
        else
            ui().sampleNumberChanged();
    }
    return ok;
}

bool SaveSample(const std::string& fileName, u8 instrument, u8 slot, u8 kind, s32 reserved) {
    const FileActivity status(MsgSaving, fileName, true);
    const TSampleFormat* format = FindSampleFormat(UpperExtension(fileName));
    if (!format || !format->Second.Save) {
        prompter().warning(Msg[MsgInvalidFormat]);
        return false;
    }
    return format->Second.Save(fileName.c_str(), instrument, slot, kind, reserved) == 0;
}

} // namespace qv2
