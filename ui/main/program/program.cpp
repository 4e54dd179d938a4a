#include "ui/main/program/program.h"

#include <QApplication>
#include <QDir>
#include <QSessionManager>

#include "core/user_texts.h"
#include "platform/audio/alsa_audio.h"
#include "platform/midi/alsa_midi.h"
#include "ui/main/program/program_session.h"
#include "ui/main/program/single_instance.h"
#include "ui/main/program/termination.h"

namespace qv2 {
namespace {

// The end of the session asks as the close does; the release runs only when the session really ends.
void WatchSession(QApplication& app, TQV2Form& form) {
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &form, [&form](QSessionManager& manager) {
        if (!form.AgreeToSessionEnd(manager.allowsInteraction())) manager.cancel();
        manager.release();
    });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &form, [&form] { form.Release(); });
}

} // namespace

int RunProgram(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(
        QString::fromUtf8(AppTitle.data(), static_cast<qsizetype>(AppTitle.size())));
    QApplication::setQuitOnLastWindowClosed(false); // the program ends after its release steps

    // One instance: a later start hands its arguments over and ends, without a window, reading or writing
    // nothing else.
    SingleInstance instance;
    if (!instance.Acquire()) {
        SingleInstance::SendToRunning(RuntimeFolder(), {QDir::currentPath(), JoinArguments(app.arguments())});
        return 0;
    }

    // SIGTERM from here on ends the program with its release steps, whatever is open.
    WatchTermination();

    audio::AlsaAudio alsa;
    midi::AlsaMidi alsaMidi(alsa.clock());
    ProgramSession session({&alsa, &alsaMidi});
    TQV2Form& form = session.Form();
    form.SetInstance(&instance);

    // Later starts are heard once the main window exists.
    instance.Listen();
    QObject::connect(&instance, &SingleInstance::received, &form,
                     [&form](const HandOverMessage& message) { form.HandOver(message); });
    WatchSession(app, form);
    QObject::connect(
        &app, &QGuiApplication::applicationStateChanged, &form,
        [&form](Qt::ApplicationState state) { form.ApplicationActivated(state == Qt::ApplicationActive); });

    // The end may have come while a start-up box was open: then the main loop never starts.
    if (!TerminationRequested()) session.Show(app.arguments());
    if (TerminationRequested()) return 0; // the session's end releases
    return QApplication::exec();
}

} // namespace qv2
