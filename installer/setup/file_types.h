// The file types Setup registers: their records (classes under the classes root) and their desktop side
// (shared MIME packages for our own types, the hidden handler entry, mimeapps.list defaults, icons).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "installer/setup/setup_paths.h"
#include "platform/registry.h"

namespace qv2::setup {

struct FileType {
    std::string_view extension;
    int maskBit; // the bit of the extensions mask that selects it; -1: always registered
    std::string_view description;
    std::string_view kind;
    int icon;
    bool openCommand;
    bool extensionInClassName;
    std::string_view mimeType;
    bool own; // our own type (its MIME type is ours to define), else a shared one
};

inline constexpr FileType FileTypes[] = {
    {".qv2", -1, "Quorvalind 2 Module", "module", 1, true, true, "audio/x-quorvalind-module", true},
    {".xm", 0, "Extended Module", "module", 2, true, true, "audio/x-xm", false},
    {".it", 1, "Impulse Tracker Module", "module", 3, true, true, "audio/x-it", false},
    {".s3m", 2, "Scream Tracker Module", "module", 10, true, true, "audio/x-s3m", false},
    {".mod", 3, "Protracker Module", "module", 4, true, true, "audio/x-mod", false},
    {".qvi", -1, "Quorvalind 2 Instrument", "instrument", 5, false, true, "audio/x-quorvalind-instrument",
     true},
    {".xi", 4, "Extended Instrument", "instrument", 5, false, true, "audio/x-xi", false},
    {".qvs", -1, "Quorvalind 2 Sample", "sample", 6, false, false, "audio/x-quorvalind-sample", true},
    {".qvp", -1, "Quorvalind 2 Pattern", "pattern", 7, false, false, "application/x-quorvalind-pattern",
     true},
    {".qvx", -1, "Quorvalind 2 Extension", "extension", 8, false, false, "application/x-quorvalind-extension",
     true},
    {".qve", -1, "Quorvalind 2 Envelope", "envelope", 9, false, false, "application/x-quorvalind-envelope",
     true},
};

inline constexpr std::string_view ClassPrefix = "Quorvalind.";

std::string ClassName(const FileType& type);
// The icon name of a MIME type: "/" replaced by "-".
std::string MimeIconName(std::string_view mimeType);
const FileType* FindFileType(std::string_view extension);

// Records of one type under `classesRoot`: the extension key, the class key, its icon and open command.
void RegisterFileTypeRecords(const RegKey& classesRoot, const FileType& type,
                             const std::string& registryPath);
// The desktop side of one type: the MIME package and icon of an own type; for a type with the open command
// the handler's MIME types and the mimeapps.list default. Returns the handlers of the default it replaced
// (mimeapps.list syntax, ours left out), empty when there were none.
std::string RegisterFileTypeDesktop(const SetupPaths& paths, const FileType& type,
                                    const std::filesystem::path& installFolder);

// Removes the records of `extension` when its class is one of ours ("Quorvalind." classes only), then the
// desktop side of our type. A foreign class and the extension key naming it stay; our own class of that
// extension still goes.
void RemoveFileType(const RegKey& classesRoot, const SetupPaths& paths, std::string_view extension);

// The program icon and the icon of every own type, as Setup installs them.
std::string_view ProgramIconSvg();
std::string TypeIconSvg(const FileType& type);

// mimeapps.list: sets "type=handler" in [Default Applications], or removes every value naming `handler`
// (a group left empty goes, a file left empty is deleted). Other lines stay as they were.
bool SetMimeDefault(const std::filesystem::path& file, std::string_view mimeType, std::string_view handler);
bool RemoveMimeHandler(const std::filesystem::path& file, std::string_view handler,
                       std::string_view mimeType);
// The value of `mimeType` in [Default Applications]; empty when it has none.
std::string MimeDefault(const std::filesystem::path& file, std::string_view mimeType);
// A handler list ("a.desktop;b.desktop;") without `handler` and without empty entries, each ";"-terminated.
std::string WithoutHandler(std::string_view values, std::string_view handler);

} // namespace qv2::setup
