// Layout: "QVE2", u16 format; format 0: a TAutomationEnvelope (260 bytes), then u32 the editor's x range
// shifted left by 16 and u32 its minimum y | maximum y shl 16; format 1: a TEnvelope (72 bytes), then
// u32 $01400000 and u32 $00400000. The reader ignores the two trailing words.
#include "formats/native/envelope_file.h"

#include <algorithm>
#include <cstring>

#include "core/song_blocks.h"
#include "core/song_ops.h"
#include "core/song_state.h"
#include "formats/io/backup.h"
#include "formats/io/file_activity.h"
#include "formats/io/song_limits.h"

namespace qv2 {

namespace {

constexpr char Magic[] = "QVE2";
constexpr u16 AutomationFormat = 0;
constexpr u16 InstrumentFormat = 1;
constexpr u32 InstrumentTrailer[2] = {0x01400000, 0x00400000};

bool automationTarget(u8 index, u8 target) {
    return target <= LastAutomationTarget && index < NumTrackEntries; // every u8 owner is a pattern
}
bool instrumentTarget(u8 owner, u8 index, u8 target) {
    return target == EnvelopeTargetInstrument && owner >= 1 && index < 4;
}

// Puts an envelope into automation slot `target` of (pattern, track), with a block when it has none.
bool storeAutomation(u8 pattern, u8 track, u8 target, const TAutomationEnvelope& envelope) {
    TAutomationBlock*& block = AutomationData[pattern][track];
    if (!block) {
        TAutomationBlock* fresh = AllocAutomationBlock();
        if (!fresh) return false;
        fresh->Slots[target] = envelope;
        block = fresh;
    } else {
        block->Slots[target] = envelope;
    }
    AutomationMask[pattern][track] |= 1u << target;
    ui().automationEnvelopeChanged();
    return true;
}

bool readAutomation(ByteReader& in, u16 format, u8 pattern, u8 track, u8 target) {
    TAutomationEnvelope envelope{};
    if (format == AutomationFormat) {
        in.read(envelope);
        ClampAutomationEnvelope(envelope);
    } else {
        // An instrument envelope gives its point count and its 16 points (tick, value) as the first rows and
        // values; the envelope's other points stay.
        if (const TAutomationBlock* block = AutomationData[pattern][track]) envelope = block->Slots[target];
        TEnvelope source{};
        in.read(source);
        envelope.PointCount = std::min<u32>(source.PointCount, MaxEnvelopePoints);
        std::memcpy(envelope.Points, source.Points, sizeof source.Points);
    }
    return in.ok() && storeAutomation(pattern, track, target, envelope);
}

bool readInstrumentEnvelope(ByteReader& in, u8 instrument, u8 index) {
    TEnvelope envelope{};
    in.read(envelope);
    if (!in.ok()) return false;
    ClampEnvelope(envelope);
    InstrumentEnvelopes[instrument][index] = envelope;
    return true;
}

} // namespace

bool LoadEnvelopeFile(const std::string& fileName, u8 owner, u8 index, u8 target) {
    FileActivity activity(MsgReading, fileName, true);
    const std::unique_ptr<FileSource> file = OpenItemFile(fileName);
    if (!file) return false;
    ByteReader in(*file);
    const std::array<char, 4> magic = in.readTag();
    if (!SameTextIgnoringCase({magic.data(), 4}, {Magic, 4})) {
        ShowInvalidFormat();
        return false;
    }
    const u16 format = in.readU16();
    bool loaded = false;
    if (automationTarget(index, target) && format <= InstrumentFormat) {
        loaded = readAutomation(in, format, owner, index, target);
    } else if (instrumentTarget(owner, index, target)) {
        if (format == InstrumentFormat) loaded = readInstrumentEnvelope(in, owner, index);
        ui().instrumentEnvelopesChanged();
        if (index <= EnvPanning) BuildEnvelopeTables(owner, static_cast<u8>(1 << index));
        if (format != InstrumentFormat) return false;
    } else {
        return false;
    }
    if (!loaded) ShowReadError();
    return loaded;
}

bool SaveEnvelopeFile(const std::string& fileName, u8 owner, u8 index, u8 target,
                      const EnvelopeEditorRange& range) {
    FileActivity activity(MsgSaving, fileName, true);
    return WriteItemFile(fileName, [&](ByteWriter& out) {
        out.writeTag(Magic);
        if (instrumentTarget(owner, index, target)) {
            out.writeU16(InstrumentFormat);
            out.write(InstrumentEnvelopes[owner][index]);
            for (u32 word : InstrumentTrailer) out.writeU32(word);
        } else if (automationTarget(index, target)) {
            const TAutomationBlock* block = AutomationData[owner][index];
            out.writeU16(AutomationFormat);
            out.write(block ? block->Slots[target] : TAutomationEnvelope{});
            out.writeU32(u32{range.xRange} << 16);
            out.writeU32(range.minY | u32{range.maxY} << 16);
        }
        // Any other target: the magic only.
    });
}

} // namespace qv2
