#include "ui/main/program/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace qv2 {

bool LoadQtTranslations(QTranslator& translator, int language) {
    return language == 0 &&
           translator.load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

namespace {

// The texts of Qt's file dialogs that its French translations leave out: the type of a folder, of a file
// without a MIME description and of a drive. (Sizes, dates and MIME descriptions follow the system's locale.)
struct MissingText {
    const char* context;
    const char* english;
    const char* french;
};
constexpr MissingText MissingTexts[] = {
    {"QAbstractFileIconProvider", "Folder", "Dossier"},
    {"QAbstractFileIconProvider", "File", "Fichier"},
    {"QAbstractFileIconProvider", "%1 File", "Fichier %1"},
    {"QAbstractFileIconProvider", "Drive", "Lecteur"},
};

class MissingFrenchTexts final : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
                      int /*n*/) const override {
        for (const MissingText& t : MissingTexts)
            if (qstrcmp(context, t.context) == 0 && qstrcmp(sourceText, t.english) == 0)
                return QString::fromUtf8(t.french);
        return {};
    }
    bool isEmpty() const override { return false; }
};

} // namespace

void InstallQtTranslations(int language) {
    // Owned by the application; searched last installed first, so the missing texts come before the rest.
    static QTranslator* french = nullptr;
    static QTranslator* missing = nullptr;
    static bool loaded = false;
    static bool installed = false;
    if (french == nullptr) {
        french = new QTranslator(qApp);         // owned by the application
        missing = new MissingFrenchTexts(qApp); // owned by the application
        loaded = LoadQtTranslations(*french, 0);
    }
    const bool wanted = loaded && language == 0;
    if (wanted == installed) return;
    for (QTranslator* t : {french, missing}) {
        if (wanted)
            QCoreApplication::installTranslator(t);
        else
            QCoreApplication::removeTranslator(t);
    }
    installed = wanted;
}

} // namespace qv2
