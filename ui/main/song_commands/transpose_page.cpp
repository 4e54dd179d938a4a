/*
 * Builds the transpose page from two small tables, one giving the rows and one the columns. Each
 * button packs its row and step into a tag, and a click hands that tag and the check box's state
 * to the caller's function. The controls belong to the page once the finished grid is set as its
 * layout, which is also what makes a second call return early.
 */
#include "ui/main/song_commands/transpose_page.h"

#include <QCheckBox>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <algorithm>

#include "core/config_state.h"
#include "ui/main/main_form.h"

namespace qv2 {
namespace {

struct ScopeRow {
    const char* french;
    const char* english;
};
// The row index is the scope number in the tag, so reordering these rows would make the buttons
// act on another scope.
constexpr ScopeRow ScopeRows[] = {
    {"Piste:", "Track:"},
    {"Pattern:", "Pattern:"},
    {"Bloc:", "Block:"},
    {"Song:", "Song:"},
};

struct StepButton {
    const char* caption;
    int semitones;
};
constexpr StepButton StepButtons[] = {{"+1", 1}, {"-1", -1}, {"+12", 12}, {"-12", -12}};

} // namespace

void FillTransposePage(TQV2Form& form, const std::function<void(int, bool)>& transpose) {
    QWidget& page = form.TransposePage();
    if (page.layout() != nullptr) return; // built once
    const bool english = Language != 0;
    // The page is 148 pixels wide: a smaller font keeps the row labels and the check box whole.
    QFont font = page.font();
    // (The window's font may be sized in pixels, the system's message font is.)
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * 0.75);
    else
        font.setPixelSize(std::max(1, font.pixelSize() * 3 / 4));
    // A font sized in pixels reports a point size of -1 and takes the else branch: 12 pixels
    // become 9. The controls inherit this font as the page's children.
    page.setFont(font);
    auto grid = std::make_unique<QGridLayout>();
    grid->setContentsMargins(1, 4, 1, 4);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(3);

    auto all = std::make_unique<QCheckBox>(english ? "All instruments" : "Tous les instruments");
    all->setObjectName("tallinsc");
    // The buttons need this pointer before the box is handed to the grid.
    QCheckBox* allBox = all.get();
    for (int scope = 0; scope < 4; ++scope) {
        auto label = std::make_unique<QLabel>(english ? ScopeRows[scope].english : ScopeRows[scope].french);
        grid->addWidget(label.release(), scope, 0);
        for (int b = 0; b < 4; ++b) {
            // For example, the block row's -12 gives 2 * 256 + 244 = 756, and the button is named
            // ttrans756.
            const int tag = TransposeTag(scope, StepButtons[b].semitones);
            auto button = std::make_unique<QToolButton>();
            button->setText(StepButtons[b].caption);
            button->setObjectName(QStringLiteral("ttrans%1").arg(tag));
            button->setProperty("Tag", tag);
            // A click leaves the keyboard focus where it was.
            button->setFocusPolicy(Qt::NoFocus);
            button->setFixedSize(24, 20); // "+12" with room on both sides
            // The function is copied into each connection, so the caller's may go; the box is read
            // at the click, not now.
            QObject::connect(button.get(), &QToolButton::clicked, &page,
                             [transpose, tag, allBox] { transpose(tag, allBox->isChecked()); });
            grid->addWidget(button.release(), scope, b + 1);
        }
    }
    all->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(all.release(), 4, 0, 1, 5);
    // The empty row 5 takes the spare height and keeps the controls at the top.
    grid->setRowStretch(5, 1);
    page.setLayout(grid.release());
}

} // namespace qv2
