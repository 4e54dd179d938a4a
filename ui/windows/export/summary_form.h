// The summary dialog (`TSummaryForm`): the RIFF INFO tags an export format writes (title, artist, copyright,
// comments, creation date, genre) and the texts of the export settings. OK stores the choices and texts,
// Cancel nothing. Modal, shown by the export dialog's Summary button; made at start-up, lives until exit.
#pragma once

#include <array>
#include <functional>

#include "ui/windows/export/logic/summary_rules.h"
#include "ui/windows/modal_dialog.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace qv2 {

class TSummaryForm final : public ModalDialogBase {
    Q_OBJECT
public:
    explicit TSummaryForm(QWidget* mainWindow);

    // Today's date, asked at each showing (tests set a fixed day).
    std::function<CalendarDate()> today = LocalToday;

    // The controls, for tests and the screenshot tool: the six tag boxes in the order of IncludeTags.
    QCheckBox& tagBox(int i) const { return *tags_[static_cast<std::size_t>(i)]; }
    QLineEdit& titleEdit() const { return *title_; }
    QLineEdit& artistEdit() const { return *artist_; }
    QLineEdit& copyrightEdit() const { return *copyright_; }
    QPlainTextEdit& commentsMemo() const { return *comments_; }
    QLineEdit& dateEdit() const { return *date_; }
    QLineEdit& genreEdit() const { return *genre_; }
    QPushButton& okButton() const { return *ok_; }
    QPushButton& cancelButton() const { return *cancel_; }

    // OK: the choices and texts are stored, the dialog closes.
    void Store();

protected:
    void Loading() override;

private:
    std::array<QCheckBox*, 6> tags_{};
    QLineEdit* title_ = nullptr;
    QLineEdit* artist_ = nullptr;
    QLineEdit* copyright_ = nullptr;
    QPlainTextEdit* comments_ = nullptr;
    QLineEdit* date_ = nullptr;
    QLineEdit* genre_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace qv2
