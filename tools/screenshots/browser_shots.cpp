// The browser: a folder of songs and samples in each of the four views, the song tree open on the
// instruments, and the item menu.
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "shots.h"
#include "ui/windows/browser/browser_form.h"
#include "ui/windows/browser/browser_window.h"

namespace {

const bool registered = qv2::shots::Register("browser", [](qv2::shots::Context& c) {
    using namespace qv2;
    TBrowserForm* browser = Browser();
    if (browser == nullptr) return;
    // A folder of the two demo songs, samples, an instrument, a pattern and a file the browser leaves out.
    QTemporaryDir dir;
    const QString music = dir.path() + QStringLiteral("/Music");
    QDir().mkpath(music + QStringLiteral("/Drum kits"));
    QFile::copy(QString::fromStdString(c.native), music + QStringLiteral("/Demo song.qv2"));
    QFile::copy(QString::fromStdString(c.xm), music + QStringLiteral("/CHIPTUNE.XM"));
    for (const char* name : {"kick.wav", "SNARE.WAV", "Pad loop.aif", "bass.xi", "beat.qvp", "readme.txt"}) {
        QFile file(music + QLatin1Char('/') + QLatin1String(name));
        if (file.open(QIODevice::WriteOnly)) file.write(QByteArray(1000, '\0'));
    }
    browser->show();
    browser->resize(640, 380);
    browser->RevealFolder(music.toStdString());
    browser->SelectRows({3, 4}); // the two WAV files
    shots::Save(*browser, QStringLiteral("browser-details-folder"));
    QMenu& menu = browser->PopupFor();
    menu.popup(browser->mapToGlobal(QPoint(360, 120)));
    shots::Save(menu, QStringLiteral("browser-item-menu"));
    menu.hide();
    // The other three views, the same two files selected.
    const struct {
        TBrowserForm::ViewStyle style;
        const char* name;
    } views[] = {{TBrowserForm::LargeIcons, "browser-large-icons"},
                 {TBrowserForm::SmallIcons, "browser-small-icons"},
                 {TBrowserForm::List, "browser-list"}};
    for (const auto& v : views) {
        browser->SetViewStyle(v.style);
        shots::Save(*browser, QString::fromLatin1(v.name));
    }
    browser->SetViewStyle(TBrowserForm::Details);

    browser->fileSystemNode()->setExpanded(false);
    browser->tree().setCurrentItem(browser->groupNode(0));
    browser->tree().scrollToItem(browser->songNode());
    browser->SelectRows({0});
    shots::Save(*browser, QStringLiteral("browser-song-instruments"));
    browser->hide();
});

} // namespace
