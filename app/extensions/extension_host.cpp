/*
 * Keeps the loaded extension libraries and what they contributed in one HostState, from load to
 * unload. LoadExtension opens a file and looks up its entry points; LoadExtensions then
 * initialises the slots still waiting, once the registries are recorded and the song pointer
 * tables filled. The menu records lead back into the libraries through RunExtensionAbout and
 * RunExtensionCommand. UnloadExtensions takes registries and menus back first and closes the
 * libraries last, since both can hold addresses inside them.
 */
#include "app/extensions/extension_host.h"

#include <cstring>
#include <filesystem>
#include <optional>
#include <utility>

#include "app/extensions/extension_entries.h"
#include "app/extensions/extension_scan.h"
#include "app/extensions/registry_snapshot.h"
#include "app/host/host_interface.h"
#include "core/config_state.h"
#include "core/services.h"
#include "core/song_state.h"

namespace qv2 {

namespace {

// Slots 0 to count - 1 are in use. The initialised flags run parallel to slots: a slot can be
// loaded and still wait for its initialisation.
struct HostState {
    std::string appDir = ExecutableFolder();
    ExtensionSlot slots[MaxExtensions];
    bool initialised[MaxExtensions] = {};
    int count = 0;
    ExtensionMenus menus;
    std::optional<RegistrySnapshot> before; // taken when the first library is initialised
};

HostState& Host() {
    static HostState state;
    return state;
}

template <class Proc>
Proc Resolve(const DynamicLibrary& library, const char* name) {
    return reinterpret_cast<Proc>(library.symbol(name));
}

// The song model's pointer tables as InitSongModel leaves them: libraries may read them while initialising.
void FillSongPointerTables() {
    // At start-up LoadExtensions runs before InitSongModel, so these tables would not be set yet.
    // The loop includes PreviewSample, whose header gets a second pointer at PreviewSamplePtr.
    for (int i = 0; i <= PreviewSample; ++i) SamplePtrs[i] = &SampleHeaders[i];
    SamplePtrs[PreviewSamplePtr] = &SampleHeaders[PreviewSample];
    InstrumentPtrs[0] = nullptr;
    for (int i = 1; i <= MaxInstruments; ++i) InstrumentPtrs[i] = &Instruments[i];
}

void InitialiseSlot(HostState& host, int slot) {
    // Marked before the early return, so that a library without QV2Initialize is not taken for a
    // new one by a later LoadExtensions.
    host.initialised[slot] = true;
    const TExtensionProcs& procs = host.slots[slot].procs;
    if (procs.Initialize == nullptr) return;
    char name[64] = {};
    const TExtensionTable* table = nullptr;
    procs.Initialize(name, Language, ProgramHandle(), &table);
    // The length stops at 63, so a name that fills the whole buffer without a terminator is cut
    // instead of being read past its end.
    host.menus.about.push_back({std::string(name, strnlen(name, sizeof name - 1)), slot});
    if (table != nullptr && table->HighIndex >= 0) EnterExtensionTable(*table, slot, host.menus);
}

} // namespace

const std::string& AppDir() {
    return Host().appDir;
}

// Trailing slashes go one by one, "/a/b//" becoming "/a/b"; the size test keeps a lone "/" as the
// root folder.
void SetAppDir(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    Host().appDir = std::move(folder);
}

bool LoadExtension(const std::string& absolutePath) {
    HostState& host = Host();
    if (host.count >= MaxExtensions || !HasExtensionSuffix(absolutePath)) return false;
    // Only regular files: opening a pipe or a device would block or do harm.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(absolutePath, ec)) return false;
    DynamicLibrary library = DynamicLibrary::open(absolutePath);
    if (!library) return false;
    ExtensionSlot& slot = host.slots[host.count];
    slot.procs.Initialize = Resolve<TQV2Initialize>(library, "QV2Initialize");
    slot.procs.Terminate = Resolve<TQV2Terminate>(library, "QV2Terminate");
    slot.procs.About = Resolve<TQV2About>(library, "QV2About");
    slot.procs.Notify = Resolve<TQV2Notify>(library, "QV2Notify");
    // The four lookups above need the open library, so it moves into the slot only after them.
    slot.library = std::move(library);
    slot.path = absolutePath;
    // Loading runs no entry point: the false flag leaves that to the next LoadExtensions.
    host.initialised[host.count] = false;
    ++host.count;
    return true;
}

void LoadExtensions() {
    HostState& host = Host();
    for (const std::string& path : ExtensionCandidates(host.appDir)) LoadExtension(path);
    bool fresh = false;
    for (int slot = 0; slot < host.count; ++slot) fresh = fresh || !host.initialised[slot];
    if (fresh) {
        // Taken once only. A second snapshot on a later call would include the entries of
        // libraries already initialised, and unloading would then leave those in the registries.
        if (!host.before) host.before = TakeRegistrySnapshot();
        FillSongPointerTables();
        for (int slot = 0; slot < host.count; ++slot)
            if (!host.initialised[slot]) InitialiseSlot(host, slot);
    }
    ui().extensionMenusChanged();
}

void UnloadExtensions() {
    HostState& host = Host();
    if (host.before) {
        RestoreRegistrySnapshot(*host.before);
        host.before.reset();
    }
    // Each library that entered menu items also left an About item before its table was read, so
    // an empty About list means that the other lists are empty too.
    const bool hadMenus = !host.menus.about.empty();
    host.menus = {};
    if (hadMenus) ui().extensionMenusChanged();
    for (int slot = 0; slot < host.count; ++slot) {
        ExtensionSlot& s = host.slots[slot];
        // Terminate is code inside the library, so it has to run before the close; the empty slot
        // assigned afterwards drops the entry points that are no longer valid.
        if (s.procs.Terminate != nullptr) s.procs.Terminate();
        s.library.close();
        s = ExtensionSlot{};
        host.initialised[slot] = false;
    }
    host.count = 0;
}

int ExtensionCount() {
    return Host().count;
}

// The slot is not checked here: callers keep it within 0 to ExtensionCount() - 1.
const ExtensionSlot& ExtensionAt(int slot) {
    return Host().slots[slot];
}

const ExtensionMenus& ExtensionMenuRecords() {
    return Host().menus;
}

const std::vector<ExtensionSampleFunctionItem>& ExtensionSampleFunctionItems() {
    return Host().menus.sampleFunctions;
}

void RunExtensionAbout(int slot) {
    const HostState& host = Host();
    if (slot < 0 || slot >= host.count) return;
    if (TQV2About about = host.slots[slot].procs.About) about();
}

// The index counts within the one list that menu selects, so it is good only while the records
// stay as they were when the menu was built.
void RunExtensionCommand(ExtensionMenu menu, int index) {
    const ExtensionMenus& m = Host().menus;
    const std::vector<ExtensionCommandItem>& items = menu == ExtensionMenu::Pattern ? m.pattern : m.exports;
    if (index < 0 || static_cast<std::size_t>(index) >= items.size()) return;
    if (TExtensionCommandProc procedure = items[static_cast<std::size_t>(index)].procedure) procedure();
}

} // namespace qv2
