// What the browser lists for a tree node: the song's instruments, samples and patterns, an instrument's
// samples, or the module, instrument, sample and pattern files of a folder; and the columns of each list.
#pragma once

#include <string>
#include <vector>

#include "core/song_types.h"
#include "platform/folder_reader.h"

namespace qv2 {

struct BrowserItem {
    std::string caption; // UTF-8 for song names; a file's name in its own bytes, as on disk
    u32 code = 0;
    int image = 0;
    std::vector<std::string> details; // the texts of columns 1, 2, ...
    std::string path;                 // a file's real path (loads open this, never the caption)
    u32 size = 0;                     // a song sample's size in bytes
};

// Instruments 1..255 used or named: caption the name, detail the slot count.
std::vector<BrowserItem> InstrumentItems();
// XM mode: every sample with data of the used instruments; native mode: every bank sample with data.
// Details: "8-bit"/"16-bit" and "mono"/"stereo", then the size.
std::vector<BrowserItem> SongSampleItems();
// Patterns with a data block: "Pattern " and the number in two hexadecimal digits, detail the rows.
std::vector<BrowserItem> PatternItems();
// An instrument's samples with data: XM mode its samples, native mode each slot's bank sample (a sample two
// slots share twice).
std::vector<BrowserItem> InstrumentSampleItems(int instrument);
// The files of a folder that have a code, captioned by their names as they are on disk, detail the extension
// in upper case without its dot. In the folder's order (the caller sorts).
std::vector<BrowserItem> FolderItems(const std::string& folder, const std::vector<FolderEntry>& entries);

// The instrument nodes of the song tree: instruments 1..255 used or named.
std::vector<BrowserItem> InstrumentNodes();

// The column sets of the list.
enum class ColumnSet { Instruments, Samples, Patterns, Folder, Other };
struct BrowserColumn {
    std::string caption;
    int width;
};
// The columns in the interface language.
std::vector<BrowserColumn> ColumnsOf(ColumnSet set);

} // namespace qv2
