// The sample page is reached every time: by Shift+F10 and by the panel's sample button, in both modes, with
// and without a song; Shift+F9 and the instrument button bring the instrument page back.
#include <QAction>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include <string>

#include "core/song_ops.h"
#include "core/song_state.h"
#include "editor_keys_fixture.h"
#include "formats/modules/xm_module.h"
#include "formats/native/qv2_module.h"
#include "ui/main/panels/instrument_panels.h"
#include "ui/main/panels/main_panels.h"

namespace qv2 {
namespace {

constexpr u8 ScanShift = 42, F9 = 67, F10 = 68, KeypadDigit2 = 81;

class SamplePageKeys : public test::EditorKeysTest {
protected:
    void SetUp() override {
        test::EditorKeysTest::SetUp();
        panels = dynamic_cast<InstrumentPanels*>(form.findChild<QWidget*>(QStringLiteral("panels")));
        ASSERT_NE(panels, nullptr);
    }
    void MakeMore() override { MakePanels(form); }
    void TearDown() override {
        DestroyPanels();
        test::EditorKeysTest::TearDown();
    }
    void shifted(u8 scan) { chord(ScanShift, scan); }
    // The page a musician sees: the main window's page and the panels' page inside it.
    bool seesPage(InstrumentPanels::Page page) {
        QApplication::processEvents();
        return form.Page().currentWidget() == &form.InstrumentPage() && panels->page() == page &&
               panels->isVisible();
    }
    InstrumentPanels::Page samplePage() const {
        return ModuleMode != 0 ? InstrumentPanels::XMSamplePage : InstrumentPanels::SamplePage;
    }
    void trigger(const char* name) {
        QAction* a = panels->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        // A click on the button a musician sees.
        QWidget* button = nullptr;
        for (QObject* w : a->associatedObjects())
            if (auto* b = qobject_cast<QToolButton*>(w); b != nullptr && b->isVisible()) button = b;
        ASSERT_NE(button, nullptr) << name << " is not shown";
        // The click lands on whatever the window shows at the button's place.
        const QPoint at = button->mapTo(&form, button->rect().center());
        QWidget* hit = form.childAt(at);
        ASSERT_NE(hit, nullptr);
        QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(&form, at));
    }
    // Runs `check` in each mode: first in the fresh session, then with a song of that mode opened.
    template <class Check>
    void inEverySession(Check check) {
        for (const bool withSong : {false, true}) {
            for (const int mode : {0, 1}) {
                SCOPED_TRACE(testing::Message() << "mode " << mode << (withSong ? ", a song" : ", no song"));
                ModuleMode = mode;
                form.ApplyModuleMode();
                if (withSong) {
                    ModuleTitle = "with a song";
                    const std::string song = Path(mode != 0 ? "song.xm" : "song.qv2");
                    ASSERT_TRUE(mode != 0 ? ExportXMModule(song) : SaveQV2Module(song));
                    form.OpenStartupFile(song);
                    ASSERT_EQ(ModuleMode, mode);
                }
                check();
            }
        }
    }
    InstrumentPanels* panels = nullptr;
};

TEST_F(SamplePageKeys, ShiftF10AndShiftF9ReachTheirPagesInBothModes) {
    inEverySession([&] {
        for (int round = 0; round < 2; ++round) {
            shifted(F10);
            EXPECT_TRUE(seesPage(samplePage()));
            shifted(F10);
            EXPECT_TRUE(seesPage(samplePage())) << "a second Shift+F10 keeps the page";
            CurSample = 0;
            key(KeypadDigit2, true);
            key(KeypadDigit2, false);
            EXPECT_EQ(CurSample, 2) << "the keypad chooses a sample on the sample page";
            shifted(F9);
            EXPECT_TRUE(seesPage(InstrumentPanels::InstrumentPage));
        }
    });
}

TEST_F(SamplePageKeys, ThePanelButtonsReachTheirPagesEveryTime) {
    inEverySession([&] {
        const std::string own = ModuleMode != 0 ? "tx" : "ts";
        for (int round = 0; round < 3; ++round) {
            trigger("tispl");
            EXPECT_TRUE(seesPage(samplePage())) << "round " << round;
            trigger((own + "spl").c_str());
            EXPECT_TRUE(seesPage(samplePage())) << "its own button keeps the page";
            trigger((own + "ins").c_str());
            EXPECT_TRUE(seesPage(InstrumentPanels::InstrumentPage));
            trigger("tiins");
            EXPECT_TRUE(seesPage(InstrumentPanels::InstrumentPage));
        }
    });
}

} // namespace
} // namespace qv2
