/*
 * Builds the chunk in one growing byte vector: ids and texts are appended, while each size is
 * written little-endian into four bytes reserved for it.
 */
#include "info_chunk.h"

namespace wavexport {

namespace {

constexpr const char* TagIds[InfoTagCount] = {"INAM", "IART", "ICOP", "ICMT", "ICRD", "IGNR"};

void putU32(std::vector<uint8_t>& out, std::size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

void putId(std::vector<uint8_t>& out, std::string_view id) {
    // The id must have at least four characters.
    out.insert(out.end(), id.begin(), id.begin() + 4);
}

} // namespace

std::vector<uint8_t> InfoChunk(const std::vector<InfoEntry>& entries) {
    std::vector<uint8_t> out;
    putId(out, "LIST");
    out.resize(8); // the size, filled in below
    putId(out, "INFO");
    bool any = false;
    for (const InfoEntry& e : entries) {
        if (e.text.empty() || e.tag < 0 || e.tag >= InfoTagCount) continue;
        any = true;
        putId(out, TagIds[e.tag]);
        const std::size_t sizeAt = out.size();
        out.resize(out.size() + 4);
        // The size counts the closing zero but not the pad byte: "ab" gives 3 and is padded, "abc"
        // gives 4 and is not.
        putU32(out, sizeAt, static_cast<uint32_t>(e.text.size() + 1));
        out.insert(out.end(), e.text.begin(), e.text.end());
        out.push_back(0);
        if (out.size() & 1) out.push_back(0); // chunks start on even offsets
    }
    if (!any) return {};
    // Leaves out the first 8 bytes but includes padding: "ab" alone makes 24 bytes, so 16 is
    // stored.
    putU32(out, 4, static_cast<uint32_t>(out.size() - 8));
    return out;
}

std::string CreationDateText(const std::tm& date) {
    return std::to_string(date.tm_year + 1900) + "-" + std::to_string(date.tm_mon + 1) + "-" +
           std::to_string(date.tm_mday);
}

} // namespace wavexport
