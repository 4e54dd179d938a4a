// A 16-bit stereo PCM WAV file written as the render goes; the sizes are filled in when it is closed.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

namespace qv2::bench {

// Streams stereo frames to disk behind a 44-byte header. The constructor writes that header with a
// data size of zero to reserve its space, write() appends frames and counts them, and close() goes
// back to overwrite the header with the final sizes. The first failure stays set in failed_, which
// suppresses later writes and makes close() return false.
class WavFile {
public:
    // The most frames the 32-bit sizes of the format can describe.
    static constexpr uint64_t MaxFrames = (0xFFFFFFFFull - 36) / 4;

    WavFile(const std::string& path, uint32_t rate) : file_(std::fopen(path.c_str(), "wb")), rate_(rate) {
        if (file_ != nullptr) writeHeader(0);
    }
    ~WavFile() { close(); }
    WavFile(const WavFile&) = delete;
    WavFile& operator=(const WavFile&) = delete;

    bool ok() const { return file_ != nullptr && !failed_; }
    void write(const void* frames, uint32_t count) {
        if (file_ == nullptr || count == 0) return;
        // Short-circuiting skips the fwrite once anything has failed, so a chunk that would pass
        // MaxFrames is refused whole.
        failed_ = failed_ || frames_ + count > MaxFrames;
        failed_ = failed_ || std::fwrite(frames, 4, count, file_) != count;
        frames_ += count;
    }
    // Completes the header; false when anything failed.
    bool close() {
        // Also taken on a second call, such as the destructor's after an explicit close, so only
        // the first result counts.
        if (file_ == nullptr) return false;
        std::fseek(file_, 0, SEEK_SET);
        // The clamp keeps the byte count within 32 bits; 441 frames give 1764 data bytes and a
        // RIFF size of 1800.
        writeHeader(static_cast<uint32_t>(std::min<uint64_t>(frames_, MaxFrames) * 4));
        failed_ = failed_ || std::fclose(file_) != 0;
        file_ = nullptr;
        return !failed_;
    }

private:
    void put32(uint32_t v) {
        // Shifting yields the little-endian order RIFF requires, whatever the host's byte order.
        const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                    static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
        failed_ = failed_ || std::fwrite(b, 1, 4, file_) != 4;
    }
    void put16(uint16_t v) {
        const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
        failed_ = failed_ || std::fwrite(b, 1, 2, file_) != 2;
    }
    void tag(const char* t) { failed_ = failed_ || std::fwrite(t, 1, 4, file_) != 4; }
    void writeHeader(uint32_t dataBytes) {
        tag("RIFF");
        put32(36 + dataBytes);
        tag("WAVE");
        tag("fmt ");
        put32(16);
        put16(1); // PCM
        put16(2);
        put32(rate_);
        put32(rate_ * 4);
        put16(4);
        put16(16);
        tag("data");
        put32(dataBytes);
    }

    std::FILE* file_;
    uint32_t rate_;
    uint64_t frames_ = 0;
    bool failed_ = false;
};

} // namespace qv2::bench
