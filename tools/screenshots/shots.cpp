#include "tools/screenshots/shots.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <map>

namespace qv2::shots {
namespace {

QString outFolder;
QString prefix;

std::map<std::string, Set>& Sets() {
    static std::map<std::string, Set> sets;
    return sets;
}

} // namespace

void SetOutput(const QString& folder, const QString& languagePrefix) {
    outFolder = folder;
    prefix = languagePrefix;
    QDir().mkpath(outFolder);
}

void Settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

void Save(QWidget& widget, const QString& name) {
    Settle();
    SaveImage(widget.grab(), name);
}

void SaveImage(const QPixmap& picture, const QString& name) {
    const QString path =
        outFolder + QLatin1Char('/') + prefix + QLatin1Char('-') + name + QStringLiteral(".png");
    if (!picture.save(path)) std::fprintf(stderr, "screenshots: cannot write %s\n", qPrintable(path));
}

void SaveBox(const QString& name, const std::function<void()>& open) {
    QTimer::singleShot(200, [name] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            Save(*box, name);
            if (auto* dialog = qobject_cast<QDialog*>(box)) dialog->reject();
        }
    });
    open();
}

bool Register(const char* name, Set set) {
    Sets()[name] = std::move(set);
    return true;
}

void RunAll(Context& context) {
    for (auto& [name, set] : Sets()) set(context);
}

} // namespace qv2::shots
