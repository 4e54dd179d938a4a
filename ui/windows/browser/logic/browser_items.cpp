/*
 * Builds the rows the browser shows, reading the song's global tables or a folder's entries afresh
 * on each call and changing neither. Every row carries a code that packs its kind and number, and
 * later steps recover the song item from that code alone. The mode decides whether samples come
 * from the XM tables, by instrument and sample, or from the bank. Column captions are picked
 * separately and have to match the detail texts of the rows in number and order.
 */
#include "ui/windows/browser/logic/browser_items.h"

#include <algorithm>
#include <cstdio>

#include "core/config_state.h"
#include "core/cp1252.h"
#include "core/song_state.h"
#include "core/text_routines.h"
#include "formats/io/file_activity.h"
#include "ui/windows/browser/logic/browser_codes.h"

namespace qv2 {

namespace {

// The two tables are indexed differently: InstrumentUsed starts at instrument 1, InstrumentNames
// keeps entry 0 in front of it.
bool instrumentListed(int i) {
    return InstrumentUsed[i - 1] != 0 || !InstrumentNames[i].empty();
}

std::string twoHex(int value) {
    char text[8];
    // The mask keeps the value to one byte, so the text has exactly two digits: 10 gives "0A".
    std::snprintf(text, sizeof text, "%02X", static_cast<unsigned>(value & 0xFF));
    return text;
}

// A song sample's item: its name, format and size.
template <class Header>
BrowserItem sampleItem(std::string_view name, const Header& h, u32 code) {
    // The size goes in twice: as text for the column and as a number for sorting, since formatted
    // sizes would not sort by amount.
    const std::string format =
        std::string(h.BytesPerSample == 2 ? "16-bit" : "8-bit") + (h.Channels == 2 ? " stereo" : " mono");
    return {Cp1252ToUtf8(name), code, ImageOfCode(code), {format, FormatSize(h.Size)}, {}, h.Size};
}

BrowserItem xmSample(int i, int j) {
    // Instrument 2, sample 3 gives 2 * 256 + 3 = 515, code 0x20203; the low byte holds the sample,
    // so it must stay below 256.
    return sampleItem(XMSampleNames[i][j].view(), XMSampleHeaders[i][j],
                      SampleCode + static_cast<u32>(i * 256 + j));
}

BrowserItem bankSample(int s) {
    return sampleItem(SampleNames[s].view(), SampleHeaders[s], SampleCode + static_cast<u32>(s));
}

} // namespace

std::vector<BrowserItem> InstrumentNodes() {
    std::vector<BrowserItem> items;
    for (int i = 1; i <= MaxInstruments; ++i)
        if (instrumentListed(i)) {
            const u32 code = InstrumentCode + static_cast<u32>(i);
            items.push_back({Cp1252ToUtf8(InstrumentNames[i].view()), code, ImageOfCode(code), {}, {}, 0});
        }
    return items;
}

std::vector<BrowserItem> InstrumentItems() {
    std::vector<BrowserItem> items = InstrumentNodes();
    // The position in the list is not the instrument number, because unlisted instruments leave
    // gaps; the number is read back from the code.
    for (BrowserItem& item : items)
        item.details = {std::to_string(Instruments[NumberOf(item.code)].SlotCount)};
    return items;
}

std::vector<BrowserItem> SongSampleItems() {
    std::vector<BrowserItem> items;
    if (ModuleMode == 1) {
        for (int i = 1; i <= MaxXMInstruments; ++i) {
            // Samples of an unused instrument are left out even when their headers still have a
            // size.
            if (InstrumentUsed[i - 1] == 0) continue;
            for (int j = 0; j < XMSamplesPerInstrument; ++j)
                if (XMSampleHeaders[i][j].Size != 0) items.push_back(xmSample(i, j));
        }
    } else {
        for (int s = 0; s < NumBankSamples; ++s)
            if (SampleHeaders[s].Size > 0) items.push_back(bankSample(s));
    }
    return items;
}

std::vector<BrowserItem> PatternItems() {
    std::vector<BrowserItem> items;
    for (int p = 0; p < MaxPatterns; ++p)
        if (PatternData[p] != nullptr) {
            const u32 code = PatternCode + static_cast<u32>(p);
            items.push_back(
                {"Pattern " + twoHex(p), code, ImageOfCode(code), {std::to_string(PatternRows[p])}, {}, 0});
        }
    return items;
}

std::vector<BrowserItem> InstrumentSampleItems(int instrument) {
    std::vector<BrowserItem> items;
    if (instrument < 1 || instrument > MaxInstruments) return items;
    if (ModuleMode == 1) {
        if (instrument > MaxXMInstruments) return items;
        for (int j = 0; j < XMSamplesPerInstrument; ++j)
            if (XMSampleHeaders[instrument][j].Size > 0) items.push_back(xmSample(instrument, j));
    } else {
        // SlotCount is capped at NumSlots so that the loop stays inside the instrument's slot
        // table.
        const int slots = std::min<int>(Instruments[instrument].SlotCount, NumSlots);
        for (int k = 0; k < slots; ++k) {
            const int s = InstrumentSlots[instrument][k].Sample;
            if (SampleHeaders[s].Size > 0) items.push_back(bankSample(s));
        }
    }
    return items;
}

std::vector<BrowserItem> FolderItems(const std::string& folder, const std::vector<FolderEntry>& entries) {
    std::vector<BrowserItem> items;
    for (const FolderEntry& e : entries) {
        if (e.kind != FolderEntryKind::File) continue;
        const std::optional<u32> code = FileCodeOf(e.name);
        // Files without a code are dropped here. A code also proves that the extension is not
        // empty, which the substr(1) below needs to cut off the dot.
        if (!code) continue;
        items.push_back({e.name,
                         *code,
                         ImageOfCode(*code),
                         {UpperExtension(e.name).substr(1)},
                         JoinPath(folder, e.name),
                         0});
    }
    return items;
}

std::vector<BrowserColumn> ColumnsOf(ColumnSet set) {
    struct Column {
        const char* french;
        const char* english;
        int frenchWidth;
        int englishWidth;
    };
    static constexpr Column Name{"Nom", "Name", 160, 160};
    // Indexed by the value of ColumnSet, so the rows must keep the enum's order. The table is
    // built once with both languages; Language is read on each call, so a change shows at the next
    // one.
    static const std::vector<Column> sets[] = {
        {Name, {"Échantillons", "Samples", 80, 64}},
        {Name, {"Format", "Format", 80, 80}, {"Taille", "Size", 80, 80}},
        {Name, {"Longueur", "Length", 80, 80}},
        {Name, {"Type", "Type", 40, 40}},
        {Name},
    };
    const bool english = Language != 0;
    std::vector<BrowserColumn> columns;
    for (const Column& c : sets[static_cast<int>(set)])
        columns.push_back({english ? c.english : c.french, english ? c.englishWidth : c.frenchWidth});
    return columns;
}

} // namespace qv2
