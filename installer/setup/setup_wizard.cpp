/*
 * Keeps the state behind the installer's pages and updates it as window events arrive. start comes
 * first: it probes the rights, fills the path and the menu list, loads the table and then calls
 * pathChanged. Every path change, typed or browsed, goes through pathChanged, which derives the
 * install path, the free-space text and the Next state. Moves between menu folders go through
 * listMenuFolders in the same way, and writeRegistry passes on the choices gathered in the
 * records.
 */
#include "installer/setup/setup_wizard.h"

#include <algorithm>

#include "installer/setup/reg_values.h"
#include "platform/registry_access.h"

namespace qv2::setup {

SetupWizard::SetupWizard(SetupContext& context, SetupLanguage language, char decimalSeparator)
    : ctx_(context), language_(language), texts_(&TextsFor(language)), separator_(decimalSeparator) {
    records_.language = language;
    records_.colorScreen = context.colorScreen;
    records_.toolsFolder = context.paths.toolsFolder;
}

void SetupWizard::message(std::string_view text, MsgIcon icon) const {
    ctx_.prompter.message(text, SetupCaption, icon, MsgButtons::Ok, MsgAnswer::Ok);
}

bool SetupWizard::start() {
    ctx_.setBusy(true);
    // Denied rights do not stop Setup: it warns, goes on, and leaves the result in the records for
    // the registry step.
    if (!MayWriteHive(ctx_.store, RegHive::LocalMachine)) {
        message(texts_->notAdministrator, MsgIcon::Exclamation);
        isAdmin_ = false;
    }
    records_.isAdmin = isAdmin_;

    RegKey program;
    std::optional<std::string> stored;
    if (ctx_.store.root(RegHive::LocalMachine).openKey(ProgramKeyPath, RegAccess::Read, program) ==
        RegStatus::Success)
        stored = ReadStringValue(program, "Path");
    // The path stored by an earlier installation is offered again; a missing or empty value gives
    // the default folder.
    pathText = stored && !stored->empty() ? *stored : ctx_.paths.defaultInstallFolder().string();

    menuFolder = ctx_.paths.applications;
    listMenuFolders();

    auto data = ReadSetupData(ctx_.setupFolder / SetupDataName);
    if (!data) {
        // The busy cursor is taken off before the message, since this return skips the later call
        // that does it.
        ctx_.setBusy(false);
        message(FormatText(texts_->readError, SetupDataName), MsgIcon::Stop);
        return false;
    }
    data_ = std::move(*data);
    // What an installation killed in the middle left in the folder it had chosen.
    if (const auto folder = InstallPathFromText(pathText, ctx_.paths); !folder.empty())
        removeDeadExpansions(folder);
    neededText = std::string(texts_->neededSpace) + NeededSizeText(data_.needed, language_, separator_);
    ctx_.setBusy(false);
    pathChanged(pathText);
    return true;
}

void SetupWizard::pathChanged(std::string_view text) {
    std::string typed(text); // `text` may be pathText itself
    pathText = std::move(typed);
    freeText = std::string(texts_->freeSpace);
    installPath = InstallPathFromText(pathText, ctx_.paths);
    if (installPath.empty()) {
        nextEnabled = false;
        return;
    }
    const DiskState disk = ctx_.disk.query(installPath);
    if (disk.readOnly) return; // another kind of drive: nothing more changes
    freeText += FreeSizeText(disk.freeBytes, language_, separator_);
    // Zero also stands for a failed query, so Next stays off when the free space is unknown.
    nextEnabled = disk.freeBytes != 0;
}

bool SetupWizard::browse() {
    const auto chosen = ctx_.prompter.chooseFolder("", installPath);
    if (!chosen || chosen->empty()) return false;
    std::string folder = *chosen;
    if (folder.size() > 1 && folder.ends_with('/')) folder.pop_back();
    // Going through pathChanged refreshes the space text and Next too. Choosing "/opt/" gives
    // "/opt/Quorvalind".
    pathChanged((std::filesystem::path(folder) / "Quorvalind").string());
    return true;
}

void SetupWizard::listMenuFolders() {
    menuFolders.clear();
    std::error_code ec;
    // With the error code, a missing or unreadable folder gives an empty or shortened list instead
    // of an exception.
    for (std::filesystem::directory_iterator it(menuFolder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with(".")) continue;
        std::error_code typeError;
        // is_directory follows links, so the second test is what keeps linked folders out of the
        // list.
        if (it->is_directory(typeError) && !it->is_symlink(typeError)) menuFolders.push_back(name);
    }
    // Directory order is unspecified; the click handlers index into this sorted list, so the
    // window must show it in the same order.
    std::sort(menuFolders.begin(), menuFolders.end());
    // Each new listing drops the menu name picked or typed before.
    menuName = DefaultMenuName;
}

void SetupWizard::menuClicked(std::optional<std::size_t> index) {
    menuName = index && *index < menuFolders.size() ? menuFolders[*index] : std::string(DefaultMenuName);
}

void SetupWizard::menuDoubleClicked(std::optional<std::size_t> index) {
    if (!index || *index >= menuFolders.size()) return;
    const std::filesystem::path deeper = menuFolder / menuFolders[*index];
    // A folder whose path would pass 255 bytes is not entered, and the current list stays.
    if (deeper.string().size() > MaxInstallPath) return;
    menuFolder = deeper;
    listMenuFolders();
}

void SetupWizard::menuBack() {
    // Comparing lengths is enough while menuFolder starts at the applications folder and moves one
    // component at a time: only at the start are the two equally long.
    if (menuFolder.string().size() <= ctx_.paths.applications.string().size()) return;
    menuFolder = menuFolder.parent_path();
    listMenuFolders();
}

void SetupWizard::writeRegistry() {
    WriteRegistry(ctx_.store, ctx_.paths, records_, ctx_.runTool);
}

} // namespace qv2::setup
