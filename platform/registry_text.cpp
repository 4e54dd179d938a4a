/*
 * Converts a tree of keys and values to lines of text and back. The writer puts out a header, one
 * section for each key with its values below it, parents before children, and an end mark. The
 * reader goes line by line: a section line selects the current node, creating it if needed, and a
 * value line adds to that node, while ParseIndex finds keys and catches repeats. Escapes keep each
 * name and string on one line, and whatever the writer's short forms could not restore exactly is
 * written as typed hex. A failed read leaves the root partly filled, so the caller must discard
 * it.
 */
#include "platform/registry_text.h"

#include <charconv>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace qv2 {

namespace {

// The reader compares this line whole. Changing it makes existing files fail to parse, and the
// loader then sets them aside as damaged.
constexpr std::string_view Header = "QV2 registry hive 1";
// Without an end mark, a file cut off exactly at the end of a line would pass for a complete one.
constexpr std::string_view Trailer = "end of hive";
constexpr char HexDigits[] = "0123456789abcdef";

bool IsValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int follow = 0;
        // The smallest code point that needs this many bytes. It rules out overlong forms: C0 80
        // decodes to 0, below 0x80, and is refused, while C3 A9 gives 0xE9 and passes.
        unsigned min = 0;
        if (c < 0x80)
            follow = 0;
        else if ((c & 0xE0) == 0xC0)
            follow = 1, min = 0x80;
        else if ((c & 0xF0) == 0xE0)
            follow = 2, min = 0x800;
        else if ((c & 0xF8) == 0xF0)
            follow = 3, min = 0x10000;
        else
            return false;
        // i + follow is the index of the sequence's last byte, so it must lie inside the text.
        if (follow > 0 && i + follow >= s.size()) return false;
        unsigned cp = follow == 0 ? c : (c & (0x3Fu >> follow));
        for (int k = 1; k <= follow; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (follow > 0 && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) return false;
        i += follow + 1;
    }
    return true;
}

void AppendHexByte(std::string& out, unsigned char b) {
    out += HexDigits[b >> 4];
    out += HexDigits[b & 15];
}

// Escapes the characters that have a meaning in a section line, and "%" itself so that decoding is
// unambiguous: "a%b" becomes "a%25b". Bytes from 0x80 up stay as they are in valid UTF-8; in any
// other name they are escaped, which keeps the file valid UTF-8.
std::string EncodeKeyName(std::string_view name) {
    const bool utf8 = IsValidUtf8(name);
    std::string out;
    for (char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '%' || c == '[' || c == ']' || c == '\\' || c < 0x20 || c == 0x7F || (c >= 0x80 && !utf8)) {
            out += '%';
            AppendHexByte(out, c);
        } else {
            out += ch;
        }
    }
    return out;
}

// Control characters are escaped, so a text with line breaks still takes one line. A zero byte
// inside the text becomes \x00.
void AppendQuoted(std::string& out, std::string_view s) {
    const bool utf8 = IsValidUtf8(s);
    out += '"';
    for (char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20 || c == 0x7F || (c >= 0x80 && !utf8)) {
                out += "\\x";
                AppendHexByte(out, c);
            } else {
                out += ch;
            }
        }
    }
    out += '"';
}

void AppendHexList(std::string& out, const RegBytes& data) {
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (i) out += ',';
        AppendHexByte(out, static_cast<unsigned char>(data[i]));
    }
}

// A view into data, valid only while those bytes stay in place.
std::string_view AsText(const RegBytes& data, std::size_t n) {
    return {reinterpret_cast<const char*>(data.data()), n};
}

void AppendValue(std::string& out, const RegValue& v) {
    if (v.name.empty())
        out += '@';
    else
        AppendQuoted(out, v.name);
    out += '=';
    // The reader adds a closing zero to quoted text. String data without one would come back a
    // byte longer, so it takes the hex form below with its type number.
    if (v.type == RegType::String && !v.data.empty() && v.data.back() == std::byte{0}) {
        AppendQuoted(out, AsText(v.data, v.data.size() - 1));
    } else if (v.type == RegType::Dword && v.data.size() == 4) {
        out += "dword:";
        // Stored lowest byte first, printed highest first: 78 56 34 12 becomes dword:12345678.
        for (int i = 3; i >= 0; --i) AppendHexByte(out, static_cast<unsigned char>(v.data[i]));
    } else if (v.type == RegType::Binary) {
        out += "hex:";
        AppendHexList(out, v.data);
    } else {
        // A 32-bit number has at most 8 hex digits, so the conversion cannot run out of room.
        char num[16];
        auto r = std::to_chars(num, num + sizeof num, static_cast<std::uint32_t>(v.type), 16);
        out += "hex(";
        out.append(num, r.ptr);
        out += "):";
        AppendHexList(out, v.data);
    }
    out += '\n';
}

// Values come before subkeys because a value line belongs to the last section above it. A key
// without values still gets its section, or it would be lost on reading.
void AppendKey(std::string& out, const RegNode& node, const std::string& path) {
    out += '[';
    out += path;
    out += "]\n";
    for (const auto& v : node.values) AppendValue(out, v);
    for (const auto& sub : node.subkeys) AppendKey(out, *sub, path + '\\' + EncodeKeyName(sub->name));
}

// ---- Reading ----

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Gives nothing when fewer than two characters are left or one is not a hex digit, so callers need
// no length check of their own.
std::optional<unsigned char> HexByteAt(std::string_view s, std::size_t i) {
    if (i + 2 > s.size()) return std::nullopt;
    const int hi = HexValue(s[i]), lo = HexValue(s[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    return static_cast<unsigned char>(hi * 16 + lo);
}

std::optional<std::string> DecodeKeyName(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out += s[i];
            continue;
        }
        auto b = HexByteAt(s, i + 1);
        if (!b) return std::nullopt;
        out += static_cast<char>(*b);
        // Together with the loop's own step this passes the "%" and its two digits.
        i += 2;
    }
    // An empty name arises from a leading or doubled "\" in a section line.
    if (out.empty()) return std::nullopt;
    return out;
}

// Parses a quoted text starting at s[pos]; pos ends after the closing quote.
std::optional<std::string> ParseQuoted(std::string_view s, std::size_t& pos) {
    if (pos >= s.size() || s[pos] != '"') return std::nullopt;
    std::string out;
    for (std::size_t i = pos + 1; i < s.size(); ++i) {
        char c = s[i];
        if (c == '"') {
            pos = i + 1;
            return out;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash as the last character has nothing to escape.
        if (++i >= s.size()) return std::nullopt;
        switch (s[i]) {
        case '\\': out += '\\'; break;
        case '"': out += '"'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'x': {
            auto b = HexByteAt(s, i + 1);
            if (!b) return std::nullopt;
            out += static_cast<char>(*b);
            i += 2;
            break;
        }
        default: return std::nullopt;
        }
    }
    // The closing quote never came. pos is unchanged here, as on the other failures.
    return std::nullopt;
}

// Reads "0a,ff" as two bytes and an empty text as no bytes, which is how empty data is written.
std::optional<RegBytes> ParseHexList(std::string_view s) {
    RegBytes out;
    std::size_t i = 0;
    while (i < s.size()) {
        auto b = HexByteAt(s, i);
        if (!b) return std::nullopt;
        out.push_back(std::byte{*b});
        i += 2;
        if (i == s.size()) break;
        // Bytes must be parted by a comma, and a comma must be followed by another byte.
        if (s[i] != ',' || i + 1 == s.size()) return std::nullopt;
        ++i;
    }
    return out;
}

bool ParseValueData(std::string_view s, RegValue& v) {
    if (s.starts_with('"')) {
        std::size_t pos = 0;
        auto text = ParseQuoted(s, pos);
        // Anything after the closing quote makes the line bad.
        if (!text || pos != s.size()) return false;
        v.type = RegType::String;
        for (char c : *text) v.data.push_back(static_cast<std::byte>(c));
        v.data.push_back(std::byte{0});
        return true;
    }
    if (s.starts_with("dword:")) {
        s.remove_prefix(6);
        std::uint32_t x = 0;
        // Exactly 8 digits, as the writer prints them; the check after the conversion then makes
        // sure that all of them were hex digits.
        if (s.size() != 8) return false;
        auto r = std::from_chars(s.data(), s.data() + s.size(), x, 16);
        if (r.ec != std::errc{} || r.ptr != s.data() + s.size()) return false;
        v.type = RegType::Dword;
        // Back to lowest byte first, the order in which RegKey::setDword stores it.
        for (int i = 0; i < 4; ++i) v.data.push_back(static_cast<std::byte>(x >> (8 * i)));
        return true;
    }
    std::uint32_t type = static_cast<std::uint32_t>(RegType::Binary);
    if (s.starts_with("hex(")) {
        const std::size_t close = s.find("):");
        // The digits start at index 4, so close == 4 means there are none and close > 12 means
        // more than the 8 that fit 32 bits.
        if (close == std::string_view::npos || close == 4 || close > 12) return false;
        auto r = std::from_chars(s.data() + 4, s.data() + close, type, 16);
        if (r.ec != std::errc{} || r.ptr != s.data() + close) return false;
        s.remove_prefix(close + 2);
    } else if (s.starts_with("hex:")) {
        s.remove_prefix(4);
    } else {
        return false;
    }
    auto data = ParseHexList(s);
    if (!data) return false;
    v.type = static_cast<RegType>(type);
    v.data = std::move(*data);
    return true;
}

// The keys and values read so far, by their parent and folded name: the tree's own lookups walk its lists,
// which would make a file with very many keys or values in one key take quadratic time to read.
struct ParseIndex {
    // The pointers stay valid while lists of subkeys grow, because each node is held by its own
    // unique_ptr and does not move.
    std::unordered_map<std::string, RegNode*> keys;
    std::unordered_set<std::string> values;
    std::unordered_set<const RegNode*> sections; // a key has one section

    // The parent's address in digits, a colon, then the folded name. Digits contain no colon, so
    // the first one ends the parent part and two different pairs cannot give the same entry.
    static std::string entry(const RegNode* parent, std::string_view name) {
        std::string e = std::to_string(reinterpret_cast<std::uintptr_t>(parent));
        e += ':';
        e += RegFoldedName(name);
        return e;
    }
    RegNode& subkey(RegNode& parent, const std::string& name) {
        // One lookup both finds and reserves the entry. The null is filled in below before anyone
        // reads it, and the spelling met first becomes the key's name.
        auto [it, added] = keys.try_emplace(entry(&parent, name), nullptr);
        if (added) {
            auto node = std::make_unique<RegNode>();
            node->name = name;
            parent.subkeys.push_back(std::move(node));
            it->second = parent.subkeys.back().get();
        }
        return *it->second;
    }
};

bool ParseSection(std::string_view line, RegNode& root, RegNode*& current, ParseIndex& index) {
    // The caller has seen the "["; the length check stops a lone "[" from reaching substr with a
    // wrapped length.
    if (line.size() < 2 || line.back() != ']') return false;
    std::string_view inner = line.substr(1, line.size() - 2);
    RegPath path;
    while (!inner.empty()) {
        const std::size_t sep = inner.find('\\');
        // Split first, decode second: a "\" written as %5c belongs to the name and does not part
        // two keys.
        auto name = DecodeKeyName(inner.substr(0, sep));
        if (!name) return false;
        path.push_back(std::move(*name));
        // The same limit as in RegKey::childPath: a path of exactly MaxKeyDepth names passes in
        // both.
        if (path.size() > MaxKeyDepth) return false;
        if (sep == std::string_view::npos) break;
        inner.remove_prefix(sep + 1);
        // Unlike in RegKey's paths, a trailing "\" is an error here.
        if (inner.empty()) return false;
    }
    current = &root;
    // Creates parents that have had no section yet. With "[]" the path is empty and the root stays
    // current.
    for (const std::string& name : path) current = &index.subkey(*current, name);
    // False for a second section of the same key. Only the key named is marked, so a parent
    // created on the way may still get its own section later.
    return index.sections.insert(current).second;
}

bool ParseValueLine(std::string_view line, RegNode& node, ParseIndex& index) {
    RegValue v;
    std::size_t pos = 0;
    if (line.starts_with('@')) {
        pos = 1;
    } else {
        auto name = ParseQuoted(line, pos);
        // The default value is written as "@" alone, so an empty quoted name is refused.
        if (!name || name->empty()) return false;
        v.name = std::move(*name);
    }
    if (pos >= line.size() || line[pos] != '=') return false;
    if (!ParseValueData(line.substr(pos + 1), v)) return false;
    // Compared by folded name within this key, so "Size" and "size" count as a repeat.
    if (!index.values.insert(ParseIndex::entry(&node, v.name)).second) return false; // once in its key
    node.values.push_back(std::move(v));
    return true;
}

} // namespace

std::string WriteHiveText(const RegNode& root) {
    std::string out(Header);
    out += '\n';
    if (!root.values.empty()) {
        out += "[]\n";
        for (const auto& v : root.values) AppendValue(out, v);
    }
    // The root's children start their paths without a "\", since a leading one would read back as
    // an empty name.
    for (const auto& sub : root.subkeys) AppendKey(out, *sub, EncodeKeyName(sub->name));
    out += Trailer;
    out += '\n';
    return out;
}

bool ReadHiveText(std::string_view text, RegNode& root, std::string* error) {
    auto fail = [&](std::size_t lineNo, std::string_view why) {
        if (error) *error = "line " + std::to_string(lineNo) + ": " + std::string(why);
        return false;
    };
    RegNode* current = nullptr;
    ParseIndex index;
    bool ended = false;
    std::size_t lineNo = 0;
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        // The last line may lack its line feed; everything left is then taken as that line.
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        ++lineNo;
        if (lineNo == 1) {
            if (line != Header) return fail(lineNo, "not a hive file");
            continue;
        }
        // Blank lines and lines starting with ";" may stand anywhere after the header, even after
        // the end mark. They are not kept in the tree, so the next flush drops them.
        if (line.empty() || line.starts_with(';')) continue;
        if (ended) return fail(lineNo, "text after the end mark");
        if (line == Trailer) {
            ended = true;
        } else if (line.starts_with('[')) {
            // current is null until the first section, so a value line before any section fails in
            // the branch below.
            if (!ParseSection(line, root, current, index)) return fail(lineNo, "bad or repeated key");
        } else if (!current || !ParseValueLine(line, *current, index)) {
            return fail(lineNo, "bad or repeated value");
        }
    }
    // Also reached for an empty file, where the loop never ran and the line number is 0.
    if (!ended) return fail(lineNo, "the file is cut short");
    return true;
}

} // namespace qv2
