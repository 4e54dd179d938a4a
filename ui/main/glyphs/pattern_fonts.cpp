/*
 * Parses PGM font strips and keeps them by slot, together with a work copy of the selected one.
 * ParseFontStrip accepts a strip whole or not at all, setFont stores it, and selectFont copies it
 * into the buffer that the blitters read through workFont.
 */
#include "ui/main/glyphs/pattern_fonts.h"

#include <charconv>

#include "core/config_state.h"

namespace qv2 {

namespace {

constexpr int MaxLevel = 7;

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Reads the header fields and the pixels of a PGM, skipping "#" comments in the text form.
class PgmReader {
public:
    explicit PgmReader(std::string_view text) : text_(text) {}

    // Moves past the number and demands a blank or the end of the text behind it, so "12a" fails.
    // The position stays on that blank, which rawAfterHeader relies on.
    bool number(int& value) {
        skipBlanks();
        const char* first = text_.data() + pos_;
        const char* last = text_.data() + text_.size();
        const auto [ptr, ec] = std::from_chars(first, last, value);
        if (ec != std::errc() || ptr == first) return false;
        pos_ += static_cast<std::size_t>(ptr - first);
        return pos_ == text_.size() || isSpace(text_[pos_]);
    }
    // A mismatch consumes nothing but blanks and comments, so a second magic can be tried at the
    // same place.
    bool magic(std::string_view m) {
        skipBlanks();
        if (text_.substr(pos_, m.size()) != m) return false;
        pos_ += m.size();
        return true;
    }
    // Binary pixels start after exactly one blank following the maximum value.
    std::string_view rawAfterHeader() const {
        return pos_ < text_.size() ? text_.substr(pos_ + 1) : std::string_view();
    }
    bool atEnd() {
        skipBlanks();
        return pos_ == text_.size();
    }

private:
    void skipBlanks() {
        while (pos_ < text_.size()) {
            if (isSpace(text_[pos_])) {
                ++pos_;
            } else if (text_[pos_] == '#') {
                while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
            } else {
                break;
            }
        }
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

} // namespace

std::optional<FontStrip> ParseFontStrip(std::string_view pgm) {
    PgmReader in(pgm);
    const bool plain = in.magic("P2");
    if (!plain && !in.magic("P5")) return std::nullopt;
    int width = 0, height = 0, maxval = 0;
    if (!in.number(width) || !in.number(height) || !in.number(maxval)) return std::nullopt;
    if (width != FontStripWidth || height != FontStripHeight || maxval != MaxLevel) return std::nullopt;

    FontStrip strip{};
    if (plain) {
        for (u8& pixel : strip) {
            int v = 0;
            if (!in.number(v) || v < 0 || v > MaxLevel) return std::nullopt;
            pixel = static_cast<u8>(v);
        }
        if (!in.atEnd()) return std::nullopt;
    } else {
        const std::string_view raw = in.rawAfterHeader();
        // The size must match exactly, 536 x 12 = 6432 bytes, so even a trailing newline after the
        // pixels makes the strip fail.
        if (raw.size() != strip.size()) return std::nullopt;
        for (std::size_t i = 0; i < strip.size(); ++i) {
            const u8 v = static_cast<u8>(raw[i]);
            if (v > MaxLevel) return std::nullopt;
            strip[i] = v;
        }
    }
    return strip;
}

void PatternFontSet::setFont(int slot, const FontStrip& strip) {
    if (slot < 0 || slot >= MaxPatternFonts) return;
    // Replacing a strip frees the old one, so pointers obtained from strip() for this slot go
    // stale. The work font is a separate copy and keeps the old pixels until selectFont runs
    // again.
    fonts_[static_cast<std::size_t>(slot)] = std::make_unique<FontStrip>(strip);
}

bool PatternFontSet::hasFont(int slot) const {
    return slot >= 0 && slot < MaxPatternFonts && fonts_[static_cast<std::size_t>(slot)] != nullptr;
}

const FontStrip* PatternFontSet::strip(int slot) const {
    return hasFont(slot) ? fonts_[static_cast<std::size_t>(slot)].get() : nullptr;
}

void PatternFontSet::selectFont(int index) {
    // The index wraps before the test, so 17 means slot 1; the slot actually used is written back
    // to PatternFont.
    PatternFont = hasFont(index & 15) ? (index & 15) : 0;
    const auto& font = fonts_[static_cast<std::size_t>(PatternFont)];
    // Slot 0 is the fallback without being checked, so it may be empty too; the work font then
    // counts as missing and workFont returns nullptr.
    workValid_ = font != nullptr;
    if (workValid_) work_ = *font;
}

PatternFontSet& PatternFonts() {
    static PatternFontSet fonts;
    return fonts;
}

} // namespace qv2
