// The add-samples dialog ("Samples"): the bank samples that hold frames, to add to the current native
// instrument's slot list (add mode, several at once) or to put into its current slot (replace mode, one).
// Opened modally by the instrument editor; it closes after its action, on a double click's action, or on
// Escape.
#pragma once

#include "ui/windows/modal_dialog.h"

class QListWidget;
class QPushButton;

namespace qv2 {

enum class AddSamplesMode : int { Add = 0, Replace = 1 };

class TSAddForm final : public ModalDialogBase {
    Q_OBJECT
public:
    explicit TSAddForm(QWidget* mainWindow);

    // The mode of the next opening (the Parts' Tag).
    void SetMode(AddSamplesMode mode) { mode_ = mode; }
    AddSamplesMode Mode() const { return mode_; }

    // The buttons' and the double click's actions: the song changes, then the dialog closes.
    void AddClick();
    void ReplaceClick();

    QListWidget* List() const { return list_; }
    QPushButton* AddButton() const { return add_; }
    QPushButton* ReplaceButton() const { return replace_; }

protected:
    // Each opening: the list and the buttons of the mode, the list rebuilt.
    void Loading() override;

private:
    AddSamplesMode mode_ = AddSamplesMode::Add;
    QListWidget* list_;
    QPushButton* add_;
    QPushButton* replace_;
};

// The dialog the program made (MakeWindows), and its opening from the instrument editor; nothing happens
// while it does not exist.
void MakeAddSamplesDialog(QWidget* mainWindow);
void DestroyAddSamplesDialog();
TSAddForm* AddSamplesDialog();
void RunAddSamplesDialog(AddSamplesMode mode);

} // namespace qv2
