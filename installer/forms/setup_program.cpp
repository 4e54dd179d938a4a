#include "installer/forms/setup_program.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include "installer/forms/install_form.h"
#include "installer/forms/language_dialog.h"
#include "installer/forms/qt_prompter.h"
#include "installer/setup/uninstall.h"

namespace qv2::setup {

bool IsUninstallerName(const QString& fileName) {
    const QString upper = fileName.toUpper();
    return upper == QStringLiteral("QVUNINST") || upper == QStringLiteral("QVUNINST.EXE");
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
        return Uninstall(context);
    }
    QCoreApplication::setApplicationName(QStringLiteral("Quorvalind 2.0 Setup"));
    TLanguage question;
    question.exec();
    const SetupLanguage language = question.language();
    QCoreApplication::setApplicationName(QStringLiteral("Quorvalind 2 Setup"));

    TInstallForm form(context, language);
    prompter.setOwner(&form);
    if (!form.start()) return 0;
    form.show();
    QObject::connect(&form, &TInstallForm::finished, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    return QApplication::exec();
}

} // namespace qv2::setup
