/*
 * Supplies the installer's wording in French and English and turns byte counts into size texts.
 * Each language has one constant table per kind of text, and the lookups return references to
 * these tables, which stay valid for the whole run. The needed and free sizes share one routine
 * that picks unit and precision; they differ only in whether whole numbers are cut or rounded. The
 * caller passes the decimal separator in, so the formatting itself does not consult the locale.
 */
#include "installer/setup/install_texts.h"

#include <clocale>

namespace qv2::setup {

namespace {

// The entries are matched to the fields of InstallTexts by position alone. All are of the same
// type, so a swapped or inserted line still compiles and shows the wrong text.
constexpr InstallTexts French = {
    "&Suivant >",
    "&Installer",
    "Erreur durant la copie de %s !",
    "Installation réussie.",
    "Espace libre : ",
    "Espace requis : ",
    "Quorvalind va être désinstallé.\nVoulez-vous continuer ?",
    "Désinstallation réussie.",
    "Attention: vous n'êtes pas entré en tant qu'administrateur!\nL'installation va continuer mais certains "
    "paramètres ne seront pas sauvegardés.",
    "Installation réussie.\nVoulez vous lancer Quorvalind maintenant ?",
    "Désinstallation réussie.\nVous devrez supprimer certains éléments manuellement.",
    "Impossible de lire %s !",
    "Un fichier système a été mis à jour (COMCTL32.DLL).\nVous devrez redémarrer Windows.\nVoulez-vous "
    "redémarrer maintenant ?",
    "Erreur durant la création des dossiers !",
    " Ko",
    " Mo",
    "Impossible de créer le raccourci du Bureau dans %s !",
};

// Same field order as French. The units begin with a space because SizeText appends them directly
// to the number.
constexpr InstallTexts English = {
    "&Next >",
    "&Install",
    "Error while copying %s!",
    "Installation successful.",
    "Free space : ",
    "Needed space : ",
    "Quorvalind will be uninstalled.\nDo you want to continue?",
    "Uninstall successful.",
    "Warning: you are not logged as administrator!\nThe installation will continue but some settings won't "
    "be "
    "stored.",
    "Installation successful.\nDo you want to run Quorvalind now?",
    "Uninstall successful.\nYou will have to delete some elements manually.",
    "Unable to read %s!",
    "A system file has been updated (COMCTL32.DLL).\nWindows must be restarted.\nDo you want to restart now?",
    "Error while creating folders!",
    " Kb",
    " MB",
    "Unable to create the desktop shortcut in %s!",
};

constexpr FormCaptions FrenchCaptions = {"Chemin :",      "Parcourir...", "Raccourcis :", "Menu Programmes :",
                                         "Menu Démarrer", "Bureau",       "< &Précédent", "Extensions :"};
constexpr FormCaptions EnglishCaptions = {"Path :",     "Browse...", "Shortcuts :", "Programs menu",
                                          "Start menu", "Desktop",   "< &Previous", "Extensions :"};

constexpr std::uint64_t Kilo = 1024;
constexpr std::uint64_t Mega = 1024 * 1024;

// bytes / unit rounded to `decimals` (0 or 2) places, halves to the even neighbour; exact in integers.
std::string Scaled(std::uint64_t bytes, std::uint64_t unit, int decimals, char separator) {
    const std::uint64_t scale = decimals == 2 ? 100 : 1;
    // Splitting off the whole units first avoids multiplying the full byte count by 100. The rest
    // is smaller than the unit, so rest * scale stays far within 64 bits.
    const std::uint64_t whole = bytes / unit, rest = bytes % unit;
    std::uint64_t q = whole * scale + rest * scale / unit;
    const std::uint64_t r = rest * scale % unit;
    // Compares twice the remainder with the unit to find the half. With two decimals, 128 bytes
    // are 12.5 hundredths of a kilobyte and stay at the even 12 (0.12), while 384 bytes are 37.5
    // and go up to 38 (0.38).
    if (2 * r > unit || (2 * r == unit && (q & 1))) ++q;
    if (decimals == 0) return std::to_string(q);
    const std::uint64_t cents = q % 100;
    // The two digits are written one by one so that a leading zero is kept: 1075 bytes give q =
    // 105 and the text "1.05".
    return std::to_string(q / 100) + separator + static_cast<char>('0' + cents / 10) +
           static_cast<char>('0' + cents % 10);
}

std::string SizeText(std::uint64_t bytes, const InstallTexts& t, char separator, bool truncateWhole) {
    if (bytes < 100 * Kilo) return Scaled(bytes, Kilo, 2, separator) + std::string(t.kiloUnit);
    // The two modes part here: 1048575 bytes are 1023 when truncated and 1024 when rounded.
    if (bytes < Mega)
        return (truncateWhole ? std::to_string(bytes >> 10) : Scaled(bytes, Kilo, 0, separator)) +
               std::string(t.kiloUnit);
    if (bytes < 100 * Mega) return Scaled(bytes, Mega, 2, separator) + std::string(t.megaUnit);
    return (truncateWhole ? std::to_string(bytes >> 20) : Scaled(bytes, Mega, 0, separator)) +
           std::string(t.megaUnit);
}

} // namespace

std::string_view UninstallCaption(SetupLanguage language) {
    return language == SetupLanguage::French ? "Désinstallation" : "Uninstall";
}

// Any value other than French gets the English texts.
const InstallTexts& TextsFor(SetupLanguage language) {
    return language == SetupLanguage::French ? French : English;
}

const FormCaptions& CaptionsFor(SetupLanguage language) {
    return language == SetupLanguage::French ? FrenchCaptions : EnglishCaptions;
}

// Replaces the first "%s" only and does not scan the argument, so a "%s" inside a file name stays
// as it is. A text without one comes back unchanged.
std::string FormatText(std::string_view text, std::string_view argument) {
    std::string out(text);
    if (const auto at = out.find("%s"); at != std::string::npos) out.replace(at, 2, argument);
    return out;
}

char LocaleDecimalSeparator() {
    const char* point = std::localeconv()->decimal_point;
    // A separator that is missing or longer than one byte becomes ".", since the size texts take a
    // single char.
    return point && point[0] && !point[1] ? point[0] : '.';
}

std::string NeededSizeText(std::uint32_t bytes, SetupLanguage language, char decimalSeparator) {
    return SizeText(bytes, TextsFor(language), decimalSeparator, true);
}

std::string FreeSizeText(std::uint64_t bytes, SetupLanguage language, char decimalSeparator) {
    return SizeText(bytes, TextsFor(language), decimalSeparator, false);
}

} // namespace qv2::setup
