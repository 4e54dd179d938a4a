// Desktop entry files (.desktop) as Setup writes them: the quoting of Exec arguments, the string escape, and
// writing a text file whole through a temporary file.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace qv2::setup {

inline constexpr std::string_view ProgramName = "qv2";
inline constexpr std::string_view ProgramIcon = "quorvalind2";
inline constexpr std::string_view ProgramEntryName = "Quorvalind 2.0.desktop";
inline constexpr std::string_view HandlerEntryName = "Quorvalind.module.desktop";
inline constexpr std::string_view UninstallEntryName = "Quorvalind.uninstall.desktop";
inline constexpr std::string_view HelpFileName = "QV2.hlp";
inline constexpr std::string_view HelpEntryNames[2] = {"Aide Quorvalind.desktop", "Quorvalind Help.desktop"};
inline constexpr std::string_view EntryCategories = "AudioVideo;Audio;Sequencer;";

// The value escape of the format: backslash, newline, tab and carriage return written as escapes.
std::string EscapeDesktopString(std::string_view text);
// One Exec argument: in double quotes (with " ` $ \ escaped inside) when it holds a reserved character,
// "%" doubled. The string escape is not applied yet.
std::string QuoteExecArgument(std::string_view argument);
// The Exec value for the program path and further arguments that are written as they are (field codes).
std::string ExecValue(std::string_view program, std::string_view rawArguments = {});

// Splits an Exec value back into its arguments (undoing the string escape and the quoting), as a launcher
// does; field codes are kept as text.
std::vector<std::string> ParseExecValue(std::string_view value);

struct DesktopEntry {
    std::vector<std::pair<std::string, std::string>> keys; // in order, values already escaped
    std::string text() const;
};

DesktopEntry ProgramEntry(const std::filesystem::path& installFolder);
DesktopEntry HelpEntry(std::string_view name, const std::filesystem::path& helpFile);
DesktopEntry HandlerEntry(const std::filesystem::path& installFolder,
                          const std::vector<std::string>& mimeTypes);
DesktopEntry UninstallEntry(const std::filesystem::path& uninstaller);

// Writes `text` to `file` through a temporary file renamed over it; false on any failure (the old file
// stays).
bool WriteFileWhole(const std::filesystem::path& file, std::string_view text, mode_t mode = 0644);
// The value of `key` in the first group of an entry file, unescaped unless `raw`; empty when missing.
std::string DesktopEntryValue(const std::filesystem::path& file, std::string_view key, bool raw = false);

// The percent-encoded file URL of a path.
std::string FileUrl(const std::filesystem::path& path);

} // namespace qv2::setup
