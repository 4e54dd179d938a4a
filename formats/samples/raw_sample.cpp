// Files of an extension no sample format claims: their bytes become the sample's data, in the sample format
// the target already has (8-bit mono for a cleared sample).
#include "formats/samples/raw_sample.h"

#include "core/user_texts.h"
#include "formats/samples/sample_reading.h"

namespace qv2 {

bool ReadRawSample(ByteReader& r, PendingSample& out, s32 maxBytes) {
    const u8 bytes = out.bytesPerSample() == 2 ? 2 : 1;
    const u8 channels = out.channels() == 2 ? 2 : 1;
    out.setFormat(bytes, channels);
    SampleBlock data;
    const u32 count = SampleBytesToRead(r, r.size(), maxBytes);
    if (!ReadSampleBlock(r, count, data)) return false;
    if (!r.ok()) {
        ShowReadError();
        return false;
    }
    out.setData(std::move(data), count);
    out.defaultVolume();
    out.clearLoop();
    return true;
}

s32 LoadRawSample(const char* fileName, u8 instrument, u8 slot, u8 kind, s32 maxBytes) {
    // A raw file keeps no file time.
    return RunSampleLoad(fileName, instrument, slot, kind, maxBytes, ReadRawSample, {MsgReadError, true},
                         false);
}

} // namespace qv2
