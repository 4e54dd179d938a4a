// What the browser does to the song: loading listed files (into the current item when option 7 asks it,
// else into the first free one), saving a song item, deleting song items.
#pragma once

#include <optional>
#include <vector>

#include "core/song_types.h"
#include "ui/windows/browser/logic/browser_items.h"

namespace qv2 {

// The free targets of a load without option 7: the first instrument not used (1..255, XM mode 1..128), the
// first sample of the current instrument without data (XM mode), the first bank sample without data and
// without a file path (native mode), the first pattern without a block.
std::optional<u8> FreeInstrument();
std::optional<u8> FreeXMSample();
std::optional<u8> FreeBankSample();
std::optional<u8> FreePattern();

// Loads one listed file from its real path. With replace (option 7) the current instrument, sample or
// pattern takes it; never lost to a file that cannot be loaded: an instrument file is checked as its loader
// checks it before the current instrument is deleted, and a sample replaces the old data only once the whole
// file was read. A bank sample's file path is set only after a successful load. A module replaces the song.
// True when the file was loaded; false when it failed (the loader said why) or there was no free target.
bool LoadBrowserFile(const BrowserItem& item, bool replace);

// Loads the chosen files in their order. With replace, the first file of a kind that loads takes the current
// item and the next files of that kind go into the next free items: none replaces the one loaded before it.
// True when an instrument was loaded (the song tree shows it).
bool LoadBrowserFiles(const std::vector<BrowserItem>& items, bool replace);

// Saves a song item (the instrument or sample the selection made current, or the item's pattern through the
// save dialog).
void SaveBrowserItem(u32 code);

// Deletes the song instruments and samples of codes quietly (patterns are skipped): which kinds went.
struct DeletedKinds {
    bool instruments = false;
    bool samples = false;
};
DeletedKinds DeleteBrowserItems(const std::vector<u32>& codes);

} // namespace qv2
