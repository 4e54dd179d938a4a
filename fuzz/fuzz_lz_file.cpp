// The expander of the installation set's compressed files on any input, and a round trip of the input through
// the set maker's compressor.
#include <cstdint>
#include <span>
#include <vector>

#include "file_fuzzing.h"
#include "platform/lz_file.h"
#include "tools/lz_compress.h"

namespace {

class Source final : public qv2::LzSource {
public:
    explicit Source(std::span<const unsigned char> bytes) : bytes_(bytes) {}
    // Hands over at most what the buffer holds and drops it from the front of the view, so
    // repeated calls walk through the input and an empty view gives 0.
    std::ptrdiff_t read(std::span<unsigned char> buffer) override {
        const std::size_t n = std::min(buffer.size(), bytes_.size());
        std::copy_n(bytes_.begin(), n, buffer.begin());
        bytes_ = bytes_.subspan(n);
        return static_cast<std::ptrdiff_t>(n);
    }

private:
    // A view only: the bytes belong to the caller and must outlive this object, as input and
    // packed do below.
    std::span<const unsigned char> bytes_;
};

class Sink final : public qv2::LzSink {
public:
    std::vector<unsigned char> out;
    bool write(std::span<const unsigned char> bytes) override {
        out.insert(out.end(), bytes.begin(), bytes.end());
        return true;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::span<const unsigned char> input(bytes, size);
    {
        Source source(input);
        Sink sink;
        const qv2::LzResult r = qv2::LzCopy(source, sink);
        // Input passed through as it stands must keep its length.
        if (r == qv2::LzResult::Copied) qv2::fuzz::Require(sink.out.size() == size);
        if (r == qv2::LzResult::Expanded) {
            // The expanded length is stored little-endian in bytes 10 to 13: 00 01 00 00 means
            // 256. The last byte is cast first because shifting it as an int could reach the sign
            // bit.
            const std::uint32_t length = input[10] | (input[11] << 8) | (input[12] << 16) |
                                         (static_cast<std::uint32_t>(input[13]) << 24);
            qv2::fuzz::Require(sink.out.size() == length);
        }
    }
    const auto packed = qv2::tools::LzCompress(input, 'x');
    Source source(packed);
    Sink sink;
    // Packed data must be taken for compressed, never copied through, even when the input is
    // empty.
    qv2::fuzz::Require(qv2::LzCopy(source, sink) == qv2::LzResult::Expanded);
    qv2::fuzz::Require(sink.out == std::vector<unsigned char>(input.begin(), input.end()));
    return 0;
}
