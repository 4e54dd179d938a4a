// The always-visible-windows dialog (`TWinForm`), opened by the options dialog's "Windows configuration": one
// check line per tool window that may stay on top of the others (`TopWindows`). However it closes, the marks
// are stored and every tool window takes its stay-on-top style again.
#pragma once

#include <QListWidget>

#include "ui/windows/modal_dialog.h"

namespace qv2 {

class TWinForm final : public ModalDialogBase {
    Q_OBJECT
public:
    explicit TWinForm(QWidget* mainWindow);

    QListWidget& Lines() { return *lines_; }

    void done(int result) override;

protected:
    void Loading() override;

private:
    QListWidget* lines_;
};

// Made with the windows (after the recorder), freed with them. The dialog while it exists.
void MakeWinForm(QWidget& mainWindow);
void DestroyWinForm();
TWinForm* WinForm();

} // namespace qv2
