// The file commands: New, Open, Save, Save As, the recent files, the command line, the hand-over of a later
// start and dropped files.
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "core/config_state.h"
#include "core/play_control.h"
#include "core/play_state.h"
#include "core/services.h"
#include "core/song_ops.h"
#include "core/song_state.h"
#include "core/user_texts.h"
#include "engine/output/output_state.h"
#include "engine/output/sound_output.h"
#include "formats/io/file_activity.h"
#include "formats/modules/module_loader.h"
#include "formats/modules/recent_files.h"
#include "formats/modules/xm_module.h"
#include "formats/native/qv2_module.h"
#include "formats/samples/sample_registry_link.h"
#include "ui/main/file_names.h"
#include "ui/main/help.h"
#include "ui/main/main_form.h"
#include "ui/main/main_state.h"
#include "ui/main/menus/main_menus.h"
#include "ui/main/ui_entries.h"

namespace qv2 {
namespace {

constexpr int MsgLoadModule = 10;
constexpr int MsgSaveModule = 11;
constexpr int MsgDeleteEverything = 34;

// The title as a file name: only plain ASCII is taken (the title's own code page is not the file system's).
std::string TitleForFileName() {
    std::string title = ModuleTitle.str();
    for (const char c : title)
        if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) return {};
    return title;
}

// The folder the module dialogs start in: the current module's (which becomes the last one), else the last.
std::string ModuleDialogFolder() {
    const std::string folder = FolderOf(ModuleFileName.view());
    if (!folder.empty()) LastModuleFolder = folder;
    return LastModuleFolder.str();
}

// A module path is at most MaxPathBytes long (ModuleFileName holds no more, and a path is never cut): a
// longer one is refused with Msg[18] naming it, before anything is read or written.
void RefuseLongPath(const std::string& path) {
    prompter().error(MsgWith(MsgUnableToRead, path));
}
bool PathRefused(const std::string& path) {
    if (path.size() <= static_cast<std::size_t>(MaxPathBytes)) return false;
    RefuseLongPath(path);
    return true;
}

} // namespace

void TQV2Form::New(int mode) {
    if (!prompter().askYesNo(Msg[MsgDeleteEverything])) return;
    SavedPlayState = PlayState.load();
    SavedSoundEnabled = OutputOpenMode.load() != OutputMode::Closed ? 1 : 0;
    StopPlay();
    PlayState.store(PlayStopped);
    CloseSound();
    ModuleMode = static_cast<u8>(mode);
    ClearModule(ClearAll);
    if (SavedSoundEnabled != 0) OpenSound();
    if (SavedPlayState != PlayStopped)
        StartPlay(SavedPlayState);
    else
        PlayState.store(PlayStopped);
    ApplyModuleMode();
}

void TQV2Form::Open() {
    FileChoice choice;
    choice.title = Msg[MsgLoadModule];
    choice.filter = FileFilters[FilterModuleOpen];
    choice.filterIndex = 7; // all formats
    choice.name = ModuleFileName.str();
    choice.folder = ModuleDialogFolder();
    if (const std::optional<std::string> path = prompter().openFile(choice); path && !PathRefused(*path))
        LoadModule(*path);
}

bool TQV2Form::WriteModule(const std::string& path) {
    Entries().toolWindows->DrumsMergeFloating();
    Busy(true);
    const bool ok = ModuleMode == 1 ? ExportXMModule(path) : SaveQV2Module(path);
    Busy(false);
    return ok;
}

bool TQV2Form::Save() {
    const bool xm = ModuleMode == 1;
    const std::string name = ModuleFileName.str();
    const std::string corrected = CorrectModuleExtension(name, xm);
    if (!name.empty() && name == corrected) return WriteModule(name);
    ModuleFileName = corrected;
    return SaveAs();
}

bool TQV2Form::SaveAs() {
    const bool xm = ModuleMode == 1;
    FileChoice choice;
    choice.title = Msg[MsgSaveModule];
    choice.filter = FileFilters[xm ? FilterXMSave : FilterNativeSave];
    choice.filterIndex = 1;
    choice.folder = ModuleDialogFolder();
    choice.name = DefaultSaveName(ModuleFileName.view(), TitleForFileName(), Msg[MsgUntitled], xm);
    const std::optional<std::string> chosen = prompter().saveFile(choice);
    if (!chosen) return false;
    LastModuleFolder = FolderOf(*chosen);
    const std::string path = WithSaveExtension(*chosen, xm);
    if (PathRefused(path) || !WriteModule(path)) return false;
    ModuleFileName = path;
    MoveToTopOfRecentFiles(path);
    SetCaption(std::string(AppTitle) + " - [" + std::string(FileNameOnly(path)) + "]");
    return true;
}

void TQV2Form::BuildRecentFilesMenu() {
    std::vector<std::pair<int, std::string>> items;
    for (int i = 0; i < std::min<int>(RecentFileCount, MaxRecentFiles); ++i)
        if (!RecentFiles[i].empty()) items.emplace_back(i, RecentCaption(i, RecentFiles[i].view()));
    menus_->SetRecentItems(items);
}

void TQV2Form::OpenRecent(int index) {
    if (index >= 0 && index < MaxRecentFiles && !RecentFiles[index].empty())
        LoadModule(RecentFiles[index].str()); // the loader moves it to the top
}

void TQV2Form::OpenStartupFile(const std::string& path) {
    if (path.empty()) return;
    if (LoadModule(path)) StartPlay(PlaySong);
}

void TQV2Form::RunStartRequest(const StartAction& action) {
    switch (action.request) {
    case StartRequest::Open: OpenStartupFile(action.path); break;
    case StartRequest::TooLong: RefuseLongPath(action.path); break;
    case StartRequest::FirstRun: ShowHelp(HelpFirstRun); break;
    case StartRequest::NewSong:
    case StartRequest::Nothing: break;
    }
}

void TQV2Form::ProcessCommandLine(const QStringList& arguments) {
    RunStartRequest(DecideStart(JoinArguments(arguments), QDir::currentPath()));
}

void TQV2Form::HandOver(const HandOverMessage& message) {
    handOvers_.Add(message);
}

void TQV2Form::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TQV2Form::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    event->acceptProposedAction();
    if (urls.isEmpty() || !urls.front().isLocalFile()) return;
    // Only the first file is taken, and not played but by the loader's own option.
    const std::string path =
        QDir::cleanPath(QFileInfo(urls.front().toLocalFile()).absoluteFilePath()).toStdString();
    if (!PathRefused(path)) LoadModule(path);
}

} // namespace qv2
