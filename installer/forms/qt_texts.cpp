/*
 * Loads Qt's French catalogue and installs it on the application; the caller keeps the result for
 * as long as Qt's own windows should speak French.
 */
#include "installer/forms/qt_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace qv2::setup {

std::unique_ptr<QTranslator> QtTextsIn(SetupLanguage language) {
    if (language != SetupLanguage::French) return nullptr;
    auto french = std::make_unique<QTranslator>();
    if (!french->load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return nullptr;
    QCoreApplication::installTranslator(french.get()); // its destructor takes it away again
    return french;
}

} // namespace qv2::setup
