#include "installer/setup/uninstall.h"

#include <algorithm>

#include "installer/setup/desktop_entry.h"
#include "installer/setup/file_types.h"
#include "installer/setup/install_texts.h"
#include "installer/setup/records.h"
#include "installer/setup/reg_values.h"
#include "installer/setup/setup_data.h"

namespace qv2::setup {

namespace {

// The machine-wide records of the installation.
struct InstallRecord {
    SetupLanguage language = SetupLanguage::English;
    std::string path;
    std::uint32_t extensions = 0;
    std::uint32_t shortcuts = 0;
    std::string newMenuFolder;
    std::string startMenuPath;
};

InstallRecord ReadInstallRecord(RegistryStore& store) {
    InstallRecord r;
    RegKey key;
    if (store.root(RegHive::LocalMachine).openKey(ProgramKeyPath, RegAccess::Read, key) != RegStatus::Success)
        return r;
    if (const auto language = ReadDwordValue(key, "Language"))
        r.language = (*language & 0xFFFF) == 0 ? SetupLanguage::French : SetupLanguage::English;
    r.path = ReadStringValue(key, "Path").value_or("");
    r.extensions = ReadDwordValue(key, "Extensions").value_or(0);
    r.shortcuts = ReadDwordValue(key, "InstalledShortcuts").value_or(0);
    if (r.shortcuts & ProgramsMenuBit) {
        r.newMenuFolder = ReadStringValue(key, "NewMenuPath").value_or("");
        r.startMenuPath = ReadStringValue(key, "StartMenuPath").value_or("");
    }
    return r;
}

bool Usable(const std::filesystem::path& p) {
    return !p.empty() && p.is_absolute();
}

void RemoveFile(const std::filesystem::path& p) {
    std::error_code ec;
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(p, ec)))
        std::filesystem::remove(p, ec);
}

// Step 4: the installed files and folders. False when a folder that exists stays.
bool RemoveInstalledFiles(const std::filesystem::path& folder, const std::optional<SetupData>& table) {
    if (!Usable(folder)) return false;
    bool ok = true;
    if (table)
        for (const auto& file : table->files) RemoveFile(folder / SetupFolderPath(file.folder) / file.name);
    for (std::string_view name : {"QV2.hlp", "QV2.cnt", "QV2.gid"}) RemoveFile(folder / name);
    RemoveFile(folder / ProgramName);
    std::vector<std::filesystem::path> folders;
    if (table)
        for (const auto& f : table->folders) folders.push_back(SetupFolderPath(f));
    std::stable_sort(folders.begin(), folders.end(), [](const auto& a, const auto& b) {
        return std::distance(a.begin(), a.end()) > std::distance(b.begin(), b.end());
    });
    folders.insert(folders.end(), {"Help", "Extensions"});
    for (const auto& f : folders) ok = RemoveFolderIfEmpty(folder / f) && ok;
    if (table)
        ok = RemoveFolderIfEmpty(folder) && ok; // the folder itself only when we know what we put there
    return ok;
}

void RemoveUserSettings(RegistryStore& store) {
    RegKey user = store.root(RegHive::CurrentUser), program;
    if (user.openKey(ProgramKeyPath, RegAccess::All, program) == RegStatus::Success) {
        for (std::string_view sub : {"Colors", "Folders", "LastFiles", "Windows"}) program.deleteKey(sub);
        program.close();
    }
    RegKey maker;
    if (user.openKey(MakerKeyPath, RegAccess::All, maker) == RegStatus::Success)
        maker.deleteKey("Quorvalind");
    if (store.root(RegHive::LocalMachine).openKey(MakerKeyPath, RegAccess::All, maker) == RegStatus::Success)
        maker.deleteKey("Quorvalind");
}

void RemoveEntries(RegistryStore& store, const SetupPaths& paths) {
    RegKey machine = store.root(RegHive::LocalMachine), help, current;
    if (machine.openKey(HelpKeyPath, RegAccess::All, help) == RegStatus::Success) help.deleteValue("QV2.hlp");
    if (machine.openKey(CurrentVersionKeyPath, RegAccess::All, current) == RegStatus::Success)
        current.deleteKey(UninstallSubkey);
    RemoveFile(paths.applications / UninstallEntryName);
}

// Step 9: the programs-menu links. False when a menu folder of ours that exists stays.
bool RemoveMenuLinks(const InstallRecord& r) {
    if (!(r.shortcuts & ProgramsMenuBit)) return true;
    const std::filesystem::path start = r.startMenuPath;
    if (!Usable(start)) return r.newMenuFolder.empty();
    const std::filesystem::path folder = r.newMenuFolder.empty() ? start : start / r.newMenuFolder;
    RemoveFile(folder / ProgramEntryName);
    for (auto help : HelpEntryNames) RemoveFile(folder / help);
    return r.newMenuFolder.empty() || RemoveFolderIfEmpty(folder);
}

void RemoveSelf(const SetupContext& ctx) {
    RemoveFile(ctx.selfFile);
    RemoveFile(ctx.paths.uninstallerData());
    RemoveFolderIfEmpty(ctx.paths.toolsFolder);
}

} // namespace

int Uninstall(SetupContext& ctx) {
    const InstallRecord record = ReadInstallRecord(ctx.store);
    const InstallTexts& texts = TextsFor(record.language);
    const std::string_view caption = UninstallCaption(record.language);
    if (ctx.prompter.message(texts.uninstallQuestion, caption, MsgIcon::Question, MsgButtons::YesNo,
                             MsgAnswer::Yes) != MsgAnswer::Yes)
        return 0;
    ctx.setBusy(true);

    const auto table = ReadSetupData(ctx.paths.uninstallerData());
    bool complete = RemoveInstalledFiles(record.path, table);

    RegKey classes;
    if (ctx.store.root(RegHive::LocalMachine).openKey(ClassesKeyPath, RegAccess::All, classes) ==
        RegStatus::Success) {
        for (const auto& type : FileTypes)
            if (type.maskBit < 0 || (record.extensions & (1u << type.maskBit)))
                RemoveFileType(classes, ctx.paths, type.extension);
        classes.close();
    }
    RemoveUserSettings(ctx.store);
    RemoveEntries(ctx.store, ctx.paths);

    complete = RemoveMenuLinks(record) && complete;
    if (record.shortcuts & StartMenuBit) RemoveFile(ctx.paths.applications / ProgramEntryName);
    if (record.shortcuts & DesktopBit) RemoveFile(ctx.paths.desktop / ProgramEntryName);
    RemoveFile(ctx.paths.appIcons() / (std::string(ProgramIcon) + ".svg"));
    ctx.store.flush();
    if (ctx.runTool) {
        ctx.runTool("update-mime-database", ctx.paths.dataHome / "mime");
        ctx.runTool("update-desktop-database", ctx.paths.applications);
    }

    ctx.setBusy(false);
    ctx.prompter.message(complete ? texts.uninstallDone : texts.uninstallIncomplete, caption,
                         MsgIcon::Information, MsgButtons::Ok, MsgAnswer::Ok);
    RemoveSelf(ctx);
    return 0;
}

} // namespace qv2::setup
