// The add-samples dialog as the instrument editor opens it: the bank samples that hold frames, added to the
// slot list (add mode) or put into the current slot (replace mode), Escape closing it unchanged.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <vector>

#include "core/config_state.h"
#include "core/song_state.h"
#include "ui/form_fixture.h"
#include "ui/main/program/make_windows.h"
#include "ui/windows/add_samples/add_samples_dialog.h"
#include "ui/windows/instrument_editor/instrument_editor.h"
#include "ui/windows/instrument_editor/instrument_editor_install.h"

namespace qv2 {
namespace {

constexpr u8 Ins = 2;

class AddSamplesTest : public test::FormTest {
protected:
    // Borrowed from AddSamplesDialog() once MakeWindows has run. The fixture doesn't delete it,
    // and it must not be used after DestroyWindows.
    TSAddForm* dialog = nullptr;

    // Bank samples 3, 5 and 7 hold frames; instrument 2 has slots naming 3 and 20 (no frames).
    void SetUp() override {
        // The base class goes first because MakeWindows needs its form.
        FormTest::SetUp();
        MakeWindows(form);
        dialog = AddSamplesDialog();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use `dialog`
        // without a check.
        ASSERT_NE(dialog, nullptr);
        // These become list rows 0, 1 and 2, the numbers that select() takes.
        for (int s : {3, 5, 7}) SampleHeaders[s].Frames = 10;
        SampleNames[5] = "bass";
        CurInstrument = Ins;
        Instruments[Ins].SlotCount = 2;
        InstrumentSlots[Ins][0].Sample = 3;
        InstrumentSlots[Ins][1].Sample = 20;
    }
    void TearDown() override {
        // Taken down in the reverse order of SetUp, while the form still exists.
        DestroyWindows();
        FormTest::TearDown();
    }
    // Runs the dialog as the editor does; `act` runs while it is open.
    void run(AddSamplesMode mode, std::function<void()> act) {
        // Queued before the call below because that call blocks until the dialog closes; the timer
        // fires inside the dialog's own event loop. `act` therefore has to close the dialog, or
        // the test would not go on.
        QTimer::singleShot(0, dialog, std::move(act));
        RunAddSamplesDialog(mode);
        EXPECT_FALSE(dialog->isVisible());
    }
    void select(std::vector<int> rows) {
        // Each row must exist, as item() gives null outside the list. Several rows stay selected
        // together just in the extended selection of add mode.
        for (int r : rows) dialog->List()->item(r)->setSelected(true);
    }
    std::vector<int> slotSamples() const {
        std::vector<int> out;
        // Reads up to SlotCount, so one comparison checks both the number of slots and their
        // samples.
        for (int i = 0; i < Instruments[Ins].SlotCount; ++i) out.push_back(InstrumentSlots[Ins][i].Sample);
        return out;
    }
};

TEST_F(AddSamplesTest, AddModeListsSamplesWithFramesAndAddsTheSelection) {
    run(AddSamplesMode::Add, [this] {
        QListWidget* list = dialog->List();
        ASSERT_EQ(list->count(), 3);
        EXPECT_EQ(list->item(1)->text(), QStringLiteral("05 bass"));
        EXPECT_EQ(list->selectionMode(), QAbstractItemView::ExtendedSelection);
        EXPECT_TRUE(dialog->AddButton()->isVisible());
        EXPECT_FALSE(dialog->ReplaceButton()->isVisible());
        select({2, 1}); // list order counts: 5, then 7
        dialog->AddButton()->click();
    });
    // Two slots become four. Samples 5 and 7 end the list in row order, though row 2 was selected
    // first, and slot 1, which named the empty sample 20, now holds 5.
    EXPECT_EQ(slotSamples(), (std::vector<int>{3, 5, 5, 7}));
    // InstrumentUsed is indexed one lower than Instruments: instrument 2 has its mark in entry 1.
    EXPECT_EQ(InstrumentUsed[Ins - 1], 1);
}

TEST_F(AddSamplesTest, ReplaceModeSetsTheCurrentSlotByDoubleClick) {
    CurSlot = 0;
    run(AddSamplesMode::Replace, [this] {
        EXPECT_EQ(dialog->List()->selectionMode(), QAbstractItemView::SingleSelection);
        EXPECT_TRUE(dialog->ReplaceButton()->isVisible());
        EXPECT_FALSE(dialog->AddButton()->isVisible());
        EXPECT_EQ(dialog->ReplaceButton()->text(),
                  Language != 0 ? QStringLiteral("Replace") : QStringLiteral("Remplacer"));
        QListWidgetItem* item = dialog->List()->item(2);
        item->setSelected(true);
        // The signal is emitted by hand, with the row selected first as a real double click would
        // leave it.
        emit dialog->List()->itemDoubleClicked(item);
    });
    // Row 2 is sample 7. It goes into slot 0 alone, and the count stays at 2.
    EXPECT_EQ(slotSamples(), (std::vector<int>{7, 20}));
}

TEST_F(AddSamplesTest, NothingSelectedOrEscapeChangesNothing) {
    // run() also checks that the dialog is hidden afterwards, so either button closes it even with
    // nothing selected.
    run(AddSamplesMode::Replace, [this] { dialog->ReplaceButton()->click(); });
    run(AddSamplesMode::Add, [this] { dialog->AddButton()->click(); });
    run(AddSamplesMode::Add, [this] {
        // A row is selected here so that Escape has a choice to throw away.
        select({0});
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(dialog, &escape);
    });
    EXPECT_EQ(slotSamples(), (std::vector<int>{3, 20}));
}

TEST_F(AddSamplesTest, TheEditorOpensItNativeOnlyAndRefillsItsList) {
    TIParamForm* ed = InstrumentEditor();
    ed->UpdateInstrumentParams();
    // run() is not used here because AddSample opens the dialog itself; the timer still has to be
    // queued before it.
    QTimer::singleShot(0, dialog, [this] {
        select({0});
        dialog->AddButton()->click();
    });
    ed->AddSample();
    EXPECT_EQ(slotSamples(), (std::vector<int>{3, 3, 3}));
    EXPECT_EQ(ed->control<QListWidget>("lvsamples")->count(), 3);
    ModuleMode = 1;
    // No timer is waiting this time, so a dialog opened by mistake would block the test here.
    ed->AddSample(); // XM mode: no dialog
    EXPECT_EQ(slotSamples(), (std::vector<int>{3, 3, 3}));
}

} // namespace
} // namespace qv2
