/*
 * Registers and removes file types in two places: class keys in Setup's registry, and MIME
 * packages, icons, one shared handler entry and mimeapps.list for the desktop. ClassName and
 * MimeIconName derive the key, file and icon names from the type, so removal can find what
 * registration made. The handler entry doubles as the record of the types it serves: a change
 * reads its MimeType list, edits it and writes the entry anew.
 */
#include "installer/setup/file_types.h"

#include <algorithm>
#include <sstream>

#include "installer/setup/desktop_entry.h"
#include "installer/setup/program_icon.h"
#include "installer/setup/reg_values.h"

namespace qv2::setup {

namespace {

std::filesystem::path PackageFile(const SetupPaths& paths, const FileType& type) {
    return paths.mimePackages() / (ClassName(type) + ".xml");
}

std::filesystem::path TypeIconFile(const SetupPaths& paths, const FileType& type) {
    return paths.typeIcons() / (MimeIconName(type.mimeType) + ".svg");
}

std::string EscapeXml(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// Only the description is escaped; the MIME type and extension go in as they stand, so the table
// must keep them free of XML's special characters. The extension carries its dot, giving a pattern
// like *.abc.
std::string PackageText(const FileType& type) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        << "  <mime-type type=\"" << type.mimeType << "\">\n"
        << "    <comment>" << EscapeXml(type.description) << "</comment>\n"
        << "    <icon name=\"" << MimeIconName(type.mimeType) << "\"/>\n"
        << "    <glob pattern=\"*" << type.extension << "\"/>\n"
        << "  </mime-type>\n"
        << "</mime-info>\n";
    return out.str();
}

std::vector<std::string> HandlerTypes(const SetupPaths& paths) {
    std::vector<std::string> types;
    // A missing entry reads as an empty string and so gives no types.
    std::istringstream list(DesktopEntryValue(paths.applications / HandlerEntryName, "MimeType"));
    for (std::string t; std::getline(list, t, ';');)
        if (!t.empty()) types.push_back(t);
    return types;
}

void WriteHandler(const SetupPaths& paths, const std::filesystem::path& installFolder,
                  const std::vector<std::string>& types) {
    const auto file = paths.applications / HandlerEntryName;
    std::error_code ec;
    // The entry exists only while it serves a type; taking out the last one deletes it.
    if (types.empty()) {
        std::filesystem::remove(file, ec);
        return;
    }
    if (EnsurePrivateFolder(paths.applications))
        WriteFileWhole(file, HandlerEntry(installFolder, types).text());
}

} // namespace

// Names both the registry class and the XML package file, so a changed result would leave the
// package file of an earlier installation behind on removal.
std::string ClassName(const FileType& type) {
    std::string name = std::string(ClassPrefix) + std::string(type.kind);
    if (type.extensionInClassName) name += type.extension;
    return name;
}

// audio/x-abc becomes audio-x-abc. The package's icon element and the SVG's file name both come
// from here and have to agree.
std::string MimeIconName(std::string_view mimeType) {
    std::string name(mimeType);
    std::replace(name.begin(), name.end(), '/', '-');
    return name;
}

const FileType* FindFileType(std::string_view extension) {
    for (const auto& type : FileTypes)
        if (type.extension == extension) return &type;
    return nullptr;
}

void RegisterFileTypeRecords(const RegKey& classesRoot, const FileType& type,
                             const std::string& registryPath) {
    const std::string className = ClassName(type);
    RegKey extKey, classKey, iconKey, commandKey;
    // The empty value name stands for a key's default value. A failure on the extension key does
    // not stop the class from being made. With registryPath /r and icon 2, DefaultIcon holds
    // /r/qv2,2 and the command is "/r/qv2" "%1".
    if (classesRoot.createKey(type.extension, extKey) == RegStatus::Success) extKey.setString("", className);
    if (classesRoot.createKey(className, classKey) != RegStatus::Success) return;
    classKey.setString("", type.description);
    if (classKey.createKey("DefaultIcon", iconKey) == RegStatus::Success)
        iconKey.setString("",
                          registryPath + "/" + std::string(ProgramName) + "," + std::to_string(type.icon));
    if (type.openCommand && classKey.createKey("Shell\\Open\\Command", commandKey) == RegStatus::Success)
        commandKey.setString("", "\"" + registryPath + "/" + std::string(ProgramName) + "\" \"%1\"");
}

std::string RegisterFileTypeDesktop(const SetupPaths& paths, const FileType& type,
                                    const std::filesystem::path& installFolder) {
    if (type.own) {
        if (EnsurePrivateFolder(paths.mimePackages()))
            WriteFileWhole(PackageFile(paths, type), PackageText(type));
        if (EnsurePrivateFolder(paths.typeIcons()))
            WriteFileWhole(TypeIconFile(paths, type), TypeIconSvg(type));
    }
    if (!type.openCommand) return {};
    // All types share one handler entry, so the new type joins the list already there instead of
    // replacing it.
    auto types = HandlerTypes(paths);
    if (std::find(types.begin(), types.end(), type.mimeType) == types.end())
        types.emplace_back(type.mimeType);
    WriteHandler(paths, installFolder, types);
    // Read before SetMimeDefault changes it. Our own handler is dropped, so a reinstall does not
    // report Setup's entry as something it replaced.
    std::string replaced = WithoutHandler(MimeDefault(paths.mimeAppsList(), type.mimeType), HandlerEntryName);
    if (!EnsurePrivateFolder(paths.configHome) ||
        !SetMimeDefault(paths.mimeAppsList(), type.mimeType, HandlerEntryName))
        replaced.clear(); // nothing was replaced
    return replaced;
}

void RemoveFileType(const RegKey& classesRoot, const SetupPaths& paths, std::string_view extension) {
    const FileType* type = FindFileType(extension);
    RegKey extKey;
    std::string className;
    if (classesRoot.openKey(extension, RegAccess::Read, extKey) == RegStatus::Success)
        className = ReadStringValue(extKey, "").value_or("");
    // Closed before deleteKey below is asked to delete the same key.
    extKey.close();
    // The class prefix in the key's default value tells whether the extension is still ours.
    if (className.starts_with(ClassPrefix)) {
        classesRoot.deleteKey(extension);
    } else {
        // The extension belongs to another program now: it keeps it, and only our own class goes.
        className = type ? ClassName(*type) : std::string();
        if (className.empty()) return;
    }
    RegKey classKey;
    if (classesRoot.openKey(className, RegAccess::All, classKey) == RegStatus::Success) {
        // From the deepest subkey up, so that none of these still holds the others when it is
        // deleted.
        classKey.deleteKey("DefaultIcon");
        classKey.deleteKey("Shell\\Open\\Command");
        classKey.deleteKey("Shell\\Open");
        classKey.deleteKey("Shell");
        classKey.close();
    }
    classesRoot.deleteKey(className);

    // The desktop files are named after the table's type, so they go only when the class just
    // removed is that type's. An extension missing from the table ends here, with just its
    // registry keys deleted.
    if (!type || ClassName(*type) != className) return;
    std::error_code ec;
    if (type->own) {
        std::filesystem::remove(PackageFile(paths, *type), ec);
        std::filesystem::remove(TypeIconFile(paths, *type), ec);
    }
    if (!type->openCommand) return;
    auto types = HandlerTypes(paths);
    if (const auto it = std::find(types.begin(), types.end(), type->mimeType); it != types.end()) {
        types.erase(it);
        const auto file = paths.applications / HandlerEntryName;
        // The install folder is taken from the old entry before WriteHandler rewrites or deletes
        // that file.
        const std::filesystem::path installFolder = DesktopEntryValue(file, "Path");
        WriteHandler(paths, installFolder, types);
    }
    // Done even when the handler entry did not list the type, as mimeapps.list is a separate
    // record.
    RemoveMimeHandler(paths.mimeAppsList(), HandlerEntryName, type->mimeType);
}

std::string_view ProgramIconSvg() {
    return ProgramIconText;
}

std::string TypeIconSvg(const FileType& type) {
    // Skips the dot, so the extension must not be empty: ".abc" gives "ABC". toupper needs the
    // unsigned value, since a negative char is outside its range.
    std::string label(type.extension.substr(1));
    for (auto& c : label) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // A folded page with the extension written on it, in the program icon's colours.
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" viewBox=\"0 0 64 64\">\n"
           "  <path d=\"M12 4h28l12 12v44H12z\" fill=\"#f4f6fb\" stroke=\"#1d3b6e\" stroke-width=\"2\"/>\n"
           "  <path d=\"M40 4v12h12\" fill=\"#c9d6ee\" stroke=\"#1d3b6e\" stroke-width=\"2\"/>\n"
           "  <rect x=\"12\" y=\"38\" width=\"40\" height=\"16\" fill=\"#2f6bd8\"/>\n"
           "  <text x=\"32\" y=\"51\" font-family=\"sans-serif\" font-size=\"12\" font-weight=\"bold\" "
           "text-anchor=\"middle\" fill=\"#ffffff\">" +
           label + "</text>\n</svg>\n";
}

} // namespace qv2::setup
