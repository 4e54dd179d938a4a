// The program's message boxes: a box closed without one of its buttons (a reject, the window closed) answers
// what changes nothing, whatever its default button; a button pressed answers itself; a long name wraps.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <functional>

#include "form_fixture.h"
#include "ui/main/services/qt_prompter.h"

namespace qv2 {
namespace {

class QtPrompterTest : public test::FormTest {
protected:
    // Being a member of the derived fixture, it is destroyed before the form it has as its parent,
    // which belongs to the base.
    QtPrompter boxes;

    void SetUp() override {
        FormTest::SetUp();
        boxes.SetParent(&form);
    }

    // Shows a box and lets `close` act on it once it is up.
    MsgAnswer Ask(MsgButtons buttons, MsgAnswer defaultAnswer, const std::function<void(QMessageBox&)>& close,
                  const std::string& text = "Question?") {
        // The timer has to be set before the call below, because message() blocks in the box's own
        // event loop and the timer fires inside that loop. The reference to close stays valid, as
        // Ask is still waiting there.
        QTimer::singleShot(0, [&close] {
            // The cast gives null when no message box is the active modal widget, and close is
            // then not called.
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) close(*box);
        });
        return boxes.message(text, "Quorvalind", MsgIcon::Question, buttons, defaultAnswer);
    }
};

// The expected answer is Cancel where the box offers it, otherwise No, and Ok when that is the
// sole button. The defaults are chosen to differ from it wherever they can, so an answer taken
// from the default button would fail.
TEST_F(QtPrompterTest, ClosedWithoutAButtonAnswersWhatChangesNothing) {
    struct Case {
        MsgButtons buttons;
        MsgAnswer defaultAnswer;
        MsgAnswer expected;
    };
    const Case cases[] = {
        {MsgButtons::YesNo, MsgAnswer::Yes, MsgAnswer::No},
        {MsgButtons::YesNoCancel, MsgAnswer::Yes, MsgAnswer::Cancel},
        {MsgButtons::OkCancel, MsgAnswer::Ok, MsgAnswer::Cancel},
        {MsgButtons::Ok, MsgAnswer::Ok, MsgAnswer::Ok},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Ask(c.buttons, c.defaultAnswer, [](QMessageBox& box) { box.reject(); }), c.expected)
            << static_cast<int>(c.buttons);
        // close() goes through a close event while reject() ends the dialog directly, so both ways
        // out are tried on each set of buttons.
        EXPECT_EQ(Ask(c.buttons, c.defaultAnswer, [](QMessageBox& box) { box.close(); }), c.expected)
            << static_cast<int>(c.buttons);
    }
}

TEST_F(QtPrompterTest, APressedButtonAnswersItself) {
    // The button pressed is never the default one, so the answer can't come from the default by
    // chance.
    EXPECT_EQ(Ask(MsgButtons::YesNo, MsgAnswer::No,
                  [](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); }),
              MsgAnswer::Yes);
    EXPECT_EQ(Ask(MsgButtons::YesNoCancel, MsgAnswer::Yes,
                  [](QMessageBox& box) { box.button(QMessageBox::No)->click(); }),
              MsgAnswer::No);
}

TEST_F(QtPrompterTest, ALongNameWrapsInsideTheBox) {
    const std::string folders = "/home/user/" + std::string(120, 'f') + "/";
    // The first name is a path of 336 characters with slashes in it; the second is 300 equal
    // letters that offer no natural place to break.
    for (const std::string& name : {folders + std::string(200, 'x') + ".wav", std::string(300, 'x')}) {
        int boxWidth = 0;
        bool allShown = false;
        Ask(
            MsgButtons::Ok, MsgAnswer::Ok,
            [&](QMessageBox& box) {
                // The pending layout and resize events must be handled first, or the sizes read
                // below might not be the final ones.
                QApplication::processEvents();
                // This is the object name that Qt itself gives to the label with the box's text.
                auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                ASSERT_NE(label, nullptr);
                // The sizes are copied out while the box is still up, and checked after Ask
                // returns.
                boxWidth = box.width();
                // The text is whole if its widest unbreakable piece fits the label's width and the
                // wrapped lines fit its height at that width.
                allShown = label->width() >= label->minimumSizeHint().width() &&
                           label->height() >= label->heightForWidth(label->width());
                box.accept();
            },
            "Unable to read on " + name + "!");
        EXPECT_LE(boxWidth, 640) << name.size();
        EXPECT_TRUE(allShown) << name.size();
    }
}

} // namespace
} // namespace qv2
