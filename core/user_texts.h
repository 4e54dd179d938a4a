// Texts that several parts of the program show (message boxes, status texts, dialog titles, prompts), in the
// user's language. Window captions and control labels are each window's own.
#pragma once

#include <string>
#include <string_view>

namespace qv2 {

// The application title, and the prefix of the main window's caption.
inline constexpr std::string_view AppTitle = "Quorvalind 2";

inline constexpr int MsgCount = 49;

// Indexes in use.
enum MsgIndex : int {
    MsgReady = 1,
    MsgReading = 2,
    MsgSaving = 3,
    MsgInvalidFormat = 4,
    MsgNewerVersion = 7,
    MsgReadError = 8,
    MsgSaveError = 9,
    MsgLoadPattern = 16,
    MsgSavePattern = 17,
    MsgUnableToRead = 18,
    MsgOutOfMemory = 19,
    MsgExportAs = 21,
    MsgEraseParts = 23,
    MsgChangeMode = 24,
    MsgWriteError = 27,
    MsgUntitled = 29,
    MsgConfirmOverwrite = 30,
    MsgBuildingTime = 32,
    MsgCompressedFiles = 33,
    MsgTrack = 35,
    MsgSelectModulesPath = 36, // then the samples' (37) and the instruments' (38)
    MsgSearching = 39,
    MsgUnableToCreate = 41,
    MsgDeleteLinkedSamples = 44,
    MsgXMConversion = 45,
    MsgAdjustPatternLength = 48,
};

// The two tables: UTF-8 texts, never null (indexes without a text hold "").
extern const char* const FrenchTexts[MsgCount];
extern const char* const EnglishTexts[MsgCount];

// The table in use, indexed 0..48: French until SetLanguage runs.
inline const char* const* Msg = FrenchTexts;

// Fills Msg in the configured Language: 0 French, anything else English. Runs once at start-up, after the
// configuration is read; the table stays as it is until the program ends.
void SetLanguage();

// Msg[index] with its "%s" replaced by arg. The argument is never read as a format, so a file name holding
// "%" is shown as it is.
std::string MsgWith(int index, std::string_view arg);

} // namespace qv2
