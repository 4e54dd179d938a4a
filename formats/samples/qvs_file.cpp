// The native sample file (".qvs"): a short header, the song's own header record of a bank or XM sample, and
// the delta-coded data (stereo planar: the left half, then the right half).
#include <algorithm>
#include <cstring>

#include "core/panel_rules.h"
#include "core/services.h"
#include "core/user_texts.h"
#include "formats/codecs/delta_codec.h"
#include "formats/io/byte_writer.h"
#include "formats/samples/sample_file_records.h"
#include "formats/samples/sample_files.h"
#include "formats/samples/sample_reading.h"
#include "formats/samples/sample_saving.h"

namespace qv2 {

namespace {

constexpr u16 KindBank = 0;
constexpr u16 KindXM = 1;
constexpr u16 BeatLengthFromXM = 21168;

s8 clampS8(int v) {
    return static_cast<s8>(std::clamp(v, -128, 127));
}

// A stored header in the target's form. Only Size, the format, loop and volume, panning and tuning come
// from a header of the other kind; Flags of a bank target keep their value.
void takeBankHeader(PendingSample& out, const TSampleHeader& h) {
    // A bank record is converted field by field for an XM target, because the two kinds use
    // different units; a bank target takes it whole.
    if (out.target().xm) {
        TXMSampleHeader& x = out.xm();
        x.LoopStart = h.LoopStart;
        x.LoopEnd = h.LoopEnd;
        x.LoopType = h.LoopType;
        // 32768 becomes 64 and 65535 becomes 127.
        x.Volume = static_cast<u8>(h.Volume / 512);
        x.FineTune = 0;
        // -128 lands on the same middle value as 0, namely 128; the rest shift up by 128, so -127
        // becomes 1 and 127 becomes 255.
        x.Panning = h.Panning == -128 ? 128 : static_cast<u8>(h.Panning + 128);
        // Base note 49 gives 0, 37 gives 12, and 200 gives -151, held at -128. This must be set
        // before the rate, which is fitted to it.
        x.RelativeNote = clampS8(49 - h.BaseNote);
        x.Rate = FitXMRate(h.Rate, x.RelativeNote);
        return;
    }
    const u8 flags = out.bank().Flags;
    out.bank() = h;
    out.bank().Flags = flags;
}

void takeXMHeader(PendingSample& out, const TXMSampleHeader& h) {
    if (out.target().xm) {
        out.xm() = h;
        out.xm().Volume = std::min<u8>(h.Volume, 128);
        return;
    }
    TSampleHeader& b = out.bank();
    b.LoopStart = h.LoopStart;
    b.LoopEnd = h.LoopEnd;
    b.LoopType = h.LoopType;
    b.Rate = h.Rate;
    // 64 becomes 32768; 128 gives 65536, one more than a u16 holds, so it is held at 65535.
    b.Volume = static_cast<u16>(std::min<u32>(h.Volume * 512u, 65535));
    // 0 would shift to -128, which takeBankHeader reads as the middle, so it becomes -127 instead.
    b.Panning = h.Panning == 0 ? -127 : static_cast<s8>(h.Panning - 128);
    b.BaseNote = static_cast<u8>(std::clamp(49 - h.RelativeNote, 0, 255));
    b.BeatLength = BeatLengthFromXM;
}

struct StoredFormat {
    u32 size;
    u8 bytesPerSample;
    u8 channels;
    u8 loopType;
};

template <class Header>
StoredFormat storedFormat(const Header& h) {
    return {h.Size, h.BytesPerSample, h.Channels, h.LoopType};
}

} // namespace

// Takes the file header, the song record and the data in that order. Record fields are already in
// out when a later check fails, so after false the caller must not commit it.
bool ReadQvsSample(ByteReader& r, PendingSample& out, s32 maxBytes) {
    if (r.size() < 4) {
        ShowReadError();
        return false;
    }
    QvsFileHeader file{};
    r.read(file);
    if (std::memcmp(file.Magic, "QVS2", 4) != 0) {
        ShowInvalidFormat();
        return false;
    }
    StoredFormat stored{};
    // Stays 0 for a Kind that is neither bank nor XM, which gets the file refused below.
    u32 recordSize = 0;
    if (file.Kind == KindBank) {
        TSampleHeader h{};
        r.read(h);
        stored = storedFormat(h);
        recordSize = sizeof h;
        takeBankHeader(out, h);
    } else if (file.Kind == KindXM) {
        TXMSampleHeader h{};
        r.read(h);
        stored = storedFormat(h);
        recordSize = sizeof h;
        takeXMHeader(out, h);
    }
    // Asked before the fields are judged, so a file that ends inside the record counts as
    // unreadable, not as a wrong format.
    if (!r.ok()) {
        ShowReadError();
        return false;
    }
    // The arithmetic below divides by bytesPerSample, so a 0 must not get past this check.
    const bool validFormat = (stored.bytesPerSample == 1 || stored.bytesPerSample == 2) &&
                             (stored.channels == 1 || stored.channels == 2);
    if (recordSize == 0 || file.HeaderSize < recordSize || !validFormat) {
        ShowInvalidFormat();
        return false;
    }
    // A longer header is accepted and its surplus skipped; a shorter one was refused above, since
    // this unsigned difference would wrap.
    r.skip(file.HeaderSize - recordSize);
    if (!r.ok()) {
        ShowReadError();
        return false;
    }
    out.setFormat(stored.bytesPerSample, stored.channels);
    if (stored.loopType > LoopPingPong) out.setLoop(LoopNone, 0, 0);

    // Bytes taken from each stored channel half (the whole data for mono), in whole samples: what the file
    // holds, at most maxBytes in all.
    const u64 dataStart = r.tell();
    const u64 available = r.remaining();
    u64 take = 0;
    u64 rightStart = 0;
    if (stored.channels == 1) {
        take = std::min<u64>(stored.size, available);
        if (maxBytes > 0) take = std::min<u64>(take, static_cast<u64>(maxBytes));
    } else {
        // The right half follows the left deltas of the whole frames (half the size when it is whole frames).
        rightStart = u64{stored.size} / (2u * stored.bytesPerSample) * stored.bytesPerSample;
        // Both halves keep equal length when the file is cut short. For 8-bit data of size 1000,
        // rightStart is 500; with 800 bytes available, take is 300, read from offsets 0 and 500.
        take = std::min<u64>(rightStart, available > rightStart ? available - rightStart : 0);
        if (maxBytes > 0) take = std::min<u64>(take, static_cast<u64>(maxBytes) / 2);
    }
    take -= take % stored.bytesPerSample;
    const u64 total = take * stored.channels;
    std::vector<u8> coded(static_cast<std::size_t>(total));
    r.readBytes({coded.data(), static_cast<std::size_t>(take)});
    if (stored.channels == 2) {
        // The right half starts at rightStart however little of the left was taken; it is packed
        // directly behind the left bytes, so coded stays left half, then right half.
        r.seek(dataStart + rightStart);
        r.readBytes({coded.data() + take, static_cast<std::size_t>(take)});
    }
    if (!r.ok()) {
        ShowReadError();
        return false;
    }
    SampleBlock data = DeltaDecodeSample(coded, stored.bytesPerSample, stored.channels);
    if (!data) {
        prompter().error(Msg[MsgOutOfMemory]);
        return false;
    }
    out.setData(std::move(data), static_cast<u32>(total));
    const std::string name(FieldView(file.Name));
    // A limited read, such as a preview, leaves the name alone.
    if (maxBytes == 0 && !name.empty()) out.setName(name);
    return true;
}

s32 LoadQV2Sample(const char* fileName, u8 instrument, u8 slot, u8 kind, s32, s32 maxBytes) {
    return RunSampleLoad(fileName, instrument, slot, kind, maxBytes, ReadQvsSample, {MsgReadError, true});
}

s32 SaveQV2Sample(const char* fileName, u8 instrument, u8 slot, u8 kind, s32) {
    return RunSampleSave(fileName, instrument, slot, kind, [](ByteWriter& w, const SampleTarget& t) {
        QvsFileHeader file{};
        std::memcpy(file.Magic, "QVS2", 4);
        file.Kind = t.xm ? KindXM : KindBank;
        const std::string name = t.name();
        // A longer name is cut to the field; a shorter one is followed by the zeros of the
        // initialised header.
        std::memcpy(file.Name, name.data(), std::min(name.size(), sizeof file.Name));
        // ReadQvsSample picks the record type by Kind and skips by HeaderSize, so the two must
        // describe the record written next.
        file.HeaderSize = t.xm ? sizeof(TXMSampleHeader) : sizeof(TSampleHeader);
        w.write(file);
        if (t.xm)
            w.write(t.xmHeader());
        else
            w.write(t.bankHeader());
        const SampleShape shape = ShapeOf(t);
        w.writeBytes(DeltaEncodeSample(t.data().load(), shape.size, shape.bytesPerSample, shape.channels));
        return true;
    });
}

} // namespace qv2
