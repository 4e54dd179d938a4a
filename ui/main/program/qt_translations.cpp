#include "ui/main/program/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace qv2 {

bool LoadQtTranslations(QTranslator& translator, int language) {
    return language == 0 &&
           translator.load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

void InstallQtTranslations(int language) {
    static bool installed = false;
    if (installed) return;
    auto translator = std::make_unique<QTranslator>(qApp);
    if (!LoadQtTranslations(*translator, language)) return;
    QCoreApplication::installTranslator(translator.release()); // owned by the application
    installed = true;
}

} // namespace qv2
