// The compressed-file format of the installation set: a 14-byte header ("SZDD" 88 F0 27 33, the mode byte
// "A", the file name's missing last character, the u32 unpacked length) followed by an LZSS stream over a
// 4096-byte window that starts filled with blanks, its write position at 4096 - 16. A flag byte, read from
// its lowest bit, announces eight tokens: a set bit a literal byte, a clear bit a match of two bytes b0 b1 at
// window position b0 | (b1 & F0h) << 4, (b1 & 0Fh) + 3 bytes long, copied byte by byte (so a match may
// overlap the bytes it writes). Input ending between tokens ends the stream.
//
// Expansion streams: it holds the window and fixed buffers only, never memory sized by the header. A file
// without the magic is copied unchanged, as the platform's expander did.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

namespace qv2 {

inline constexpr unsigned char LzMagic[8] = {'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33};
inline constexpr std::size_t LzHeaderSize = 14;
inline constexpr std::size_t LzWindowSize = 4096;
inline constexpr std::size_t LzStartPosition = LzWindowSize - 16;
inline constexpr std::size_t LzMinMatch = 3;
inline constexpr std::size_t LzMaxMatch = 18;
inline constexpr unsigned char LzModeA = 'A';

enum class LzResult {
    Expanded,      // a compressed file, expanded whole
    Copied,        // no magic: copied as it was
    Damaged,       // a header cut short, another mode, a stream ending inside a token, or another length
    SourceMissing, // LzExpandFile: the source cannot be opened
    ReadError,
    WriteError,
};

class LzSource {
public:
    virtual ~LzSource() = default;
    // Fills the start of `buffer`; the number of bytes read, 0 at the end, negative on an error.
    virtual std::ptrdiff_t read(std::span<unsigned char> buffer) = 0;
};

class LzSink {
public:
    virtual ~LzSink() = default;
    virtual bool write(std::span<const unsigned char> bytes) = 0;
};

// Expands `source` into `sink`, or copies it when it has no magic. On Damaged, ReadError and WriteError the
// sink may have received part of the output.
LzResult LzCopy(LzSource& source, LzSink& sink);

// Expands the file `source` into `target`. The output goes to a temporary file beside `target`
// (temporary_files.h: the dead ones an earlier expansion left go first), renamed over it only when whole: on
// any failure `target` is as it was. The new file gets mode 0755 when its content
// starts as a program does ("\x7F" "ELF" or "#!"), else 0644.
LzResult LzExpandFile(const std::filesystem::path& source, const std::filesystem::path& target);

} // namespace qv2
