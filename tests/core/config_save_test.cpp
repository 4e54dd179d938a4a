// SaveConfiguration, SaveRecentFilesAndBuild and SaveColorSchemes, and what they give back when read.
#include "config_fixture.h"
#include "core/audio_settings.h"
#include "core/config_colors.h"
#include "core/config_export.h"
#include "core/config_state.h"
#include "core/config_values.h"

namespace qv2 {
namespace {

using test::ConfigTest;

// The tests fill the global settings, save them, and then check either the stored bytes or the
// globals after a new read. A table gives the address and size of each setting, so that the round
// trip can copy, overwrite and compare them all without knowing their types. Most tests call
// ReadConfiguration before saving, since it opens the keys that the saves write to. Saving is
// split over three functions, and several tests depend on which of them touches which value. The
// last test stands apart: it needs no registry and checks how icon locations are taken apart.
struct Setting {
    const char* name;
    void* data;
    std::size_t size;
};

// Every setting that the configuration stores, as bytes ("Language" is Setup's to write).
std::vector<Setting> StoredSettings() {
    // The pointers lead to the live globals, and the round trip writes through them with memset,
    // so an entry must hold its bytes in place and own no memory elsewhere. A new stored setting
    // needs a row here and a changed value in SetEverySetting, or the round trip says nothing
    // about it.
    return {
        {"Options", Options, sizeof Options},
        {"Display", Display, sizeof Display},
        {"VUStyle", &VUStyle, 1},
        {"PatternInMain", &PatternInMain, 1},
        {"DisplayMode", &DisplayMode, 1},
        {"PatternFont", &PatternFont, sizeof PatternFont},
        {"RecentFileCount", &RecentFileCount, 1},
        {"RecentFiles", RecentFiles, sizeof RecentFiles},
        {"ModuleFolder", &ModuleFolder, sizeof ModuleFolder},
        {"SampleFolder", &SampleFolder, sizeof SampleFolder},
        {"InstrumentFolder", &InstrumentFolder, sizeof InstrumentFolder},
        {"WindowPositions", WindowPositions, sizeof WindowPositions},
        {"TopWindows", TopWindows, sizeof TopWindows},
        {"OutputBytesPerSample", &OutputBytesPerSample, 1},
        {"OutputChannels", &OutputChannels, 1},
        {"MixFreq", &MixFreq, sizeof MixFreq},
        {"MixingMethodIndex", &MixingMethodIndex, 1},
        {"WaveBufferCount", &WaveBufferCount, sizeof WaveBufferCount},
        {"WaveBufferBytes", &WaveBufferBytes, sizeof WaveBufferBytes},
        {"CallbackThreadMode", &CallbackThreadMode, 1},
        {"Amplification", &Amplification, 1},
        {"AutoAmplification", &AutoAmplification, 1},
        {"Polyphony", &Polyphony, 1},
        {"TrackEffectsEnabled", &TrackEffectsEnabled, 1},
        {"UseDirectSound", &UseDirectSound, 1},
        {"DSWriteCursorMode", &DSWriteCursorMode, 1},
        {"EstimateWavePosition", &EstimateWavePosition, 1},
        {"RampingEnabled", &RampingEnabled, 1},
        {"FilterLength", &FilterLength, sizeof FilterLength},
        {"OutputDeviceName", OutputDeviceName, sizeof OutputDeviceName},
        {"MidiInDeviceName", MidiInDeviceName, sizeof MidiInDeviceName},
        {"MidiOptions", MidiOptions, sizeof MidiOptions},
        {"KeyboardFunctions", KeyboardFunctions, sizeof KeyboardFunctions},
        {"PrefBytesPerSample", &PrefBytesPerSample, 1},
        {"PrefChannels", &PrefChannels, 1},
        {"PrefFrequency", &PrefFrequency, sizeof PrefFrequency},
        {"PrefMixingMethod", &PrefMixingMethod, 1},
        {"ColorTable", ColorTable, sizeof ColorTable},
        {"ColorSchemes", ColorSchemes, sizeof ColorSchemes},
        {"ExportFileName", &ExportSettings.FileName, sizeof ExportSettings.FileName},
        {"ExportParams", reinterpret_cast<u8*>(&ExportSettings) + ExportParamsOffset, ExportParamsBytes},
    };
}

// Copies the bytes out, so a snapshot stays as it was when the globals change. Its order is that
// of StoredSettings, which lets the caller match the two by index.
std::vector<std::vector<u8>> Snapshot() {
    std::vector<std::vector<u8>> out;
    for (const Setting& s : StoredSettings()) {
        const auto* p = static_cast<const u8*>(s.data);
        out.emplace_back(p, p + s.size);
    }
    return out;
}

// Every setting away from its default, within what reading accepts.
void SetEverySetting() {
    // Options are on at odd places and the display flags at even ones, so a shift by one or a
    // mix-up of the two arrays is noticed. The flag that reading forces to zero has to be 0 here,
    // or it could not come back as saved.
    for (int i = 0; i < 16; ++i) Options[i] = static_cast<u8>(i & 1);
    for (int i = 0; i < 16; ++i) Display[i] = i == DispAlwaysZero ? 0 : static_cast<u8>((i + 1) & 1);
    VUStyle = 3;
    PatternInMain = 0;
    DisplayMode = 2;
    PatternFont = 6;
    RecentFileCount = 13;
    for (int i = 0; i < MaxRecentFiles; ++i) RecentFiles[i] = "/music/song " + std::to_string(i) + ".qv2";
    RecentFiles[5] = std::string(255, 'r');
    ModuleFolder = "/music/modules";
    SampleFolder = "/music/échantillons";
    // The longest path that reading accepts; with its terminating zero it takes 256 bytes.
    InstrumentFolder = std::string(255, 'i');
    for (int i = 0; i < NumWindowPositions; ++i)
        WindowPositions[i] = {static_cast<s16>(-10 * i), static_cast<s16>(20 * i), 640,
                              static_cast<s16>(480 + i)};
    // Entries 3 and 6 get 0 and the others -1, so both states are covered and the negative number
    // must keep its sign.
    for (int i = 1; i <= 8; ++i) TopWindows[i] = (i % 3) ? -1 : 0;
    OutputBytesPerSample = 1;
    OutputChannels = 1;
    MixFreq = 48000;
    MixingMethodIndex = 5;
    WaveBufferCount = 16;
    // Any size is a whole number of frames here, as one byte for one channel makes a frame of 1
    // byte, and reading leaves it as it is.
    WaveBufferBytes = 28224;
    CallbackThreadMode = 1;
    Amplification = 12;
    AutoAmplification = 1;
    Polyphony = 0;
    TrackEffectsEnabled = 0;
    UseDirectSound = 1;
    DSWriteCursorMode = 1;
    EstimateWavePosition = 1;
    RampingEnabled = 0;
    FilterLength = 48;
    FieldAssign(OutputDeviceName, "hw:CARD=PCH,DEV=0");
    FieldAssign(MidiInDeviceName, "20:0");
    for (int i = 0; i < 8; ++i) MidiOptions[i] = static_cast<u8>(i < 2);
    for (int i = 0; i < 8; ++i) KeyboardFunctions[i] = static_cast<u8>(60 + i);
    PrefBytesPerSample = 4;
    PrefChannels = 1;
    PrefFrequency = 96000;
    PrefMixingMethod = 7;
    // The last colour is 0x102030 times 16, or 0x01020300, so the fourth byte of a colour has to
    // survive as well.
    for (int i = 0; i < NumColors; ++i) ColorTable[i] = 0x102030u * (i + 1);
    for (int s = 0; s < 3; ++s) {
        ColorSchemes[s].Name = "Scheme " + std::to_string(s);
        for (int i = 0; i < NumColors; ++i) ColorSchemes[s].Colors[i] = 0x010000u * s + i;
    }
    // 32 characters is as long as a scheme name gets when read; a longer one would come back cut
    // and fail the comparison.
    ColorSchemes[2].Name = std::string(32, 'S');
    ExportSettings.FileName = "/renders/song.wav";
    ExportSettings.BytesPerSample = 4;
    ExportSettings.Channels = 1;
    // Must be sample size times channels, here 4 times 1, because reading works it out again and a
    // different number would not come back.
    ExportSettings.BlockAlign = 4;
    ExportSettings.Gain = 12; // the highest gain
    ExportSettings.MixingMethod = 6;
    ExportSettings.Polyphony = 0;
    ExportSettings.TrackEffects = 0;
    ExportSettings.SampleRate = 96000;
    // Reading passes this field through unchanged, so an unusual number can be used. Reserved2 is
    // not set here, as reading makes it 1 whatever was stored.
    ExportSettings.Reserved3 = 0xCAFEF00D;
}

// SaveConfiguration goes first so that the colour table, the unnamed value of "Colors", is in the
// key before the schemes are added.
void SaveAll() {
    SaveConfiguration();
    SaveRecentFilesAndBuild();
    SaveColorSchemes();
}

TEST_F(ConfigTest, EverySettingComesBackAsItWasSaved) {
    ReadConfiguration();
    SetEverySetting();
    SaveAll();
    const auto saved = Snapshot();
    const std::string file = test::ReadFileText(store.hiveFile(RegHive::CurrentUser));

    // Overwrites each setting with 0x5A bytes, so that one which is not read again differs from
    // its snapshot instead of passing with its old content.
    for (const Setting& s : StoredSettings()) std::memset(s.data, 0x5A, s.size);
    // The open keys belong to the fixture's store. They have to be closed before another store
    // takes its place, or the read below could still go through them.
    CloseConfigurationKeys();
    RegistryStore fresh(folder.path()); // as the next start would
    ScopedRegistry scoped(fresh);
    ReadConfiguration();
    const auto read = Snapshot();
    const auto settings = StoredSettings();
    for (std::size_t i = 0; i < settings.size(); ++i) EXPECT_EQ(read[i], saved[i]) << settings[i].name;

    // Saving again writes the very same bytes.
    SaveAll();
    EXPECT_EQ(test::ReadFileText(fresh.hiveFile(RegHive::CurrentUser)), file);
    // The keys now belong to the local store, which is destroyed when this body ends. TearDown
    // runs after that and would close them too late.
    CloseConfigurationKeys();
}

TEST_F(ConfigTest, TheStoredLayoutsAreByteExact) {
    ReadConfiguration();
    SetEverySetting();
    SaveAll();
    const auto wave = stored(ValWaveOutOptions);
    // Numbers are stored with the lowest byte first: 80 BB is 0xBB80, the rate 48000, and 40 6E 00
    // 00 is 0x6E40, the buffer size 28224. After these come ten single-byte settings, ending with
    // the filter length 48.
    const std::vector<u8> expectWave = {1, 1,  0x80, 0xBB, 5, 16, 0x40, 0x6E, 0, 0,
                                        1, 12, 1,    0,    0, 1,  1,    1,    0, 48};
    ASSERT_EQ(wave.size(), 20u);
    for (std::size_t i = 0; i < 20; ++i) EXPECT_EQ(static_cast<u8>(wave[i]), expectWave[i]) << i;
    const auto display = stored(ValDisplay);
    ASSERT_EQ(display.size(), 20u);
    // The first sixteen bytes are the display flags; the four single settings follow in the order
    // meter style, docked pattern, logo area and font.
    EXPECT_EQ(static_cast<u8>(display[16]), 3);
    EXPECT_EQ(static_cast<u8>(display[17]), 0);
    EXPECT_EQ(static_cast<u8>(display[18]), 2);
    EXPECT_EQ(static_cast<u8>(display[19]), 6);
    const auto prefs = storedRecord<TBuildingPreferences>(ValBuildingPreferences);
    const s32 frequency = prefs.Frequency; // packed: by value
    EXPECT_EQ(frequency, 96000);
    EXPECT_EQ(prefs.Unused, 0);
    const auto params = stored(ValLastBuildParams);
    ASSERT_EQ(params.size(), 16u);
    EXPECT_EQ(static_cast<u8>(params[3]), 12);    // gain
    EXPECT_EQ(static_cast<u8>(params[7]), 1);     // reserved, 1 after reading
    EXPECT_EQ(static_cast<u8>(params[12]), 0x0D); // the last reserved bytes as they are
    EXPECT_EQ(stored(ValWindows).size(), 72u);
    EXPECT_EQ(stored(ValTopWindows).size(), 64u);
    EXPECT_EQ(stored("", "Colors").size(), 64u);
    EXPECT_EQ(stored(ValModulesFolder, "Folders").size(), 15u); // text and terminating zero
    std::uint32_t size = 0;
    RegType type{};
    // An empty buffer asks for the size and type alone. The type matters because a four-byte
    // binary value would look the same to stored().
    ASSERT_EQ(key().queryValue(ValLastFiles, {}, &size, &type), RegStatus::Success);
    EXPECT_EQ(type, RegType::Dword);
    EXPECT_EQ(stored(ValLastFiles)[0], std::byte{13});
}

TEST_F(ConfigTest, DeviceNamesAreSavedOnlyWhenSet) {
    key().setString(ValWaveOutDevice, "old device");
    ReadConfiguration();
    FieldAssign(OutputDeviceName, "");
    FieldAssign(MidiInDeviceName, "");
    SaveConfiguration();
    // Ten characters and the terminating zero of "old device". An empty name is passed over when
    // saving, neither written nor taken as a wish to delete.
    EXPECT_EQ(stored(ValWaveOutDevice).size(), 11u); // the stored name stays
    EXPECT_FALSE(exists(ValMidiInDevice));
}

TEST_F(ConfigTest, ADeviceTheProgramChoseItselfIsNotStoredAsTheUsers) {
    ReadConfiguration();
    FieldAssign(OutputDeviceName, "null");
    // Saving compares the device name with this one. While they are equal, the name counts as the
    // program's own choice and is left out of the registry.
    AutomaticOutputDevice = "null"; // the silent fallback of a start without a sound device
    SaveConfiguration();
    ReadConfiguration();
    EXPECT_EQ(FieldView(OutputDeviceName), ""); // the next start chooses again

    FieldAssign(OutputDeviceName, "hw:CARD=PCH,DEV=0"); // then the user chose
    SaveConfiguration();
    ReadConfiguration();
    EXPECT_EQ(FieldView(OutputDeviceName), "hw:CARD=PCH,DEV=0");
}

TEST_F(ConfigTest, RecentFilesKeepOlderValuesUnderEmptyEntries) {
    key("LastFiles").setString("03", "/older/three.xm");
    // Value names are the entry's index as two hexadecimal digits, so "0A" is entry 10 and "0F"
    // below is entry 15.
    key("LastFiles").setString("0A", "/older/ten.xm");
    ReadConfiguration();
    EXPECT_EQ(RecentFiles[3], "/older/three.xm");
    for (auto& f : RecentFiles) f.clear();
    RecentFiles[0] = "/new/zero.qv2";
    RecentFiles[10] = "/new/ten.qv2";
    RecentFiles[15] = "/new/fifteen.qv2";
    SaveRecentFilesAndBuild();
    EXPECT_EQ(stored("00", "LastFiles").size(), 14u);
    // Entry 3 was empty when saved, yet its 15 characters and zero are still stored, and the read
    // below brings the path back. Entry 10 had a new path, so its old value was replaced.
    EXPECT_EQ(stored("03", "LastFiles").size(), 16u);
    EXPECT_EQ(stored("0A", "LastFiles").size(), 13u);
    EXPECT_TRUE(exists("0F", "LastFiles"));
    EXPECT_FALSE(exists(ValLastBuiltFile)); // no export file name yet
    EXPECT_EQ(stored(ValLastBuildParams).size(), 16u);
    ReadConfiguration();
    EXPECT_EQ(RecentFiles[3], "/older/three.xm");
    EXPECT_EQ(RecentFiles[10], "/new/ten.qv2");
}

TEST_F(ConfigTest, QuittingWithoutSavingStillRecordsTheSaveOption) {
    key().setValue(ValOptions, RegType::Binary, std::vector<std::byte>(16, std::byte{1}));
    ReadConfiguration();
    // Stored options are all 1, and two are changed in memory. RecordSaveOnQuitOption may carry
    // over this one alone; writing the whole array would store the other change too.
    Options[OptSaveConfigOnQuit] = 0;
    Options[OptKeyjazz] = 0; // not stored: the full save is skipped
    MixFreq = 22050;
    RecordSaveOnQuitOption();
    SaveRecentFilesAndBuild();
    SaveColorSchemes();
    auto options = stored(ValOptions);
    ASSERT_EQ(options.size(), 16u);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(static_cast<int>(options[i]), i == OptSaveConfigOnQuit ? 0 : 1) << i;
    EXPECT_FALSE(exists(ValWaveOutOptions));

    key().setValue(ValOptions, RegType::Binary, std::vector<std::byte>(1, std::byte{1}));
    RecordSaveOnQuitOption();
    EXPECT_EQ(stored(ValOptions).size(), 1u); // as many bytes as were stored
    // With no stored options there is nothing to patch, and the call must not create a value
    // holding just this one option.
    key().deleteValue(ValOptions);
    RecordSaveOnQuitOption();
    EXPECT_FALSE(exists(ValOptions));
}

TEST_F(ConfigTest, DeletedColorSchemesLeaveTheRegistry) {
    ReadConfiguration();
    // Added after the read, so no entry of ColorSchemes knows it. Its absence at the end shows
    // that saving removes each named value that has no entry.
    key("Colors").setValue("Installed by setup", RegType::Binary, std::vector<std::byte>(64));
    for (int s = 0; s < 5; ++s) {
        ColorSchemes[s].Name = "S" + std::to_string(s);
        ColorSchemes[s].Colors[0] = 0x100u + s;
    }
    SaveConfiguration(); // the default value comes first in the key
    SaveColorSchemes();
    // Delete S1 and S2, neighbours, as the options dialog does: the later entries move up.
    for (int s = 1; s + 2 < MaxColorSchemes; ++s) ColorSchemes[s] = ColorSchemes[s + 2];
    // The loop ends at entry 29, which takes the last one, 31. Entries 30 and 31 have nothing to
    // move into them and would otherwise stay as duplicates.
    ColorSchemes[30] = ColorSchemes[31] = TColorScheme{};
    SaveColorSchemes();

    std::vector<std::string> names;
    std::string name;
    RegKey colors = key("Colors");
    for (std::uint32_t i = 0; colors.enumValue(i, name, {}) == RegStatus::Success; ++i) names.push_back(name);
    // The unnamed colour table must outlive the removal of schemes. The parentheses keep the
    // commas between the braces from splitting the macro's arguments.
    EXPECT_EQ(names, (std::vector<std::string>{"", "S0", "S3", "S4"}));
    ReadConfiguration();
    EXPECT_EQ(ColorSchemes[1].Name, "S3");
    const TColor first = ColorSchemes[1].Colors[0];
    EXPECT_EQ(first, 0x103u);
    EXPECT_TRUE(ColorSchemes[3].Name.empty());
}

TEST_F(ConfigTest, AFewColourScreenStoresTheUsersOwnColours) {
    ReadConfiguration();
    ColorTable[ColKeyBlack] = 0x123456;
    ColorTable[ColKeyWhite] = 0x654321;
    Display[Disp256Colors] = 1;
    desktop.depth = 8;
    // Takes the depth of 8 from the fake desktop and sets the user's key colours and flag aside,
    // putting plain ones in use.
    InitColorDepth();
    EXPECT_EQ(ColorDepth, 8);
    EXPECT_EQ(ColorTable[ColKeyBlack], 0x000000u); // plain keys for the session
    EXPECT_EQ(ColorTable[ColKeyWhite], 0xFFFFFFu);
    EXPECT_EQ(Display[Disp256Colors], 0);
    Options[OptSaveConfigOnQuit] = 1;
    SaveConfiguration();
    const auto colors = storedRecord<std::array<TColor, 16>>("", "Colors");
    // What is stored is the set put aside, not the black and white in use; otherwise one session
    // on such a screen would lose the user's colours.
    EXPECT_EQ(colors[ColKeyBlack], 0x123456u);
    EXPECT_EQ(colors[ColKeyWhite], 0x654321u);
    EXPECT_EQ(storedRecord<TDisplayValue>(ValDisplay).Flags[Disp256Colors], 1);

    // Back to a screen of every colour: the user's colours return, and from then on the ones in use are
    // saved.
    SetColorDepth(24);
    EXPECT_EQ(ColorTable[ColKeyBlack], 0x123456u);
    EXPECT_EQ(Display[Disp256Colors], 1);
    ColorTable[ColKeyWhite] = 0xABCDEF;
    Display[Disp256Colors] = 0;
    SetColorDepth(32); // a change between two full-colour modes keeps what is in use
    // If this change restored the set-aside colours a second time, the key would go back to
    // 0x654321 and the user's newer choice would be lost.
    EXPECT_EQ(ColorTable[ColKeyWhite], 0xABCDEFu);
    SaveConfiguration();
    EXPECT_EQ((storedRecord<std::array<TColor, 16>>("", "Colors")[ColKeyWhite]), 0xABCDEFu);
    EXPECT_EQ(storedRecord<TDisplayValue>(ValDisplay).Flags[Disp256Colors], 0);
}

TEST(ConfigShellIcons, ALocationNamesAFileAndAnIndex) {
    test::FakeDesktop desktop;
    ScopedConfigDesktop scoped(desktop);
    struct Case {
        const char* spec;
        bool small;
        IconHandle icon;
        const char* asked; // what the desktop was asked for, or nullptr when it was not asked
    };
    // The fake desktop's handle is 1000 plus twice the index, plus 1 for a small icon: index 3
    // gives 1006 or 1007, and -2 gives 996. In the last row the desktop is asked and answers 1,
    // its sign for no icon, which LoadShellIcon has to turn into 0.
    const Case cases[] = {
        {"Shell32.dll", false, 0, nullptr}, // no comma
        {"Shell32.dll,3", false, 1006, "Shell32.dll,3 large"},
        {"Shell32.dll,3", true, 1007, "Shell32.dll,3 small"},
        {"MMSys.cpl,-2", false, 996, "MMSys.cpl,-2 large"},
        {"a,b,4", false, 0, nullptr}, // the index after the first comma is not a number
        {"x,", false, 0, nullptr},
        {"x,99", false, 0, "x,99 large"}, // the desktop has none there
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spec);
        // The desktop is shared by all cases, so its list of requests is emptied to leave just
        // those of the current one.
        desktop.extracted.clear();
        EXPECT_EQ(LoadShellIcon(c.spec, c.small), c.icon);
        EXPECT_EQ(desktop.extracted,
                  c.asked ? std::vector<std::string>{c.asked} : std::vector<std::string>{});
    }
}

} // namespace
} // namespace qv2
