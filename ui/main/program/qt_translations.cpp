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
    static QTranslator* french = nullptr; // owned by the application
    static bool loaded = false;
    static bool installed = false;
    if (french == nullptr) {
        auto translator = std::make_unique<QTranslator>(qApp);
        loaded = LoadQtTranslations(*translator, 0);
        french = translator.release();
    }
    const bool wanted = loaded && language == 0;
    if (wanted == installed) return;
    if (wanted)
        QCoreApplication::installTranslator(french);
    else
        QCoreApplication::removeTranslator(french);
    installed = wanted;
}

} // namespace qv2
