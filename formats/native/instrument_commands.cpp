// The instrument commands of the instrument page: New, Load, Save.
#include "core/config_state.h"
#include "core/engine_link.h"
#include "core/panel_rules.h"
#include "core/services.h"
#include "core/song_ops.h"
#include "core/song_state.h"
#include "core/user_texts.h"
#include "engine/voices.h"
#include "formats/io/file_activity.h"
#include "formats/native/instrument_file.h"
#include "formats/samples/sample_commands.h"
#include "formats/samples/sample_current.h"
#include "formats/samples/sample_registry_link.h"
#include "formats/samples/save_names.h"

namespace qv2 {

namespace {

constexpr int MsgLoadInstrument = 14;
constexpr int MsgSaveInstrument = 15;

// Load and Save share LastInstrumentFolder, so each dialog opens in the folder the other used
// last.
FileChoice instrumentChoice(int title, int index) {
    FileChoice c;
    c.title = Msg[title];
    c.filter = FileFilters[XMModeOn() ? FilterXMInstrument : FilterInstrument];
    c.folder = LastInstrumentFolder.str();
    c.filterIndex = index;
    return c;
}

// The commands narrow CurInstrument to u8 and write InstrumentUsed[n - 1], so 0 must not get past
// this check.
bool currentInstrumentValid() {
    return CurInstrument >= 1 && CurInstrument <= InstrumentMax(XMModeOn());
}

// Native mode: the bank samples of the slots the note map uses.
void deleteLinkedSamples(u8 instrument) {
    // The cap keeps a larger SlotCount from indexing past the instrument's slots.
    const int slots = std::min<int>(Instruments[instrument].SlotCount, NumSlots);
    for (int i = 0; i < slots; ++i)
        if (InstrumentUsesSample(instrument, static_cast<u8>(i)))
            DeleteSample(0, InstrumentSlots[instrument][i].Sample, false, 0);
    ui().sampleNumberChanged();
}

} // namespace

void NewInstrumentCommand() {
    const bool xm = XMModeOn();
    const int n = FirstUnusedInstrument(xm);
    if (n == 0) return;
    Instruments[n].SlotCount = 0;
    // InstrumentUsed counts from 0 and Instruments from 1: instrument 5 is marked at
    // InstrumentUsed[4].
    InstrumentUsed[n - 1] = 1;
    SetInstrumentName(static_cast<u8>(n), xm, NewInstrumentName());
    CurInstrument = static_cast<u16>(n);
    ui().instrumentNumberChanged();
    FillInstrumentList();
}

void LoadInstrumentCommand(bool newInstrument) {
    const bool xm = XMModeOn();
    if (newInstrument) {
        const int n = FirstUnusedInstrument(xm);
        if (n == 0) return;
        // The selection moves before the dialog opens, so a cancelled load leaves the unused
        // instrument selected.
        CurInstrument = static_cast<u16>(n);
        ui().instrumentNumberChanged();
    }
    if (!currentInstrumentValid()) return;
    const std::optional<std::string> file = prompter().openFile(instrumentChoice(MsgLoadInstrument, 3));
    if (!file || file->empty()) return;
    LastInstrumentFolder.assign(FolderOf(*file));
    const u8 n = static_cast<u8>(CurInstrument);
    // From here to the final store of 0 no path may return early, or the instrument would stay
    // marked as loading.
    LoadingInstrument.store(n);
    engineLink().stopInstrumentVoices(n);
    // After a No the old samples keep their bank places, and a native load must find others
    // through FreeBankSamples.
    if (!xm && Instruments[n].SlotCount > 0 && prompter().askYesNo(Msg[MsgDeleteLinkedSamples]))
        deleteLinkedSamples(n);
    InstrumentUsed[n - 1] = 1;
    const std::string ext = UpperExtension(*file);
    if (ext == ".QVI")
        LoadInstrumentFile(*file, n, xm);
    else if (ext == ".XI")
        LoadXIInstrument(*file, n, xm);
    // In XM mode LoadInstrumentFile returns before its own refresh is set up, so the list is
    // refilled here for every outcome.
    FillInstrumentList();
    LoadingInstrument.store(0);
}

void SaveInstrumentCommand() {
    if (!currentInstrumentValid()) return;
    const bool xm = XMModeOn();
    const u8 n = static_cast<u8>(CurInstrument);
    FileChoice c = instrumentChoice(MsgSaveInstrument, 1);
    c.name = InstrumentSaveDefault(InstrumentNames[n].view(), xm);
    const std::optional<std::string> answer = prompter().saveFile(c);
    if (!answer || answer->empty()) return;
    // A chosenFilterIndex of 0 means the dialog reported no filter; the preselected 1 then stands
    // in.
    const std::string name =
        WithInstrumentExtension(*answer, xm, c.chosenFilterIndex != 0 ? c.chosenFilterIndex : c.filterIndex);
    LastInstrumentFolder.assign(FolderOf(name));
    // Taken from the completed name, not the raw answer, so the format written matches the
    // extension on disk. With any other extension nothing is written.
    const std::string ext = UpperExtension(name);
    if (ext == ".QVI")
        SaveInstrumentFile(name, n, xm);
    else if (ext == ".XI")
        SaveXIInstrument(name, n, xm);
}

} // namespace qv2
