/*
 * Picks user-visible strings from a table of French and English pairs, by a language value shared
 * by the whole module. Error texts begin with the same lookup and gain a second line for an errno
 * value, worded by a second table or else by the C library. The language must be set first,
 * because each call reads it afresh and a text fetched earlier keeps its wording.
 */
#include "texts.h"

#include <cerrno>
#include <cstring>

#include "qv2/extension.h"

namespace wavexport {

namespace {

struct Texts {
    const char* french;
    const char* english;
};

// Indexed directly by TextId, so the rows must keep the order of the enumerators; a row left out
// would compile and hold null pointers.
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

// The reasons users meet, by errno value.
struct Reason {
    int error;
    Texts text;
};
constexpr Reason Reasons[] = {
    {EROFS, {"le support est en lecture seule", "the medium is read-only"}},
    {EACCES, {"l'accès est refusé", "access is denied"}},
    {EPERM, {"l'accès est refusé", "access is denied"}},
    {ENOSPC, {"le disque est plein", "the disk is full"}},
    {EDQUOT, {"le quota du disque est dépassé", "the disk quota is exceeded"}},
    {ENOENT, {"le dossier n'existe pas", "the folder does not exist"}},
    {ENOTDIR, {"le dossier n'existe pas", "the folder does not exist"}},
    {ENAMETOOLONG, {"le nom est trop long", "the name is too long"}},
};

uint32_t Language = QV2LanguageEnglish;

const char* inLanguage(const Texts& t) {
    return Language == QV2LanguageFrench ? t.french : t.english;
}

std::string reasonOf(int error) {
    for (const Reason& r : Reasons)
        if (r.error == error) return inLanguage(r.text);
    // The system's wording does not follow Language. Its closing full stops and spaces go, since
    // TextWithReason adds a full stop itself.
    std::string text = std::strerror(error);
    while (!text.empty() && (text.back() == '.' || text.back() == ' ')) text.pop_back();
    return text;
}

} // namespace

void SetLanguage(uint32_t language) {
    Language = language;
}

const char* Text(TextId id) {
    return inLanguage(Table[id]);
}

std::string TextWithReason(TextId id, int error) {
    std::string text = Text(id);
    if (error == 0) return text;
    std::string reason = reasonOf(error);
    // Only ASCII letters are raised, so the first byte of an accented UTF-8 letter is left intact.
    if (!reason.empty() && reason[0] >= 'a' && reason[0] <= 'z')
        reason[0] = static_cast<char>(reason[0] - 'a' + 'A');
    return text + "\r\n" + reason + ".";
}

} // namespace wavexport
