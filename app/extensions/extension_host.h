// The extension host: finds the extension libraries (".qvx") beside the program, loads them into 32 slots,
// initialises each and enters what its table offers into the registries (sample and export formats, effect
// commands, track effects, mixing methods) and into the menu records that the windows show. Unloading puts
// every registry and menu back as it was before loading, then terminates and unloads the libraries.
//
// UI thread only, before any render context exists (loading) and after it has stopped (unloading).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/song_types.h"
#include "platform/dynamic_library.h"
#include "qv2/extension.h"

namespace qv2 {

inline constexpr int MaxExtensions = 32;

// One loaded library: its handle and its four entry points (nil where it lacks one).
struct ExtensionSlot {
    DynamicLibrary library;
    TExtensionProcs procs{};
    std::string path; // absolute
};

// The Extensions menu: one item per initialised slot, caption the library's name.
struct ExtensionAboutItem {
    std::string caption; // UTF-8
    int slot = 0;
};

// A Pattern- or Export-menu command. A nil procedure gives an item that does nothing.
struct ExtensionCommandItem {
    std::string caption; // UTF-8
    TExtensionCommandProc procedure = nullptr;
    bool separatorBefore = false; // the first Pattern-menu command of its library
    int slot = 0;
};

// An item of the sample-processing popup: chosen, it runs sample function (0, tag) when one is registered.
struct ExtensionSampleFunctionItem {
    std::string caption; // UTF-8
    s32 tag = 0;
};

// What the host recorded for the windows, in load order.
struct ExtensionMenus {
    std::vector<ExtensionAboutItem> about;
    std::vector<ExtensionCommandItem> pattern;
    std::vector<ExtensionCommandItem> exports;
    std::vector<ExtensionSampleFunctionItem> sampleFunctions;
};

enum class ExtensionMenu { Pattern, Export };

// The program's folder, without a trailing separator (the executable's folder unless set otherwise).
const std::string& AppDir();
void SetAppDir(std::string folder);

// Scans AppDir/Extensions, then AppDir/CSource/VST (unless it is the same folder), one subfolder level deep,
// each folder in byte order of its names; offers every file to LoadExtension; then initialises every slot in
// order and enters its table. Tells the windows (UiHooks::extensionMenusChanged) when done.
void LoadExtensions();

// Loads one library when its name ends in ".qvx" (any case), the path is absolute and fewer than 32 are
// loaded: it takes the next slot. False when it was not loaded.
bool LoadExtension(const std::string& absolutePath);

// Registries, hooks and menus back to what they were before loading; then, slot by slot, QV2Terminate and
// the unload. Harmless when nothing is loaded.
void UnloadExtensions();

// The loaded slots (count, and slot i).
int ExtensionCount();
const ExtensionSlot& ExtensionAt(int slot);

const ExtensionMenus& ExtensionMenuRecords();
// The sample-processing popup's extension items, for the sample panels.
const std::vector<ExtensionSampleFunctionItem>& ExtensionSampleFunctionItems();

// The menu items' actions: the slot's QV2About when it has one; the command's procedure when it has one.
void RunExtensionAbout(int slot);
void RunExtensionCommand(ExtensionMenu menu, int index);

} // namespace qv2
