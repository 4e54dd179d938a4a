/*
 * Chooses by the executable's own file name between uninstalling and the wizard. RunSetupProgram
 * makes the prompter, launcher, disk probe and registry store as locals and gathers them in one
 * SetupContext, so they last through whichever branch runs. The uninstaller takes its language
 * from the registry; the wizard asks for it first and then runs in Qt's event loop.
 */
#include "installer/forms/setup_program.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include "installer/forms/install_form.h"
#include "installer/forms/language_dialog.h"
#include "installer/forms/qt_prompter.h"
#include "installer/forms/qt_texts.h"
#include "installer/setup/uninstall.h"

namespace qv2::setup {

bool IsUninstallerName(const QString& fileName) {
    const QString upper = fileName.toUpper();
    return upper == QStringLiteral("QVUNINST") || upper == QStringLiteral("QVUNINST.EXE");
}

int RunInstaller(SetupContext& context, SetupLanguage language, QtPrompter* prompter) {
    TInstallForm form(context, language);
    // The owner is set before start(), so boxes shown while it runs already belong to the form. It
    // is cleared before the return because the prompter outlives the form.
    if (prompter) prompter->setOwner(&form);
    const bool started = form.start();
    if (started) {
        form.show();
        QObject::connect(&form, &TInstallForm::finished, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    }
    // When start() fails the event loop is not entered, since no form would be there to end it.
    const int status = started ? QApplication::exec() : SetupFailed;
    if (prompter) prompter->setOwner(nullptr);
    return status;
}

int RunSetupProgram() {
    const QFileInfo self(QCoreApplication::applicationFilePath());
    const SetupPaths paths = SetupPaths::FromEnvironment();
    RegistryStore store(paths.registryFolder);
    QtPrompter prompter;
    QtLauncher launcher;
    SystemDiskProbe disk;
    const QScreen* screen = QGuiApplication::primaryScreen();
    SetupContext context{prompter,
                         launcher,
                         disk,
                         store,
                         paths,
                         self.absolutePath().toStdString(),
                         self.absoluteFilePath().toStdString(),
                         !screen || screen->depth() >= 15,
                         SetBusyCursor};

    if (IsUninstallerName(self.fileName())) {
        QCoreApplication::setApplicationName(QStringLiteral("Uninstall Quorvalind 2.0"));
        // Held in a local so that the translator stays installed until Uninstall returns.
        const auto qtTexts = QtTextsIn(InstalledLanguage(context.store));
        return Uninstall(context);
    }
    QCoreApplication::setApplicationName(QStringLiteral("Quorvalind 2.0 Setup"));
    TLanguage question;
    question.exec();
    const SetupLanguage language = question.language();
    const auto qtTexts = QtTextsIn(language);
    QCoreApplication::setApplicationName(QStringLiteral("Quorvalind 2 Setup"));

    return RunInstaller(context, language, &prompter);
}

} // namespace qv2::setup
