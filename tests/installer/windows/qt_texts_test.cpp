// Setup's boxes in its language: Qt's own buttons read "Oui", "Non", "Annuler" when Setup speaks French, and
// are Qt's English ones otherwise.
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include "installer/forms/qt_prompter.h"
#include "installer/forms/qt_texts.h"
#include "window_fixture.h"

namespace qv2::test {
namespace {

// Opens a real question box through the prompter and returns its button captions, so that the test
// can compare them in English, in French and in English again. The call to message() blocks in the
// box's own event loop, so a zero timer set beforehand reads the captions and closes the box from
// inside that loop. Mnemonic ampersands are dropped and the captions sorted, because button order
// varies with the platform.
QStringList ButtonsOfTheBox(setup::QtPrompter& prompter) {
    QStringList texts;
    QTimer::singleShot(0, qApp, [&texts] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        for (QAbstractButton* b : box->buttons()) texts << b->text().remove(QLatin1Char('&'));
        box->done(QMessageBox::Cancel);
    });
    (void)prompter.message("?", "Quorvalind 2.0 Setup", MsgIcon::Question, MsgButtons::YesNoCancel,
                           MsgAnswer::Yes);
    texts.sort();
    return texts;
}

TEST(SetupQtTexts, BoxButtonsFollowTheLanguage) {
    setup::QtPrompter prompter;
    {
        const auto english = setup::QtTextsIn(setup::SetupLanguage::English);
        EXPECT_EQ(english, nullptr);
        EXPECT_EQ(ButtonsOfTheBox(prompter), (QStringList{"Cancel", "No", "Yes"}));
    }
    {
        // The French texts last as long as this object, so it must stay in scope while the box is
        // open.
        const auto french = setup::QtTextsIn(setup::SetupLanguage::French);
        EXPECT_EQ(ButtonsOfTheBox(prompter), (QStringList{"Annuler", "Non", "Oui"}));
    }
    EXPECT_EQ(ButtonsOfTheBox(prompter), (QStringList{"Cancel", "No", "Yes"}))
        << "English again once it goes";
}

} // namespace
} // namespace qv2::test
