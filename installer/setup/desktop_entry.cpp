/*
 * Builds, writes and reads desktop entries. The entry builders return ordered pairs whose values
 * must already be escaped, because text() joins them unchanged. Exec values pass through two
 * layers, quoting first and the string escape second, and ParseExecValue takes them off in the
 * opposite order. WriteFileWhole puts finished text on disk, and DesktopEntryValue reads a single
 * key back from such a file.
 */
#include "installer/setup/desktop_entry.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/temporary_files.h"

namespace qv2::setup {

namespace {

constexpr std::string_view Reserved = " \t\n\"'\\><~|&;$*?#()`";

// write() may take only part of the text, so the loop drops what was written and goes on. An
// interrupted call is tried again; a result of zero counts as failure, which keeps the loop from
// spinning.
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::string UnescapeDesktopString(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept. An unknown escape gives
        // its second character, so "\;" becomes ";".
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char c = text[++i];
        out += c == 's' ? ' ' : c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c;
    }
    return out;
}

} // namespace

std::string EscapeDesktopString(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

// The path /a b$ becomes "/a b\$", quotes included. "%" is doubled even without quotes, since a
// single one would start a field code.
std::string QuoteExecArgument(std::string_view argument) {
    std::string out;
    const bool quote = argument.find_first_of(Reserved) != std::string_view::npos;
    if (quote) out += '"';
    for (char c : argument) {
        if (quote && (c == '"' || c == '`' || c == '$' || c == '\\')) out += '\\';
        out += c;
        if (c == '%') out += '%';
    }
    if (quote) out += '"';
    return out;
}

std::string ExecValue(std::string_view program, std::string_view rawArguments) {
    // The string escape must come after the quoting, as it doubles the backslashes the quoting
    // added: \$ ends up as \\$ in the file.
    std::string value = EscapeDesktopString(QuoteExecArgument(program));
    if (!rawArguments.empty()) value += " " + std::string(rawArguments);
    return value;
}

std::vector<std::string> ParseExecValue(std::string_view value) {
    const std::string text = UnescapeDesktopString(value);
    std::vector<std::string> args;
    std::string current;
    bool inArg = false, quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"') {
                quoted = false;
            } else if (c == '\\' && i + 1 < text.size()) {
                current += text[++i];
            } else {
                current += c;
            }
            continue;
        }
        if (c == ' ') {
            if (inArg) args.push_back(current);
            current.clear();
            inArg = false;
            continue;
        }
        // Set before the quote test, so that "" counts as an argument, though an empty one.
        inArg = true;
        if (c == '"') {
            quoted = true;
        } else {
            current += c;
        }
    }
    if (inArg) args.push_back(current);
    for (auto& arg : args) { // "%%" is one "%", inside quotes or not
        // Searching on from at + 1 keeps the "%" just produced out of the next pair: "%%%%" gives
        // "%%", not "%".
        for (std::size_t at = arg.find("%%"); at != std::string::npos; at = arg.find("%%", at + 1))
            arg.erase(at, 1);
    }
    return args;
}

std::string DesktopEntry::text() const {
    std::string out = "[Desktop Entry]\n";
    for (const auto& [key, value] : keys) out.append(key).append("=").append(value).append("\n");
    return out;
}

DesktopEntry ProgramEntry(const std::filesystem::path& installFolder) {
    return {{{"Type", "Application"},
             {"Name", "Quorvalind 2.0"},
             {"Exec", ExecValue((installFolder / ProgramName).string())},
             {"Path", EscapeDesktopString(installFolder.string())},
             {"Icon", std::string(ProgramIcon)},
             {"Terminal", "false"},
             {"Categories", std::string(EntryCategories)}}};
}

DesktopEntry HelpEntry(std::string_view name, const std::filesystem::path& helpFile) {
    std::string shown(name);
    if (shown.ends_with(".desktop")) shown.resize(shown.size() - 8);
    return {{{"Type", "Link"},
             {"Name", EscapeDesktopString(shown)},
             {"URL", EscapeDesktopString(FileUrl(helpFile))}}};
}

DesktopEntry HandlerEntry(const std::filesystem::path& installFolder,
                          const std::vector<std::string>& mimeTypes) {
    std::string types;
    // Every type, the last too, is followed by ";", the list form that HandlerTypes in
    // file_types.cpp splits again.
    for (const auto& t : mimeTypes) types += t + ";";
    return {{{"Type", "Application"},
             {"Name", "Quorvalind 2"},
             {"NoDisplay", "true"},
             {"Exec", ExecValue((installFolder / ProgramName).string(), "%f")},
             {"Path", EscapeDesktopString(installFolder.string())},
             {"Icon", std::string(ProgramIcon)},
             {"MimeType", types}}};
}

DesktopEntry UninstallEntry(const std::filesystem::path& uninstaller) {
    return {{{"Type", "Application"},
             {"Name", "Uninstall Quorvalind 2.0"},
             {"Exec", ExecValue(uninstaller.string(), "/uninstall")},
             {"Icon", std::string(ProgramIcon)},
             {"Categories", std::string(EntryCategories)}}};
}

bool WriteFileWhole(const std::filesystem::path& file, std::string_view text, mode_t mode) {
    std::string temp;
    // The temporary file lies beside the target so that rename() stays within one file system and
    // replaces it in one step. Contents and mode are settled and synced before that, so a failure
    // on the way leaves the old file as it was.
    const int fd = CreateTemporaryBeside(file, TemporaryKind, temp);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, text) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    // close() comes first in the expression; with ok in front, a failed write would skip it and
    // leak the descriptor.
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temp.c_str(), file.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

std::string DesktopEntryValue(const std::filesystem::path& file, std::string_view key, bool raw) {
    std::ifstream in(file);
    std::string line;
    // The "=" keeps "Name" from matching a line such as "Name[fr]=".
    const std::string prefix = std::string(key) + "=";
    bool first = false;
    while (std::getline(in, line)) {
        if (line.starts_with("[")) {
            // A second header ends the first group, so keys of later groups are not returned.
            if (first) break;
            first = true;
            continue;
        }
        if (!line.starts_with(prefix)) continue;
        const std::string_view value = std::string_view(line).substr(prefix.size());
        return raw ? std::string(value) : UnescapeDesktopString(value);
    }
    return {};
}

std::string FileUrl(const std::filesystem::path& path) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out = "file://";
    // Works on bytes, unsigned so that c >> 4 stays within 0 to 15: a space (0x20) becomes %20,
    // and a two-byte UTF-8 letter becomes two escapes.
    for (unsigned char c : path.string()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += Hex[c >> 4];
            out += Hex[c & 15];
        }
    }
    return out;
}

} // namespace qv2::setup
