// The instrument and sample pages with real widgets: each page writes what its controls say, and showing a
// value writes nothing back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

#include <clocale>
#include <cstring>
#include <string_view>

#include "core/config_state.h"
#include "core/panel_rules.h"
#include "core/song_blocks.h"
#include "core/song_ops.h"
#include "core/song_state.h"
#include "engine/sample_fx/sample_functions.h"
#include "support/song_fixture.h"
#include "ui/main/panels/instrument_panels.h"

namespace qv2 {
namespace {

// Each test gets its own panels, a reset song and fixed English and C-locale settings. The tests
// work through the global song state: they set headers and the current numbers, let a page show
// them, then drive the named controls and check both the stored values and the texts.
class Panels : public test::SongTest {
protected:
    void SetUp() override {
        test::SongTest::SetUp();
        // Decimal texts such as 120.0000 are compared literally below, so the C library and Qt
        // must both use a point, whatever locale the machine has.
        std::setlocale(LC_ALL, "C");
        QLocale::setDefault(QLocale::c());
        Language = 1;
    }
    // Replaces the text of a line edit and commits it. Key clicks alone do not end an edit, since
    // Qt emits editingFinished on Return or on loss of focus, so it is emitted by hand and the
    // page need not be shown or focused.
    void type(const char* name, const QString& text) {
        QLineEdit* e = p.control<QLineEdit>(name);
        e->clear();
        QTest::keyClicks(e, text);
        emit e->editingFinished();
    }
    // Built together with the fixture object, so its constructor runs before SetUp has set the
    // language and the locale.
    InstrumentPanels p;
};

// The copy taken before showSample is compared byte for byte, so a slider or edit that wrote back
// a rounded or reformatted value while being filled would be caught.
TEST_F(Panels, ShowingANativeSampleWritesNothingBack) {
    SampleHeaders[3] = TSampleHeader{};
    // The slider shows the volume divided by 256 and the edit shows that in hexadecimal: 0x2000
    // gives 32, written 20.
    SampleHeaders[3].Volume = 0x2000;
    SampleHeaders[3].Panning = -20;
    // Notes count from 1 at C-0, twelve to an octave: 61 = 5 * 12 + 1, which is C-5.
    SampleHeaders[3].BaseNote = 61;
    SampleHeaders[3].BeatLength = 1000;
    SampleHeaders[3].Flags = 2;
    const TSampleHeader before = SampleHeaders[3];
    CurSample = 3;
    p.showSample();
    EXPECT_EQ(std::memcmp(&before, &SampleHeaders[3], sizeof before), 0);
    EXPECT_EQ(p.control<QSlider>("svolb")->value(), 32);
    EXPECT_EQ(p.control<QLineEdit>("svolt")->text(), "20");
    EXPECT_EQ(p.control<QLineEdit>("spant")->text(), "L20");
    EXPECT_EQ(p.control<QLineEdit>("notet")->text(), "C-5");
    EXPECT_TRUE(p.control<QCheckBox>("ssynchro")->isChecked());
    EXPECT_FALSE(p.control<QCheckBox>("skeep")->isEnabled()) << "no stored path";
    EXPECT_EQ(p.control<QSpinBox>("snbrt")->text(), "03");
}

TEST_F(Panels, TheNativeControlsWriteTheHeader) {
    // No beat length is set here, yet the header must hold DefaultBeatLength once the page has
    // been shown.
    CurSample = 1;
    SampleHeaders[1].Frames = 88200;
    SampleHeaders[1].Rate = 44100;
    p.showSample();
    EXPECT_EQ(SampleHeaders[1].BeatLength, DefaultBeatLength);
    p.control<QSlider>("svolb")->setValue(64);
    EXPECT_EQ(SampleHeaders[1].Volume, 0x4000);
    EXPECT_EQ(p.control<QLineEdit>("svolt")->text(), "40");
    type("spant", "l20");
    EXPECT_EQ(SampleHeaders[1].Panning, -20);
    EXPECT_EQ(p.control<QSlider>("spanb")->value(), -20);
    type("spant", "X5");
    EXPECT_EQ(SampleHeaders[1].Panning, -20) << "changes nothing";
    type("notet", "d#3");
    EXPECT_EQ(SampleHeaders[1].BaseNote, 40);
    EXPECT_EQ(p.control<QLineEdit>("notet")->text(), "D#3");
    // 88200 frames over 4 beats give 22050 frames a beat. At 44100 frames a second that is half a
    // second a beat, hence 120 BPM.
    type("sbeats", "4");
    EXPECT_EQ(SampleHeaders[1].BeatLength, 22050);
    EXPECT_EQ(p.control<QLineEdit>("sbpm")->text(), "120.0000");
    type("sbpm", "0");
    EXPECT_EQ(SampleHeaders[1].BeatLength, 22050) << "0 changes nothing";
    p.control<QCheckBox>("ssynchro")->setChecked(true);
    EXPECT_EQ(SampleHeaders[1].Flags & 2, 2);
    QTest::keyClicks(p.control<QLineEdit>("snamet"), "kick");
    EXPECT_EQ(SampleNames[1].str(), "kick");
}

// Here showing may write, but only around the sample: its header stays the same, while the
// instrument's slot count and used mark are brought up to date.
TEST_F(Panels, TheXMPageShowsAndWritesTheSlot) {
    ModuleMode = 1;
    p.applyModuleMode();
    CurInstrument = 2;
    CurSample = 3;
    XMSampleHeaders[2][3].Size = 10;
    XMSampleHeaders[2][3].Volume = 64;
    XMSampleHeaders[2][3].Panning = 128;
    XMSampleHeaders[2][3].RelativeNote = 0;
    const TXMSampleHeader before = XMSampleHeaders[2][3];
    p.showXMSample();
    EXPECT_EQ(std::memcmp(&before, &XMSampleHeaders[2][3], sizeof before), 0);
    // Slots count from 0, so data in slot 3 needs a count of 4. InstrumentUsed is indexed one
    // below the instrument number, so entry 1 belongs to instrument 2.
    EXPECT_EQ(Instruments[2].SlotCount, 4) << "a sample with data raises the count";
    EXPECT_EQ(InstrumentUsed[1], 1);
    EXPECT_EQ(p.control<QLineEdit>("xspant")->text(), "MID");
    EXPECT_EQ(p.control<QLineEdit>("xsvolt")->text(), "40");
    EXPECT_EQ(p.control<QLineEdit>("xnotet")->text(), "C-4");
    p.control<QSlider>("xspanb")->setValue(0);
    EXPECT_EQ(p.control<QLineEdit>("xspant")->text(), "L128");
    // Fine tune is clamped to its lowest value, and the edit then shows the clamped number, not
    // the typed one.
    type("xptcht", "-300");
    EXPECT_EQ(XMSampleHeaders[2][3].FineTune, -128);
    EXPECT_EQ(p.control<QLineEdit>("xptcht")->text(), "-128");
    // The shown note and the stored number run in opposite directions: 0 shows as C-4, and one
    // octave higher is stored as -12.
    type("xnotet", "C-5");
    EXPECT_EQ(XMSampleHeaders[2][3].RelativeNote, -12);
    XMSampleHeaders[2][4].Size = 0;
    CurSample = 4;
    p.showXMSample();
    EXPECT_FALSE(p.control<QSlider>("xsvolb")->isEnabled()) << "no sample";
}

TEST_F(Panels, TheInstrumentNumberMovesToUsedInstruments) {
    for (int i : {1, 5, 9}) InstrumentUsed[i - 1] = 1;
    FillInstrumentList();
    CurInstrument = 5;
    p.showInstrument();
    // 6 is not in use, so the step up from 5 goes on to the next used number, 9. From 9, a step to
    // 10 finds none above and wraps to 1.
    p.control<QSpinBox>("inbrt")->setValue(6);
    EXPECT_EQ(CurInstrument, 9);
    EXPECT_EQ(p.control<QSpinBox>("inbrt")->text(), "09");
    p.control<QSpinBox>("inbrt")->setValue(10);
    EXPECT_EQ(CurInstrument, 1);
    QTest::keyClicks(p.control<QLineEdit>("einamet"), "pad");
    EXPECT_EQ(InstrumentNames[1].str(), "pad");
}

// Digits typed over the selected number replace it, the first one included: it is not padded under the
// cursor while the next one is typed.
TEST_F(Panels, TypedDigitsReplaceTheSampleNumber) {
    // The typed text is read as hexadecimal: 1F chooses sample 31, and C chooses slot 12 on the XM
    // page.
    struct Case {
        int mode;
        const char* box;
        int before;
        const char* typed;
        int chosen;
    };
    const Case cases[] = {
        {0, "snbrt", 0, "05", 0x05}, {0, "snbrt", 0x12, "02", 0x02}, {0, "snbrt", 7, "1F", 0x1F},
        {0, "snbrt", 0, "3", 0x03},  {1, "xsnbrt", 4, "C", 12},
    };
    p.show();
    // Keyboard focus is only given within the active window, and the focus calls below depend on
    // it.
    QApplication::setActiveWindow(&p);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.box << " " << c.typed);
        ModuleMode = static_cast<u8>(c.mode);
        CurInstrument = 1;
        p.applyModuleMode();
        p.showSamplePage();
        auto* box = p.control<QSpinBox>(c.box);
        box->setValue(c.before);
        box->setFocus();
        // Selecting everything makes the first digit replace the old number. For 0x12 and the keys
        // 0 and 2, the text must go from 12 to 0 to 02.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        // The choice takes effect while typing. Return must leave it alone and only pad the text,
        // to two digits on the native page and one on the XM page.
        EXPECT_EQ(CurSample, c.chosen);
        EXPECT_EQ(box->value(), c.chosen);
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(CurSample, c.chosen);
        EXPECT_EQ(box->text(),
                  QString::number(c.chosen, 16).toUpper().rightJustified(c.mode == 0 ? 2 : 1, u'0'));
    }
}

// An edit that ends, by Enter or by the focus leaving it, shows what the song holds in the edit's format: a
// refused text goes back to the value stored, a clamped one to the clamped value, a stored name to its bytes.
TEST_F(Panels, AnEndedEditShowsTheValueStored) {
    struct Case {
        int mode;
        const char* edit;
        const char* typed;
        const char* shown;
    };
    // The rows run in order and build on each other. After 8 beats the tempo is 240, which a
    // refused 0 brings back. Choosing sample 5 then makes the last native row act on a sample
    // without frames, so 3 beats show as 0.0000. The rows that change the sample number therefore
    // come late in each mode.
    const Case cases[] = {
        {0, "svolt", "FF", "80"},       {0, "spant", "X5", "L20"},    {0, "notet", "Q", "D#3"},
        {0, "sbeats", "abc", "4.0000"}, {0, "sbeats", "8", "8.0000"}, {0, "sbpm", "0", "240.0000"},
        {0, "snamet", "Ré€", "Ré?"},    {0, "snbrt", "5", "05"},      {0, "sbeats", "3", "0.0000"},
        {1, "xsvolt", "FF", "80"},      {1, "xspant", "zz", "MID"},   {1, "xsnamet", "€uro", "?uro"},
        {1, "einamet", "Ré€", "Ré?"},   {1, "xsnbrt", "2", "2"},
    };
    p.show();
    QApplication::setActiveWindow(&p);
    for (const bool byEnter : {true, false}) {
        // Each round starts from a fresh song, as the rows of the round before have changed
        // volumes, names and the current sample.
        InitSongModel();
        CurSample = 1;
        SampleHeaders[1].Frames = 88200;
        SampleHeaders[1].Rate = 44100;
        SampleHeaders[1].BeatLength = 22050;
        SampleHeaders[1].Panning = -20;
        SampleHeaders[1].BaseNote = 40;
        CurInstrument = 2;
        XMSampleHeaders[2][0].Size = 10;
        XMSampleHeaders[2][0].Panning = 128;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << c.edit << " " << c.typed << (byEnter ? " Enter" : " focus out"));
            // Entered at the first XM row only. The rows after it keep the mode and the values
            // left by their predecessors.
            if (ModuleMode != c.mode) {
                ModuleMode = static_cast<u8>(c.mode);
                p.applyModuleMode();
                CurInstrument = 2; // its slot 0 holds a sample
                CurSample = 0;
                p.showXMSample();
            }
            if (std::string_view(c.edit) == "einamet")
                p.showPage(InstrumentPanels::InstrumentPage);
            else
                p.showSamplePage();
            QWidget* w = p.findChild<QWidget*>(QString::fromLatin1(c.edit));
            ASSERT_NE(w, nullptr);
            // A spin box takes the focus and the keys itself, but its text is held by an inner
            // line edit, which is the one to select and read.
            auto* spin = qobject_cast<QSpinBox*>(w);
            QLineEdit* e = spin ? spin->findChild<QLineEdit*>() : qobject_cast<QLineEdit*>(w);
            ASSERT_NE(e, nullptr);
            w->setFocus();
            e->selectAll();
            // Typed as a keyboard delivers it, letters beyond ASCII included.
            for (const QChar ch : QString::fromUtf8(c.typed)) {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
                QApplication::sendEvent(w, &press);
            }
            if (byEnter)
                QTest::keyClick(w, Qt::Key_Return);
            else
                w->clearFocus();
            EXPECT_EQ(e->text().toStdString(), c.shown);
        }
        // Back to native mode, so that the next round's native rows skip the mode branch above,
        // which makes sample 0 current while their values lie in sample 1.
        ModuleMode = 0;
        p.applyModuleMode();
    }
}

// Bank sample 2: mono, 8 bits, the bytes 1 2 3 4.
void setRamp() {
    TSampleHeader& h = SampleHeaders[2];
    h.BytesPerSample = 1;
    h.Channels = 1;
    h.BytesPerFrame = 1;
    h.Rate = 8000;
    h.Size = h.Frames = 4;
    s8* d = AllocSampleData(4);
    // A rising ramp differs from its reverse at each byte, so the order alone tells whether a
    // function ran.
    for (s8 i = 0; i < 4; ++i) d[i] = static_cast<s8>(i + 1);
    SampleData[2].store(d);
    CurSample = 2;
}

// Reads four bytes without a check, so setRamp must have run first. The pointer is loaded anew on
// each call, so a buffer replaced by processing is read too.
std::vector<int> bytesOf2() {
    const s8* d = SampleData[2].load();
    return {d[0], d[1], d[2], d[3]};
}

// Finds the first entry whose text matches exactly, or returns null.
QAction* item(QMenu* menu, const QString& text) {
    for (QAction* a : menu->actions())
        if (a->text() == text) return a;
    return nullptr;
}

// The popup is filled only by refreshProcessingPopup, so it is refreshed again after functions and
// extension items are added. The check for an empty list has to come before the registration.
TEST_F(Panels, TheProcessingPopupListsTheRegisteredFunctionsAndRunsThem) {
    setRamp();
    QMenu* popup = p.processingPopup();
    p.refreshProcessingPopup();
    EXPECT_TRUE(popup->actions().isEmpty()) << "no function registered yet";

    RegisterSampleFunctions();
    // An extension supplies only a caption and a tag. The tag selects the registered function to
    // run, and these items follow the built-in ones.
    p.links.extensionProcessingItems = [] {
        return std::vector<ExtensionSampleFunctionItem>{{"Backwards", 1}, {"Sparkle", 9}};
    };
    p.refreshProcessingPopup();
    QStringList texts;
    for (QAction* a : popup->actions()) texts << a->text();
    EXPECT_EQ(texts, QStringList({"Normalize", "Reverse", "Fade In", "Fade Out", "Resample", "Delay",
                                  "Backwards", "Sparkle"}));
    EXPECT_FALSE(item(popup, "Delay")->isEnabled()) << "needs a stereo sample";
    EXPECT_TRUE(item(popup, "Reverse")->isEnabled());

    item(popup, "Reverse")->trigger();
    EXPECT_EQ(bytesOf2(), (std::vector<int>{4, 3, 2, 1}));
    // The second reversal restores the ramp, so the unknown tag after it must leave 1 2 3 4
    // untouched.
    item(popup, "Backwards")->trigger(); // an extension's item with tag 1 runs Reverse
    EXPECT_EQ(bytesOf2(), (std::vector<int>{1, 2, 3, 4}));
    item(popup, "Sparkle")->trigger(); // no function under tag 9
    EXPECT_EQ(bytesOf2(), (std::vector<int>{1, 2, 3, 4}));
}

} // namespace
} // namespace qv2
