/*
 * Builds the summary dialog once, fills its controls from ExportSettings in Loading and writes
 * them back in Store. Texts pass through ShownSummaryText on the way in and StoreSummary on the
 * way out, so the controls work with plain line ends while the settings keep Windows-1252 with CR
 * LF. Cancel closes with result 0 and changes no setting; OK stores first and then closes with 1.
 */
#include "ui/windows/export/summary_form.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/cp1252.h"
#include "core/export_settings.h"
#include "core/song_state.h"
#include "ui/windows/export/export_form.h"
#include "ui/windows/export/export_texts.h"
#include "ui/windows/shared/plain_text_box.h"
#include "ui/windows/shared/system_fonts.h"

namespace qv2 {

namespace T = export_texts;

namespace {

// The values serve as grid rows and as indexes into tags_, T::SummaryTags and IncludeTags, so a
// change of order here would attach the boxes to the wrong captions and settings.
enum Tag { TagTitle, TagArtist, TagCopyright, TagComments, TagDate, TagGenre };

QString shown(std::string_view stored) {
    return QString::fromStdString(ShownSummaryText(stored));
}

} // namespace

TSummaryForm::TSummaryForm(QWidget* mainWindow) : ModalDialogBase(mainWindow, TBuildForm::HelpContextExport) {
    setObjectName(QStringLiteral("SummaryForm"));
    setFont(SystemFont(SystemFontKind::Message));
    setWindowTitle(Tr(T::SummaryCaption));
    auto* v = new QVBoxLayout(this); // owned by the dialog
    auto* grid = new QGridLayout;    // owned by v
    for (int i = 0; i < 6; ++i) {
        tags_[static_cast<std::size_t>(i)] =
            new QCheckBox(Tr(T::SummaryTags[i]), this); // owned by the dialog
        grid->addWidget(tags_[static_cast<std::size_t>(i)], i, 0,
                        i == TagComments ? Qt::AlignTop : Qt::Alignment());
    }
    auto edit = [this](const char* name, bool readOnly) {
        auto* e = new QLineEdit(this); // owned by the dialog
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(readOnly);
        // The limit also holds for setText, so a longer stored text shows only its first 64
        // characters, and OK then stores that shorter text.
        if (!readOnly) e->setMaxLength(SummaryEditChars);
        return e;
    };
    title_ = edit("titlet", true);
    artist_ = edit("artistt", false);
    copyright_ = edit("copyrightt", false);
    date_ = edit("datet", true);
    genre_ = edit("genret", false);
    auto* comments = new PlainTextBox(this); // owned by the dialog
    // The comments have a byte limit instead of a character limit: the test converts the whole
    // text, so each line break counts as two bytes of the 255.
    comments->SetFits([](const QString& text) { return SummaryTextFits(text.toStdString()); });
    comments_ = comments;
    comments_->setObjectName(QStringLiteral("commentst"));
    comments_->setTabChangesFocus(true);
    comments_->setFixedHeight(comments_->fontMetrics().lineSpacing() * 5 + 12);
    grid->addWidget(title_, TagTitle, 1);
    grid->addWidget(artist_, TagArtist, 1);
    grid->addWidget(copyright_, TagCopyright, 1);
    grid->addWidget(comments_, TagComments, 1);
    grid->addWidget(date_, TagDate, 1);
    grid->addWidget(genre_, TagGenre, 1);
    grid->setColumnMinimumWidth(1, 280);
    v->addLayout(grid);

    auto* buttons = new QHBoxLayout; // owned by v
    ok_ = new QPushButton(Tr(T::Ok), this);
    ok_->setObjectName(QStringLiteral("okb"));
    ok_->setDefault(true);
    cancel_ = new QPushButton(Tr(T::SummaryCancel), this);
    cancel_->setObjectName(QStringLiteral("cancelb"));
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    v->addLayout(buttons);
    connect(ok_, &QPushButton::clicked, this, &TSummaryForm::Store);
    connect(cancel_, &QPushButton::clicked, this, [this] { done(0); });
}

// Overwrites every control with the current settings, so that edits left behind by Cancel do not
// come back in the same dialog object.
void TSummaryForm::Loading() {
    const TExportSettings& s = ExportSettings;
    for (int i = 0; i < 6; ++i) tags_[static_cast<std::size_t>(i)]->setChecked(s.IncludeTags[i] != 0);
    title_->setText(QString::fromStdString(Cp1252ToUtf8(ModuleTitle.view())));
    artist_->setText(shown(s.Artist.view()));
    copyright_->setText(shown(s.Copyright.view()));
    comments_->setPlainText(shown(s.Comments.view()));
    genre_->setText(shown(s.Genre.view()));
    date_->setText(QString::fromStdString(SummaryDateText(today())));
    artist_->setFocus();
}

// The title and date edits are read-only displays and are not collected; only their check boxes
// are. The settings are written before done(1), so whoever gets that result already finds the new
// values.
void TSummaryForm::Store() {
    SummaryChoices c;
    for (std::size_t i = 0; i < c.tags.size(); ++i) c.tags[i] = tags_[i]->isChecked();
    c.artist = artist_->text().toStdString();
    c.copyright = copyright_->text().toStdString();
    c.comments = comments_->toPlainText().toStdString();
    c.genre = genre_->text().toStdString();
    StoreSummary(c);
    done(1);
}

} // namespace qv2
