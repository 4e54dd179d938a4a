// setup-screenshots FOLDER: pictures of Setup's windows (the language dialog, then the wizard's three pages
// in French and in English) as PNG files in FOLDER. Runs offscreen unless a Qt platform is named; reads the
// user's folders but writes nothing outside FOLDER and a temporary folder of its own.
#include <QApplication>
#include <QDir>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "installer/forms/install_form.h"
#include "installer/forms/language_dialog.h"

namespace {

using namespace qv2::setup;

class NoLauncher final : public Launcher {
public:
    bool start(const std::filesystem::path&, const std::vector<std::string>&,
               const std::filesystem::path&) override {
        return false;
    }
};

bool Save(QWidget& widget, const QString& folder, const QString& name) {
    widget.show();
    QApplication::processEvents();
    return widget.grab().save(folder + "/" + name + ".png");
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: setup-screenshots FOLDER\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    std::string scratch = (std::filesystem::temp_directory_path() / "qv2-screens-XXXXXX").string();
    if (!::mkdtemp(scratch.data())) return 1;
    const std::filesystem::path temp = scratch;

    // A set of 3.5 MB and a registry of its own; the rest are the user's folders, only read.
    SetupData table;
    table.needed = 3670016;
    table.folders = {"Extensions"};
    const auto bytes = SerializeSetupData(table);
    std::ofstream(temp / "Setup.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    SetupPaths paths = SetupPaths::FromEnvironment();
    paths.registryFolder = temp / "registry";
    qv2::RegistryStore store(paths.registryFolder);
    qv2::SilentPrompter prompter;
    NoLauncher launcher;
    SystemDiskProbe disk;
    SetupContext context{prompter, launcher,       disk, store,   paths,
                         temp,     temp / "setup", true, nullptr, nullptr};

    bool ok = true;
    for (const SetupLanguage language : {SetupLanguage::French, SetupLanguage::English}) {
        const QString tag = language == SetupLanguage::French ? QStringLiteral("fr") : QStringLiteral("en");
        TLanguage question;
        (language == SetupLanguage::French ? question.french : question.english).setChecked(true);
        ok = Save(question, out, "language-" + tag) && ok;
        TInstallForm form(context, language);
        if (!form.start()) return 1;
        for (int page = 1; page <= 3; ++page) {
            ok = Save(form, out, QStringLiteral("setup-%1-page%2").arg(tag).arg(page)) && ok;
            if (page < 3) QTest::mouseClick(&form.nextb, Qt::LeftButton);
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(temp, ec);
    std::printf("%s\n", out.toLocal8Bit().constData());
    return ok ? 0 : 1;
}
