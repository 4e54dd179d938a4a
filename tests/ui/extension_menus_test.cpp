// The main window shows what the extension host recorded: the Extensions menu, and the Pattern- and
// Export-menu commands after the table's own items; unloading takes them away again. The Extensions menu is
// always shown, disabled while no extension fills it.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <filesystem>

#include "app/extensions/extension_host.h"
#include "form_fixture.h"
#include "ui/main/menus/main_menus.h"

namespace qv2 {
namespace {

class ExtensionMenusTest : public test::FormTest {
protected:
    test::TempFolder app;

    QStringList Captions(const char* menu) {
        QStringList captions;
        for (QAction* a : form.Menu(menu)->actions()) captions << (a->isSeparator() ? "-" : a->text());
        return captions;
    }
};

TEST_F(ExtensionMenusTest, RecordedItemsAppearAndGoAway) {
    const QStringList pattern = Captions("mpattern");
    const QStringList exports = Captions("mexport");
    QMenu* about = form.Menu("mexts");
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->menuAction()->isVisible());
    EXPECT_FALSE(about->menuAction()->isEnabled());
    std::filesystem::create_directories(app / "Extensions");
    std::filesystem::copy_file(std::filesystem::path(QV2_TEST_EXTENSIONS_DIR) / "test_kinds.qvx",
                               app / "Extensions/kinds.qvx");
    SetAppDir(app.path().string());
    LoadExtensions();

    EXPECT_TRUE(about->menuAction()->isEnabled());
    ASSERT_EQ(about->actions().size(), 1);
    EXPECT_FALSE(about->actions()[0]->text().isEmpty());
    const QStringList patternAdded = {"-", "Pattern command", "Inert command"};
    EXPECT_EQ(Captions("mpattern"), pattern + patternAdded);
    EXPECT_EQ(Captions("mexport"), exports + QStringList("Export command"));

    auto* counter = reinterpret_cast<int (*)(int)>(ExtensionAt(0).library.symbol("TestCounter"));
    ASSERT_NE(counter, nullptr);
    form.Menu("mpattern")->actions()[pattern.size() + 1]->trigger();
    form.Menu("mexport")->actions().back()->trigger();
    about->actions()[0]->trigger();
    EXPECT_EQ(counter(6), 2); // the menu commands
    EXPECT_EQ(counter(8), 1); // QV2About

    UnloadExtensions();
    EXPECT_EQ(Captions("mpattern"), pattern);
    EXPECT_EQ(Captions("mexport"), exports);
    EXPECT_TRUE(about->menuAction()->isVisible());
    EXPECT_FALSE(about->menuAction()->isEnabled());
}

} // namespace
} // namespace qv2
