// The module parameters dialog (`TParamsForm`): the song's file name, icon and file dates, and three song
// options: the message, whether it is shown after loading, whether patterns are stored packed. The main
// window's Parameters command opens it on its first page, a loaded module whose message is to be shown on its
// message page.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "core/song_types.h"
#include "ui/windows/modal_dialog.h"

namespace qv2 {

// 1 while the loader opens the dialog for the song's message, 0 for the Parameters command.
inline u8 OpenOnMessagePage = 0;

class TParamsForm final : public ModalDialogBase {
    Q_OBJECT
public:
    explicit TParamsForm(QWidget* mainWindow);

    QTabWidget& Pages() { return *pages_; }
    QLabel& FileLabel() { return *filel_; }
    QLabel& Icon() { return *micon_; }
    QLineEdit& Created() { return *createdt_; }
    QLineEdit& Modified() { return *modifiedt_; }
    QLabel& CreatedLabel() { return *createdl_; }
    QLabel& ModifiedLabel() { return *modifiedl_; }
    QCheckBox& PackedPatterns() { return *packpattc_; }
    QCheckBox& ShowOnLoad() { return *showc_; }
    QPlainTextEdit& Message() { return *messaget_; }
    QPushButton& OkButton() { return *okb_; }
    QPushButton& ApplyButton() { return *applyb_; }
    // The icon resource the dialog shows.
    const char* IconName() const { return iconName_; }

    // Stores the three options (Apply and OK).
    void Store();

protected:
    void Loading() override;

private:
    void ShowDates();
    void Changed();

    QTabWidget* pages_;
    QWidget* general_;
    QWidget* message_;
    QLabel* filel_;
    QLabel* micon_;
    QLabel* createdl_;
    QLabel* modifiedl_;
    QLineEdit* createdt_;
    QLineEdit* modifiedt_;
    QCheckBox* packpattc_;
    QCheckBox* showc_;
    QPlainTextEdit* messaget_;
    QPushButton* okb_;
    QPushButton* applyb_;
    const char* iconName_ = "MAINICON";
};

// Made with the windows (after the export summary), freed with them; the main window's Parameters command and
// the loader's message reach it through the tool-window entry.
void MakeParamsForm(QWidget& mainWindow);
void DestroyParamsForm();
TParamsForm* ParamsForm();

} // namespace qv2
