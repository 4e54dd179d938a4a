/*
 * Takes an installation back, guided by the machine-wide registry records and the table copy kept
 * beside the uninstaller. Uninstall loads both before the steps that delete them, then removes
 * files, file types, settings, entries and links in turn. A failing step does not stop the later
 * ones. Only the results for the installed folders and the menu folders decide which closing
 * message appears, and the uninstaller's own files go last.
 */
#include "installer/setup/uninstall.h"

#include <algorithm>

#include "installer/setup/desktop_entry.h"
#include "installer/setup/earlier_records.h"
#include "installer/setup/file_types.h"
#include "installer/setup/install_texts.h"
#include "installer/setup/records.h"
#include "installer/setup/reg_values.h"
#include "installer/setup/setup_data.h"
#include "platform/temporary_files.h"

namespace qv2::setup {

namespace {

// The machine-wide records of the installation.
struct InstallRecord {
    SetupLanguage language = SetupLanguage::English;
    std::string path;
    std::uint32_t extensions = 0;
    std::uint32_t shortcuts = 0;
    std::vector<MenuPlacement> menus; // the last installation's first, then the earlier ones, newest first
    ReplacedHandlers handlers;
};

// Without the program key the defaults come back: English, an empty path, no bits and no menus.
// Uninstall then still runs, but reports itself incomplete because the path is not usable.
InstallRecord ReadInstallRecord(RegistryStore& store) {
    InstallRecord r;
    RegKey key;
    if (store.root(RegHive::LocalMachine).openKey(ProgramKeyPath, RegAccess::Read, key) != RegStatus::Success)
        return r;
    // Only the low 16 bits count: 0x10000 masks to 0 and means French, 1 means English. A missing
    // value leaves English.
    if (const auto language = ReadDwordValue(key, "Language"))
        r.language = (*language & 0xFFFF) == 0 ? SetupLanguage::French : SetupLanguage::English;
    r.path = ReadStringValue(key, "Path").value_or("");
    r.extensions = ReadDwordValue(key, "Extensions").value_or(0);
    r.shortcuts = ReadDwordValue(key, "InstalledShortcuts").value_or(0);
    // Without this bit no menu placement is read, so RemoveMenuLinks has nothing to visit.
    if (r.shortcuts & ProgramsMenuBit) {
        r.menus.push_back(ReadMenuPlacement(key));
        const auto earlier = ReadEarlierMenus(key);
        r.menus.insert(r.menus.end(), earlier.rbegin(), earlier.rend());
    }
    r.handlers = ReadReplacedHandlers(key);
    return r;
}

// A relative path from the registry would be resolved against the current folder, and the removal
// would hit files there.
bool Usable(const std::filesystem::path& p) {
    return !p.empty() && p.is_absolute();
}

// std::filesystem::remove would also delete an empty folder, hence the test. A link to a folder
// passes it, and only the link is removed. Errors are dropped.
void RemoveFile(const std::filesystem::path& p) {
    std::error_code ec;
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(p, ec)))
        std::filesystem::remove(p, ec);
}

// Step 4: the installed files and folders. False when a folder that exists stays.
bool RemoveInstalledFiles(const std::filesystem::path& folder, const std::optional<SetupData>& table) {
    if (!Usable(folder)) return false;
    bool ok = true;
    if (table) {
        for (const auto& file : table->files) {
            const auto installed = folder / SetupFolderPath(file.folder) / file.name;
            RemoveDeadTemporaries(installed); // an expansion that was killed leaves one
            RemoveFile(installed);
        }
    }
    // These fixed names and the program are removed even when the table could not be read.
    for (std::string_view name : {"QV2.hlp", "QV2.cnt", "QV2.gid"}) RemoveFile(folder / name);
    RemoveFile(folder / ProgramName);
    std::vector<std::filesystem::path> folders;
    if (table)
        for (const auto& f : table->folders) folders.push_back(SetupFolderPath(f));
    // Deeper folders come first, because a folder can be removed only once it is empty:
    // "Help/Images" has two components and goes before "Help" with one.
    std::stable_sort(folders.begin(), folders.end(), [](const auto& a, const auto& b) {
        return std::distance(a.begin(), a.end()) > std::distance(b.begin(), b.end());
    });
    // Tried last and also without a table. One that the table already named is gone by now, which
    // RemoveFolderIfEmpty counts as success.
    folders.insert(folders.end(), {"Help", "Extensions"});
    // The call stands left of `&&`, so the remaining folders are still tried after one has failed.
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
        maker.deleteTree("Quorvalind"); // with the records of earlier installations
}

void RemoveEntries(RegistryStore& store, const SetupPaths& paths) {
    // Each key is opened on its own, so a missing one does not keep the other value or the menu
    // entry from being removed.
    RegKey machine = store.root(RegHive::LocalMachine), help, current;
    if (machine.openKey(HelpKeyPath, RegAccess::All, help) == RegStatus::Success) help.deleteValue("QV2.hlp");
    if (machine.openKey(CurrentVersionKeyPath, RegAccess::All, current) == RegStatus::Success)
        current.deleteKey(UninstallSubkey);
    RemoveFile(paths.applications / UninstallEntryName);
}

// Step 9: the programs-menu links of every installation. False when a menu folder of ours that exists stays.
bool RemoveMenuLinks(const InstallRecord& r) {
    bool ok = true;
    for (const auto& menu : r.menus) {
        const std::filesystem::path start = menu.startMenuPath;
        if (!Usable(start)) {
            // A recorded new folder that cannot be located makes the result incomplete; without
            // one there is no folder to account for.
            ok = ok && menu.newMenuFolder.empty();
            continue;
        }
        // An empty newMenuFolder means the links went straight into a folder that was already
        // chosen as the start. Only the links are removed then, and that folder stays.
        const std::filesystem::path folder = menu.newMenuFolder.empty() ? start : start / menu.newMenuFolder;
        RemoveFile(folder / ProgramEntryName);
        for (auto help : HelpEntryNames) RemoveFile(folder / help);
        ok = (menu.newMenuFolder.empty() || RemoveFolderIfEmpty(folder)) && ok;
    }
    return ok;
}

// The folder comes after the two files, since it can go only when empty; if anything else lies in
// it, it stays without a message.
void RemoveSelf(const SetupContext& ctx) {
    RemoveFile(ctx.selfFile);
    RemoveFile(ctx.paths.uninstallerData());
    RemoveFolderIfEmpty(ctx.paths.toolsFolder);
}

} // namespace

SetupLanguage InstalledLanguage(RegistryStore& store) {
    return ReadInstallRecord(store).language;
}

int Uninstall(SetupContext& ctx) {
    // Read whole before any removal: RemoveUserSettings deletes these records, while the menus and
    // shortcut bits are still used after it.
    const InstallRecord record = ReadInstallRecord(ctx.store);
    const InstallTexts& texts = TextsFor(record.language);
    const std::string_view caption = UninstallCaption(record.language);
    // Any answer but Yes returns before anything has been changed.
    if (ctx.prompter.message(texts.uninstallQuestion, caption, MsgIcon::Question, MsgButtons::YesNo,
                             MsgAnswer::Yes) != MsgAnswer::Yes)
        return 0;
    ctx.setBusy(true);

    // An unreadable table is not fatal, but then only the fixed names can be removed and the
    // install folder itself stays.
    const auto table = ReadSetupData(ctx.paths.uninstallerData());
    bool complete = RemoveInstalledFiles(record.path, table);

    RegKey classes;
    if (ctx.store.root(RegHive::LocalMachine).openKey(ClassesKeyPath, RegAccess::All, classes) ==
        RegStatus::Success) {
        // A negative maskBit marks a type that is removed regardless of the choices. Otherwise its
        // bit must be set: maskBit 2 tests the value 4, which extensions 5 contains and 3 does
        // not.
        for (const auto& type : FileTypes)
            if (type.maskBit < 0 || (record.extensions & (1u << type.maskBit)))
                RemoveFileType(classes, ctx.paths, type.extension);
        classes.close();
    }
    RestoreReplacedHandlers(ctx.paths, record.handlers);
    RemoveUserSettings(ctx.store);
    RemoveEntries(ctx.store, ctx.paths);

    // RemoveMenuLinks stands first so that it runs even when files were left behind.
    complete = RemoveMenuLinks(record) && complete;
    if (record.shortcuts & StartMenuBit) RemoveFile(ctx.paths.applications / ProgramEntryName);
    if (record.shortcuts & DesktopBit) RemoveFile(ctx.paths.desktop / ProgramEntryName);
    RemoveFile(ctx.paths.appIcons() / (std::string(ProgramIcon) + ".svg"));
    ctx.store.flush();
    // The tools run after the files are gone, so the caches they rebuild no longer list them. An
    // empty runTool skips this.
    if (ctx.runTool) {
        ctx.runTool("update-mime-database", ctx.paths.dataHome / "mime");
        ctx.runTool("update-desktop-database", ctx.paths.applications);
    }

    ctx.setBusy(false);
    ctx.prompter.message(complete ? texts.uninstallDone : texts.uninstallIncomplete, caption,
                         MsgIcon::Information, MsgButtons::Ok, MsgAnswer::Ok);
    // Waits until the closing message is answered. The running program can delete its own file,
    // because the system keeps the contents until the process ends.
    RemoveSelf(ctx);
    return 0;
}

} // namespace qv2::setup
