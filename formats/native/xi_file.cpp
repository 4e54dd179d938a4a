// Loading XI instruments: into the instrument's slots and free bank samples in native mode, into the
// instrument's own 16 samples in XM mode.
#include <algorithm>
#include <cstring>

#include "core/render_gate.h"
#include "core/song_ops.h"
#include "core/song_state.h"
#include "formats/codecs/delta_codec.h"
#include "formats/io/block_ptr.h"
#include "formats/io/file_activity.h"
#include "formats/io/song_limits.h"
#include "formats/native/bank_samples.h"
#include "formats/native/instrument_file.h"
#include "formats/native/xi_records.h"

namespace qv2 {

using namespace xifile;

namespace {

std::string trimmedName(const char (&field)[22]) {
    std::string name(FieldView(field));
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

void applyInstrument(u8 instrument, const XIHeader& h, bool xmMode, int samples) {
    InstrumentNames[instrument] = trimmedName(h.Name);
    ApplyXMInstrumentBlock(instrument, h.Block, xmMode);
    Instruments[instrument].SlotCount = static_cast<u16>(samples);
    InstrumentUsed[instrument - 1] = 1;
}

// The fields both sample tables share, from an XI header (loop points in frames).
template <class Header>
void applySampleFormat(Header& h, const XISampleHeader& x) {
    h.Size = x.Length;
    h.BytesPerSample = (x.Type & XMSixteenBit) ? 2 : 1;
    h.Channels = 1;
    h.LoopType = XMLoopType(x.Type);
    h.LoopStart = x.LoopStart / h.BytesPerSample;
    h.LoopEnd = static_cast<u32>((u64{x.LoopStart} + x.LoopLength) / h.BytesPerSample);
    h.Rate = XMRate;
}

void applyNativeSample(u8 instrument, int slot, u8 bank, const XISampleHeader& x) {
    // A cleared header (and no name or path) to start from.
    SampleHeaders[bank] = TSampleHeader{};
    ClearSample(0, bank, false);
    TSampleHeader h = SampleHeaders[bank];
    applySampleFormat(h, x);
    h.Volume = static_cast<u16>(std::min<u8>(x.Volume, 64) * 512);
    // -128 is surround, which an XI panning of 0 does not mean.
    h.Panning = static_cast<s8>(std::max(x.Panning - 128, -127));
    h.BaseNote = static_cast<u8>(std::clamp(49 - x.RelativeNote, 0, 255));
    SampleHeaders[bank] = h;
    SampleNames[bank] = FieldView(x.Name);
    InstrumentSlots[instrument][slot].Sample = bank;
    InstrumentSlots[instrument][slot].FinePitch = x.FineTune;
}

// The sample's old data leaves first (its voices silenced), then the new header and data go in together:
// the mix loops read the header of a voice's sample, so no render may see the new one with the old data.
void applyXMSample(u8 instrument, int sample, const XISampleHeader& x, u32 size, SampleBlock data) {
    TXMSampleHeader h{};
    std::memcpy(&h, &x, 18); // size, loop start, loop length, volume, finetune, type, panning, note, reserved
    applySampleFormat(h, x);
    h.Size = size;
    NormalizeXMSampleHeader(h, data != nullptr);
    std::atomic<s8*>& slot = XMSampleData[instrument][sample];
    ReplaceSampleData(slot, nullptr, instrument, static_cast<u16>(sample), true);
    {
        GateGuard gate;
        XMSampleHeaders[instrument][sample] = h;
        slot.store(data.release());
    }
    XMSampleNames[instrument][sample] = FieldView(x.Name);
}

enum class HeadersRead { Ok, Invalid, ReadError };

// The header and the sample headers, after the loader's message when they are not there.
HeadersRead readHeaders(ByteReader& in, XIHeader& h, std::vector<XISampleHeader>& headers) {
    in.read(h);
    if (!SameTextIgnoringCase({h.Magic, sizeof h.Magic}, {Magic, sizeof h.Magic})) {
        ShowInvalidFormat();
        return HeadersRead::Invalid;
    }
    headers.resize(h.SampleCount);
    for (XISampleHeader& x : headers) in.read(x);
    // The samples' data follows the headers: lengths that run past the file belong to a damaged file,
    // whose samples cannot be told apart.
    u64 dataBytes = 0;
    for (const XISampleHeader& x : headers) dataBytes += x.Length;
    if (in.ok() && dataBytes <= in.remaining()) return HeadersRead::Ok;
    ShowReadError();
    return HeadersRead::ReadError;
}

} // namespace

bool CheckXIInstrument(const std::string& fileName) {
    const std::unique_ptr<FileSource> file = OpenItemFile(fileName);
    if (!file) return false;
    ByteReader in(*file);
    XIHeader h{};
    std::vector<XISampleHeader> headers;
    return readHeaders(in, h, headers) == HeadersRead::Ok;
}

bool LoadXIInstrument(const std::string& fileName, u8 instrument, bool xmMode) {
    if (instrument == 0 || (xmMode && instrument > MaxXMInstruments)) return false;
    FileActivity activity(MsgReading, fileName, true);
    const std::unique_ptr<FileSource> file = OpenItemFile(fileName);
    if (!file) return false;
    ByteReader in(*file);
    XIHeader h{};
    std::vector<XISampleHeader> headers;
    const HeadersRead read = readHeaders(in, h, headers);
    if (read == HeadersRead::Invalid) return false;
    if (read == HeadersRead::ReadError) {
        BuildEnvelopeTables(instrument, EnvTablesBoth);
        ui().instrumentNumberChanged();
        return false;
    }
    // As many samples as the instrument can take: 16 in XM mode, the free bank samples up to 64 in
    // native mode. The rest are skipped with their data.
    const std::vector<u8> bank =
        xmMode ? std::vector<u8>() : FreeBankSamples(std::min<int>(h.SampleCount, NumSlots));
    const int taken =
        xmMode ? std::min<int>(h.SampleCount, XMSamplesPerInstrument) : static_cast<int>(bank.size());
    applyInstrument(instrument, h, xmMode, taken);
    bool complete = true;
    for (int j = 0; j < static_cast<int>(headers.size()); ++j) {
        const XISampleHeader& x = headers[j];
        const u32 size = x.Length;
        if (j >= taken) {
            in.skip(size);
            continue;
        }
        const std::vector<u8> coded = in.readBlock(size);
        const u8 bytesPerSample = (x.Type & XMSixteenBit) ? 2 : 1;
        SampleBlock data = size > 0 ? DeltaDecodeSample(coded, bytesPerSample, 1) : nullptr;
        if (size > 0 && !data) complete = false;
        if (xmMode) {
            applyXMSample(instrument, j, x, size, std::move(data));
        } else {
            applyNativeSample(instrument, j, bank[j], x);
            SampleHeaders[bank[j]].Size = size;
            NormalizeSampleHeader(SampleHeaders[bank[j]], data != nullptr);
            ReplaceSampleData(SampleData[bank[j]], data.release(), 0, bank[j], false);
        }
    }
    BuildEnvelopeTables(instrument, EnvTablesBoth);
    FillInstrumentList();
    ui().instrumentNumberChanged();
    if (!complete) prompter().error(Msg[MsgOutOfMemory]);
    return complete;
}

} // namespace qv2
