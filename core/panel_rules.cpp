/*
 * Converts between the values stored for instruments and samples and the text shown for them, and
 * picks instrument and sample numbers by scanning the song tables. Most readers return nullopt for
 * text they don't accept, so that it stays distinct from a real 0. ReadDecimal instead gives 0.0,
 * which the beat length functions then turn into nullopt. Instrument searches share one test of
 * use, and the panning and note readers ignore letter case.
 */
#include "core/panel_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/config_state.h"
#include "core/rounding.h"
#include "core/song_state.h"
#include "core/text_routines.h"

namespace qv2 {

namespace {

std::string upperCased(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

bool used(int instrument) {
    return instrument >= 1 && instrument <= 255 && InstrumentUsed[instrument - 1] != 0;
}

// "MID" at the start or exactly "0": the centre.
bool isCentreText(std::string_view upper) {
    return upper.rfind("MID", 0) == 0 || upper == "0";
}

} // namespace

std::optional<s32> ReadHexEdit(std::string_view text) {
    // "$0" + text: an empty text reads as 0.
    s64 value = 0;
    for (char c : text) {
        int digit = 0;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        value = value * 16 + digit;
        // Checking after each digit also keeps the next multiplication by 16 far from overflowing
        // s64. 7FFFFFFF is the largest value accepted.
        if (value > 0x7FFFFFFF) return std::nullopt;
    }
    return static_cast<s32>(value);
}

std::string HexByte(int value) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02X", static_cast<unsigned>(value) & 0xFFu);
    return buf;
}

int InstrumentMax(bool xmMode) {
    return xmMode ? MaxXMInstruments : MaxInstruments;
}

// The direction comes from comparing n with current. In XM mode, 129 typed over 128 starts at 1,
// while 300 starts at 128. Both loops take at most max steps, so they end even when no instrument
// is used.
int StepInstrument(int n, int current, bool xmMode) {
    const int max = InstrumentMax(xmMode);
    if (n >= current) {
        if (n == max + 1)
            n = 1;
        else if (n > max)
            n = max;
        for (int i = 0; i < max; ++i) {
            if (used(n)) return n;
            n = n >= max ? 1 : n + 1;
        }
        return 1;
    }
    if (n <= 0) n = max;
    for (int i = 0; i < max; ++i) {
        if (used(n)) return n;
        n = n <= 1 ? max : n - 1;
    }
    return 1;
}

int FirstUnusedInstrument(bool xmMode) {
    for (int i = 1; i <= InstrumentMax(xmMode); ++i)
        if (!used(i)) return i;
    return 0;
}

std::string_view NewInstrumentName() {
    return Language == 0 ? "Nouvel instrument" : "New instrument";
}

std::string NativePanningText(s8 panning) {
    if (panning == 0) return "MID";
    // Must come before the general case, which would show -128 as L128, a text ReadNativePanning
    // rejects.
    if (panning == -128) return "P";
    return (panning < 0 ? "L" : "R") + std::to_string(std::abs(static_cast<int>(panning)));
}

std::optional<s8> ReadNativePanning(std::string_view text) {
    const std::string u = upperCased(text);
    if (u.empty()) return std::nullopt;
    if (u[0] == 'L' || u[0] == 'R') {
        const s32 n = DigitsToInt(u);
        // L128 would otherwise become -128, the value that stands for P, and R128 doesn't fit an
        // s8.
        if (n >= 128) return std::nullopt;
        return static_cast<s8>(u[0] == 'L' ? -n : n);
    }
    if (u[0] == 'P') return static_cast<s8>(-128);
    if (isCentreText(u)) return static_cast<s8>(0);
    return std::nullopt;
}

std::string XMPanningText(u8 panning) {
    if (panning == 128) return "MID";
    return panning < 128 ? "L" + std::to_string(128 - panning) : "R" + std::to_string(panning - 128);
}

std::optional<u8> ReadXMPanning(std::string_view text) {
    const std::string u = upperCased(text);
    if (u.empty()) return std::nullopt;
    const s32 n = DigitsToInt(u);
    // The limits differ because the centre is 128 in a range of 0..255: L128 gives 0, but R127
    // already gives 255.
    if (u[0] == 'L') return n <= 128 ? std::optional<u8>(static_cast<u8>(128 - n)) : std::nullopt;
    if (u[0] == 'R') return n < 128 ? std::optional<u8>(static_cast<u8>(128 + n)) : std::nullopt;
    if (isCentreText(u)) return static_cast<u8>(128);
    return std::nullopt;
}

std::string FineTuneText(s8 fineTune) {
    return (fineTune >= 0 ? "+" : "") + std::to_string(fineTune);
}

// Leading spaces and one sign are accepted; a sign alone, a trailing space or any other character
// gives nullopt.
std::optional<s8> ReadFineTune(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    if (i == text.size()) return std::nullopt;
    s64 value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        // Capping at 1000 keeps long digit strings from overflowing and doesn't alter the result,
        // since the final clamp is far lower: -200 and -99999 both give -128.
        value = std::min<s64>(value * 10 + (text[i] - '0'), 1000);
    }
    return static_cast<s8>(std::clamp<s64>(negative ? -value : value, -128, 127));
}

std::optional<u8> NoteOfName(std::string_view text) {
    const std::string u = upperCased(text);
    for (int n = 1; n <= 96; ++n)
        if (NoteName(n).view() == u) return static_cast<u8>(n);
    return std::nullopt;
}

u8 StepNote(int note, int delta) {
    return static_cast<u8>(std::clamp(note + delta, 1, 96));
}

std::string FourDecimals(double value, char decimalSeparator) {
    // Seven significant digits first, then four decimals.
    char digits[64];
    // The trip through text does the first rounding: 12345.6789 becomes 1.234568e+04 and is then
    // shown as 12345.6800.
    std::snprintf(digits, sizeof digits, "%.6e", value);
    const double rounded = std::strtod(digits, nullptr);
    char out[64];
    std::snprintf(out, sizeof out, "%.4f", rounded);
    std::string s(out);
    std::replace(s.begin(), s.end(), '.', decimalSeparator);
    return s;
}

// Characters that don't count are skipped, not rejected: with '.' as separator, 1,234.5 reads as
// 1234.5, 1.2.3 as 1.23 and -3 as 3.
double ReadDecimal(std::string_view text, char decimalSeparator) {
    std::string kept;
    bool separator = false;
    for (char c : text) {
        if (c >= '0' && c <= '9')
            kept += c;
        else if (c == decimalSeparator && !separator) {
            kept += '.';
            separator = true;
        }
    }
    if (kept.find_first_of("0123456789") == std::string::npos) return 0.0;
    return std::strtod(kept.c_str(), nullptr);
}

double SampleBeats(u32 frames, u16 beatLength) {
    return beatLength != 0 ? static_cast<double>(frames) / beatLength : 0.0;
}

double SampleBpm(u32 rate, u16 beatLength) {
    return beatLength != 0 ? static_cast<double>(rate) * 60.0 / beatLength : 0.0;
}

namespace {

std::optional<u16> beatLengthOf(double frames, double divisor) {
    // Written as a negated comparison so that NaN is refused along with zero and negative
    // divisors.
    if (!(divisor > 0.0) || !std::isfinite(divisor)) return std::nullopt;
    // Limiting the quotient before rounding keeps a tiny divisor from producing a value too large
    // for the integer conversion. For 44100 Hz at 125 BPM, 2646000 / 125 gives 21168.
    const double length = std::min(frames / divisor, 65535.0);
    return static_cast<u16>(std::clamp<s64>(RoundHalfEven(static_cast<long double>(length)), 1, 65535));
}

} // namespace

std::optional<u16> BeatLengthForBeats(u32 frames, double beats) {
    return beatLengthOf(frames, beats);
}

std::optional<u16> BeatLengthForBpm(u32 rate, double bpm) {
    return beatLengthOf(static_cast<double>(rate) * 60.0, bpm);
}

// May return fewer than count numbers when the bank runs out. With an instrument, first 5, count 2
// and data in sample 6, the result is 5 and 7.
std::vector<int> SampleLoadTargets(int first, int count, int instrument) {
    std::vector<int> out;
    for (int n = std::max(first, 0); n < NumBankSamples && static_cast<int>(out.size()) < count; ++n)
        if (instrument == 0 || SampleData[n].load() == nullptr) out.push_back(n);
    return out;
}

bool WantsAutomaticInstrument(int instrument, int sample) {
    if (instrument != 0 || Options[OptAutoInstrument] == 0) return false;
    for (int i = 1; i <= MaxInstruments; ++i) {
        if (!used(i)) continue;
        // SlotCount is capped at NumSlots so that the scan stays inside the instrument's slot row.
        const int slots = std::min<int>(Instruments[i].SlotCount, NumSlots);
        for (int s = 0; s < slots; ++s)
            if (InstrumentSlots[i][s].Sample == sample) return false;
    }
    return true;
}

// 192000 is halved twice to 48000 and raises the note by 24. The sum is kept in an int because it
// can pass the s8 range before the clamp.
u16 FitXMRate(u32 rate, s8& relativeNote) {
    int note = relativeNote;
    while (rate > 65535) {
        rate /= 2;
        note += 12;
    }
    relativeNote = static_cast<s8>(std::clamp(note, -96, 95));
    return static_cast<u16>(rate);
}

// Any channel count other than 2 is treated as mono.
bool SampleFunctionEnabled(u32 flags, u8 channels) {
    if (channels == 2) return (flags & SampleFunctionNeedsMono) == 0;
    return (flags & SampleFunctionNeedsStereo) == 0;
}

} // namespace qv2
