// What the XM writer does to the song's samples that an XM file cannot hold as they are: stereo data mixed
// down to mono, a rate other than 8363 Hz folded into the tuning, a volume above 64 lowered to 64. The
// changes stay in the song.
#include "formats/modules/xm_sample_export.h"

#include <algorithm>

#include "core/engine_link.h"
#include "core/song_state.h"
#include "formats/codecs/sample_convert.h"
#include "formats/modules/xm_module.h"
#include "formats/modules/xm_records.h"

namespace qv2 {

namespace {

constexpr u8 MaxXMVolume = 64;

int samplesOf(int instrument) {
    return std::min<int>(Instruments[instrument].SlotCount, XMSamplesPerInstrument);
}

// Mono in place: the data is detached and its voices silenced while it is replaced.
bool mixDown(int i, int j) {
    TXMSampleHeader& h = XMSampleHeaders[i][j];
    std::atomic<s8*>& slot = XMSampleData[i][j];
    SampleBlock data(slot.exchange(nullptr));
    engineLink().stopVoices(static_cast<u8>(i), static_cast<u16>(j), true);
    // A sample without data only changes its header.
    u32 size = h.Size / 2;
    if (data) {
        size = h.Size;
        if (!ConvertSampleChannels(data, size, h.BytesPerSample, 2)) {
            slot.store(data.release());
            return false;
        }
    }
    h.Size = size;
    h.Channels = 1;
    h.BytesPerFrame = h.BytesPerSample;
    h.Frames = h.BytesPerFrame != 0 ? size / h.BytesPerFrame : 0;
    slot.store(data.release());
    return true;
}

} // namespace

bool XMSamplesNeedConversion(int instruments) {
    for (int i = 1; i <= instruments; ++i) {
        for (int j = 0; j < samplesOf(i); ++j) {
            const TXMSampleHeader& h = XMSampleHeaders[i][j];
            if (h.Channels == 2 || h.Rate != XMRate || h.Volume > MaxXMVolume) return true;
        }
    }
    return false;
}

bool ConvertSampleForXM(int i, int j) {
    TXMSampleHeader& h = XMSampleHeaders[i][j];
    if (h.Channels == 2 && !mixDown(i, j)) return false;
    if (h.Rate != XMRate) {
        const XMTuning t = RetuneForXM(h.Rate, h.RelativeNote, h.FineTune);
        h.RelativeNote = t.relativeNote;
        h.FineTune = t.fineTune;
        h.Rate = XMRate;
    }
    if (h.Volume > MaxXMVolume) h.Volume = MaxXMVolume;
    return true;
}

} // namespace qv2
