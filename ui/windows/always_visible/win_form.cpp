/*
 * Edits the stay-on-top flags through a list of check boxes. Loading copies the flags from
 * TopWindows into the marks, and done copies the marks back, ends the dialog and then has the
 * windows take their style from the stored flags. List rows and WindowLines entries share one
 * index, so both copies rely on the rows being created in the table's order.
 */
#include "ui/windows/always_visible/win_form.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>
#include <memory>

#include "core/config_state.h"
#include "ui/main/main_form.h"
#include "ui/main/panels/instrument_panels.h"
#include "ui/main/pattern_frame.h"
#include "ui/main/program/static_owned.h"
#include "ui/main/ui_entries.h"
#include "ui/windows/tool_window.h"
#include "ui/windows/tool_windows_hub.h"

namespace qv2 {
namespace {

// Ties a check line to its window: the enum value finds the flag in TopWindows, and the two texts
// are the line's French and English labels.
struct WindowLine {
    ToolWindow window;
    const char* french;
    const char* english;
};
// The lines in their order; the browser's flag is not offered.
constexpr std::array<WindowLine, 7> WindowLines{{
    {ToolWindow::Pattern, "Patterns", "Patterns"},
    {ToolWindow::Drums, "Batterie", "Drums"},
    {ToolWindow::InstrumentEditor, "Instruments", "Instruments"},
    {ToolWindow::SampleEditor,
     "\xc3\x89"
     "chantillons",
     "Samples"},
    {ToolWindow::Automation, "Automatisation", "Automation"},
    {ToolWindow::Mixer, "Table de mixage", "Mixer"},
    {ToolWindow::TrackEffects, "Effets de piste", "Track effects"},
}};

// The order in which the windows take their style again.
constexpr std::array<ToolWindow, 8> ApplyOrder{
    ToolWindow::Pattern, ToolWindow::Drums,      ToolWindow::InstrumentEditor, ToolWindow::SampleEditor,
    ToolWindow::Mixer,   ToolWindow::Automation, ToolWindow::TrackEffects,     ToolWindow::Browser};

// The enum's value is the window's place in TopWindows, so renumbering ToolWindow would move the
// flags.
int Index(ToolWindow w) {
    return static_cast<int>(w);
}

StaticOwned<TWinForm> winForm;

} // namespace

TWinForm::TWinForm(QWidget* mainWindow) : ModalDialogBase(mainWindow, 0) {
    setWindowTitle(Tr("Fen\xc3\xaatres", "Windows"));
    auto* layout = new QVBoxLayout(this); // owned by the dialog
    layout->addWidget(new QLabel(Tr("Fen\xc3\xaatres toujours visibles :", "Always visible windows:"), this));
    lines_ = new QListWidget(this); // owned by the dialog
    for (const WindowLine& line : WindowLines) {
        auto* item = new QListWidgetItem(Tr(line.french, line.english), lines_); // owned by the list
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        // An item shows a check box once it has a check state; Loading puts in the real one.
        item->setCheckState(Qt::Unchecked);
    }
    // Measured after the lines are added, since row 0 gives the height. With rows of 18 pixels and
    // a frame of 1, this makes 7 × 18 + 2 + 4 = 132.
    lines_->setFixedHeight(lines_->sizeHintForRow(0) * static_cast<int>(WindowLines.size()) +
                           2 * lines_->frameWidth() + 4);
    layout->addWidget(lines_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this); // owned by the dialog
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

void TWinForm::Loading() {
    for (std::size_t i = 0; i < WindowLines.size(); ++i)
        lines_->item(static_cast<int>(i))
            ->setCheckState(TopWindows[Index(WindowLines[i].window)] != 0 ? Qt::Checked : Qt::Unchecked);
}

void TWinForm::done(int result) {
    // OK, Escape and the close box all store the marks.
    for (std::size_t i = 0; i < WindowLines.size(); ++i)
        TopWindows[Index(WindowLines[i].window)] =
            lines_->item(static_cast<int>(i))->checkState() == Qt::Checked ? -1 : 0;
    // The marks are stored before this call and the styles applied after it, when the dialog has
    // already ended.
    ModalDialogBase::done(result);
    ToolWindowsHub& hub = ToolWindowsHub::Instance();
    auto* form = qobject_cast<TQV2Form*>(parentWidget());
    // This covers the browser too: it has no check line, so it takes the flag that TopWindows
    // already held.
    for (const ToolWindow w : ApplyOrder) {
        // The pattern window is reached through the main form's frame; the others come from the
        // hub, and one that the hub does not have is skipped.
        if (w == ToolWindow::Pattern && form != nullptr)
            SetStayOnTop(form->PatternWindowFrame(), TopWindows[Index(w)] != 0);
        else if (ToolWindowBase* window = hub.Base(w))
            window->ApplyStayOnTop();
    }
    // Whatever else answers the entry (windows reached through parts).
    Entries().toolWindows->ApplyStayOnTop();
}

void MakeWinForm(QWidget& mainWindow) {
    winForm = std::make_unique<TWinForm>(&mainWindow);
}

void DestroyWinForm() {
    winForm.reset();
}

TWinForm* WinForm() {
    return winForm.get();
}

} // namespace qv2
