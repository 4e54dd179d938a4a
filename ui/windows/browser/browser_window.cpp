#include "ui/windows/browser/browser_window.h"

#include <memory>

#include "ui/main/program/static_owned.h"
#include "ui/windows/browser/browser_form.h"
#include "ui/windows/tool_windows_hub.h"

namespace qv2 {

namespace {

// The browser's share of the main window's entry: the song tree after a load, the song's renames and
// deletions (the browser goes by the current mode, not the notice's).
class BrowserPart final : public ToolWindowsEntry {
public:
    void BrowserSongTreeChanged() override {
        if (TBrowserForm* b = Browser()) b->BuildSongTree();
    }
    void BrowserItemDeleted(BrowserItemKind kind, int instrument, int sample, bool /*xmMode*/) override {
        if (TBrowserForm* b = Browser()) b->ItemDeleted(kind, instrument, sample);
    }
    void BrowserItemRenamed(BrowserItemKind kind, int instrument, int sample, bool /*xmMode*/) override {
        if (TBrowserForm* b = Browser()) b->ItemRenamed(kind, instrument, sample);
    }
};

struct BrowserWindow {
    std::unique_ptr<TBrowserForm> form;
    BrowserPart part;
};
StaticOwned<BrowserWindow> browser;

} // namespace

void MakeBrowser(QWidget* mainWindow) {
    DestroyBrowser();
    browser = std::make_unique<BrowserWindow>();
    browser->form = std::make_unique<TBrowserForm>(mainWindow);
    ToolWindowsHub::Instance().AddPart(browser->part);
}

void DestroyBrowser() {
    if (!browser) return;
    ToolWindowsHub::Instance().RemovePart(browser->part);
    browser.reset();
}

TBrowserForm* Browser() {
    return browser ? browser->form.get() : nullptr;
}

} // namespace qv2
