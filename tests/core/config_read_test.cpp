// ReadConfiguration: a first start, and the rules for values read from the registry.
#include <cstring>
#include <functional>
#include <span>
#include <vector>

#include "config_fixture.h"
#include "core/audio_settings.h"
#include "core/config_colors.h"
#include "core/config_export.h"
#include "core/config_state.h"
#include "core/config_values.h"
#include "core/song_state.h"
#include "platform/first_settings.h"

namespace qv2 {
namespace {

using test::ConfigTest;

// Each test plants values in the fixture's own registry store, calls ReadConfiguration and
// compares the program's global settings with what the stored bytes should give. The cases are
// mostly tables whose rows hold a way to store a value, a way to fetch a global and the number
// expected. Settings are globals that outlive a read, so a test clears them or sets them to a
// telling number where an earlier value could pass for a fresh one. Two tests also look at the
// store afterwards, for first values that reading writes and for keys that must not appear.
TEST_F(ConfigTest, AFirstStartCreatesTheKeysAndKeepsTheDefaults) {
    ReadConfiguration();
    EXPECT_EQ(OutputBytesPerSample, 2);
    EXPECT_EQ(OutputChannels, 2);
    EXPECT_EQ(MixFreq, 44100u);
    EXPECT_EQ(WaveBufferCount, 4u);
    EXPECT_EQ(Language, 0); // French
    EXPECT_EQ(RecentFileCount, 8);
    EXPECT_EQ(OutputBlockAlign, 4u);
    EXPECT_EQ(BufferFrames, 0u); // the output chooses its buffer size
    EXPECT_EQ(SamplesPerTick, 882u);
    EXPECT_EQ(KeyboardFunctions[0], 85);
    EXPECT_EQ(KeyboardFunctions[7], 24);
    EXPECT_EQ(PatternInMain, 1);
    EXPECT_EQ(ColorTable[ColBackground], 0x000000u);
    EXPECT_EQ(ColorTable[ColCursor], 0xFF0000u);
    EXPECT_EQ(ExportSettings.SampleRate, 44100u);
    EXPECT_EQ(ExportSettings.Reserved2, 1);
    EXPECT_EQ(ShellIcons[0], "Shell32.dll,3");
    EXPECT_EQ(ShellIcons[2], "Explorer.exe,1");
    EXPECT_EQ(ShellIcons[10], "MMSys.cpl,1");
    EXPECT_TRUE(ShellIcons[4].empty());

    // The keys reach the file at once: another process sees them.
    RegistryStore other(folder.path());
    RegKey k;
    for (const char* path :
         {"Software\\Tolvanix\\Quorvalind\\Colors", "Software\\Tolvanix\\Quorvalind\\Folders",
          "Software\\Tolvanix\\Quorvalind\\LastFiles"})
        EXPECT_EQ(other.root(RegHive::CurrentUser).openKey(path, RegAccess::Read, k), RegStatus::Success)
            << path;
}

TEST_F(ConfigTest, OutputSettingsAreKeptWithinWhatTheOutputCanUse) {
    // One damaged or extreme field: where it lies in the record, how many bytes it takes, the
    // number put there, and the global that shows the outcome. One stored number can have several
    // rows when it affects several globals.
    struct Case {
        const char* field;
        std::size_t offset, width;
        u32 stored;
        std::function<u64()> global;
        u64 expected;
    };
    // Out-of-range numbers are treated in two ways. Rate, amplification, sample size and channels
    // move to the nearest limit: 4000 Hz becomes 5000, and 9 channels become 2. A buffer count
    // outside 2 to 16 goes to 4 instead, so 17 gives 4 and not 16. Derived globals must follow the
    // corrected number: 10001 buffer bytes are cut to 10000, a multiple of the 4-byte frame, which
    // gives 2500 frames and, with 4 buffers, a ring of 40000 bytes. A rate of 48000 gives 960
    // samples per tick, a fiftieth of it.
    const Case cases[] = {
        {"rate", offsetof(TWaveOutOptionsValue, Rate), 2, 4000, [] { return MixFreq; }, 5000},
        {"rate", offsetof(TWaveOutOptionsValue, Rate), 2, 48000, [] { return SamplesPerTick.load(); }, 960},
        {"rate", offsetof(TWaveOutOptionsValue, Rate), 2, 65535, [] { return MixFreq; }, 65535},
        {"rate", offsetof(TWaveOutOptionsValue, Rate), 2, 4000, [] { return SamplesPerTick.load(); }, 100},
        {"amplification", offsetof(TWaveOutOptionsValue, Amplification), 1, 20, [] { return Amplification; },
         12},
        {"amplification", offsetof(TWaveOutOptionsValue, Amplification), 1, 12, [] { return Amplification; },
         12},
        {"buffer bytes", offsetof(TWaveOutOptionsValue, BufferBytes), 4, 10001,
         [] { return WaveBufferBytes; }, 10000},
        {"buffer bytes", offsetof(TWaveOutOptionsValue, BufferBytes), 4, 10001,
         [] { return BufferFrames.load(); }, 2500},
        {"buffer bytes", offsetof(TWaveOutOptionsValue, BufferBytes), 4, 10001, [] { return RingBytes; },
         40000},
        {"buffer bytes", offsetof(TWaveOutOptionsValue, BufferBytes), 4, 0xFFFFFFFF,
         [] { return WaveBufferBytes; }, MaxWaveBufferBytes},
        {"buffer count", offsetof(TWaveOutOptionsValue, BufferCount), 1, 1, [] { return WaveBufferCount; },
         4},
        {"buffer count", offsetof(TWaveOutOptionsValue, BufferCount), 1, 17, [] { return WaveBufferCount; },
         4},
        {"buffer count", offsetof(TWaveOutOptionsValue, BufferCount), 1, 2, [] { return WaveBufferCount; },
         2},
        {"buffer count", offsetof(TWaveOutOptionsValue, BufferCount), 1, 16, [] { return WaveBufferCount; },
         16},
        {"bytes per sample", offsetof(TWaveOutOptionsValue, BytesPerSample), 1, 0,
         [] { return OutputBytesPerSample; }, 1},
        {"bytes per sample", offsetof(TWaveOutOptionsValue, BytesPerSample), 1, 4,
         [] { return OutputBytesPerSample; }, 2},
        {"bytes per sample", offsetof(TWaveOutOptionsValue, BytesPerSample), 1, 1,
         [] { return OutputBlockAlign; }, 2},
        {"channels", offsetof(TWaveOutOptionsValue, Channels), 1, 0, [] { return OutputChannels; }, 1},
        {"channels", offsetof(TWaveOutOptionsValue, Channels), 1, 9, [] { return OutputChannels; }, 2},
        {"mixing method", offsetof(TWaveOutOptionsValue, MixingMethod), 1, 7,
         [] { return MixingMethodIndex; }, 7},
        {"mixing method", offsetof(TWaveOutOptionsValue, MixingMethod), 1, 8,
         [] { return MixingMethodIndex; }, 1},
        {"filter length", offsetof(TWaveOutOptionsValue, FilterLength), 1, 13, [] { return FilterLength; },
         48},
        {"filter length", offsetof(TWaveOutOptionsValue, FilterLength), 1, 48, [] { return FilterLength; },
         48},
        {"filter length", offsetof(TWaveOutOptionsValue, FilterLength), 1, 0, [] { return FilterLength; },
         12},
        {"filter length", offsetof(TWaveOutOptionsValue, FilterLength), 1, 12, [] { return FilterLength; },
         12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + std::to_string(c.stored));
        // The record is built anew for each case, so one field at a time differs from a sound set
        // of settings and no earlier case leaks into the next.
        TWaveOutOptionsValue v{2, 2, 44100, 1, 4, 21168, 0, 4, 0, 1, 1, 0, 0, 0, 1, 12};
        // Copies the first bytes of the 32-bit number over the field, which relies on
        // little-endian order: for 48000 (0xBB80) with a width of 2, the bytes 80 BB land in the
        // rate. The width must match the field, or its neighbours would be overwritten.
        std::memcpy(reinterpret_cast<u8*>(&v) + c.offset, &c.stored, c.width);
        storeRecord(ValWaveOutOptions, v);
        ReadConfiguration();
        EXPECT_EQ(c.global(), c.expected);
    }
}

TEST_F(ConfigTest, ValuesOfOtherSizesAreReadAsFarAsTheyGo) {
    // Eight option bytes replace options 0..7 and leave 8..15; seventeen are not read at all.
    Options[9] = 0;
    // Option 9 was set to 0 just before, so the loop below can tell an option left alone from one
    // that the eight stored ones have replaced.
    key().setValue(ValOptions, RegType::Binary, std::vector<std::byte>(8, std::byte{1}));
    ReadConfiguration();
    for (int i = 0; i < 16; ++i) EXPECT_EQ(Options[i], i < 8 ? 1 : 0) << i;
    key().setValue(ValOptions, RegType::Binary, std::vector<std::byte>(17, std::byte{0}));
    ReadConfiguration();
    // The seventeen bytes are all zero, so a 1 here can only be left from the read before: an
    // oversized value is ignored as a whole, not cut to the first sixteen bytes.
    EXPECT_EQ(Options[0], 1);

    // A short "WaveOutOptions" replaces the first settings only; the device is read only with it.
    key().setString(ValWaveOutDevice, "hw:CARD=PCH,DEV=0");
    ReadConfiguration();
    // The device name is in the registry already, but without a "WaveOutOptions" value beside it
    // the name stays empty.
    EXPECT_EQ(FieldView(OutputDeviceName), "");
    // Two bytes cover the sample size and the channel count, both 1, so a frame becomes 1 byte.
    // The value ends before the rate, which therefore stays at 44100.
    key().setValue(ValWaveOutOptions, RegType::Binary, std::vector<std::byte>{std::byte{1}, std::byte{1}});
    ReadConfiguration();
    EXPECT_EQ(OutputBlockAlign, 1u);
    EXPECT_EQ(MixFreq, 44100u);
    EXPECT_EQ(FieldView(OutputDeviceName), "hw:CARD=PCH,DEV=0");

    // Names of 32 bytes: one that holds its zero is read; a longer one is not, and the name is cleared.
    key().setString(ValMidiInDevice, std::string(31, 'm'));
    ReadConfiguration();
    EXPECT_EQ(FieldView(MidiInDeviceName), std::string(31, 'm'));
    // With its terminating zero this text takes 33 bytes, one more than the name field. The name
    // read before it must not survive, since it would then pass for the stored one.
    key().setString(ValMidiInDevice, std::string(32, 'm'));
    ReadConfiguration();
    EXPECT_EQ(FieldView(MidiInDeviceName), "");
    // Raw bytes are written here because setString adds a zero. These 32 bytes fit the field by
    // size but leave no room for a terminator, so the last 'n' gives way to it and 31 remain.
    key().setValue(ValMidiInDevice, RegType::String, std::vector<std::byte>(32, std::byte{'n'}));
    ReadConfiguration();
    EXPECT_EQ(FieldView(MidiInDeviceName), std::string(31, 'n')); // always zero-terminated

    // A path of 255 characters fits; one of 256 does not.
    key("Folders").setString(ValModulesFolder, std::string(255, 'p'));
    key("Folders").setString(ValSamplesFolder, std::string(256, 'p'));
    ReadConfiguration();
    EXPECT_EQ(ModuleFolder.size(), 255u);
    EXPECT_TRUE(SampleFolder.empty());
}

TEST_F(ConfigTest, DisplayLanguageRecentAndExportRules) {
    // The store step is a function, as these rows write to several values in different forms:
    // whole records as well as single numbers.
    struct Case {
        const char* what;
        std::function<void()> store;
        std::function<u64()> global;
        u64 expected;
    };
    // Makes a step that stores a display record of zeros with one byte set. The byte and the
    // number are captured by value because the step runs long after this call has returned.
    auto display = [this](int byte, u8 value) {
        return [this, byte, value] {
            TDisplayValue d{};
            reinterpret_cast<u8*>(&d)[byte] = value;
            storeRecord(ValDisplay, d);
        };
    };
    auto dword = [this](const char* name, u32 value) {
        return [this, name, value] { key().setDword(name, value); };
    };
    // Makes a step that changes part of an otherwise valid export record. Its bytes 8 and 9, 44
    // AC, are the rate 0xAC44, or 44100. The array goes to storeRecord by reference and so keeps
    // its full 16 bytes.
    auto build = [this](std::size_t byte, u32 value, std::size_t width) {
        return [this, byte, value, width] {
            u8 params[16] = {2, 2, 4, 4, 1, 1, 1, 0, 0x44, 0xAC, 0, 0, 0, 0, 0, 0};
            std::memcpy(params + byte, &value, width);
            storeRecord(ValLastBuildParams, params);
        };
    };
    // A meter style or pattern font past its last choice goes back to 0, while a logo area of 6 is
    // lowered to 2. The recent file count is taken from the lowest byte and then capped: 17 gives
    // 16, but 0x1200 has a low byte of 0 and gives 0. The export block size is worked out again
    // from the other fields: 4 bytes times 2 channels give 8, although the record says 4.
    const Case cases[] = {
        {"meter style 3", display(16, 3), [] { return VUStyle; }, 3},
        {"meter style 4", display(16, 4), [] { return VUStyle; }, 0},
        {"pattern font 6", display(19, 6), [] { return PatternFont; }, 6},
        {"pattern font 7", display(19, 7), [] { return PatternFont; }, 0},
        {"logo area 6", display(18, 6), [] { return DisplayMode; }, 2},
        {"display byte 14", display(14, 1), [] { return Display[14]; }, 0},
        {"display byte 15", display(15, 1), [] { return Display[15]; }, 1},
        {"docked 0", display(17, 0), [] { return PatternInMain; }, 0},
        {"language 3", dword(ValLanguage, 3), [] { return Language; }, 1},
        {"language 2", dword(ValLanguage, 2), [] { return Language; }, 0},
        {"language $101", dword(ValLanguage, 0x101), [] { return Language; }, 1},
        {"recent 5", dword(ValLastFiles, 5), [] { return RecentFileCount; }, 5},
        {"recent 17", dword(ValLastFiles, 17), [] { return RecentFileCount; }, 16},
        {"recent $1200", dword(ValLastFiles, 0x1200), [] { return RecentFileCount; }, 0},
        {"export gain 0", build(3, 0, 1), [] { return ExportSettings.Gain; }, 1},
        {"export gain 13", build(3, 13, 1), [] { return ExportSettings.Gain; }, 12},
        {"export 24-bit", build(0, 4, 1), [] { return ExportSettings.BlockAlign; }, 8},
        {"export 3 bytes", build(0, 3, 1), [] { return ExportSettings.BytesPerSample; }, 2},
        {"export mono", build(1, 1, 1), [] { return ExportSettings.BlockAlign; }, 2},
        {"export channels 0", build(1, 0, 1), [] { return ExportSettings.Channels; }, 1},
        {"export method 8", build(4, 8, 1), [] { return ExportSettings.MixingMethod; }, 1},
        {"export rate 0", build(8, 0, 4), [] { return ExportSettings.SampleRate; }, 44100},
        {"export rate 96000", build(8, 96000, 4), [] { return ExportSettings.SampleRate; }, 96000},
        {"export reserved", build(7, 0, 1), [] { return ExportSettings.Reserved2; }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.store();
        ReadConfiguration();
        EXPECT_EQ(c.global(), c.expected);
    }
    // Without a stored count, 8 recent files are shown again.
    key().deleteValue(ValLastFiles);
    // The count read last was 0, from 0x1200, so an 8 here shows that a missing value brings the
    // default back and does not leave the old count standing.
    ReadConfiguration();
    EXPECT_EQ(RecentFileCount, 8);
    // The export dialog's defaults follow the export record's rules; a rate below 5000 Hz is damage.
    const std::pair<TBuildingPreferences, TBuildingPreferences> prefs[] = {
        {{1, 1, 22050, 8, 0}, {1, 1, 22050, 1, 0}},
        {{4, 2, 96000, 7, 0}, {4, 2, 96000, 7, 0}},
        {{3, 0, -1, 2, 0}, {2, 1, 44100, 2, 0}},
        {{0, 9, 4999, 0, 0}, {2, 2, 44100, 0, 0}},
    };
    // Each pair is a stored record and what it should become. A sample size of 0 or 3 turns into 2
    // here, unlike the output settings, where 0 turns into 1. Rates of -1 and 4999 both give 44100
    // and are not raised to 5000.
    for (const auto& [in, want] : prefs) {
        SCOPED_TRACE(std::to_string(in.BytesPerSample) + " " + std::to_string(in.Frequency));
        storeRecord(ValBuildingPreferences, in);
        ReadConfiguration();
        EXPECT_EQ(PrefBytesPerSample, want.BytesPerSample);
        EXPECT_EQ(PrefChannels, want.Channels);
        EXPECT_EQ(PrefFrequency, s32{want.Frequency}); // packed: by value
        EXPECT_EQ(PrefMixingMethod, want.MixingMethod);
    }
}

TEST_F(ConfigTest, ColorSchemesComeBackInTheKeysOrder) {
    RegKey colors = key("Colors");
    // Greys whose number shows their place: entry 5 is 0x050505, so a table read with an offset
    // would be noticed.
    TColor table[16];
    for (int i = 0; i < 16; ++i) table[i] = 0x010101u * i;
    colors.setValue("", RegType::Binary, std::as_bytes(std::span(table)));
    // Creates 33 numbered schemes, more than fit, and puts two odd values among them. Scheme 32
    // and Scheme 31 are the ones left out, because the long name also takes an entry.
    for (int s = 0; s < 33; ++s) {
        TColor c[16] = {};
        c[0] = 0xA00000u + s;
        colors.setValue("Scheme " + std::to_string(s), RegType::Binary, std::as_bytes(std::span(c)));
        // One byte more than sixteen colours of 4 bytes. It is written between Scheme 1 and Scheme
        // 2, so if it were accepted, or left a gap, Scheme 2 would not be in entry 2.
        if (s == 1) colors.setValue("TooLarge", RegType::Binary, std::vector<std::byte>(65));
        if (s == 2)
            colors.setValue(std::string(40, 'L'), RegType::Binary, std::vector<std::byte>(8, std::byte{7}));
    }
    ReadConfiguration();
    EXPECT_EQ(ColorTable[5], 0x050505u);
    // The default value and the oversized one take no entry: 32 named values fill the 32 entries.
    EXPECT_EQ(ColorSchemes[0].Name, "Scheme 0");
    auto color = [](int entry, int i) -> TColor { return ColorSchemes[entry].Colors[i]; }; // packed: by value
    EXPECT_EQ(color(0, 0), 0xA00000u);
    EXPECT_EQ(ColorSchemes[1].Name, "Scheme 1");
    EXPECT_EQ(ColorSchemes[2].Name, "Scheme 2");
    EXPECT_EQ(ColorSchemes[3].Name, std::string(32, 'L')); // names are cut to 32 characters
    EXPECT_EQ(color(3, 0), 0x07070707u);                   // a short value fills the first colours
    EXPECT_EQ(color(3, 2), 0u);
    // The long name sits in entry 3 and pushes later schemes up by one: Scheme 3 is in entry 4,
    // and so Scheme 30 is in entry 31, the last.
    EXPECT_EQ(ColorSchemes[31].Name, "Scheme 30");
}

TEST_F(ConfigTest, TheSystemsShellIconsReplaceTheFolderIcons) {
    RegKey system;
    ASSERT_EQ(store.root(RegHive::LocalMachine)
                  .createKey("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Icons", system),
              RegStatus::Success);
    // The value's name is the icon number in Shell32.dll: "3" replaces the location that starts as
    // "Shell32.dll,3", which is the first entry, and "4" belongs to the second.
    system.setString("3", "folder.svg,0");
    system.setString("4", std::string(300, 'x'));
    ReadConfiguration();
    EXPECT_EQ(ShellIcons[0], "folder.svg,0");
    EXPECT_EQ(ShellIcons[1], "Shell32.dll,4"); // too long to read
}

// A run without Setup starts as an installed one does: every value the settings lack (no key, keys a start
// that stopped early left empty, or settings written by hand with a single value, as the English language
// step) takes the first value Setup writes before it is read, so that the grid has its track separators and
// beat marks. Stored values stay as they are, whatever their size, and a colour table of the user's own keeps
// its schemes as the user left them.
TEST_F(ConfigTest, EveryValueTheSettingsLackTakesSetupsFirstValue) {
    // Turns an array of any element type into a byte vector, the form in which stored() returns a
    // value, so that the two can be compared in one step.
    const auto asBytes = [](const auto& array) {
        const auto b = std::as_bytes(std::span(array));
        return std::vector<std::byte>(b.begin(), b.end());
    };
    const std::vector<std::byte> eightOptions(8, std::byte{0});
    const std::vector<std::byte> ownDisplay(FirstDisplaySize, std::byte{0});
    const std::vector<std::byte> ownTable(FirstColorCount * 4, std::byte{7});
    // The three flags say whether the options, display and colours should end up as Setup's first
    // values. False means that the planted value must still be there.
    struct Case {
        const char* what;
        std::function<void()> plant;
        u16 language;
        bool firstOptions, firstDisplay, firstColors;
    };
    // The last three rows plant one value each and expect the other two groups to be filled in, so
    // a value that is present must not stop the rest from being completed.
    const Case cases[] = {
        {"no key", [] {}, 0, true, true, true},
        {"empty keys", [this] { key("Colors"); }, 0, true, true, true},
        {"only English", [this] { key().setDword("Language", 1); }, 1, true, true, true},
        {"only a folder", [this] { key("Folders").setString("Samples", "/x"); }, 0, true, true, true},
        {"options of eight bytes", [&] { key().setValue("Options", RegType::Binary, eightOptions); }, 0,
         false, true, true},
        {"a display of its own", [&] { key().setValue("Display", RegType::Binary, ownDisplay); }, 0, true,
         false, true},
        {"a colour table of its own", [&] { key("Colors").setValue("", RegType::Binary, ownTable); }, 0, true,
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RegKey software;
        ASSERT_EQ(store.root(RegHive::CurrentUser).openKey("Software", RegAccess::All, software),
                  RegStatus::Success);
        // Removes what the case before left behind, so that each one starts without a program key
        // and plant() alone decides what exists.
        software.deleteTree("Tolvanix");
        c.plant();
        // Clears the globals that the case before has filled; otherwise its separators and beat
        // marks could satisfy the checks without anything being read.
        std::memset(Display, 0, sizeof Display);
        std::memset(Options, 0, sizeof Options);
        Language = 0;
        ReadConfiguration();
        CloseConfigurationKeys();
        EXPECT_EQ(Language, c.language);
        EXPECT_EQ(stored("Language").size(), 4u);
        // Comparing the two truth values checks both directions: a missing value must equal
        // Setup's bytes, and a planted one must still differ from them.
        EXPECT_EQ(stored("Options") == asBytes(FirstOptions()), c.firstOptions);
        EXPECT_EQ(Options[OptSaveConfigOnQuit], c.firstOptions ? 1 : 0);
        EXPECT_EQ(stored("Display") == asBytes(FirstDisplay(true, true)), c.firstDisplay);
        EXPECT_EQ(Display[DispFramework] == 1 && Display[DispShowMarks] == 1, c.firstDisplay);
        EXPECT_EQ(stored("", "Colors") == asBytes(FirstColorTable), c.firstColors);
        EXPECT_EQ(ColorTable[ColLines] == FirstColorTable[ColLines], c.firstColors);
        // Setup's two schemes come with its colour table. Where the user has a table, their
        // absence may be a deliberate deletion, so they must not return.
        EXPECT_EQ(exists("Quorvalind", "Colors"), c.firstColors);
        EXPECT_EQ(exists("Default", "Colors"), c.firstColors);
    }
}

TEST_F(ConfigTest, WithoutItsKeysEverySettingKeepsItsValue) {
    // "Software" cannot be opened, so no key exists: nothing is read and nothing is written.
    RegKey root = store.root(RegHive::CurrentUser);
    // The fixture's key() must not be used in this test, because it creates the program's key when
    // that is absent.
    ASSERT_EQ(root.deleteKey("Software"), RegStatus::Success);
    // Numbers that differ from the first-start rate and from a cleared option, so a read that fell
    // back to defaults would show.
    MixFreq = 22050;
    Options[3] = 1;
    ReadConfiguration();
    EXPECT_FALSE(RegProgramKey.valid());
    EXPECT_EQ(MixFreq, 22050u);
    EXPECT_EQ(Options[3], 1);
    SaveConfiguration();
    SaveRecentFilesAndBuild();
    SaveColorSchemes();
    std::string name;
    // None of the three saves may have created a key on its way: the user's root still has no
    // subkey at all.
    EXPECT_EQ(root.enumKey(0, name), RegStatus::NoMoreItems);
}

} // namespace
} // namespace qv2
