// The host interface: QV2GetVariable and QV2SetVariable by group and index, the checks on every set, and the
// routine table.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <utility>

#include "app/app_state.h"
#include "app/host/host_interface.h"
#include "core/export_settings.h"
#include "core/render_gate.h"
#include "engine/engine_fixture.h"
#include "engine/mix_buffers.h"
#include "engine/render_entries.h"
#include "engine/render_state.h"
#include "engine/track_fx/track_effects.h"
#include "platform/dynamic_library.h"

namespace qv2 {
namespace {

// Exercises the host's variable interface from the caller's side: a test writes globals and reads
// them through QV2GetVariable, or sends bytes through QV2SetVariable and looks at the globals. The
// interface is built after the engine fixture is up, and Host() then reaches its routine table.
// Get and Set pass the size of their type unless told otherwise, so a test can shorten or lengthen
// the size to probe the limits of a copy. SoundEnabled stands in for an open output in several
// tests, since the host refuses some changes while it is 1. State is global, so the order of steps
// within a test matters.
class HostVariablesTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        BuildHostInterface();
    }
    // The value starts zeroed, so a get that writes nothing comes back as 0; the checks of unknown
    // groups and indexes rely on this. A size above sizeof(T) is allowed when the host's own data
    // is no longer than T.
    template <class T>
    static T Get(u32 group, u32 index, s32 size = sizeof(T)) {
        T value{};
        QV2GetVariable(group, index, &value, size);
        return value;
    }
    // A size below sizeof(T) hands over a record cut short, as a caller with a smaller structure
    // would.
    template <class T>
    static void Set(u32 group, u32 index, const T& value, s32 size = sizeof(T)) {
        QV2SetVariable(group, index, &value, size);
    }
    // Fixes the type at two bytes: with Set alone, a literal such as 40 would be deduced as int
    // and sent with size 4.
    static void SetU16(u32 group, u32 index, u16 value) { Set(group, index, value); }
    static const THostInterface& Host() { return *QV2GetQV2Interface(); }
};

TEST_F(HostVariablesTest, PatternInfoOfSongAndDrumPatterns) {
    // Song and drum pattern 5 get different row counts, 17 and 33, so an answer from the wrong
    // table shows. In the index the low eight bits are the pattern and bit 8 picks the drum
    // patterns: 0x105 is drum pattern 5, while 0x205 has bit 9 set and bit 8 clear and so means
    // song pattern 5.
    DrumPatternData[5] = AllocDrumPatternBlock();
    DrumPatternRows[5] = 17;
    PatternRows[5] = 33;
    const auto drum = Get<TPatternInfo>(VarGroupPattern, 0x105);
    EXPECT_EQ(val(drum.Rows), 17);
    EXPECT_EQ(val(drum.Data), reinterpret_cast<u8*>(DrumPatternData[5]));
    const auto song = Get<TPatternInfo>(VarGroupPattern, 0x205); // bits above 8 are ignored
    EXPECT_EQ(val(song.Rows), 33);
    // No block was allocated for song pattern 5: the row count is reported even when there is no
    // data.
    EXPECT_EQ(val(song.Data), nullptr);
    // At most Size bytes.
    std::array<u8, 10> bytes;
    // 0xEE marks bytes that must stay untouched. One byte of the record is the low byte of Rows,
    // 33, so the marker has to survive from the second byte on.
    bytes.fill(0xEE);
    QV2GetVariable(VarGroupPattern, 5, bytes.data(), 1);
    EXPECT_EQ(bytes[0], 33);
    EXPECT_EQ(bytes[1], 0xEE);
    // Every value and record alike: nothing is written past the caller's Size.
    const std::pair<u32, u32> items[] = {{VarGroupSong, VarSongTracks},
                                         {VarGroupEngine, VarEngineMixFreq},
                                         {VarGroupSystem, VarSystemProgram},
                                         {VarGroupTables, VarTablesAddresses},
                                         {VarGroupRender, VarRenderExportSettings},
                                         {VarGroupRender, VarRenderPlaybackState}};
    for (const auto& [group, index] : items) {
        bytes.fill(0xEE);
        QV2GetVariable(group, index, bytes.data(), 1);
        EXPECT_EQ(bytes[1], 0xEE) << group << "/" << index;
    }
}

TEST_F(HostVariablesTest, TextsAreCutToSizeWithAZeroAfter) {
    ModuleTitle = "A title of some length";
    std::array<char, 16> buffer;
    buffer.fill('#');
    QV2GetVariable(VarGroupSong, VarSongTitle, buffer.data(), 10);
    // Size counts characters without the closing zero, so a call with 10 may write 11 bytes, 0 to
    // 10. A caller needs room for Size + 1.
    EXPECT_EQ(buffer[11], '#'); // 10 characters and a zero, nothing after
    EXPECT_STREQ(buffer.data(), "A title of");
    buffer.fill('#');
    QV2GetVariable(VarGroupSong, VarSongTitle, buffer.data(), 0);
    QV2GetVariable(VarGroupSong, VarSongTitle, buffer.data(), -4);
    EXPECT_EQ(buffer[0], '#'); // Size 0 or less copies nothing
    // A character of two bytes is never cut in half.
    ModuleTitle = std::string("ab\xE9");
    // The title holds é as the single byte E9, but it goes out as the two bytes C3 A9. With 3
    // bytes allowed, "ab" leaves room for half of it, so the text ends after the b.
    QV2GetVariable(VarGroupSong, VarSongTitle, buffer.data(), 3);
    EXPECT_STREQ(buffer.data(), "ab");
    std::array<char, 4096> path{};
    // The size stays below the 4096 bytes of the array to leave room for the closing zero.
    QV2GetVariable(VarGroupRender, VarRenderProgramPath, path.data(), 4000);
    EXPECT_EQ(std::string(path.data()), ExecutablePath());
}

TEST_F(HostVariablesTest, SongValuesReadBack) {
    NumTracks = 12;
    SongLength = 9;
    LPB.store(3);
    // Wider than the 16 bits the variable returns: 0x12345 is read back as 0x2345, its low half.
    SamplesPerTick44k.store(0x12345);
    OrderList[0] = 4;
    OrderList[255] = 7;
    EXPECT_EQ(Get<u16>(VarGroupSong, VarSongTracks), 12);
    EXPECT_EQ(Get<u16>(VarGroupSong, VarSongLength), 9);
    EXPECT_EQ(Get<u16>(VarGroupSong, VarSongLPB), 3);
    EXPECT_EQ(Get<u16>(VarGroupSong, VarSongTickLength), 0x2345);
    EXPECT_EQ(Get<u32>(VarGroupSong, VarSongMixFreq), MixFreq);
    // Asks for 1000 bytes into an array of 256. The copy must end with the order list itself, or
    // it would run over the stack behind the array.
    const auto orders = Get<std::array<u8, 256>>(VarGroupSong, VarSongOrders, 1000);
    EXPECT_EQ(orders[0], 4);
    EXPECT_EQ(orders[255], 7);
    const auto tables = Get<TVariableTables>(VarGroupTables, VarTablesAddresses);
    EXPECT_EQ(val(tables.TrackSettings), TrackSettings);
    // The table gives the address of the pointer, not of the buffer, so a reader that follows it
    // after the mix buffers are freed or allocated again sees the current one.
    EXPECT_EQ(val(tables.MasterBuffer), &MasterBuffer);
    EXPECT_EQ(val(tables.TrackEffects), TrackEffects);
    CurPattern = 6;
    EXPECT_EQ(val(Get<TEditorPosition>(VarGroupTables, VarTablesEditorPosition).CurPattern), 6);
    EXPECT_EQ(Get<void*>(VarGroupSystem, VarSystemProgram), ProgramHandle());
    EXPECT_EQ(Get<u64>(VarGroupSystem, VarSystemMainWindow), 0u); // no window
    // An unknown group or index leaves the buffer alone.
    EXPECT_EQ(Get<u32>(9, 0), 0u);
    EXPECT_EQ(Get<u32>(VarGroupSong, 11), 0u);
}

TEST_F(HostVariablesTest, ExportSettingsCarryTheFlagByte) {
    ExportSettings.Reserved2 = 0;
    const auto e = Get<::TExportSettings>(VarGroupRender, VarRenderExportSettings);
    // The stored field is 0 and the record read has 1: the byte is filled in for the caller, while
    // other fields, such as the sample rate, come from the stored settings.
    EXPECT_EQ(e.Reserved2, 1);
    EXPECT_EQ(val(e.SampleRate), val(ExportSettings.SampleRate));
}

TEST_F(HostVariablesTest, SongSetsAreChecked) {
    struct Case {
        u32 index;
        u16 value;
        // A function rather than a value, because the global has to be read after the set; a value
        // in the table would be taken before the loop starts.
        u16 (*read)();
        u16 expected;
    };
    const Case cases[] = {
        {VarSongTracks, 0, [] { return NumTracks; }, 1},
        {VarSongTracks, 40, [] { return NumTracks; }, 32},
        {VarSongTracks, 20, [] { return NumTracks; }, 20},
        {VarSongLength, 0, [] { return SongLength; }, 1},
        {VarSongLength, 300, [] { return SongLength; }, 256},
        {VarSongRestart, 300, [] { return RestartPosition; }, 255},
        {VarSongLPB, 0, [] { return LPB.load(); }, 4},
        {VarSongSpeed, 0, [] { return Speed.load(); }, 6},
        {VarSongSpeed, 9, [] { return Speed.load(); }, 9},
        {VarSongMode, 2, [] { return u16{ModuleMode}; }, 0},
        {VarSongMode, 1, [] { return u16{ModuleMode}; }, 1},
        {VarSongPlayState, 3, [] { return u16{PlayState.load()}; }, 0}, // get only
    };
    // The cases share the globals and run in table order with no reset between them. Out of range
    // values end at a limit (40 tracks give 32, 300 orders give 256) or at a usable value (a zero
    // LPB ends at 4, a zero speed at 6). The last mode case leaves mode 1, so the mode is set back
    // to 0 before the cursor checks.
    for (const Case& c : cases) {
        SetU16(VarGroupSong, c.index, c.value);
        EXPECT_EQ(c.read(), c.expected) << "index " << c.index << " value " << c.value;
    }
    // An extension that switches the mode or lowers the track count leaves the cursor in the new layout.
    SetU16(VarGroupSong, VarSongMode, 0);
    SetU16(VarGroupSong, VarSongTracks, 8);
    // Column 12 does not exist in the layout of mode 1, so the switch pulls the cursor back to 7.
    // Track 7 is the last of eight; with four tracks the last is 3.
    CursorColumn = 12;
    CursorTrack = 7;
    SetU16(VarGroupSong, VarSongMode, 1);
    EXPECT_EQ(CursorColumn, 7);
    SetU16(VarGroupSong, VarSongTracks, 4);
    EXPECT_EQ(CursorTrack, 3);
    const u32 rate = MixFreq;
    // The bytes are 10000 in little-endian order. The song group reports the mixing rate but does
    // not take it, so the rate stays as it was.
    QV2SetVariable(VarGroupSong, VarSongMixFreq, "\x10\x27\0\0", 4);
    EXPECT_EQ(MixFreq, rate);
    // Tick length: 0 is ignored, a value recomputes the tick at the output rate.
    MixFreq = 22050;
    SetU16(VarGroupSong, VarSongTickLength, 0);
    EXPECT_EQ(SamplesPerTick44k.load(), 882u);
    // The output runs at half of 44100 Hz, so an odd length lands on a half: 1001 * 22050 / 44100
    // = 500.5. Rounding halves upwards would give 501.
    SetU16(VarGroupSong, VarSongTickLength, 1001);
    EXPECT_EQ(SamplesPerTick44k.load(), 1001u);
    EXPECT_EQ(SamplesPerTick.load(), 500u); // round(500.5), halves to even
}

TEST_F(HostVariablesTest, OrderAndTitleSetsTakeOnlyTheBytesGiven) {
    std::fill(std::begin(OrderList), std::end(OrderList), u8{9});
    const u8 orders[6] = {1, 2, 3, 4, 5, 6};
    // Six orders are at hand but the size says four. The fifth entry keeps its 9, so neither the
    // caller's 5 nor a filler zero was written.
    QV2SetVariable(VarGroupSong, VarSongOrders, orders, 4);
    EXPECT_EQ((std::array<u8, 5>{OrderList[0], OrderList[1], OrderList[2], OrderList[3], OrderList[4]}),
              (std::array<u8, 5>{1, 2, 3, 4, 9}));
    const char title[] = "Title\xC3\xA9 and more";
    // Seven bytes are the five letters of "Title" and the two of é, which are stored as the single
    // byte E9. The size ends the text, as the next byte is a space and not a zero.
    QV2SetVariable(VarGroupSong, VarSongTitle, title, 7); // no zero in the bytes taken
    EXPECT_EQ(ModuleTitle.view(), "Title\xE9");
    const std::string longTitle(100, 'x');
    // A title is cut at 64 characters, however long the text given.
    QV2SetVariable(VarGroupSong, VarSongTitle, longTitle.c_str(), 101);
    EXPECT_EQ(ModuleTitle.size(), 64u);
}

TEST_F(HostVariablesTest, PatternSetsCopyTheRowsIntoABlockOfTheHost) {
    std::vector<u8> rows(3 * NativeRowSize, 0x5A);
    const TPatternInfo info{3, rows.data()};
    Set(VarGroupPattern, 7, info);
    ASSERT_NE(PatternData[7], nullptr);
    // The block must be the host's own copy: the caller's rows may be gone as soon as the call
    // returns.
    EXPECT_NE(PatternData[7], rows.data());
    EXPECT_EQ(PatternRows[7], 3);
    EXPECT_EQ(PatternData[7][3 * NativeRowSize - 1], 0x5A);
    // The block is larger than three rows, and what lies behind the copied bytes has to be
    // cleared, not left with old contents.
    EXPECT_EQ(PatternData[7][3 * NativeRowSize], 0);
    // Rows are clamped; nil frees the block, but pattern 0 keeps an empty one.
    Set(VarGroupPattern, 7, TPatternInfo{0, nullptr});
    EXPECT_EQ(PatternData[7], nullptr);
    EXPECT_EQ(PatternRows[7], 1);
    Set(VarGroupPattern, 0, TPatternInfo{500, nullptr});
    ASSERT_NE(PatternData[0], nullptr);
    EXPECT_EQ(PatternRows[0], 256);
    EXPECT_EQ(PatternData[0][0], 0);
    std::vector<u8> drums(2 * DrumRowSize, 0x81);
    // Bit 8 selects the drum patterns here as well, so 0x102 is drum pattern 2. The two rows fill
    // cells 0 to 15, eight a row, and cell 16 is the first one cleared.
    Set(VarGroupPattern, 0x102, TPatternInfo{2, drums.data()});
    ASSERT_NE(DrumPatternData[2], nullptr);
    EXPECT_EQ(DrumPatternData[2][15].Trigger, 0x81);
    EXPECT_EQ(DrumPatternData[2][16].Trigger, 0);
}

TEST_F(HostVariablesTest, AudioOptionsAreCheckedAndFollowTheOutput) {
    // The current options serve as a valid base, so a record below fails for the fields changed in
    // it and for nothing else.
    const TAudioOptions start = Get<TAudioOptions>(VarGroupRender, VarRenderAudioOptions);
    TAudioOptions bad = start;
    bad.OutputBytesPerSample = 3;
    bad.OutputBlockAlign = 6;
    // A witness: the amplification would change if the record were taken in part. One bad format
    // field has to reject the record as a whole, or the output format could end up inconsistent.
    bad.Amplification = 1;
    Set(VarGroupRender, VarRenderAudioOptions, bad);
    EXPECT_EQ(Amplification, start.Amplification); // the whole record ignored
    // A record cut short by the caller's size is ignored: nothing is read past the caller's bytes.
    TAudioOptions cut = start;
    cut.Amplification = 1;
    Set(VarGroupRender, VarRenderAudioOptions, cut, 3);
    EXPECT_EQ(Amplification, start.Amplification);
    TAudioOptions o = start;
    // Sample size, channels and block align must agree: 4 bytes * 1 channel = 4. Once the format
    // passes, the remaining values are corrected rather than refused: amplification 40 becomes 12
    // and the rate 1000000 becomes 192000.
    o.OutputBytesPerSample = 4;
    o.OutputChannels = 1;
    o.OutputBlockAlign = 4;
    o.Amplification = 40;
    o.MixFreq = 1000000;
    o.MixingMethodIndex = 7; // no such method: the first
    Set(VarGroupRender, VarRenderAudioOptions, o);
    EXPECT_EQ(OutputBytesPerSample, 4);
    EXPECT_EQ(OutputChannels, 1);
    EXPECT_EQ(Amplification, 12);
    EXPECT_EQ(MixFreq, 192000u);
    // The tick follows the rate that was really set, not the one asked for: 882 * 192000 / 44100 =
    // 3840.
    EXPECT_EQ(SamplesPerTick.load(), 3840u); // 882 at 192000 Hz
    EXPECT_EQ(MixingMethodIndex, 0);
    // With the output open only the mixing values change.
    SoundEnabled.store(1);
    // The starting record carries the old format and rate, so taking it whole would undo the 4
    // bytes and 192000 Hz set above. With the output open the polyphony goes through and the
    // format stays.
    o = start;
    o.Polyphony = 0;
    Set(VarGroupRender, VarRenderAudioOptions, o);
    EXPECT_EQ(Polyphony, 0);
    EXPECT_EQ(OutputBytesPerSample, 4);
    EXPECT_EQ(MixFreq, 192000u);
}

TEST_F(HostVariablesTest, PlaybackStateIsCheckedAndLeftToAnOpenOutput) {
    // Room for 4096 frames of 4 bytes, matching WaveBufferBytes below. The spoilt record with 4097
    // frames asks for one frame more than fits.
    std::vector<u8> buffer(4096 * 4);
    TPlaybackState s = Get<TPlaybackState>(VarGroupRender, VarRenderPlaybackState);
    s.WaveBufferBytes = 4096 * 4;
    s.WaveBufferCount = 1;
    s.BufferFrames = 4096;
    s.WaveBufferPtrs[0] = buffer.data();
    s.PlayState = PlayExport;
    s.FilterLength = 48;
    s.SoundEnabled = 1;
    struct Bad {
        void (*spoil)(TPlaybackState&);
    };
    const Bad bad[] = {{[](TPlaybackState& b) { b.WaveBufferCount = 0; }},
                       {[](TPlaybackState& b) { b.WaveBufferCount = 17; }},
                       {[](TPlaybackState& b) { b.OutputBufferIndex = 16; }},
                       {[](TPlaybackState& b) { b.PlayState = 5; }},
                       {[](TPlaybackState& b) { b.BufferFrames = 4097; }},
                       {[](TPlaybackState& b) { b.FilterLength = 20; }}};
    for (const Bad& b : bad) {
        // Starts again from the valid record, so just one field is wrong in each round. The record
        // still carries the buffer's address, and a null WaveBufferPtrs[0] afterwards shows that
        // nothing was taken.
        TPlaybackState spoilt = s;
        b.spoil(spoilt);
        Set(VarGroupRender, VarRenderPlaybackState, spoilt);
        EXPECT_EQ(WaveBufferPtrs[0], nullptr);
    }
    SoundEnabled.store(1);
    Set(VarGroupRender, VarRenderPlaybackState, s);
    EXPECT_EQ(WaveBufferPtrs[0], nullptr); // the output's own
    SoundEnabled.store(0);
    Set(VarGroupRender, VarRenderPlaybackState, s);
    EXPECT_EQ(WaveBufferPtrs[0], buffer.data());
    EXPECT_EQ(BufferFrames.load(), 4096u);
    EXPECT_EQ(PlayState.load(), PlayExport);
    EXPECT_EQ(FilterLength, 48u);
    EXPECT_EQ(SoundEnabled.load(), 0); // says whether a device is open: never set from here
    // The buffer is local to the test; a global pointer left on it would dangle after the return.
    WaveBufferPtrs[0] = nullptr;
}

// A frame is two interleaved 32-bit samples, left and right, hence frames * 2. The test below
// registers the address and does not run the function.
void PostMix(int32_t* buffer, uint32_t frames) {
    for (u32 i = 0; i < frames * 2; ++i) buffer[i] = 0;
}

TEST_F(HostVariablesTest, PostMixHookIsTheDataItself) {
    // The data argument is the function's address, not a pointer to a variable holding it. The
    // size of 0 is therefore no reason to skip the set, and null removes the hook.
    QV2SetVariable(VarGroupRender, VarRenderPostMixHook, reinterpret_cast<const void*>(&PostMix), 0);
    EXPECT_EQ(PostMixHook.load(), &PostMix);
    QV2SetVariable(VarGroupRender, VarRenderPostMixHook, nullptr, 0);
    EXPECT_EQ(PostMixHook.load(), nullptr);
}

TEST_F(HostVariablesTest, HostPlayZeroStopsTheRowsAndKeepsTheVoices) {
    MakeLoopedSample(1, 8000);
    MakeInstrument(1, 1);
    Note(0, 0, 0, 49, 1);
    OpenOutput();
    Play(PlaySong);
    Render16(SamplesPerTick.load());
    // One tick has to be rendered before voice 0 has data. Without that check the null test at the
    // end could pass with no note ever started.
    ASSERT_NE(val(Voice(0).Data), nullptr);
    Host().HostPlay(0);
    EXPECT_EQ(PlayState.load(), PlayStopped);
    EXPECT_NE(val(Voice(0).Data), nullptr);
    Host().StopPlay();
    EXPECT_EQ(val(Voice(0).Data), nullptr);
}

TEST_F(HostVariablesTest, SetPositionStartsAFreshPlayback) {
    OrderList[3] = 8;
    DrumOrderList[3] = 2;
    PlayRow.store(12);
    PatternLoopActive.store(1);
    PatternLoopCount.store(2);
    PatternDelayCount.store(3);
    TickFramesLeft.store(77);
    // Taken whole, 0x103 would be position 259, beyond the 256 orders; its low byte is 3, where
    // the lists name pattern 8 and drum pattern 2. The counters were set to nonzero values first
    // so that their clearing shows.
    Host().HostSetPosition(0x103); // the low byte
    EXPECT_EQ(PlayPosition.load(), 3);
    EXPECT_EQ(PlayPattern.load(), 8);
    EXPECT_EQ(PlayDrumPattern.load(), 2);
    EXPECT_EQ(PlayRow.load(), 0);
    EXPECT_EQ(PatternLoopActive.load(), 0);
    EXPECT_EQ(PatternLoopCount.load(), 0);
    EXPECT_EQ(PatternDelayCount.load(), 0);
    EXPECT_EQ(TickFramesLeft.load(), 0);
}

TEST_F(HostVariablesTest, RoutinesWaitForStartUpAndLeaveAnOpenOutputAlone) {
    SongLength = 5;
    // Before start-up has finished the routines must do nothing: a clear would lose the song
    // length of 5, and the open command would reach the main window's hooks.
    AppStarted = false;
    Host().ClearModule(ClearAll);
    Host().HostOpenCommand(0);
    Host().HostRefresh();
    EXPECT_EQ(SongLength, 5);
    EXPECT_FALSE(hooks.called("openModuleCommand"));
    AppStarted = true;
    Host().HostOpenCommand(0);
    EXPECT_TRUE(hooks.called("openModuleCommand"));
    Host().HostProgressSetup(100, 4);
    Host().HostProgressStep();
    Host().HostUpdateMainWindow();
    EXPECT_TRUE(hooks.called("progressSetup(100,4)"));
    EXPECT_TRUE(hooks.called("progressStep"));
    EXPECT_TRUE(hooks.called("repaintMainWindowNow"));

    EXPECT_EQ(Host().AllocMixBuffers(), 1);
    SoundEnabled.store(1);
    s32* master = MasterBuffer;
    // While the output is open the buffers belong to it, and freeing them would pull them from
    // under the mixer. The call is ignored, and allocating still reports success because buffers
    // exist.
    Host().FreeMixBuffers();
    EXPECT_EQ(MasterBuffer, master); // the device's
    EXPECT_EQ(Host().AllocMixBuffers(), 1);
    SoundEnabled.store(0);
    Host().FreeMixBuffers();
    EXPECT_EQ(MasterBuffer, nullptr);
    EXPECT_EQ(Host().AllocMixBuffers(), 1);
}

TEST_F(HostVariablesTest, HostMessageAsksThePrompter) {
    struct Case {
        u32 flags;
        MsgIcon icon;
        MsgButtons buttons;
        MsgAnswer answer;
        s32 id;
    };
    // The high digit of the flags picks the icon and the low digit the buttons: 0x14 is 1 for the
    // stop icon and 4 for OK and Cancel. Digits without a meaning, as in 0xFF, fall back to no
    // icon and a single OK button.
    const Case cases[] = {{0x00, MsgIcon::None, MsgButtons::Ok, MsgAnswer::Ok, QV2IdOk},
                          {0x14, MsgIcon::Stop, MsgButtons::OkCancel, MsgAnswer::Cancel, QV2IdCancel},
                          {0x22, MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::Yes, QV2IdYes},
                          {0x33, MsgIcon::Exclamation, MsgButtons::YesNoCancel, MsgAnswer::No, QV2IdNo},
                          {0xFF, MsgIcon::None, MsgButtons::Ok, MsgAnswer::Ok, QV2IdOk}};
    for (const Case& c : cases) {
        // The answer has to be queued before the call, since HostMessage returns the id of what
        // the prompter answers. A null caption is shown as the product's own.
        prompter.answers.push_back(c.answer);
        EXPECT_EQ(Host().HostMessage("Write error on this file!", nullptr, c.flags), c.id);
        ASSERT_FALSE(prompter.shown.empty());
        EXPECT_EQ(prompter.shown.back().text, "Write error on this file!");
        EXPECT_EQ(prompter.shown.back().caption, ProductCaption);
        EXPECT_EQ(prompter.shown.back().icon, c.icon);
        EXPECT_EQ(prompter.shown.back().buttons, c.buttons);
    }
}

} // namespace
} // namespace qv2
