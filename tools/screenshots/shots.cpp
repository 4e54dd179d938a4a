#include "tools/screenshots/shots.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <map>

#include "ui/main/entries/panels_entry.h"
#include "ui/main/ui_entries.h"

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
    // The time box draws on the display timer's step: drawn now, it never shows an earlier time.
    Entries().panels->DisplayStep4();
    Settle();
    SaveImage(widget.grab(), name);
}

void SaveImage(const QPixmap& picture, const QString& name) {
    const QString path =
        outFolder + QLatin1Char('/') + prefix + QLatin1Char('-') + name + QStringLiteral(".png");
    if (!picture.save(path)) std::fprintf(stderr, "screenshots: cannot write %s\n", qPrintable(path));
}

namespace {

// Closes a box as a user who changes nothing: with its Cancel, No or Abort button (Ok when it has no other),
// a dialog with its reject.
void Dismiss(QWidget& box) {
    if (auto* message = qobject_cast<QMessageBox*>(&box)) {
        for (const QMessageBox::StandardButton b :
             {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Abort, QMessageBox::Ok}) {
            if (QAbstractButton* button = message->button(b)) {
                button->click();
                return;
            }
        }
    }
    if (auto* dialog = qobject_cast<QDialog*>(&box)) dialog->reject();
}

} // namespace

void SaveBox(const QString& name, const std::function<void()>& open) {
    QTimer::singleShot(200, [name] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            Save(*box, name);
            Dismiss(*box);
        }
    });
    open();
}

void SavePopup(const QString& name, const std::function<void()>& open) {
    QTimer::singleShot(200, [name] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            Save(*popup, name);
            popup->close();
        }
    });
    open();
}

void CloseStrayBoxes() {
    // A box no state expects (a question a change of the tool brings up) would wait for a user for ever: one
    // still up after five seconds is named and dismissed.
    auto* timer = new QTimer(qApp); // owned by the application
    timer->setInterval(1000);
    QObject::connect(timer, &QTimer::timeout, [seen = QPointer<QWidget>(), ticks = 0]() mutable {
        QWidget* box = QApplication::activeModalWidget();
        ticks = box != nullptr && box == seen ? ticks + 1 : 0;
        seen = box;
        if (box == nullptr || ticks < 5) return;
        const auto* message = qobject_cast<QMessageBox*>(box);
        std::fprintf(stderr, "screenshots: a box no state expects was dismissed: %s\n",
                     qPrintable(message != nullptr ? message->text() : box->windowTitle()));
        Dismiss(*box);
        ticks = 0;
    });
    timer->start();
}

void Wait(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool Register(const char* name, Set set) {
    Sets()[name] = std::move(set);
    return true;
}

void RunAll(Context& context) {
    for (auto& [name, set] : Sets()) set(context);
}

} // namespace qv2::shots
