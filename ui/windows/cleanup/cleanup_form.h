// The clean-up dialog (`TCleanupForm`): the steps to run, kept between runs, and "Cleanup!" that runs them
// and closes the dialog. The close box and Escape run nothing.
#pragma once

#include <QCheckBox>
#include <QPushButton>
#include <array>

#include "core/cleanup.h"
#include "ui/windows/modal_dialog.h"

namespace qv2 {

class TCleanupForm final : public ModalDialogBase {
    Q_OBJECT
public:
    explicit TCleanupForm(QWidget* mainWindow);

    QCheckBox& Everything() { return *allc_; }
    // The five steps, in their order: patterns, instruments, samples, silences, loops.
    QCheckBox& Step(int i) { return *steps_[static_cast<std::size_t>(i)]; }
    QPushButton& RunButton() { return *runb_; }

    // The steps the boxes choose ("Everything" chooses all).
    CleanupSteps Chosen() const;

private:
    void EverythingToggled(bool on);
    void RunSteps();

    QCheckBox* allc_;
    std::array<QCheckBox*, 5> steps_{};
    QPushButton* runb_;
};

// Made with the windows (after the export summary), freed with them; the main window's Cleanup command
// reaches it through the tool-window entry.
void MakeCleanupForm(QWidget& mainWindow);
void DestroyCleanupForm();
TCleanupForm* CleanupForm();

} // namespace qv2
