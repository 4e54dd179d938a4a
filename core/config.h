// The configuration: every setting kept per user under HKEY_CURRENT_USER\Software\Tolvanix\Quorvalind.
//
// ReadConfiguration runs at start-up and from the options dialog's Load; a value that is missing or cannot be
// read leaves its setting as it was (the compiled-in default at start-up), and no configuration error is ever
// shown. SaveConfiguration runs from the options dialog's Save and at exit when "Save configuration on
// quitting" is on; SaveRecentFilesAndBuild and SaveColorSchemes run at every exit, SaveColorSchemes also when
// the options dialog saves or deletes a scheme. Each save ends with a flush, so its values are on disk when
// it returns. The settings themselves are declared in config_state.h, audio_settings.h, config_colors.h,
// config_export.h and config_desktop.h; their stored layouts in config_values.h.
#pragma once

#include "platform/registry.h"

namespace qv2 {

// Opened or created by ReadConfiguration with full access, kept open until CloseConfigurationKeys. A key that
// could not be opened stays closed: reads from it keep the defaults and writes to it do nothing.
inline RegKey RegSoftwareKey; // HKEY_CURRENT_USER\Software
inline RegKey RegMakerKey;    // its subkey "Tolvanix"
inline RegKey RegProgramKey;  // its subkey "Quorvalind"
inline RegKey RegColorsKey;   // subkeys of the program's key
inline RegKey RegFoldersKey;
inline RegKey RegLastFilesKey;

void ReadConfiguration();
void SaveConfiguration();
void SaveRecentFilesAndBuild(); // the recent files, "LastBuiltFile" and "LastBuildParams"
void SaveColorSchemes();        // replaces the named values of "Colors" by the named colour schemes
void CloseConfigurationKeys();  // flushes what is pending, then closes the six keys

// At exit, before the saves: puts the current "Save configuration on quitting" into byte 1 of the stored
// "Options" (as many bytes as are stored are written back; nothing when none are), so that turning the option
// off takes effect although the full save is then skipped.
void RecordSaveOnQuitOption();

} // namespace qv2
