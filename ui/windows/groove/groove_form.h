// TGrooveForm: the groove window, a small tool window of the drums window that edits GrooveTable, the tick
// at which the drums window places a note on each line of a beat (index line mod LPB). 32 rows of a label
// (the index) and an edit (the tick, 0..31); the first LPB rows are shown, and the window sized to them, at
// each activation. Closing it releases the drums window's Groove button.
#pragma once

#include <array>

#include "ui/windows/groove/logic/groove_rules.h"
#include "ui/windows/tool_window.h"

class QLabel;
class QLineEdit;

namespace qv2 {

class TGrooveForm final : public ToolWindowBase {
    Q_OBJECT
public:
    // drumsWindow: the window it belongs to (it opens beside it, and gives it the activation back).
    explicit TGrooveForm(QWidget* drumsWindow);

    QLineEdit& Edit(int row) const { return *edits_[static_cast<std::size_t>(row)]; }
    QLabel& Label(int row) const { return *labels_[static_cast<std::size_t>(row)]; }
    // The rows and size for the current LPB, the edits showing the table (FormActivate).
    void ShowRows();

signals:
    void closed(); // by its frame: the drums window's Groove button is released

protected:
    void DefaultPlacement() override;
    void Activated(bool active) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tickChange(int row);

    std::array<QLabel*, groove::Rows> labels_{};
    std::array<QLineEdit*, groove::Rows> edits_{};
};

} // namespace qv2
