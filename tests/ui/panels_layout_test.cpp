// The sample pages at the size the main window gives them (208 x 180), in both languages: every control lies
// inside its page, and the native page's edits are as high as the XM page's (none squashed to fit).
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QSpinBox>

#include "core/config_state.h"
#include "support/song_fixture.h"
#include "ui/main/panels/instrument_panels.h"

namespace qv2 {
namespace {

class PanelsLayout : public test::SongTest {
protected:
    u8 savedLanguage = Language;
    void TearDown() override {
        Language = savedLanguage;
        test::SongTest::TearDown();
    }
};

TEST_F(PanelsLayout, SamplePagesFitTheirPlaceAtTheSameHeights) {
    for (const u8 language : {u8{0}, u8{1}}) {
        Language = language;
        InstrumentPanels panels;
        panels.setFixedSize(208, 180); // as the main window's page holds them
        panels.show();
        for (const auto page : {InstrumentPanels::SamplePage, InstrumentPanels::XMSamplePage}) {
            panels.showPage(page);
            QApplication::processEvents();
            QWidget* shown =
                panels.findChild<QWidget*>(page == InstrumentPanels::SamplePage ? "spage" : "xspage");
            ASSERT_NE(shown, nullptr);
            for (QWidget* c : shown->findChildren<QWidget*>()) {
                if (!c->isVisible() || c->parentWidget() != shown) continue;
                const QRect r(c->mapTo(shown, QPoint(0, 0)), c->size());
                EXPECT_TRUE(shown->rect().contains(r))
                    << int{language} << " " << c->objectName().toStdString() << " " << r.x() << "," << r.y()
                    << " " << r.width() << "x" << r.height();
            }
        }
        for (const char* name : {"namet", "volt", "pant"})
            EXPECT_EQ(panels.control<QLineEdit>((std::string("s") + name).c_str())->height(),
                      panels.control<QLineEdit>((std::string("xs") + name).c_str())->height())
                << int{language} << " " << name;
        EXPECT_EQ(panels.control<QSpinBox>("snbrt")->height(), panels.control<QSpinBox>("xsnbrt")->height());
        QLineEdit* name = panels.control<QLineEdit>("snamet");
        EXPECT_GE(name->height(), name->sizeHint().height()) << int{language};
    }
}

} // namespace
} // namespace qv2
