// The chunk area of the native module: track settings and saved effect parameters ("TRKS"), the song
// message ("MSG\0"), the export summary texts ("SUM\0") and the groove table ("TMAP"). Other chunks are
// skipped; reading always goes on at the end of the area, whatever its chunks held.
#include <algorithm>
#include <cstring>

#include "core/engine_link.h"
#include "core/export_settings.h"
#include "core/groove.h"
#include "core/rounding.h"
#include "core/song_state.h"
#include "core/track_effect_link.h"
#include "formats/native/qv2_chunks.h"
#include "formats/native/qv2_sections.h"

namespace qv2::qv2file {

namespace {

constexpr u8 MaxOutput = NumMixTracks - 1;
constexpr std::size_t MaxSummaryText = 255;

bool isChunk(const char (&id)[4], const char* name) {
    return std::memcmp(id, name, 4) == 0;
}

// The tracks "TRKS" holds: the song tracks, then the drum tracks when the drum section is on.
std::vector<u8> trackRecordOrder() {
    return FileTracks(DrumsEnabled != 0, false);
}

void applyTrackRecord(u8 track, const TrackRecord& rec, u16 version) {
    TTrackSettings& ts = TrackSettings[track];
    ts.Volume = rec.Volume;
    TrackEffectEnabled[track] = rec.EffectEnabled != 0 ? 1 : 0;
    ts.Output = std::min(rec.Output, MaxOutput);
    std::memcpy(SavedEffectParams[track], rec.SavedParams, sizeof SavedEffectParams[track]);
    if (version < VersionDelayTicks) {
        // The delay times of Delay and Stereo Delay were stored in samples at 44100 Hz.
        const long double tick = SamplesPerTick44k.load();
        for (int s : {1, 2}) {
            u16& delay = SavedEffectParams[track][s][0];
            delay = static_cast<u16>(std::clamp<s64>(RoundHalfEven(delay / tick), 0, 65535));
        }
    }
    const int slot = SlotOfShortEffectId(rec.EffectId);
    // A clear put the track on "No effect"; the switch opens the effect with its saved parameters. Forced, so
    // that a track that stayed on its slot takes the parameters just read as well.
    SwitchTrackEffect(track, static_cast<u8>(slot < 0 ? 0 : slot), true);
}

void readTracks(ByteReader& r, u16 version) {
    if (r.remaining() < 2) return;
    TrackSettings[MasterTrack].Volume = r.readU16();
    for (u8 track : trackRecordOrder()) {
        if (r.remaining() < sizeof(TrackRecord)) break;
        TrackRecord rec{};
        r.read(rec);
        applyTrackRecord(track, rec, version);
    }
    engineLink().updateTrackRouting();
}

void readMessage(std::span<const u8> data) {
    if (data.empty()) return;
    ShowMessageOnLoad = data[0];
    const std::size_t n = std::min(data.size() - 1, sizeof ModuleMessage - 1);
    std::memcpy(ModuleMessage, data.data() + 1, n);
    ModuleMessage[n] = 0;
}

void readSummary(std::span<const u8> data) {
    ByteReader r(data);
    r.readBytes(ExportSettings.IncludeTags);
    for (auto* text : {&ExportSettings.Artist, &ExportSettings.Copyright, &ExportSettings.Comments,
                       &ExportSettings.Genre}) {
        std::string s;
        while (!r.atEnd()) {
            const char ch = static_cast<char>(r.readU8());
            if (ch == 0) break;
            if (s.size() < MaxSummaryText) s += ch;
        }
        text->assign(s);
    }
}

void readChunk(ReadContext& c, const ChunkHeader& h, u64 length) {
    const bool known =
        isChunk(h.Id, "TRKS") || isChunk(h.Id, "MSG") || isChunk(h.Id, "SUM") || isChunk(h.Id, "TMAP");
    if (!known) {
        c.in.skip(length);
        return;
    }
    const std::vector<u8> data = c.in.readBlock(length);
    if (data.empty()) return;
    if (isChunk(h.Id, "TRKS")) {
        ByteReader r(data);
        readTracks(r, c.version);
    } else if (isChunk(h.Id, "MSG")) {
        readMessage(data);
    } else if (isChunk(h.Id, "SUM")) {
        readSummary(data);
    } else {
        std::memcpy(GrooveTable, data.data(), std::min(data.size(), sizeof GrooveTable));
    }
}

// Walks chunk headers from the current position until `size` bytes are consumed or the data ends; the sum
// is 64-bit, so lying lengths can neither wrap it nor loop.
template <class OnChunk>
void walkChunks(ByteReader& in, u64 size, OnChunk onChunk) {
    u64 walked = 0;
    while (walked < size && !in.atEnd() && in.ok()) {
        ChunkHeader h{};
        in.read(h);
        const u64 length = std::min<u64>(h.Length, in.remaining());
        onChunk(h, length);
        walked += sizeof(ChunkHeader) + u64{h.Length};
    }
}

} // namespace

int SlotOfShortEffectId(u16 id) {
    for (int slot = 0; slot < NumEffectSlots; ++slot) {
        if ((TrackEffects[slot].Id & 0xFFFF) == id) return slot;
    }
    return -1;
}

void SkipChunkList(ByteReader& in) {
    const u32 size = in.readU32();
    walkChunks(in, size, [&](const ChunkHeader&, u64 length) { in.skip(length); });
}

bool ReadChunkArea(ReadContext& c) {
    const u32 size = c.in.readU32();
    const u64 start = c.in.tell();
    std::memset(ModuleMessage, 0, sizeof ModuleMessage);
    walkChunks(c.in, size, [&](const ChunkHeader& h, u64 length) { readChunk(c, h, length); });
    c.in.seek(start + size);
    return c.in.ok();
}

namespace {

void writeTracks(ByteWriter& w) {
    const std::vector<u8> tracks = trackRecordOrder();
    w.writeTag("TRKS");
    w.writeU32(static_cast<u32>(2 + sizeof(TrackRecord) * tracks.size()));
    w.writeU16(TrackSettings[MasterTrack].Volume);
    for (u8 track : tracks) {
        const TTrackSettings& ts = TrackSettings[track];
        TrackRecord rec{};
        rec.Volume = ts.Volume;
        rec.EffectEnabled = TrackEffectEnabled[track];
        rec.Output = ts.Output;
        rec.EffectId = static_cast<u16>(TrackEffectIdOfSlot(ts.EffectSlot));
        std::memcpy(rec.SavedParams, SavedEffectParams[track], sizeof rec.SavedParams);
        w.write(rec);
    }
}

// Flag byte, text, its zero, and one more zero when the text with its zero has an even length.
void writeMessage(ByteWriter& w) {
    const std::size_t length = strnlen(ModuleMessage, sizeof ModuleMessage - 1);
    if (length == 0) return;
    const std::size_t pad = (length + 1) % 2 == 0 ? 1 : 0;
    w.writeTag(std::string_view("MSG\0", 4));
    w.writeU32(static_cast<u32>(1 + length + 1 + pad));
    w.writeU8(ShowMessageOnLoad);
    w.writeBytes({reinterpret_cast<const u8*>(ModuleMessage), length});
    w.writeZeros(1 + pad);
}

void writeSummary(ByteWriter& w) {
    const ShortString<255>* texts[] = {&ExportSettings.Artist, &ExportSettings.Copyright,
                                       &ExportSettings.Comments, &ExportSettings.Genre};
    std::size_t total = sizeof ExportSettings.IncludeTags;
    for (const auto* t : texts) total += t->size() + 1;
    const std::size_t pad = total % 2;
    w.writeTag(std::string_view("SUM\0", 4));
    w.writeU32(static_cast<u32>(total + pad));
    w.writeBytes(ExportSettings.IncludeTags);
    for (const auto* t : texts) {
        w.writeBytes({reinterpret_cast<const u8*>(t->Text), t->size()});
        w.writeU8(0);
    }
    w.writeZeros(pad);
}

} // namespace

void WriteChunkArea(ByteWriter& out) {
    MemorySink area;
    {
        ByteWriter w(area);
        writeTracks(w);
        writeMessage(w);
        writeSummary(w);
        w.writeTag("TMAP");
        w.writeU32(sizeof GrooveTable);
        w.writeBytes(GrooveTable);
        w.finish();
    }
    out.writeU32(static_cast<u32>(area.bytes.size()));
    out.writeBytes(area.bytes);
}

} // namespace qv2::qv2file
