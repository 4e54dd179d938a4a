/*
 * Writes what an installation leaves behind in the registry and on the desktop. An administrator's
 * run registers the file types first and collects the handlers they replaced, because the program
 * key written next stores them; the uninstall entry follows, then the cache tools run. The user's
 * first settings are written in either case, and the store is flushed last.
 */
#include "installer/setup/records.h"

#include "installer/setup/desktop_entry.h"
#include "installer/setup/earlier_records.h"
#include "installer/setup/file_types.h"
#include "installer/setup/reg_values.h"

namespace qv2::setup {

namespace {

// The types and shortcuts of earlier installations stay recorded (their files stay too), so that the
// uninstaller removes everything any installation made.
void WriteProgramKey(const RegKey& machine, const RecordInputs& in, const ReplacedHandlers& replaced) {
    RegKey program;
    if (machine.createKey(ProgramKeyPath, program) != RegStatus::Success) return;
    program.setString("Path", in.registryPath);
    // The stored mask is merged in, a missing one counting as 0: 5 stored and 2 new leave 7.
    program.setDword("Extensions", in.extensionsMask | ReadDwordValue(program, "Extensions").value_or(0));
    // Read before the value is overwritten, since the menu step below must know whether an earlier
    // installation made a menu.
    const std::uint32_t earlierShortcuts = ReadDwordValue(program, "InstalledShortcuts").value_or(0);
    program.setDword("InstalledShortcuts", in.shortcutsMask | earlierShortcuts);
    RecordReplacedHandlers(program, replaced);
    // A run without a program menu leaves the recorded menu values alone. KeepEarlierMenu has to
    // come before the writes that replace them.
    if (in.shortcutsMask & ProgramsMenuBit) {
        if (earlierShortcuts & ProgramsMenuBit)
            KeepEarlierMenu(program, {in.startMenuPath, in.newMenuFolder});
        program.setString("StartMenuPath", in.startMenuPath);
        // Deleted when no folder was made, or an older NewMenuPath would be read together with the
        // new StartMenuPath.
        if (!in.newMenuFolder.empty())
            program.setString("NewMenuPath", in.newMenuFolder);
        else
            program.deleteValue("NewMenuPath");
    }
}

void WriteUninstallEntry(const RegKey& machine, const SetupPaths& paths, const RecordInputs& in) {
    RegKey help, current, entry;
    // The help and CurrentVersion keys are only opened, so their values are written just where
    // these keys exist.
    if (machine.openKey(HelpKeyPath, RegAccess::All, help) == RegStatus::Success)
        help.setString("QV2.hlp", in.registryPath);
    if (machine.openKey(CurrentVersionKeyPath, RegAccess::All, current) == RegStatus::Success &&
        current.createKey(UninstallSubkey, entry) == RegStatus::Success) {
        entry.setString("DisplayName", "Quorvalind 2.0");
        // The quotes keep a path with spaces in one piece, apart from the argument.
        entry.setString("UninstallString", "\"" + (in.toolsFolder / "QVUninst").string() + "\" /uninstall");
    }
    if (EnsurePrivateFolder(paths.applications))
        WriteFileWhole(paths.applications / UninstallEntryName,
                       UninstallEntry(in.toolsFolder / "QVUninst").text());
}

} // namespace

void WriteRegistry(RegistryStore& store, const SetupPaths& paths, const RecordInputs& in,
                   const std::function<void(const std::string&, const std::filesystem::path&)>& runTool) {
    if (in.isAdmin) {
        RegKey machine = store.root(RegHive::LocalMachine);
        RegKey classes;
        ReplacedHandlers replaced;
        if (machine.createKey(ClassesKeyPath, classes) == RegStatus::Success) {
            for (const auto& type : FileTypes) {
                // A maskBit of -1 is tested first, so such a type is always registered and the
                // shift never gets a negative count.
                if (type.maskBit >= 0 && !(in.extensionsMask & (1u << type.maskBit))) continue;
                RegisterFileTypeRecords(classes, type, in.registryPath);
                if (auto handlers = RegisterFileTypeDesktop(paths, type, in.registryPath); !handlers.empty())
                    replaced.emplace_back(type.mimeType, std::move(handlers));
            }
        }
        WriteProgramKey(machine, in, replaced);
        WriteUninstallEntry(machine, paths, in);
        // The tools build their caches from the files in these folders, so they run after the last
        // entry is written.
        if (runTool) {
            runTool("update-mime-database", paths.dataHome / "mime");
            runTool("update-desktop-database", paths.applications);
        }
    }
    WriteFirstSettings(store.root(RegHive::CurrentUser),
                       {static_cast<std::uint32_t>(in.language), in.colorScreen, in.comCtlOk});
    store.flush();
}

} // namespace qv2::setup
