// The instrument editor's sample list and piano follow the current sample, whichever window chose it, and
// leave it as it is: the list shows it, the keys are tinted as it, a key click maps it.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>

#include <algorithm>

#include "instrument_editor_fixture.h"
#include "ui/main/panels/instrument_panels.h"
#include "ui/main/ui_entries.h"
#include "windows/browser/logic/wave_image.h"

namespace qv2 {
namespace {

using test::EditorTest;

class CurrentSampleTest : public EditorTest {
protected:
    // The main window's instrument and sample pages.
    InstrumentPanels& panels() {
        InstrumentPanels* found = nullptr;
        for (QWidget* w : form.findChildren<QWidget*>())
            if (auto* p = dynamic_cast<InstrumentPanels*>(w)) found = p;
        EXPECT_NE(found, nullptr);
        return *found;
    }
    QListWidget* list() { return get<QListWidget>("lvsamples"); }
    void mode(int m) {
        ModuleMode = static_cast<u8>(m);
        form.ApplyModuleMode();
        ed->ApplyModuleMode();
        CurInstrument = Ins;
        Entries().panels->InstrumentNumberChanged();
    }
    bool tinted(int note) { return ed->Piano().keyboard().IsMarkedA(note); }
};

TEST_F(CurrentSampleTest, XMListAndPianoFollowTheSampleChosenInTheMainWindow) {
    mode(1);
    InstrumentUsed[Ins - 1] = 1;
    Instruments[Ins].SlotCount = 4;
    std::fill(std::begin(Instruments[Ins].NoteMap), std::end(Instruments[Ins].NoteMap), u8{0});
    Instruments[Ins].NoteMap[20] = 3;
    panels().showSamplePage();
    panels().control<QSpinBox>("xsnbrt")->setValue(3);
    ASSERT_EQ(CurSample, 3);
    EXPECT_EQ(list()->currentRow(), 3);
    EXPECT_TRUE(tinted(21));
    EXPECT_FALSE(tinted(13));
    pianoClick(Qt::LeftButton, 13);
    EXPECT_EQ(Instruments[Ins].NoteMap[12], 3);
    EXPECT_TRUE(tinted(13));

    // The editor's own choice reaches the main window, and a change from elsewhere reaches the editor.
    list()->setCurrentRow(5);
    EXPECT_EQ(CurSample, 5);
    EXPECT_EQ(panels().control<QSpinBox>("xsnbrt")->value(), 5);
    CurSample = 2;
    hooks.xmSampleNumberChanged();
    EXPECT_EQ(list()->currentRow(), 2);
    pianoClick(Qt::LeftButton, 14);
    EXPECT_EQ(Instruments[Ins].NoteMap[13], 2);

    // Showing the instrument again keeps the sample.
    ed->UpdateInstrumentParams();
    EXPECT_EQ(CurSample, 2);
    EXPECT_EQ(list()->currentRow(), 2);
}

TEST_F(CurrentSampleTest, NativeListShowsTheSlotThatPlaysTheCurrentSample) {
    mode(0);
    InstrumentUsed[Ins - 1] = 1;
    Instruments[Ins].SlotCount = 3;
    const u8 samples[3] = {0x10, 0x21, 0x32};
    for (int i = 0; i < 3; ++i) InstrumentSlots[Ins][i] = {samples[i], static_cast<u8>(90 + i), 0, {}};
    std::fill(std::begin(Instruments[Ins].NoteMap), std::end(Instruments[Ins].NoteMap), u8{0});
    ed->FillSampleList();
    panels().showSamplePage();
    struct Case {
        int sample; // chosen in the main window
        int row;    // the list's row then
        int volume; // the slot's volume shown
    };
    for (const Case& c : {Case{0x21, 1, 91}, Case{0x32, 2, 92}, Case{0x77, 2, 92}, Case{0x10, 0, 90}}) {
        panels().control<QSpinBox>("snbrt")->setValue(c.sample);
        EXPECT_EQ(CurSample, c.sample);
        EXPECT_EQ(list()->currentRow(), c.row) << c.sample;
        EXPECT_EQ(CurSlot, c.row) << c.sample;
        EXPECT_EQ(get<QLineEdit>("gvolt")->text().toInt(), c.volume) << c.sample;
    }
    list()->setCurrentRow(2);
    EXPECT_EQ(CurSample, 0x32);
    pianoClick(Qt::LeftButton, 30);
    EXPECT_EQ(Instruments[Ins].NoteMap[29], 2);
    EXPECT_TRUE(tinted(30));
}

// A load into the sample the main window shows keeps that number, whatever the editor shows.
TEST_F(CurrentSampleTest, ALoadKeepsTheNativeSampleNumber) {
    mode(0);
    InstrumentUsed[Ins - 1] = 1;
    Instruments[Ins].SlotCount = 1;
    InstrumentSlots[Ins][0].Sample = 0;
    ed->FillSampleList();
    panels().showSamplePage();
    auto* number = panels().control<QSpinBox>("snbrt");
    number->setValue(5);
    const std::string wave = Path("tone.wav");
    test::WriteFileText(wave, test::WaveImage(64));
    for (int load = 0; load < 2; ++load) {
        prompter.fileLists.push_back(std::vector<std::string>{wave});
        panels().loadSample();
        EXPECT_GT(SampleHeaders[5].Size, 0u);
        EXPECT_EQ(CurSample, 5) << "load " << load;
        EXPECT_EQ(number->text(), QStringLiteral("05")) << "load " << load;
    }
    EXPECT_EQ(SampleHeaders[0].Size, 0u);
}

} // namespace
} // namespace qv2
