// Instrument and sample names, and the main window's instrument list built from them.
#include <cstdio>
#include <string>
#include <vector>

#include "core/services.h"
#include "core/song_ops.h"
#include "core/song_state.h"

namespace qv2 {

namespace {

// "NN - name", NN the instrument number in two upper-case hexadecimal digits.
std::string listCaption(int instrument) {
    // The mask keeps the number to two digits: instrument 26 is listed as "1A - " and its name.
    char number[8];
    std::snprintf(number, sizeof number, "%02X", instrument & 0xFF);
    return std::string(number) + " - " + InstrumentNames[instrument].str();
}

// CurInstrument is 16 bits wide, so a value above 255 falls back to entry 0 instead of indexing
// past the table.
const ShortString<32>& currentInstrumentName() {
    return InstrumentNames[CurInstrument <= MaxInstruments ? CurInstrument : 0];
}

} // namespace

void SetInstrumentName(u8 n, bool xmMode, std::string_view name) {
    if (n == 0) return;
    InstrumentNames[n] = name;
    // The count only grows here: naming instrument 12 raises a count of 10 to 12, while clearing a
    // name leaves it as it was.
    if (n > NumInstruments && !InstrumentNames[n].empty()) NumInstruments = n;
    ui().instrumentRenamed(n, listCaption(n));
    ui().showInstrumentName(InstrumentNames[n].view());
    ui().browserItemRenamed(BrowserItemKind::Instrument, n, 0, xmMode);
}

void SetSampleName(u8 instrument, u8 sample, bool xmMode, std::string_view name) {
    if (xmMode) {
        // A rejected number returns before the browser is told, so no window shows a name that was
        // not stored.
        if (instrument == 0 || instrument > MaxXMInstruments || sample >= XMSamplesPerInstrument) return;
        XMSampleNames[instrument][sample] = name;
    } else {
        // Any 8-bit sample number fits the 256-entry bank; instrument matters only to the browser
        // call below.
        SampleNames[sample] = name;
        ui().drumsSampleListChanged();
    }
    ui().browserItemRenamed(BrowserItemKind::Sample, instrument, sample, xmMode);
}

void FillInstrumentList() {
    std::vector<InstrumentListItem> items;
    for (int i = 1; i <= MaxInstruments; ++i)
        if (InstrumentUsed[i - 1]) items.push_back({listCaption(i), i});
    ui().fillInstrumentList(items, CurInstrument);
    ui().showInstrumentName(currentInstrumentName().view());
}

void SyncTrackChecks() {
    std::vector<int> inaudible;
    // InstrumentUsed is indexed by number minus 1, InstrumentAudible by the number itself.
    for (int i = 1; i <= MaxInstruments; ++i)
        if (InstrumentUsed[i - 1] && !InstrumentAudible[i]) inaudible.push_back(i);
    ui().markInaudibleInstruments(inaudible);
}

} // namespace qv2
