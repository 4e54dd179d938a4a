/*
 * Turns listed files and song items into calls on the loaders, save commands and delete routines,
 * chosen by the kind bits of an item's code. Except for a module, a load first settles its target,
 * the current item or the first free one, and returns false when there is none. Targets come from
 * the song's global state, so the mode and the current instrument, sample and pattern must be set
 * before a call.
 */
#include "ui/windows/browser/logic/browser_actions.h"

#include "core/song_ops.h"
#include "core/song_state.h"
#include "engine/voice_control.h"
#include "engine/voices.h"
#include "formats/modules/module_loader.h"
#include "formats/native/instrument_file.h"
#include "formats/native/pattern_file.h"
#include "formats/native/pattern_file_commands.h"
#include "formats/samples/sample_commands.h"
#include "formats/samples/sample_loading.h"
#include "ui/windows/browser/logic/browser_codes.h"

namespace qv2 {

namespace {

bool xmMode() {
    return ModuleMode == 1;
}

// With replace, the range test and the file check come before anything is changed, so a refusal by
// either leaves the current instrument as it was.
bool loadInstrument(const BrowserItem& item, bool replace) {
    const bool xi = item.code == XiFileCode;
    const int last = xmMode() ? MaxXMInstruments : MaxInstruments;
    std::optional<u8> target;
    if (replace) {
        if (CurInstrument < 1 || CurInstrument > last) return false;
        // The current instrument goes only for a file its loader will take.
        if (!(xi ? CheckXIInstrument(item.path) : CheckInstrumentFile(item.path, xmMode()))) return false;
        target = static_cast<u8>(CurInstrument);
        // The number is stored before the voices stop and the instrument is deleted, and it stays
        // until the loader has returned. The closing 0 matches no instrument, as they count from
        // 1.
        LoadingInstrument.store(*target);
        StopInstrumentVoices(*target);
        DeleteInstrument(*target, xmMode(), DeleteSilent);
    } else {
        target = FreeInstrument();
        if (!target) return false;
    }
    const bool loaded = xi ? LoadXIInstrument(item.path, *target, xmMode())
                           : LoadInstrumentFile(item.path, *target, xmMode());
    LoadingInstrument.store(0);
    return loaded;
}

bool loadSample(const BrowserItem& item, bool replace) {
    if (xmMode()) {
        if (CurInstrument < 1 || CurInstrument > MaxXMInstruments) return false;
        std::optional<u8> target = FreeXMSample();
        // An out-of-range current sample ends the load: it does not fall back to the free sample
        // found above.
        if (replace)
            target = CurSample < XMSamplesPerInstrument ? std::optional<u8>(CurSample) : std::nullopt;
        if (!target) return false;
        return LoadSample(item.path, static_cast<u8>(CurInstrument), *target, 1, 0, 0);
    }
    std::optional<u8> target = FreeBankSample();
    if (replace) target = CurSample < NumBankSamples ? std::optional<u8>(CurSample) : std::nullopt;
    if (!target) return false;
    if (!LoadSample(item.path, 0, *target, 0, 0, 0)) return false;
    // FreeBankSample passes over a slot that has a path, so setting it before a failed load would
    // block an empty slot.
    SampleFilePaths[*target] = item.path;
    return true;
}

bool loadPattern(const BrowserItem& item, bool replace) {
    const std::optional<u8> target = replace ? std::optional<u8>(static_cast<u8>(CurPattern)) : FreePattern();
    return target && LoadPatternFile(item.path, *target, ModuleMode);
}

} // namespace

std::optional<u8> FreeInstrument() {
    const int last = xmMode() ? MaxXMInstruments : MaxInstruments;
    // InstrumentUsed counts from 0, instruments from 1: with 1 and 2 used, i = 3 reads entry 2 and
    // 3 is returned. An unused instrument that has a name still counts as free.
    for (int i = 1; i <= last; ++i)
        if (InstrumentUsed[i - 1] == 0) return static_cast<u8>(i);
    return std::nullopt;
}

std::optional<u8> FreeXMSample() {
    if (CurInstrument < 1 || CurInstrument > MaxXMInstruments) return std::nullopt;
    for (int j = 0; j < XMSamplesPerInstrument; ++j)
        if (XMSampleHeaders[CurInstrument][j].Size == 0) return static_cast<u8>(j);
    return std::nullopt;
}

std::optional<u8> FreeBankSample() {
    for (int s = 0; s < NumBankSamples; ++s)
        if (SampleHeaders[s].Size == 0 && SampleFilePaths[s].empty()) return static_cast<u8>(s);
    return std::nullopt;
}

// Pattern 0 is a valid result, so callers must test the optional itself and not its value.
std::optional<u8> FreePattern() {
    for (int p = 0; p < MaxPatterns; ++p)
        if (PatternData[p] == nullptr) return static_cast<u8>(p);
    return std::nullopt;
}

bool LoadBrowserFile(const BrowserItem& item, bool replace) {
    switch (KindOf(item.code)) {
    case KindInstrumentFile: return loadInstrument(item, replace);
    case KindSampleFile: return loadSample(item, replace);
    case KindPatternFile: return loadPattern(item, replace);
    case KindModuleFile: return LoadModule(item.path);
    default: return false;
    }
}

bool LoadBrowserFiles(const std::vector<BrowserItem>& items, bool replace) {
    bool replaced[32] = {}; // by kind: the current item has taken a file
    bool instruments = false;
    for (const BrowserItem& item : items) {
        const int kind = KindOf(item.code) & 31;
        // With replace and two .QVI files, the first takes the current instrument and the second
        // asks FreeInstrument. If the first fails, its kind stays unmarked and the second tries
        // the current instrument.
        if (!LoadBrowserFile(item, replace && !replaced[kind])) continue;
        replaced[kind] = true;
        if (kind == KindInstrumentFile) instruments = true;
    }
    return instruments;
}

void SaveBrowserItem(u32 code) {
    switch (KindOf(code)) {
    case KindInstrument: SaveInstrumentCommand(); break;
    case KindSample: SaveSampleCommand(); break;
    case KindPattern: SavePatternCommand(static_cast<u8>(NumberOf(code))); break;
    default: break;
    }
}

DeletedKinds DeleteBrowserItems(const std::vector<u32>& codes) {
    DeletedKinds gone;
    for (const u32 code : codes) {
        const int n = NumberOf(code);
        if (KindOf(code) == KindInstrument && n >= 1 && n <= MaxInstruments) {
            DeleteInstrument(static_cast<u8>(n), xmMode(), DeleteSilent);
            gone.instruments = true;
        } else if (KindOf(code) == KindSample) {
            // In XM mode the number packs instrument and sample: code 0x20305 gives n = 0x0305,
            // instrument 3, sample 5.
            if (xmMode())
                DeleteSample(static_cast<u8>(n >> 8), static_cast<u8>(n & 0xFF), true, DeleteSilent);
            else
                DeleteSample(0, static_cast<u8>(n & 0xFF), false, DeleteSilent);
            gone.samples = true;
        }
    }
    return gone;
}

} // namespace qv2
