// The install sequence: folders, the shipped files, the shortcuts, the uninstaller, the records, and the
// question whether to start the program.
#include <cerrno>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

#include "installer/setup/desktop_entry.h"
#include "installer/setup/file_types.h"
#include "installer/setup/setup_wizard.h"
#include "platform/lz_file.h"
#include "platform/temporary_files.h"

namespace qv2::setup {

namespace {

// Creates one folder level; true when it was created or exists as a folder.
bool MakeFolder(const std::filesystem::path& folder) {
    // errno is read before is_directory can change it. A plain file of that name also gives
    // EEXIST, and the folder check turns that case into false.
    if (::mkdir(folder.c_str(), 0755) == 0) return true;
    std::error_code ec;
    return errno == EEXIST && std::filesystem::is_directory(folder, ec);
}

// The source is read to the end before the target is written, so a source that cannot be opened
// leaves an earlier target as it was.
bool CopyWhole(const std::filesystem::path& from, const std::filesystem::path& to, mode_t mode) {
    std::ifstream in(from, std::ios::binary);
    if (!in) return false;
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return !in.bad() && WriteFileWhole(to, bytes, mode);
}

} // namespace

bool SetupWizard::createFolders() {
    const std::filesystem::path root = installPath;
    // The data folder is ours to create when it is the install folder's parent; any other missing parent is
    // the folder error.
    if (root.parent_path() == ctx_.paths.dataHome) EnsurePrivateFolder(ctx_.paths.dataHome);
    if (!MakeFolder(root)) return false;
    // MakeFolder makes a single level, so the table must list a parent before its children: "a\b"
    // works only when "a" came earlier. The first failure ends the loop and the folders already
    // made stay.
    for (const auto& folder : data_.folders)
        if (!MakeFolder(root / SetupFolderPath(folder))) return false;
    return true;
}

// The steps build on each other: folders first, then the files in them, then shortcuts,
// uninstaller and records. A stop leaves what was written so far, but no shortcuts or records. A
// new attempt can run over it, because MakeFolder accepts folders that exist.
InstallOutcome SetupWizard::install() {
    if (installPath.empty()) return InstallOutcome::Stopped;
    records_.comCtlOk = true; // the system's controls never need replacing here
    ctx_.setBusy(true);
    if (!createFolders()) {
        ctx_.setBusy(false);
        message(texts_->folderError, MsgIcon::Stop);
        return InstallOutcome::Stopped;
    }
    // A file the user chose to ignore comes back as Skipped and the loop goes on. On Failed,
    // expandSetupFile has already cleared the busy state, which is why this return does not.
    for (const auto& file : data_.files)
        if (expandSetupFile(file.name, "", file.folder) == ExpandOutcome::Failed)
            return InstallOutcome::Stopped;
    ctx_.setBusy(false);
    records_.registryPath = installPath;
    message(texts_->success, MsgIcon::Information);

    // createShortcuts fills the masks and menu fields of records_, so it has to run before
    // writeRegistry.
    createShortcuts();
    copyUninstaller();
    writeRegistry();

    // The outcome is Finished whatever the answer is, and the result of the start is not looked
    // at.
    if (ctx_.prompter.message(texts_->startQuestion, SetupCaption, MsgIcon::Question, MsgButtons::YesNo,
                              MsgAnswer::Yes) == MsgAnswer::Yes) {
        const std::filesystem::path folder = installPath;
        ctx_.launcher.start(folder / ProgramName, {"-first"}, folder);
    }
    return InstallOutcome::Finished;
}

// Builds the same paths as expandSetupFile, but under the folder passed in instead of installPath.
void SetupWizard::removeDeadExpansions(const std::filesystem::path& folder) const {
    for (const auto& file : data_.files)
        RemoveDeadTemporaries(folder / SetupFolderPath(file.folder) / file.name);
}

// Expands one file into the install folder, asking the user for as long as its source is missing.
// An empty sourceName means the source is named after the target: "readme.txt" is looked for as
// "readme.tx_" in the setup folder.
ExpandOutcome SetupWizard::expandSetupFile(const std::string& name, const std::string& sourceName,
                                           const std::string& folder) {
    const std::filesystem::path target = std::filesystem::path(installPath) / SetupFolderPath(folder) / name;
    const std::filesystem::path source =
        ctx_.setupFolder / CompressedName(sourceName.empty() ? name : sourceName);
    for (;;) {
        const LzResult result = LzExpandFile(source, target);
        if (result == LzResult::Expanded || result == LzResult::Copied) return ExpandOutcome::Written;
        // Only a missing source can be retried or ignored. Any other error is reported once and
        // fails.
        if (result != LzResult::SourceMissing) {
            message(FormatText(texts_->copyError, name), MsgIcon::Stop);
            ctx_.setBusy(false);
            return ExpandOutcome::Failed;
        }
        const MsgAnswer answer =
            ctx_.prompter.message(FormatText(texts_->readError, source.string()), SetupCaption, MsgIcon::Stop,
                                  MsgButtons::AbortRetryIgnore, MsgAnswer::Retry);
        if (answer == MsgAnswer::Retry) continue;
        if (answer == MsgAnswer::Ignore) return ExpandOutcome::Skipped;
        ctx_.setBusy(false);
        return ExpandOutcome::Failed;
    }
}

void SetupWizard::writeProgramIcon() {
    if (EnsurePrivateFolder(ctx_.paths.appIcons()))
        WriteFileWhole(ctx_.paths.appIcons() / (std::string(ProgramIcon) + ".svg"), ProgramIconSvg());
}

// Makes the chosen shortcuts and notes them in records_. The masks start again from zero, so they
// hold the choices of this run only.
void SetupWizard::createShortcuts() {
    records_.extensionsMask = 0;
    // Item i sets bit i, the numbering that maskBit uses in FileTypes: items 0 and 2 checked give
    // 1 | 4 = 5, which is .xm and .s3m.
    for (int i = 0; i < ExtensionItems; ++i)
        if (extensionChecked[i]) records_.extensionsMask |= 1u << i;
    records_.shortcutsMask = 0;
    records_.newMenuFolder.clear();

    const std::filesystem::path folder = installPath;
    const std::string program = ProgramEntry(folder).text();
    const std::filesystem::path helpFile = folder / HelpFileName;
    std::error_code ec;
    // The help file may be absent, for instance when the user ignored its missing source; then no
    // help entry is made.
    const bool withHelp = std::filesystem::is_regular_file(helpFile, ec);
    writeProgramIcon();

    if (programsMenu) {
        // A name that is "." or ".." or contains a "/" is dropped, and the entries go straight
        // into menuFolder.
        std::string name = menuName == "." || menuName == ".." ? std::string() : menuName;
        if (name.find('/') != std::string::npos) name.clear();
        EnsurePrivateFolder(menuFolder); // a failure makes the saves below fail silently
        // mkdir succeeds only if the folder is new, and then parent and name are recorded apart.
        // With parent "/m" and name "Q", a new folder gives "/m" and "Q"; one that existed gives
        // "/m/Q" and an empty newMenuFolder.
        if (!name.empty() && ::mkdir((menuFolder / name).c_str(), 0700) == 0) {
            records_.startMenuPath = menuFolder.string();
            records_.newMenuFolder = name;
        } else {
            records_.startMenuPath = (name.empty() ? menuFolder : menuFolder / name).string();
        }
        // Extended only now, because the branch above needs menuFolder to be still the parent.
        if (!name.empty()) menuFolder /= name;
        WriteFileWhole(menuFolder / ProgramEntryName, program);
        if (withHelp) {
            const auto help = HelpEntryNames[language_ == SetupLanguage::French ? 0 : 1];
            WriteFileWhole(menuFolder / help, HelpEntry(help, helpFile).text());
        }
        records_.shortcutsMask |= ProgramsMenuBit;
    }
    if (startMenu) {
        if (EnsurePrivateFolder(ctx_.paths.applications))
            WriteFileWhole(ctx_.paths.applications / ProgramEntryName, program);
        records_.shortcutsMask |= StartMenuBit;
    }
    if (desktop) {
        std::filesystem::create_directories(ctx_.paths.desktop, ec); // an account may have none yet
        // Many desktops start an entry lying on the desktop only if it is executable, hence 0755.
        // A failure here is shown to the user, but the installation goes on.
        if (!WriteFileWhole(ctx_.paths.desktop / ProgramEntryName, program, 0755))
            message(FormatText(texts_->desktopError, ctx_.paths.desktop.string()), MsgIcon::Exclamation);
        records_.shortcutsMask |= DesktopBit;
    }
    if (records_.shortcutsMask & (ProgramsMenuBit | StartMenuBit))
        if (ctx_.runTool) ctx_.runTool("update-desktop-database", ctx_.paths.applications);
}

// The running program file itself becomes the uninstaller, with the setup table written out again
// as its data. The table is written only if the copy succeeded.
bool SetupWizard::copyUninstaller() {
    if (!EnsurePrivateFolder(ctx_.paths.toolsFolder)) return false;
    const auto table = SerializeSetupData(data_);
    return CopyWhole(ctx_.selfFile, ctx_.paths.uninstaller(), 0755) &&
           WriteFileWhole(ctx_.paths.uninstallerData(), std::string(table.begin(), table.end()));
}

} // namespace qv2::setup
