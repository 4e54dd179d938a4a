// The value rules of the instrument and sample pages: which instrument a number edit moves to, how volumes,
// panning, fine-tune, notes, beats and tempo read and show, where loaded samples go, the default names of
// the save dialogs and when a sample function may run. Pure functions over the song tables.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/song_types.h"

namespace qv2 {

// ---- Number edits ----

// The main window's hexadecimal edits: the text read after "$0"; nullopt when it is not a number.
std::optional<s32> ReadHexEdit(std::string_view text);
// Two upper-case hexadecimal digits (values above $FF show their low byte).
std::string HexByte(int value);

// ---- Instruments ----

// 255 in native mode, 128 in XM mode.
int InstrumentMax(bool xmMode);
// The instrument a number edit shows when it holds n while current is shown: moving up (or retyped) takes
// the first used instrument from n upwards, Max + 1 wrapping to 1; moving down the first used one from n
// downwards, 0 wrapping to Max; 1 when none is used. A typed number above Max + 1 counts as Max.
int StepInstrument(int n, int current, bool xmMode);
// The first instrument that is not used (1..Max), or 0 when all are.
int FirstUnusedInstrument(bool xmMode);
// "New instrument" or "Nouvel instrument", by Language.
std::string_view NewInstrumentName();

// ---- Volume, panning, fine-tune, notes ----

// Native volume track bar position 0..128 to the stored volume, and back.
inline u16 BankVolumeOfPosition(int position) {
    return static_cast<u16>(position * 256);
}
inline int PositionOfBankVolume(u16 volume) {
    return volume / 256;
}

// "MID", "L"n, "R"n, or "P" for -128 (surround).
std::string NativePanningText(s8 panning);
// Upper-cased: "L"n (n < 128) gives -n, "R"n gives n, "P" -128, "MID" at the start or exactly "0" gives 0;
// anything else nullopt. n is the text's digits.
std::optional<s8> ReadNativePanning(std::string_view text);
// 0..255 with 128 the centre: "MID", "L"(128 - p), "R"(p - 128).
std::string XMPanningText(u8 panning);
// "L"n (n <= 128) gives 128 - n, "R"n (n < 128) 128 + n, "MID" or "0" 128; no "P" form.
std::optional<u8> ReadXMPanning(std::string_view text);

// "+n" for n >= 0, "-n" below.
std::string FineTuneText(s8 fineTune);
// A signed decimal integer clamped to -128..127; nullopt when the text is not one.
std::optional<s8> ReadFineTune(std::string_view text);

// The note 1..96 whose name (NoteName) the upper-cased text is; nullopt when none.
std::optional<u8> NoteOfName(std::string_view text);
// A base note moved by delta (1 or 12 per arrow), kept within 1..96.
u8 StepNote(int note, int delta);
// The base note an XM sample shows, and the relative note of a shown base note.
inline int BaseNoteOfRelative(s8 relativeNote) {
    return 49 - relativeNote;
}
inline s8 RelativeOfBaseNote(int baseNote) {
    return static_cast<s8>(49 - baseNote);
}

// ---- Beats and tempo of a native sample ----

// One beat at 125 BPM and 44100 Hz: the beat length of a sample that has none.
inline constexpr u16 DefaultBeatLength = 21168;

// Rounded to 7 significant digits, then shown with 4 decimals, no thousands separators.
std::string FourDecimals(double value, char decimalSeparator);
// The digits of the text and its first decimal separator; 0 without digits.
double ReadDecimal(std::string_view text, char decimalSeparator);
double SampleBeats(u32 frames, u16 beatLength);
double SampleBpm(u32 rate, u16 beatLength);
// The beat length that gives the typed beats or BPM: round(frames / beats) or round(rate * 60 / bpm) kept
// within 1..65535; nullopt for 0 (or less), which changes nothing.
std::optional<u16> BeatLengthForBeats(u32 frames, double beats);
std::optional<u16> BeatLengthForBpm(u32 rate, double bpm);

// ---- Sample loads ----

// The bank samples that count files go to, from first upwards and never past 255: with instrument 0 every
// number in turn, with an instrument only numbers without data.
std::vector<int> SampleLoadTargets(int first, int count, int instrument);
// True when an instrument would be created for a load: instrument 0, option "automatic instrument" on, and
// no used instrument with slots has a slot on bank sample `sample`.
bool WantsAutomaticInstrument(int instrument, int sample);

// An XM header's rate: a rate above 65535 is halved until it fits, the relative note raised by 12 for each
// halving (kept within -96..95), so the pitch stays the same.
u16 FitXMRate(u32 rate, s8& relativeNote);

// ---- Sample functions ----

// Sample-function flags: 2 needs a mono sample, 4 a stereo one.
inline constexpr u32 SampleFunctionNeedsMono = 2;
inline constexpr u32 SampleFunctionNeedsStereo = 4;
bool SampleFunctionEnabled(u32 flags, u8 channels);

} // namespace qv2
