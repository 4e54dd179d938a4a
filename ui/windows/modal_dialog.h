// The base of every modal dialog of ui/windows (options, export and summary, module parameters, clean-up,
// always-visible windows, add samples, about box): centred over the window or dialog that opens it and kept
// above that one (box_window.h), Tag 1 (the editors never take its keys), a help context for F1 and its Help
// button. `Run` ends a keyboard block selection of the pattern editor first, as every box the program opens
// does, shows the dialog modally and, when it closes, gives the activation back to the window that opened it
// (the main window for a dialog the program opened by itself).
#pragma once

#include <QDialog>

namespace qv2 {

class ModalDialogBase : public QDialog {
    Q_OBJECT
public:
    ModalDialogBase(QWidget* mainWindow, int helpContext);

    int HelpContext() const { return helpContext_; }
    // A dialog of several pages gives each page's context while it is shown.
    void SetHelpContext(int context);

    // Shows the dialog modally; its result code.
    int Run();
    // Opens the help page of the dialog's context.
    void ShowHelp() const;

protected:
    // Runs at each Run before the dialog shows (the Parts' FormShow): fill the controls.
    virtual void Loading() {}
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Centre(const QWidget* opener);

    int helpContext_;
};

} // namespace qv2
