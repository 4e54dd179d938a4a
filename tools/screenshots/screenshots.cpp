// Development tool: the real start-up, under Xvfb, with a registry of its own; a native and an XM song it
// writes itself; every state worth looking at saved as a PNG.
//   qv2_screenshots <fr|en> <folder>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "core/audio_settings.h"
#include "core/config.h"
#include "core/config_state.h"
#include "core/services.h"
#include "core/song_blocks.h"
#include "core/song_ops.h"
#include "core/song_state.h"
#include "core/user_texts.h"
#include "formats/modules/module_loader.h"
#include "formats/modules/xm_module.h"
#include "formats/native/qv2_module.h"
#include "platform/audio/alsa_audio.h"
#include "platform/midi/alsa_midi.h"
#include "ui/main/main_form.h"
#include "ui/main/menus/main_menus.h"
#include "ui/main/pattern_frame.h"
#include "ui/main/program/program_session.h"

namespace qv2 {
namespace {

QString outFolder;
QString prefix;

void Settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

void Save(QWidget& widget, const QString& name) {
    Settle();
    const QString path =
        outFolder + QLatin1Char('/') + prefix + QLatin1Char('-') + name + QStringLiteral(".png");
    if (!widget.grab().save(path)) std::fprintf(stderr, "screenshots: cannot write %s\n", qPrintable(path));
}

// The box that `open` shows, saved and dismissed.
void SaveBox(const QString& name, const std::function<void()>& open) {
    QTimer::singleShot(200, [name] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            Save(*box, name);
            if (auto* dialog = qobject_cast<QDialog*>(box)) dialog->reject();
        }
    });
    open();
}

void SaveMenus(TQV2Form& form, const QString& state) {
    for (QMenu* menu : form.menuBar()->findChildren<QMenu*>()) {
        if (menu->objectName().isEmpty() || menu->actions().isEmpty()) continue;
        menu->popup(form.mapToGlobal(QPoint(40, 40)));
        Save(*menu, state + QStringLiteral("-menu-") + menu->objectName());
        menu->hide();
    }
}

// Songs of a few patterns with named instruments.
void FillSong(const char* title, int patterns) {
    ModuleTitle = title;
    for (int p = 1; p < patterns; ++p)
        if (PatternData[p] == nullptr) PatternData[p] = AllocPatternBlock();
    NumPatterns = static_cast<u16>(patterns);
    SongLength = static_cast<u16>(patterns + 2);
    for (int i = 0; i < SongLength; ++i) OrderList[i] = static_cast<u8>(i % patterns);
    const char* names[] = {"Kick", "Snare", "Bass", "Pad", "Lead"};
    for (int i = 0; i < 5; ++i) SetInstrumentName(static_cast<u8>(i + 1), ModuleMode == 1, names[i]);
}

int Run(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool english = std::string(argv[1]) == "en";
    outFolder = QString::fromLocal8Bit(argv[2]);
    prefix = english ? QStringLiteral("en") : QStringLiteral("fr");
    QDir().mkpath(outFolder);

    // The configuration this run starts from.
    ReadConfiguration();
    Language = english ? 1 : 0;
    FieldAssign(OutputDeviceName, "null");
    SaveConfiguration();
    CloseConfigurationKeys();

    audio::AlsaAudio alsa;
    midi::AlsaMidi alsaMidi(alsa.clock());
    ProgramSession session({&alsa, &alsaMidi});
    TQV2Form& form = session.Form();
    session.Show({});
    Save(form, QStringLiteral("start"));

    const QString tmp = QDir::tempPath() + QStringLiteral("/qv2-screenshots-") + prefix;
    QDir().mkpath(tmp);
    const std::string native = (tmp + QStringLiteral("/Demo song.qv2")).toStdString();
    const std::string xm = (tmp + QStringLiteral("/Chip tune.xm")).toStdString();
    FillSong("Demo song", 4);
    DrumsEnabled = 1;
    SaveQV2Module(native);
    ModuleMode = 1;
    ClearModule(ClearAll);
    FillSong("Chip tune", 3);
    ExportXMModule(xm);

    LoadModule(native);
    Save(form, QStringLiteral("docked-native"));
    SaveMenus(form, QStringLiteral("native"));
    form.Page2().setCurrentWidget(&form.TransposePage());
    Save(form.Page2(), QStringLiteral("transpose-page"));
    form.Page2().setCurrentWidget(&form.OrderPage());
    LoadModule(xm);
    Save(form, QStringLiteral("docked-xm"));
    SaveMenus(form, QStringLiteral("xm"));
    form.Dock(false);
    Save(form, QStringLiteral("compact-xm"));
    Save(form.PatternWindowFrame(), QStringLiteral("compact-pattern-window"));
    LoadModule(native);
    Save(form, QStringLiteral("compact-native"));
    form.Dock(true);

    SaveBox(QStringLiteral("box-quit"), [&] { form.AskToEnd(); });
    SaveBox(QStringLiteral("box-new"), [&] { form.New(0); });
    SaveBox(QStringLiteral("box-too-long"), [&] { prompter().error(MsgWith(18, std::string(300, 'x'))); });
    SaveBox(QStringLiteral("box-reload"),
            [&] { prompter().askYesNo(MsgWith(42, "/home/user/samples/kick.wav")); });
    SaveBox(QStringLiteral("dialog-open"), [&] { form.Open(); });
    SaveBox(QStringLiteral("dialog-save-as"), [&] { form.SaveAs(); });
    return 0;
}

} // namespace
} // namespace qv2

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: qv2_screenshots <fr|en> <folder>\n");
        return 2;
    }
    return qv2::Run(argc, argv);
}
