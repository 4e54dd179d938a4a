// The sample and instrument commands of the main window's instrument and sample pages, headless: they ask
// through the Prompter and refresh through the UiHooks. The current sample is bank sample CurSample in
// native mode and sample CurSample of instrument CurInstrument in XM mode.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/song_types.h"
#include "qv2/extension.h"

namespace qv2 {

// Most sample bytes a preview reads.
inline constexpr s32 PreviewMaxBytes = 262144;

// ---- Loading samples ----

// Native load into the bank from CurSample upwards: instrument 0 (menus, buttons) replaces every number in
// turn and may create the automatic instrument; an instrument 1..255 ("Load sample(s)") fills only numbers
// without data. Each selection in the dialog previews the file.
void LoadSamplesCommand(int instrument);
// XM load of one file into the current sample slot.
void LoadXMSampleCommand();
// "Load sample(s)" of the instrument popups: into the current instrument in either mode.
void LoadSamplesIntoInstrumentCommand();
// The preview while a sample-load dialog is open (the dialog's selection callback): the file, at most
// PreviewMaxBytes of it, replaces the current sample's data and sounds through the preview slot.
// savedData is the data the sample had when the dialog opened (kept, never freed here).
void PreviewSampleFile(const std::string& fileName, s8* savedData);

// ---- Saving ----

// Save of the current sample (nothing without data).
void SaveSampleCommand();

// ---- Instruments ----

void NewInstrumentCommand();
// Load into the current instrument; newInstrument first makes the first unused instrument current.
void LoadInstrumentCommand(bool newInstrument);
void SaveInstrumentCommand();
void DeleteInstrumentCommand();
void DeleteSampleCommand();

// ---- Clipboard ----

// The clipboard's audio/wav bytes; the program passes the system clipboard, tests a plain buffer.
class WaveClipboard {
public:
    virtual ~WaveClipboard() = default;
    virtual bool hasWave() const = 0;
    virtual std::optional<std::vector<u8>> wave() const = 0;
    virtual void setWave(std::vector<u8> bytes) = 0;
    // Leaves the clipboard empty (a copy of nothing).
    virtual void clear() = 0;
};

// True when the current sample has data (Copy enabled).
bool CurrentSampleHasData();
// The current sample as a RIFF WAVE image on the clipboard.
void CopySampleCommand(WaveClipboard& clipboard);
// A canonical 44-byte PCM WAVE image (mono or stereo, 8 or 16 bits, data within the bytes) replaces the
// current sample; anything else is refused with "The file format is not valid!". False when nothing changed.
bool PasteSampleCommand(const WaveClipboard& clipboard);

// ---- Processing ----

// Runs a sample function's routine (tag, instrument, sample, data, size in bytes, first frame, frame after
// the last, bytes per sample, channels; its result is ignored) on the current sample over the sample editor's
// selection (the whole sample when the selection is empty). False when the sample has no data or there is
// no routine.
bool ProcessSampleCommand(TSampleFunctionProc routine, u32 tag);

} // namespace qv2
