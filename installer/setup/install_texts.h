// The installer's own words in its two languages, and the size texts of its first page.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qv2::setup {

enum class SetupLanguage : std::uint16_t { French = 0, English = 1 };

// Every box of the installer carries this caption; the uninstaller's carry UninstallCaption.
inline constexpr std::string_view SetupCaption = "Quorvalind 2.0 Setup";
std::string_view UninstallCaption(SetupLanguage language);

struct InstallTexts {
    std::string_view next;
    std::string_view install; // Next on the last page
    std::string_view copyError;
    std::string_view success;
    std::string_view freeSpace;
    std::string_view neededSpace;
    std::string_view uninstallQuestion;
    std::string_view uninstallDone;
    std::string_view notAdministrator;
    std::string_view startQuestion;
    std::string_view uninstallIncomplete;
    std::string_view readError;
    std::string_view restartQuestion;
    std::string_view folderError;
    std::string_view kiloUnit;
    std::string_view megaUnit;
    std::string_view desktopError; // the desktop link could not be made: its folder is missing or read-only
};

// The wizard's captions that change with the language.
struct FormCaptions {
    std::string_view path;
    std::string_view browse;
    std::string_view shortcuts;
    std::string_view programsMenu;
    std::string_view startMenu;
    std::string_view desktop;
    std::string_view previous;
    std::string_view extensions;
};

const InstallTexts& TextsFor(SetupLanguage language);
const FormCaptions& CaptionsFor(SetupLanguage language);

// `text` with its "%s" replaced by `argument`.
std::string FormatText(std::string_view text, std::string_view argument);

// The decimal separator of the process's locale.
char LocaleDecimalSeparator();

// The needed-space text: kilobytes with two decimals below 100 KiB, whole kilobytes (truncated) below 1 MiB,
// megabytes with two decimals below 100 MiB, else whole megabytes (truncated).
std::string NeededSizeText(std::uint32_t bytes, SetupLanguage language, char decimalSeparator);
// The free-space text: the same steps, whole numbers rounded instead of truncated.
std::string FreeSizeText(std::uint64_t bytes, SetupLanguage language, char decimalSeparator);

} // namespace qv2::setup
