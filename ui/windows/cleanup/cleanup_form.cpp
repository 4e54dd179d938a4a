/*
 * Builds the clean-up dialog from a constant table of steps and runs the steps its boxes choose. A
 * request for the Cleanup dialog reaches CleanupPart, which runs the form if there is one.
 * RunSteps then passes the state of the boxes to RunCleanup and accepts the dialog. A step has the
 * same index in StepBoxes, steps_ and the list Chosen returns, so the three must change together.
 */
#include "ui/windows/cleanup/cleanup_form.h"

#include <QVBoxLayout>

#include "core/services.h"
#include "ui/main/panels/instrument_panels.h"
#include "ui/windows/shared/dialog_holder.h"
#include "ui/windows/shared/system_fonts.h"

namespace qv2 {
namespace {

struct StepBox {
    const char* french;
    const char* english;
    bool checked;
};
// A hexadecimal escape swallows every hex digit that follows, so the literal for sample ends is
// split before "chantillon", whose c would otherwise join \xa9.
constexpr std::array<StepBox, 5> StepBoxes{{
    {"Patterns non-utilis\xc3\xa9s", "Unused patterns", true},
    {"Instruments non-utilis\xc3\xa9s", "Unused instruments", true},
    {"Echantillons non-utilis\xc3\xa9s", "Unused samples", true},
    {"Silences en fin d'\xc3\xa9"
     "chantillon",
     "Sample-end silences", false},
    {"Couper apr\xc3\xa8s les boucles", "Cut after loops", false},
}};

class CleanupPart final : public ToolWindowsEntry {
public:
    void RunDialog(ModalDialog dialog) override {
        if (dialog != ModalDialog::Cleanup) return;
        if (TCleanupForm* form = CleanupForm()) form->Run();
    }
};

// Stands before the holder that refers to it: statics of one source file are built in this order
// and destroyed in reverse.
CleanupPart part;
DialogHolder<TCleanupForm> cleanupForm(part);

} // namespace

TCleanupForm::TCleanupForm(QWidget* mainWindow) : ModalDialogBase(mainWindow, 0) {
    setWindowTitle(Tr("Nettoyage", "Cleanup"));
    setFont(SystemFont(SystemFontKind::Message));
    // Children made with new are owned by the dialog.
    auto* layout = new QVBoxLayout(this);
    allc_ = new QCheckBox(Tr("Tout", "Everything"), this);
    layout->addWidget(allc_);
    for (std::size_t i = 0; i < StepBoxes.size(); ++i) {
        steps_[i] = new QCheckBox(Tr(StepBoxes[i].french, StepBoxes[i].english), this);
        steps_[i]->setChecked(StepBoxes[i].checked);
        layout->addWidget(steps_[i]);
    }
    runb_ = new QPushButton(Tr("Nettoyer !", "Cleanup!"), this);
    runb_->setDefault(true);
    layout->addWidget(runb_);
    connect(allc_, &QCheckBox::toggled, this, &TCleanupForm::EverythingToggled);
    connect(runb_, &QPushButton::clicked, this, &TCleanupForm::RunSteps);
}

void TCleanupForm::EverythingToggled(bool on) {
    // Checked: the five are checked and locked; unchecked: free again, with the marks they have.
    for (QCheckBox* box : steps_) {
        if (on) box->setChecked(true);
        box->setEnabled(!on);
    }
}

CleanupSteps TCleanupForm::Chosen() const {
    const auto on = [this](int i) {
        // "Everything" counts by itself, whatever the single boxes hold.
        return allc_->isChecked() || steps_[static_cast<std::size_t>(i)]->isChecked();
    };
    return {on(0), on(1), on(2), on(3), on(4)};
}

void TCleanupForm::RunSteps() {
    ui().busy(true);
    RunCleanup(Chosen());
    ui().busy(false);
    accept();
}

void MakeCleanupForm(QWidget& mainWindow) {
    cleanupForm.Make(mainWindow);
}

void DestroyCleanupForm() {
    cleanupForm.Destroy();
}

TCleanupForm* CleanupForm() {
    return cleanupForm.get();
}

} // namespace qv2
