#include "texts.h"

#include "qv2/extension.h"

namespace wavexport {

namespace {

struct Texts {
    const char* french;
    const char* english;
};

constexpr Texts Table[TextCount] = {
    {"Export Wave", "Wave export"},
    {"Fichiers Wave", "Wave files"},
    {"Erreur d'écriture sur ce fichier !", "Write error on this file!"},
    {"Export Wave\n\nÉcrit le morceau dans un fichier Wave PCM de 8, 16 ou 24 bits, mono ou stéréo, avec son "
     "résumé (balises RIFF INFO) quand il est demandé.",
     "Wave export\n\nWrites the song to a PCM Wave file of 8, 16 or 24 bits, mono or stereo, with its "
     "summary "
     "(RIFF INFO tags) when asked for."},
};

uint32_t Language = QV2LanguageEnglish;

} // namespace

void SetLanguage(uint32_t language) {
    Language = language;
}

const char* Text(TextId id) {
    const Texts& t = Table[id];
    return Language == QV2LanguageFrench ? t.french : t.english;
}

} // namespace wavexport
