// The instrument editor's pages: the mode, the controls and what they write, showing an instrument, the
// sample list, the piano's note map, the live display.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>

#include <cstring>
#include <string>
#include <vector>

#include "engine/render_entries.h"
#include "engine/voices.h"
#include "instrument_editor_fixture.h"
#include "ui/windows/shared/ui_text.h"

namespace qv2 {
namespace {

using test::EditorTest;

// The tests clear the coefficients to {} before an action, so a nonzero F or Q afterwards shows
// that the filter was worked out again. Whether the values are right is not checked.
bool computed(const TFilterCoefs& c) {
    return c.F != 0.0 || c.Q != 0.0;
}

// Compares the whole text, so the caller has to pass the label exactly as the menu shows it.
// Returns null when no action matches.
QAction* menuItem(QMenu* menu, const QString& text) {
    for (QAction* a : menu->actions())
        if (a->text() == text) return a;
    return nullptr;
}

TEST_F(EditorTest, TheModeEnablesTheNativeControls) {
    auto* pages = get<QTabWidget>("pages");
    auto* synth = get<QWidget>("synthpage");
    // Mode 1 comes first, so the second pass also proves that the controls come back on after
    // having been disabled.
    for (int mode : {1, 0}) {
        ModuleMode = static_cast<u8>(mode);
        // Moves away from the first page and from the volume envelope on each pass. Without this
        // the checks below for page 0 and EnvVolume would pass even if ApplyModuleMode reset
        // neither.
        pages->setCurrentIndex(2);
        ed->ShowEnvelopeType(EnvPanning);
        ed->ApplyModuleMode();
        const bool native = mode == 0;
        for (const char* name : {"nnac", "dtc", "dac", "gvolb", "gvolt", "pitchb", "pitcht", "efilterb"})
            EXPECT_EQ(get<QWidget>(name)->isEnabled(), native) << name << " mode " << mode;
        for (const char* name : {"iadd", "iremove"})
            EXPECT_EQ(get<QAction>(name)->isEnabled(), native) << name;
        EXPECT_EQ(pages->isTabVisible(pages->indexOf(synth)), native);
        EXPECT_EQ(pages->currentIndex(), 0); // the General page
        EXPECT_EQ(ed->ShownEnvelopeType(), EnvVolume);
        EXPECT_FALSE(get<QWidget>("epitchb")->isEnabled());
        EXPECT_TRUE(menuItem(ed->ToolsMenu(), Tr(UiText{"Plage automatique", "Auto range"}))->isEnabled());
        // Counting the whole menu also catches an action left enabled in the wrong mode, which
        // looking up single items would miss.
        int enabled = 0;
        for (QAction* a : ed->ToolsMenu()->actions()) enabled += a->isEnabled() ? 1 : 0;
        EXPECT_EQ(enabled, native ? 5 : 2); // Auto range and Apply loop stay
    }
}

TEST_F(EditorTest, TypedValuesAreClampedStoredAndShown) {
    // A reference into the song's table, so the lambdas below read what the controls have just
    // stored.
    TInstrument& ins = Instruments[Ins];
    struct Case {
        const char* edit;
        const char* typed;
        int stored;
        const char* shown;
        std::function<int()> field;
    };
    // The cases run in order on one instrument. Some typed values would look valid if narrowed
    // before being clamped: 70000 cut to 16 bits is 4464, within the cutoff's range, so the
    // expected 11000 shows that the limit is applied to the full number. Fine pitch is shown with
    // its sign, hence "+127".
    const Case cases[] = {
        {"fadet", "5000", 4096, "4096", [&] { return ins.FadeOut; }},
        {"vdeptht", "7", 7, "7", [&] { return ins.VibratoDepth; }},
        {"vdeptht", "99", 16, "16", [&] { return ins.VibratoDepth; }},
        {"vratet", "65", 64, "64", [&] { return ins.VibratoRate; }},
        {"vsweept", "300", 255, "255", [&] { return ins.VibratoSweep; }},
        {"cutofft", "70000", 11000, "11000", [&] { return ins.Cutoff; }},
        {"resot", "300", 128, "128", [&] { return ins.Resonance; }},
        {"attackt", "12", 12, "12", [&] { return ins.Attack; }},
        {"decayt", "200", 128, "128", [&] { return ins.Decay; }},
        {"gvolt", "999", 255, "255", [&] { return InstrumentSlots[Ins][0].Volume; }},
        {"pitcht", "200", 127, "+127", [&] { return InstrumentSlots[Ins][0].FinePitch; }},
        {"pitcht", "-5", -5, "-5", [&] { return InstrumentSlots[Ins][0].FinePitch; }},
    };
    for (const Case& c : cases) {
        auto* edit = get<QLineEdit>(c.edit);
        // setText emits textChanged but not textEdited or editingFinished, so these cases cover
        // what happens while the field is still being typed in.
        edit->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(c.field(), c.stored) << c.edit << " " << c.typed;
        EXPECT_EQ(edit->text().toStdString(), c.shown) << c.edit << " " << c.typed;
    }
    // A cutoff below its minimum is stored clamped at once and shown when the edit is left.
    auto* cutoff = get<QLineEdit>("cutofft");
    // Unlike a value that is too high, a low one must not be replaced during typing: "5" may be
    // the start of "500". The song gets 100 at once while the text stays.
    cutoff->setText(QStringLiteral("5"));
    EXPECT_EQ(ins.Cutoff, 100);
    EXPECT_EQ(cutoff->text(), QStringLiteral("5"));
    // Emitted by hand because setting the text from code never does so.
    emit cutoff->editingFinished();
    EXPECT_EQ(cutoff->text(), QStringLiteral("100"));
    EXPECT_EQ(get<QSlider>("cutoffb")->value(), 100);
}

TEST_F(EditorTest, VolumeEditedWithoutASlotCreatesSlotZero) {
    // Starts from an instrument with no slot and marked unused, then shows it, so that the slider
    // is the only thing that can create the slot.
    Instruments[Ins].SlotCount = 0;
    InstrumentUsed[Ins - 1] = 0;
    CurSlot = 0;
    ed->UpdateInstrumentParams();
    get<QSlider>("gvolb")->setValue(90);
    EXPECT_EQ(Instruments[Ins].SlotCount, 1);
    EXPECT_EQ(InstrumentSlots[Ins][0].Volume, 90);
    // Instruments count from 1 but this table from 0, so instrument 1 has entry 0.
    EXPECT_EQ(InstrumentUsed[Ins - 1], 1);
    EXPECT_EQ(get<QLineEdit>("gvolt")->text(), QStringLiteral("90"));
}

TEST_F(EditorTest, FilterControlsRecomputeTheFilter) {
    Instruments[Ins].Cutoff = 4000;
    for (const char* name : {"filterc", "hipassc"}) {
        // Cleared before each control, or the result of the previous one would satisfy the check.
        InstrumentFilterCoefs[Ins] = {};
        get<QCheckBox>(name)->click();
        EXPECT_TRUE(computed(InstrumentFilterCoefs[Ins])) << name;
    }
    EXPECT_NE(Instruments[Ins].SynthFlags & SynthFilter, 0);
    EXPECT_EQ(Instruments[Ins].FilterType, 1);
    for (const char* name : {"cutoffb", "resob"}) {
        InstrumentFilterCoefs[Ins] = {};
        // 177 lies inside the cutoff's range of 100 to 11000. Typed resonance stops at 128, so for
        // that slider only the recomputation is checked, not the value.
        get<QSlider>(name)->setValue(77 + 100);
        EXPECT_TRUE(computed(InstrumentFilterCoefs[Ins])) << name;
    }
    EXPECT_EQ(Instruments[Ins].Cutoff, 177);
    // Attack and decay do not recompute it.
    InstrumentFilterCoefs[Ins] = {};
    get<QSlider>("attackb")->setValue(5);
    EXPECT_EQ(Instruments[Ins].Attack, 5);
    EXPECT_FALSE(computed(InstrumentFilterCoefs[Ins]));
}

TEST_F(EditorTest, NoteActionListsWriteTheirBits) {
    Instruments[Ins].NewNoteAction = 0;
    get<QComboBox>("nnac")->setCurrentIndex(3);
    get<QComboBox>("dtc")->setCurrentIndex(2);
    get<QComboBox>("dac")->setCurrentIndex(1);
    // The three lists share one word: the low part holds 3 from nnac, the third hex digit 2 from
    // dtc and the top digit 1 from dac, giving 0x1203. Starting from 0 makes a stray bit visible.
    EXPECT_EQ(Instruments[Ins].NewNoteAction, 0x1203);
}

TEST_F(EditorTest, ShowingAnInstrumentWritesNothing) {
    constexpr u8 Other = 7;
    InstrumentNames[Other] = "Strings";
    Instruments[Other] = {};
    Instruments[Other].SlotCount = 2;
    Instruments[Other].FadeOut = 300;
    Instruments[Other].VibratoRate = 9;
    Instruments[Other].NewNoteAction = 0x0F07; // values no list offers
    Instruments[Other].Cutoff = 9000;
    InstrumentSlots[Other][1].Volume = 33;
    InstrumentEnvelopes[Other][EnvVolume].PointCount = 2;
    InstrumentEnvelopes[Other][EnvVolume].Points[1] = {40, 60};
    InstrumentEnvelopes[Other][EnvVolume].SustainPoint = 1;
    InstrumentUsed[Other - 1] = 1;
    // Copies taken before the instrument is shown. Filling a Qt control emits its change signals,
    // and a handler that took them for user edits would write back to the song; the comparisons
    // below would reveal it.
    const TInstrument before = Instruments[Other];
    TInstrumentSlot savedSlots[NumSlots];
    std::memcpy(savedSlots, InstrumentSlots[Other], sizeof savedSlots);
    TEnvelope envs[4];
    std::memcpy(envs, InstrumentEnvelopes[Other], sizeof envs);
    CurInstrument = Other;
    ed->UpdateInstrumentParams();
    EXPECT_EQ(std::memcmp(&before, &Instruments[Other], sizeof before), 0);
    EXPECT_EQ(std::memcmp(savedSlots, InstrumentSlots[Other], sizeof savedSlots), 0);
    EXPECT_EQ(std::memcmp(envs, InstrumentEnvelopes[Other], sizeof envs), 0);
    EXPECT_EQ(InstrumentNames[Other].view(), "Strings");
    EXPECT_EQ(get<QLineEdit>("inamet")->text(), QStringLiteral("Strings"));
    EXPECT_EQ(get<QLineEdit>("fadet")->text(), QStringLiteral("300"));
    EXPECT_EQ(get<QLineEdit>("cutofft")->text(), QStringLiteral("9000"));
    // No entry stands for the stored value, so the list shows no selection. Falling back to an
    // entry could not be told from a real setting.
    EXPECT_EQ(get<QComboBox>("nnac")->currentIndex(), -1);
    EXPECT_EQ(get<QLineEdit>("esustt")->text(), QStringLiteral("1"));
}

TEST_F(EditorTest, SampleListFollowsTheModeAndItsSelection) {
    Instruments[Ins].SlotCount = 2;
    InstrumentSlots[Ins][0] = {0x12, 100, 3, {}};
    InstrumentSlots[Ins][1] = {0x2A, 64, -7, {}};
    SampleNames[0x2A] = "snare";
    ed->FillSampleList();
    auto* list = get<QListWidget>("lvsamples");
    ASSERT_EQ(list->count(), 2);
    // The row shows the sample number in hexadecimal, then its name.
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("2A snare"));
    // Selecting a row drives the rest: it sets CurSlot, takes CurSample from that slot and loads
    // the slot's volume and pitch into their fields.
    list->setCurrentRow(1);
    EXPECT_EQ(CurSlot, 1);
    EXPECT_EQ(CurSample, 0x2A);
    EXPECT_EQ(get<QLineEdit>("gvolt")->text(), QStringLiteral("64"));
    EXPECT_EQ(get<QLineEdit>("pitcht")->text(), QStringLiteral("-7"));

    // Remove sample: the middle slot goes, the list is filled again.
    ed->RemoveSample();
    EXPECT_EQ(Instruments[Ins].SlotCount, 1);
    EXPECT_EQ(list->count(), 1);

    ModuleMode = 1;
    ed->ApplyModuleMode();
    ed->FillSampleList();
    EXPECT_EQ(list->count(), 16); // whatever SlotCount
    list->setCurrentRow(11);
    // In this mode the row is itself the sample number, where the native list took it from the
    // slot.
    EXPECT_EQ(CurSample, 11);
}

TEST_F(EditorTest, ThePianoMapsNotesAndSelectsTheirSamples) {
    Instruments[Ins].SlotCount = 3;
    // Samples 1 to 3 in slots 0 to 2 keep the two numbers apart: the map below must hold slot 2,
    // not its sample 3.
    for (int i = 0; i < 3; ++i) InstrumentSlots[Ins][i].Sample = static_cast<u8>(i + 1);
    std::fill(std::begin(Instruments[Ins].NoteMap), std::end(Instruments[Ins].NoteMap), u8{0});
    ed->FillSampleList();
    auto* list = get<QListWidget>("lvsamples");
    list->setCurrentRow(2);
    pianoClick(Qt::LeftButton, 13); // C-2, a white key
    pianoClick(Qt::LeftButton, 14); // C#2, a black key
    // Notes count from 1 and the map from 0, so note 13 is entry 12. Entry 14 belongs to a key
    // that was not clicked and stays 0.
    EXPECT_EQ(Instruments[Ins].NoteMap[12], 2);
    EXPECT_EQ(Instruments[Ins].NoteMap[13], 2);
    EXPECT_EQ(Instruments[Ins].NoteMap[14], 0);
    // Another button selects the slot a key plays.
    list->setCurrentRow(0);
    // Note 14 reads entry 13, which holds 2, so the selection moves from row 0 to row 2.
    pianoClick(Qt::RightButton, 14);
    EXPECT_EQ(CurSlot, 2);
    EXPECT_EQ(list->currentRow(), 2);
    // The marks follow the selected slot: key 13 was mapped to slot 2, while key 15 still plays
    // slot 0.
    EXPECT_TRUE(ed->Piano().keyboard().IsMarkedA(13));
    EXPECT_FALSE(ed->Piano().keyboard().IsMarkedA(15));
}

TEST_F(EditorTest, LiveDisplayRedrawsOnlyChangedKeysAndOneLinePerPosition) {
    envelope(EnvVolume).Flags = EnvOn;
    envelope(EnvVolume).PointCount = 2;
    envelope(EnvVolume).Points[1] = {100, 20};
    ed->ShowEnvelopeType(EnvVolume);
    // Static, so the voices' pointers stay valid for as long as the global voice table holds them.
    static s8 data[8];
    const auto play = [](int track, int v, u8 note, u16 pos, bool released) {
        TVoice& x = TrackVoices[track].Voices[v];
        x.Data = data;
        x.Instrument = Ins;
        x.Note = note;
        x.VolumeEnvPos = pos;
        x.Flags = released ? VoiceKeyReleased : 0;
    };
    NumTracks = 8;
    play(0, 0, 49, 30, false);
    play(1, 2, 52, 30, false); // the same position: one line
    play(2, 1, 55, 60, true);  // released: a line, no key
    std::vector<int> drawn;
    PianoKeyboard& keys = ed->Piano().keyboard();
    // Keeps the original callback, both to go on drawing through it and to put it back at the end.
    const auto draw = keys.DrawKey;
    keys.DrawKey = [&](int note, bool pressed) {
        drawn.push_back(note);
        draw(note, pressed);
    };
    ed->UpdateLiveDisplay();
    EXPECT_EQ(drawn, (std::vector<int>{49, 52}));
    // Three voices stand at two positions, 30 and 60. The released one still counts here although
    // its key is not drawn.
    EXPECT_EQ(ed->Graph().PlayLineCount(), 2);
    drawn.clear();
    ed->UpdateLiveDisplay();
    EXPECT_TRUE(drawn.empty());
    // A voice without data no longer sounds, so key 49 is redrawn; 52 is still held and is left
    // alone.
    TrackVoices[0].Voices[0].Data = nullptr;
    ed->UpdateLiveDisplay();
    EXPECT_EQ(drawn, (std::vector<int>{49}));
    for (auto& t : TrackVoices) t = {};
    // The wrapper refers to locals of this test, while the keyboard lives until TearDown, so it
    // must not stay installed.
    keys.DrawKey = draw;
}

TEST_F(EditorTest, EnterAndArrowsEditTheSelectedPointByScanCode) {
    envelope(EnvVolume).PointCount = 2;
    envelope(EnvVolume).Points[0] = {0, 30};
    envelope(EnvVolume).Points[1] = {50, 40};
    ed->ShowEnvelopeType(EnvVolume);
    // The keys go to the editor's window handle, which exists only once the window has been
    // created, so this has to come before the first key.
    activate();
    click(Qt::LeftButton, 50, 40);
    ASSERT_EQ(ed->Graph().Manager().Selected, 1);
    // Sent as Qt::Key_unknown with native code 103 + 8 = 111, so only the scan code can identify
    // the arrow.
    key(200); // up
    key(200);
    key(203); // left
    // Two steps up take 40 to 42 and one step left takes tick 50 to 49. The table holds values
    // times 256 and is already rebuilt for the new tick.
    EXPECT_EQ(envelope(EnvVolume).Points[1].Y, 42);
    EXPECT_EQ(envelope(EnvVolume).Points[1].X, 49);
    EXPECT_EQ(VolumeEnvelopeTables[Ins][49], 42 * 256);
    EXPECT_EQ(get<QLabel>("ex")->text(), QStringLiteral("49"));
    EXPECT_EQ(get<QLabel>("ey")->text(), QStringLiteral("42"));
    key(28); // Enter: no point selected
    EXPECT_EQ(ed->Graph().Manager().Selected, -1);
    key(208); // down: nothing selected, the editors have it
    EXPECT_EQ(envelope(EnvVolume).Points[1].Y, 42);
}

} // namespace
} // namespace qv2
