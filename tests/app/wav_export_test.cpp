// The WAV export extension as the program runs it: the host loads the built WavExport.qvx from a temporary
// program folder, and File > Export (with Shift: the stored settings) calls its export procedure with the
// engine's render routine. The files are read back and compared with the offline render that qv2-render
// makes of the same song.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/extensions/extension_host.h"
#include "core/audio_settings.h"
#include "core/config_state.h"
#include "core/engine_link.h"
#include "core/export_settings.h"
#include "core/play_control.h"
#include "core/play_state.h"
#include "core/services.h"
#include "core/song_ops.h"
#include "core/song_state.h"
#include "core/tempo.h"
#include "core/user_texts.h"
#include "engine/filter/instrument_filter.h"
#include "engine/mix/mixing_methods.h"
#include "engine/mix_buffers.h"
#include "engine/render_entries.h"
#include "engine/render_state.h"
#include "extension_fixture.h"
#include "formats/samples/export_command.h"
#include "formats/samples/sample_registry.h"
#include "offline_render.h"
#include "stress_song.h"
#include "support/file_size_limit.h"
#include "support/temp_folder.h"

namespace qv2 {
namespace {

u32 le32(const std::string& b, std::size_t at) {
    u32 v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<u8>(b[at + i]);
    return v;
}
u32 le16(const std::string& b, std::size_t at) {
    return static_cast<u8>(b[at]) | u32{static_cast<u8>(b[at + 1])} << 8;
}

// A PCM WAVE file as read back: the header fields, the data, the INFO texts.
struct WaveRead {
    bool valid = false;
    u32 riffSize = 0, channels = 0, rate = 0, byteRate = 0, blockAlign = 0, bits = 0, formatTag = 0;
    std::string data;
    bool hasList = false;
    std::map<std::string, std::string> info; // id -> text without its terminator
};

WaveRead readWave(const std::filesystem::path& file) {
    WaveRead w;
    const std::string b = test::ReadFileText(file);
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return w;
    w.riffSize = le32(b, 4);
    if (w.riffSize != b.size() - 8) return w;
    bool fmt = false;
    bool data = false;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        const u32 size = le32(b, at + 4);
        const std::size_t body = at + 8;
        if (body + size > b.size()) return w;
        if (id == "fmt " && size == 16) {
            fmt = true;
            w.formatTag = le16(b, body);
            w.channels = le16(b, body + 2);
            w.rate = le32(b, body + 4);
            w.byteRate = le32(b, body + 8);
            w.blockAlign = le16(b, body + 12);
            w.bits = le16(b, body + 14);
        } else if (id == "data") {
            data = true;
            w.data = b.substr(body, size);
        } else if (id == "LIST" && b.compare(body, 4, "INFO") == 0) {
            w.hasList = true;
            for (std::size_t t = body + 4; t + 8 <= body + size;) {
                const u32 n = le32(b, t + 4);
                const std::string text = b.substr(t + 8, n);
                w.info[b.substr(t, 4)] = text.substr(0, text.find('\0'));
                t += 8 + n + (n & 1);
            }
        }
        at = body + size + (size & 1);
    }
    w.valid = fmt && data;
    return w;
}

std::string dateText(std::time_t when) {
    std::tm d{};
    localtime_r(&when, &d);
    return std::to_string(d.tm_year + 1900) + "-" + std::to_string(d.tm_mon + 1) + "-" +
           std::to_string(d.tm_mday);
}

s32 sample16(const std::string& d, std::size_t i) {
    return static_cast<s16>(le16(d, 2 * i));
}
s32 sample24(const std::string& d, std::size_t i) {
    const u32 v = static_cast<u8>(d[3 * i]) | u32{static_cast<u8>(d[3 * i + 1])} << 8 |
                  u32{static_cast<u8>(d[3 * i + 2])} << 16;
    return static_cast<s32>(v << 8) >> 8;
}
s32 sample8(const std::string& d, std::size_t i) {
    return static_cast<u8>(d[i]) - 128;
}

// The audio options and playback state the extension changes while it exports.
struct EngineSettings {
    u8 bytes, channels, amplification, method, polyphony, trackEffects, ramping;
    u32 align, rate, bufferBytes, ringBytes, bufferCount, bufferFrames, filterLength;
    std::vector<u8*> buffers;
    u8 playState, soundEnabled;
    bool mixBuffers;
    s32 exportFormats;
    bool operator==(const EngineSettings&) const = default;
};

EngineSettings engineSettings() {
    return {OutputBytesPerSample,
            OutputChannels,
            Amplification,
            MixingMethodIndex,
            Polyphony,
            TrackEffectsEnabled,
            RampingEnabled,
            OutputBlockAlign,
            MixFreq,
            WaveBufferBytes,
            RingBytes,
            WaveBufferCount,
            BufferFrames.load(),
            FilterLength,
            std::vector<u8*>(std::begin(WaveBufferPtrs), std::end(WaveBufferPtrs)),
            PlayState.load(),
            SoundEnabled.load(),
            MasterBuffer != nullptr,
            ExportFormatCount};
}

class WavExport : public test::ExtensionTest {
protected:
    test::TempFolder out;

    void SetUp() override {
        ExtensionTest::SetUp();
        InitPlayerCode();
        RegisterFilters();
        bench::SetOutputFormat(44100, 1);
        SoundEnabled.store(0); // the output is closed
        Language = 1;
        SetLanguage();
        loadExtension();
        // File > Export needs its dialog to exist; with Shift it is never shown.
        ShowExportDialog = [] { return int{ExportCancelled}; };
        // Three positions of a song whose six voices always sound, two seconds each.
        bench::StressSong song{};
        ASSERT_TRUE(bench::BuildStressSong(6, 25, song));
        ASSERT_EQ(song.positions, 3);
        Speed.store(1);
        ModuleTitle = "Stress";
    }

    void loadExtension() {
        std::filesystem::create_directories(app / "Extensions");
        std::filesystem::copy_file(QV2_WAV_EXPORT_FILE, app / "Extensions" / "WavExport.qvx",
                                   std::filesystem::copy_options::overwrite_existing);
        AppStarted = true;
        LoadExtensions();
    }

    // A FastTracker command (effect and parameter as a native cell holds them) on track 0.
    static void command(int pattern, int row, u16 param) {
        TPatternCell* c = NativeCell(PatternData[pattern], row, 0);
        c->Effect = 0;
        c->Param = param;
    }

    // File > Export with Shift held: the stored settings, positions from..to.
    std::filesystem::path exportAs(const std::string& name, u8 bytes, u8 channels, u16 from = 0, u16 to = 2,
                                   u32 rate = 44100) {
        TExportSettings& e = ExportSettings;
        e.FileName = (out / name).string();
        e.BytesPerSample = bytes;
        e.Channels = channels;
        e.BlockAlign = static_cast<u8>(bytes * channels);
        e.FromPosition = from;
        e.ToPosition = to;
        e.SampleRate = rate;
        ShiftDown = 1;
        BuildExport();
        return out / name;
    }

    // qv2-render's render of the range at 44100 Hz, 16-bit stereo.
    static std::string referenceRender(u16 from, u16 to) {
        ShiftDown = 0; // playback starts at the first row
        ExportSettings.FromPosition = from;
        ExportSettings.ToPosition = to;
        std::string frames;
        const bench::RenderResult r = bench::RenderSong(0, [&](const void* data, u32 count) {
            frames.append(static_cast<const char*>(data), std::size_t{count} * 4);
        });
        EXPECT_TRUE(r.ok);
        return frames;
    }
};

TEST_F(WavExport, TheExtensionRegistersItsFormat) {
    ASSERT_EQ(ExportFormatCount, 1);
    EXPECT_EQ(FormatExtension(ExportFormats[0]), ".WAV");
    EXPECT_EQ(std::string(ExportFormats[0].Description, ExportFormats[0].DescriptionLength), "Wave files");
    EXPECT_EQ(ExportFormats[0].First.Capabilities & 1u, 1u);
    ASSERT_EQ(ExtensionMenuRecords().about.size(), 1u);
    EXPECT_EQ(ExtensionMenuRecords().about[0].caption, "Wave export");
    RunExtensionAbout(0);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].caption, "Wave export");
    EXPECT_EQ(prompter.shown[0].icon, MsgIcon::Information);
    EXPECT_EQ(prompter.shown[0].text.rfind("Wave export\n\nWrites the song", 0), 0u);
}

TEST_F(WavExport, SixFormatsReadBackWithTheirHeadersAtOneLevel) {
    struct Format {
        u8 bytes, channels;
        u32 bits, align;
    };
    const Format formats[] = {{1, 1, 8, 1},  {1, 2, 8, 2},  {2, 1, 16, 2},
                              {2, 2, 16, 4}, {4, 1, 24, 3}, {4, 2, 24, 6}};
    std::map<std::pair<u32, u32>, std::string> data; // (bits, channels) -> data
    ExportSettings.Gain = 3;                         // nothing clips, in any format
    u32 frames = 0;
    for (const Format& f : formats) {
        const std::string name = std::to_string(f.bits) + "-" + std::to_string(f.channels) + ".wav";
        const WaveRead w = readWave(exportAs(name, f.bytes, f.channels, 0, 0, 22050));
        ASSERT_TRUE(w.valid) << name;
        EXPECT_EQ(w.formatTag, 1u);
        EXPECT_EQ(w.channels, f.channels);
        EXPECT_EQ(w.rate, 22050u);
        EXPECT_EQ(w.bits, f.bits);
        EXPECT_EQ(w.blockAlign, f.align);
        EXPECT_EQ(w.byteRate, 22050u * f.align);
        ASSERT_EQ(w.data.size() % f.align, 0u) << name;
        if (frames == 0) frames = static_cast<u32>(w.data.size() / f.align);
        EXPECT_EQ(w.data.size() / f.align, frames) << name;
        EXPECT_FALSE(w.hasList);
        data[{f.bits, f.channels}] = w.data;
    }
    EXPECT_EQ(prompter.shown.size(), 0u);
    ASSERT_GT(frames, 40000u);

    // The same mix at each width: 8 and 24 bits are the 16-bit values at 8 bits less and more, within the
    // rounding of each conversion (mono adds the halving of the channel sum).
    for (u32 channels : {1u, 2u}) {
        const std::string& d16 = data[{16, channels}];
        const std::string& d8 = data[{8, channels}];
        const std::string& d24 = data[{24, channels}];
        int loud = 0;
        for (std::size_t i = 0; i < std::size_t{frames} * channels; ++i) {
            const s32 s16 = sample16(d16, i);
            loud += std::abs(s16) > 2000;
            ASSERT_LE(std::abs(sample24(d24, i) - s16 * 256), 2 * 256)
                << "24-bit value " << i << " of " << channels << " channels";
            ASSERT_LE(std::abs(sample8(d8, i) * 256 - s16), 2 * 256)
                << "8-bit value " << i << " of " << channels << " channels";
        }
        EXPECT_GT(loud, 1000);
    }
}

TEST_F(WavExport, SixteenBitStereoIsQv2RendersOutput) {
    // Speed 2 in position 0 (before a range from position 1), 150 BPM and back to 125 in the other two.
    command(1, 4, 0x0F02);
    command(0, 10, 0x0F96);
    command(0, 50, 0x0F7D);
    // Playing a speed or tempo command changes the song's values: each render starts from the same ones.
    const auto songStart = [] {
        Speed.store(1);
        SamplesPerTick44k.store(882);
        UpdateSamplesPerTick();
        RememberStartTempo(); // the song's own values
    };
    for (u16 from : {0, 1}) {
        songStart();
        const u32 totalFrames = [&] {
            ExportSettings.FromPosition = from;
            ExportSettings.ToPosition = 2;
            ExportSettings.SampleRate = 44100;
            return PrepareExportRange();
        }();
        hooks.clear();
        const WaveRead w = readWave(exportAs("song.wav", 2, 2, from, 2));
        ASSERT_TRUE(w.valid);
        EXPECT_EQ(w.data.size(), std::size_t{totalFrames} * 4) << "the file holds TotalFrames frames";
        const u32 buffers = (totalFrames + 4095) / 4096; // the progress bar steps once a buffer
        EXPECT_TRUE(hooks.called("progressSetup(" + std::to_string(buffers) + ",1)"));
        EXPECT_EQ(hooks.count("progressStep"), static_cast<int>(buffers));
        songStart();
        if (from == 1) PrepareExportRange(); // the song's values as the export began
        const std::string reference = referenceRender(from, 2);
        ASSERT_EQ(w.data.size(), reference.size()) << "from position " << from;
        EXPECT_TRUE(w.data == reference) << "from position " << from;
    }
}

TEST_F(WavExport, APatternLoopPlaysAgainInTheNextExport) {
    // Rows 0..8 of position 1 twice (E60 and E62 on track 0).
    command(0, 0, 0x0E60);
    command(0, 8, 0x0E62);
    const std::string first = readWave(exportAs("a.wav", 2, 2, 1, 1)).data;
    const std::string second = readWave(exportAs("b.wav", 2, 2, 1, 1)).data;
    EXPECT_TRUE(first == second);
    EXPECT_TRUE(first == referenceRender(1, 1));
}

TEST_F(WavExport, TheSummaryHoldsTheChosenTags) {
    TExportSettings& e = ExportSettings;
    e.SaveSummary = 1;
    const u8 tags[6] = {1, 1, 0, 1, 1, 0};
    std::copy(std::begin(tags), std::end(tags), e.IncludeTags);
    e.Artist = "Ann";
    e.Copyright = "(c) nobody";
    e.Comments = "one\r\ntwo";
    e.Genre = "Demo";
    const std::time_t before = std::time(nullptr);
    const WaveRead w = readWave(exportAs("tags.wav", 1, 1, 0, 0));
    const std::time_t after = std::time(nullptr);
    ASSERT_TRUE(w.valid);
    ASSERT_TRUE(w.hasList);
    EXPECT_EQ(w.info.size(), 4u);
    EXPECT_EQ(w.info.at("INAM"), "Stress");
    EXPECT_EQ(w.info.at("IART"), "Ann");
    EXPECT_EQ(w.info.at("ICMT"), "one\r\ntwo");
    const std::string date = w.info.at("ICRD");
    EXPECT_TRUE(date == dateText(before) || date == dateText(after)) << date;

    e.SaveSummary = 0;
    const WaveRead plain = readWave(exportAs("plain.wav", 1, 1, 0, 0));
    ASSERT_TRUE(plain.valid);
    EXPECT_FALSE(plain.hasList);
    EXPECT_EQ(plain.data, w.data);
}

TEST_F(WavExport, AWriteFailureShowsOneMessageAndLeavesNoFile) {
    for (u32 language : {1u, 0u}) {
        UnloadExtensions();
        Language = static_cast<u8>(language);
        SetLanguage();
        loadExtension();
        prompter.shown.clear();
        const EngineSettings settings = engineSettings();
        {
            const test::FileSizeLimit limit(100000);
            exportAs("big.wav", 2, 2);
        }
        // The message, then the reason: the system's for a file-size limit, ours for a missing folder.
        const std::string message =
            language == 1 ? "Write error on this file!\r\n" : "Erreur d'écriture sur ce fichier !\r\n";
        exportAs("missing/x.wav", 2, 2);
        ASSERT_EQ(prompter.shown.size(), 2u);
        EXPECT_EQ(prompter.shown[0].text, message + std::strerror(EFBIG) + ".");
        EXPECT_EQ(prompter.shown[1].text,
                  message + (language == 1 ? "The folder does not exist." : "Le dossier n'existe pas."));
        EXPECT_EQ(prompter.shown[0].icon, MsgIcon::Stop);
        EXPECT_TRUE(test::FolderNames(out.path()).empty());
        EXPECT_TRUE(engineSettings() == settings);
    }

    // A file that is there stays as it was.
    test::WriteFileText(out / "big.wav", "old");
    {
        const test::FileSizeLimit limit(100000);
        exportAs("big.wav", 2, 2);
    }
    EXPECT_EQ(test::ReadFileText(out / "big.wav"), "old");
    EXPECT_EQ(test::FolderNames(out.path()), std::vector<std::string>{"big.wav"});
}

TEST_F(WavExport, OptionsPlaybackStateAndRegistriesComeBack) {
    MixFreq = 48000;
    Amplification = 7;
    MixingMethodIndex = 0;
    RampingEnabled = 0;
    FilterLength = 48;
    WaveBufferCount = 3;
    ExportSettings.Gain = 9;
    const EngineSettings settings = engineSettings();
    const std::vector<TSampleFormat> formats(ExportFormats, ExportFormats + ExportFormatCount);
    for (u8 bytes : {4, 1}) {
        exportAs("one.wav", bytes, 2, 1, 1);
        EXPECT_TRUE(engineSettings() == settings) << int{bytes};
    }
    EXPECT_EQ(PostMixHook.load(), nullptr);
    ASSERT_EQ(ExportFormatCount, 1);
    EXPECT_EQ(std::memcmp(&formats[0], &ExportFormats[0], sizeof(TSampleFormat)), 0);
    EXPECT_TRUE(prompter.shown.empty());

    // Playing before the export: playing again after it, with the output open.
    SoundEnabled.store(1);
    StartPlay(PlaySong);
    exportAs("two.wav", 2, 2, 1, 1);
    EXPECT_EQ(PlayState.load(), PlaySong);
    EXPECT_EQ(SoundEnabled.load(), 1);
    StopPlay();
    SoundEnabled.store(0);
}

} // namespace
} // namespace qv2
