/*
 * Keeps the shared interface texts in two parallel tables, one per language, and fills file names
 * and similar arguments into them. SetLanguage points Msg at one table, and MsgWith reads through
 * Msg, so the choice reaches later lookups without copying a text. Both tables must agree index by
 * index, because the numbers in MsgIndex select an entry whatever the language.
 */
#include "core/user_texts.h"

#include "core/config_state.h"

namespace qv2 {

// Position alone gives an entry its index, so the empty strings hold places and must stay. Entry
// 45 is several adjacent literals joined into one string: a comma belongs only after its last
// piece. A comma lost between two entries would still compile, but would merge them, move the
// later ones down by one and leave the last pointer null.
const char* const EnglishTexts[MsgCount] = {
    "Do you want to save the last changes before quitting?",
    "Ready",
    "Reading %s...",
    "Saving as %s...",
    "The file format is not valid!",
    "",
    "",
    "Invalid module verision.\r\nDo you want to continue?",
    "Read error on this file!",
    "Error while saving!",
    "Load a module", // 10
    "Save a module",
    "Load a sample",
    "Save a sample",
    "Load an instrument",
    "Save an instrument",
    "Load a pattern",
    "Save a pattern",
    "Unable to read on %s!",
    "Out of memory!",
    "Convert sample?", // 20
    "Export as...",
    "This will replace the current sample.\r\nContinue?",
    "Do you want to erase %s?",
    "Changing mode will convert the current module.\r\nDo you want to continue?",
    "You have to select at least one track!",
    "Unable to create this file!",
    "Write error on this file!",
    "Delete automation ?",
    "Untitled",
    "Confirm overwriting %s?", // 30
    "Building %s...",
    "Building time : %s",
    "Compressed files are not supported!",
    "Are you sure you want to delete everything?",
    "Track ",
    "Select the modules path :",
    "Select the samples path :",
    "Select the instruments path :",
    "Searching for %s...",
    "", // 40
    "Unable to create %s!",
    "%s has been modified.\r\nDo you want to reload it?",
    "",
    "Delete linked samples?",
    "The XM file format does not support:\r\n"
    "- stereo samples,\r\n"
    "- volumes greater than 64,\r\n"
    "- frequencies other than 8363 Hz.\r\n"
    "The samples must be converted.\r\n"
    "Do you want to continue?",
    "Load an envelope",
    "Save an envelope",
    "Adjust pattern length?",
};

// Each entry must sit at the index of its English counterpart and keep the same "%s", since
// MsgWith drops the argument when the marker is absent.
const char* const FrenchTexts[MsgCount] = {
    "Voulez-vous enregistrer les derniers changements avant de quitter ?",
    "Prêt",
    "Lecture de %s...",
    "Enregistrement sous %s...",
    "Le format du fichier n'est pas valide !",
    "",
    "",
    "Version de module invalide.\r\nVoulez-vous continuer ?",
    "Erreur de lecture sur ce fichier !",
    "Erreur durant la sauvegarde !",
    "Charger un module", // 10
    "Sauver un module",
    "Charger un échantillon",
    "Sauver un échantillon",
    "Charger un instrument",
    "Sauver un instrument",
    "Charger un pattern",
    "Sauver un pattern",
    "Impossible de lire sur %s !",
    "Mémoire insuffisante !",
    "Convertir l'échantillon ?", // 20
    "Exporter sous...",
    "Ceci va remplacer l'échantillon en cours.\r\nContinuer ?",
    "Voulez-vous effacer %s ?",
    "Le changement de mode va convertir le module en cours.\r\nVoulez-vous continuer ?",
    "Vous devez sélectionner au moins une piste !",
    "Impossible de créer ce fichier !",
    "Erreur d'écriture sur ce fichier !",
    "Effacer l'automation ?",
    "Sans titre",
    "Voulez-vous remplacer %s ?", // 30
    "Construction de %s...",
    "Temps de construction : %s",
    "Les fichiers compressés ne sont pas supportés !",
    "Etes-vous sûr(e) de vouloir tout effacer ?",
    "Piste ",
    "Sélectionnez le chemin pour les modules :",
    "Sélectionnez le chemin pour les échantillons :",
    "Sélectionnez le chemin pour les instruments :",
    "Recherche de %s...",
    "", // 40
    "Impossible de créer %s !",
    "%s à été modifié.\r\nVoulez-vous le recharger ?",
    "",
    "Effacer les échantillons associés ?",
    "Le format de fichier XM ne supporte pas :\r\n"
    "- les échantillons stéréo,\r\n"
    "- les volumes supérieurs à 64,\r\n"
    "- les fréquences autres que 8363 Hz.\r\n"
    "Les échantillons doivent être convertis.\r\n"
    "Voulez-vous continuer ?",
    "Charger une envelope",
    "Sauver une envelope",
    "Adapter la longueur du pattern ?",
};

// Only the pointer changes, so strings already built by MsgWith keep the language they were made
// in.
void SetLanguage() {
    Msg = Language == 0 ? FrenchTexts : EnglishTexts;
}

std::string MsgWith(int index, std::string_view arg) {
    // An index outside 0..48 gives an empty text instead of a read past the table, and the result
    // is then an empty string.
    std::string_view text = (index >= 0 && index < MsgCount) ? Msg[index] : "";
    std::string out;
    const auto at = text.find("%s");
    // Without this return, npos + 2 would wrap round to 1 and the text would be appended again
    // from its second byte.
    if (at == std::string_view::npos) return std::string(text);
    out.reserve(text.size() + arg.size());
    // Only the first "%s" is replaced. With index 2 in English and "a.xm", the marker is at 8:
    // "Reading " is joined to "a.xm" and to the rest from byte 10, giving "Reading a.xm...".
    out.append(text.substr(0, at)).append(arg).append(text.substr(at + 2));
    return out;
}

} // namespace qv2
