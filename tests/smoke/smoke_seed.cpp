// The smoke test's helper: writes the modules the real program is started with and seeds its registry
// (English, the "null" output, the wave ring), or prints the recent-file list the program left behind.
//   smoke_seed write <native.qv2> <song.xm>
//   smoke_seed recent
//   smoke_seed message <native.qv2> (a native module whose message shows when it is loaded)
//   smoke_seed language <0|1>       (the registry's Language: French or English)
//   smoke_seed cells <native.qv2>   (the non-empty cells of pattern 0: row, track and the seven bytes)
//   smoke_seed frames <module>      (the frames the whole song lasts at 44100 Hz, as an export counts them)
//   smoke_seed options              (the stored option bytes 0..13, one line)
//   smoke_seed option <index> <0|1> (stores one option byte)
//   smoke_seed volumes <native.qv2> (the song tracks' and the master's volumes: track and volume)
//   smoke_seed device <name>        (the output device the user chose, in the wave ring; "" for none)
//   smoke_seed drumsong <native.qv2> (a native module with the drum section on)
//   smoke_seed drumcells <native.qv2> (the non-empty cells of drum pattern 0: line, track, trigger, volume)
//   smoke_seed instrument-song <native.qv2>  (a native module whose instrument 1 has two slots)
//   smoke_seed instrument <native.qv2>       (instrument 1: slots, note map runs, volume envelope)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/audio_settings.h"
#include "core/config.h"
#include "core/config_io.h"
#include "core/config_state.h"
#include "core/drum_patterns.h"
#include "core/export_settings.h"
#include "core/short_string.h"
#include "core/song_blocks.h"
#include "core/song_ops.h"
#include "core/song_state.h"
#include "engine/engine_link_install.h"
#include "formats/modules/module_loader.h"
#include "formats/modules/xm_module.h"
#include "formats/native/qv2_module.h"
#include "formats/samples/export_command.h"

namespace {

int Write(const char* native, const char* xm) {
    using namespace qv2;
    InstallEngineLink();
    InitSongModel();
    ModuleTitle = "Smoke native";
    if (!SaveQV2Module(native)) return 1;
    ModuleMode = 1;
    ClearModule(ClearAll);
    ModuleTitle = "Smoke XM";
    if (!ExportXMModule(xm)) return 1;
    ReadConfiguration();
    Language = 1;
    FieldAssign(OutputDeviceName, "null");
    UseDirectSound = 0;
    CallbackThreadMode = 0;
    SaveConfiguration();
    CloseConfigurationKeys();
    FreeSongMemory();
    return 0;
}

// A song whose message shows when it is loaded.
int MessageSong(const char* native) {
    using namespace qv2;
    InstallEngineLink();
    InitSongModel();
    ModuleTitle = "Smoke message";
    std::snprintf(ModuleMessage, sizeof ModuleMessage, "%s", "Read me first.");
    ShowMessageOnLoad = 1;
    const bool saved = SaveQV2Module(native);
    FreeSongMemory();
    return saved ? 0 : 1;
}

int Recent() {
    using namespace qv2;
    ReadConfiguration();
    for (int i = 0; i < MaxRecentFiles; ++i)
        if (!RecentFiles[i].empty()) std::printf("%s\n", RecentFiles[i].str().c_str());
    CloseConfigurationKeys();
    return 0;
}

int SetLanguage(const char* language) {
    using namespace qv2;
    ReadConfiguration();
    // The language is the installer's record: the configuration reads it but never writes it.
    const u32 value = std::strcmp(language, "1") == 0 ? 1 : 0;
    WriteRecord(RegProgramKey, ValLanguage, value);
    CloseConfigurationKeys();
    return 0;
}

int Cells(const char* native) {
    using namespace qv2;
    InstallEngineLink();
    InitSongModel();
    if (!LoadModule(native) || PatternData[0] == nullptr) return 1;
    for (int r = 0; r < PatternRows[0]; ++r) {
        for (int t = 0; t < NumTracks; ++t) {
            const u8* c = PatternData[0] + r * NativeRowSize + t * NativeCellSize;
            bool any = false;
            for (int i = 0; i < NativeCellSize; ++i) any = any || c[i] != 0;
            if (any)
                std::printf("%d %d %d %d %d %d %d %d %d\n", r, t, c[0], c[1], c[2], c[3], c[4], c[5], c[6]);
        }
    }
    FreeSongMemory();
    return 0;
}

int Frames(const char* module) {
    using namespace qv2;
    InstallEngineLink();
    InitSongModel();
    if (!LoadModule(module)) return 1;
    ExportSettings.FromPosition = 0;
    ExportSettings.ToPosition = static_cast<u16>(SongLength - 1);
    ExportSettings.SampleRate = 44100;
    std::printf("%u\n", PrepareExportRange());
    FreeSongMemory();
    return 0;
}

// The volumes of the song tracks and the master ("track volume" lines) of a saved module.
int Volumes(const char* native) {
    using namespace qv2;
    InstallEngineLink();
    InitSongModel();
    if (!LoadModule(native)) return 1;
    for (int t = 0; t < NumTracks; ++t) std::printf("%d %d\n", t, TrackSettings[t].Volume);
    std::printf("%d %d\n", MasterTrack, TrackSettings[MasterTrack].Volume);
    FreeSongMemory();
    return 0;
}

int StoredOptions() {
    using namespace qv2;
    ReadConfiguration();
    for (int i = 0; i < OptNoPreviewDuringPlayback + 1; ++i) std::printf(i == 0 ? "%d" : " %d", Options[i]);
    std::printf("\n");
    CloseConfigurationKeys();
    return 0;
}

int SetOption(const char* index, const char* value) {
    using namespace qv2;
    ReadConfiguration();
    Options[std::atoi(index) & 15] = static_cast<u8>(std::atoi(value) != 0 ? 1 : 0);
    SaveConfiguration();
    CloseConfigurationKeys();
    return 0;
}

// Marks tool window `index` always visible (on top of the others).
int SetOnTop(const char* index) {
    using namespace qv2;
    ReadConfiguration();
    TopWindows[std::atoi(index) & 15] = 1;
    SaveConfiguration();
    CloseConfigurationKeys();
    return 0;
}

int SetDevice(const char* name) {
    using namespace qv2;
    ReadConfiguration();
    FieldAssign(OutputDeviceName, name);
    UseDirectSound = 0;
    CallbackThreadMode = 0;
    SaveConfiguration();
    CloseConfigurationKeys();
    return 0;
}

int DrumSong(const char* native) {
    using namespace qv2;
    InstallEngineLink();
    InitSongModel();
    ModuleTitle = "Smoke drums";
    DrumsEnabled = 1;
    if (DrumPatternBlockForWrite(0) == nullptr) return 1;
    const bool saved = SaveQV2Module(native);
    FreeSongMemory();
    return saved ? 0 : 1;
}

int DrumCells(const char* native) {
    using namespace qv2;
    InstallEngineLink();
    InitSongModel();
    if (!LoadModule(native) || DrumPatternData[0] == nullptr) return 1;
    for (int line = 0; line < DrumPatternRows[0]; ++line)
        for (int t = 0; t < NumDrumTracks; ++t) {
            const TDrumCell& c = *DrumCell(DrumPatternData[0], line, t);
            if (c.Trigger != 0 || c.Volume != 0 || c.FinePitch != 0 || c.Unused != 0)
                std::printf("%d %d %d %d\n", line, t, c.Trigger, c.Volume);
        }
    FreeSongMemory();
    return 0;
}

// Instrument 1 plays bank sample 1 on slot 0 and bank sample 2 on slot 1; note 49 maps to slot 1, every other
// note to slot 0; its volume envelope runs from (0, 64) to (100, 0).
int InstrumentSong(const char* native) {
    using namespace qv2;
    InstallEngineLink();
    InitSongModel();
    ModuleTitle = "Smoke instrument";
    for (int s = 1; s <= 2; ++s) {
        SampleData[s] = AllocSampleData(64);
        TSampleHeader& h = SampleHeaders[s];
        h.Size = h.Frames = 64;
        h.Rate = 22050;
        h.BytesPerSample = h.Channels = h.BytesPerFrame = 1;
        h.Volume = 32768;
        h.BaseNote = 49;
        SampleNames[s] = s == 1 ? "low" : "high";
    }
    InstrumentUsed[0] = 1;
    NumInstruments = 1;
    InstrumentNames[1] = "Smoke";
    TInstrument& ins = Instruments[1];
    ins.SlotCount = 2;
    InstrumentSlots[1][0].Sample = 1;
    InstrumentSlots[1][1].Sample = 2;
    for (u8& e : ins.NoteMap) e = 0;
    ins.NoteMap[48] = 1;
    TEnvelope& v = InstrumentEnvelopes[1][EnvVolume];
    v.Flags = EnvOn;
    v.PointCount = 2;
    v.Points[0] = {0, 64};
    v.Points[1] = {100, 0};
    const bool ok = SaveQV2Module(native);
    FreeSongMemory();
    return ok ? 0 : 1;
}

int Instrument(const char* native) {
    using namespace qv2;
    InstallEngineLink();
    InitSongModel();
    if (!LoadModule(native)) return 1;
    const TInstrument& ins = Instruments[1];
    std::printf("slots %d: %d %d\n", ins.SlotCount, InstrumentSlots[1][0].Sample,
                InstrumentSlots[1][1].Sample);
    std::printf("map");
    int start = 1;
    for (int n = 2; n <= 97; ++n) {
        if (n <= 96 && ins.NoteMap[n - 1] == ins.NoteMap[start - 1]) continue;
        std::printf(" %d-%d:%d", start, n - 1, ins.NoteMap[start - 1]);
        start = n;
    }
    const TEnvelope& v = InstrumentEnvelopes[1][EnvVolume];
    std::printf("\nvolume flags %d sustain %d loop %d-%d:", v.Flags, v.SustainPoint, v.LoopStart, v.LoopEnd);
    for (int i = 0; i < v.PointCount; ++i) std::printf(" %d,%d", v.Points[i].X, v.Points[i].Y);
    std::printf("\n");
    FreeSongMemory();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "write") == 0) return Write(argv[2], argv[3]);
    if (argc == 2 && std::strcmp(argv[1], "recent") == 0) return Recent();
    if (argc == 3 && std::strcmp(argv[1], "message") == 0) return MessageSong(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "language") == 0) return SetLanguage(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "cells") == 0) return Cells(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "frames") == 0) return Frames(argv[2]);
    if (argc == 2 && std::strcmp(argv[1], "options") == 0) return StoredOptions();
    if (argc == 4 && std::strcmp(argv[1], "option") == 0) return SetOption(argv[2], argv[3]);
    if (argc == 3 && std::strcmp(argv[1], "volumes") == 0) return Volumes(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "device") == 0) return SetDevice(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "ontop") == 0) return SetOnTop(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "drumsong") == 0) return DrumSong(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "drumcells") == 0) return DrumCells(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "instrument-song") == 0) return InstrumentSong(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "instrument") == 0) return Instrument(argv[2]);
    std::fprintf(stderr, "usage: smoke_seed write <native.qv2> <song.xm> | recent\n");
    return 2;
}
