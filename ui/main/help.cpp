/*
 * Maps a help context or a document index to a relative file path, looks for that file in two
 * folders and hands the first match to the desktop. A file found in neither opens nothing.
 */
#include "ui/main/help.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>
#include <QWidget>

namespace qv2 {
namespace {

// The first of the places a shipped file may lie, or an empty text.
QString FindShipped(const QString& relative) {
    const QString dir = QCoreApplication::applicationDirPath();
    // The program's own folder comes first, so its copy wins when both hold the file.
    for (const QString& base : {dir, dir + QStringLiteral("/../share/quorvalind2")}) {
        const QFileInfo file(base + QLatin1Char('/') + relative);
        if (file.isFile()) return file.absoluteFilePath();
    }
    return {};
}

void OpenIfShipped(const QString& relative) {
    const QString path = FindShipped(relative);
    if (!path.isEmpty()) QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

constexpr const char* Documents[] = {"getting-started.html", "keys.html", "file-formats.html",
                                     "extensions.html"};

} // namespace

int ActiveHelpContext() {
    const QWidget* window = QApplication::activeModalWidget();
    if (window == nullptr) window = QApplication::activeWindow();
    if (window == nullptr) return HelpContents;
    bool ok = false;
    // A window without the property gives an invalid variant, for which toInt clears ok, so the
    // contents page is chosen.
    const int context = window->property(HelpContextProperty).toInt(&ok);
    return ok ? context : HelpContents;
}

void ShowHelp(int context) {
    // Context 10 becomes help/10.html.
    OpenIfShipped(QStringLiteral("help/%1.html").arg(context));
}

void ShowDocument(int index) {
    if (index >= 0 && index < static_cast<int>(std::size(Documents)))
        OpenIfShipped(QStringLiteral("doc/") + QLatin1String(Documents[index]));
}

} // namespace qv2
