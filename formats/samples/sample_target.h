// The sample a load or save addresses, and the staging of a load. Kind 0 addresses bank sample Slot; any
// other Kind sample Slot 0..15 of XM-mode instrument Instrument 1..128. A reader fills a PendingSample, a
// copy of the target's header with the new data beside it, and commits it only when the whole file was read:
// a failure leaves the target's header, data and name as they were.
#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <string_view>

#include "core/song_types.h"
#include "formats/io/block_ptr.h"

namespace qv2 {

struct SampleTarget {
    u8 instrument = 0;
    u8 slot = 0;
    bool xm = false;

    // nullopt for an XM-mode instrument outside 1..128 or a sample slot above 15.
    static std::optional<SampleTarget> Of(u8 instrument, u8 slot, u8 kind);

    std::atomic<s8*>& data() const;
    TSampleHeader& bankHeader() const;
    TXMSampleHeader& xmHeader() const;
    std::string name() const;
    std::size_t nameCapacity() const { return xm ? 22 : 32; }
};

// A sample's format and extent as its files see it, whichever table holds it (Rate: the XM header's 16 bits).
struct SampleShape {
    u32 size = 0; // bytes
    u32 frames = 0;
    u32 rate = 0;
    u8 bytesPerSample = 0;
    u8 channels = 0;
    u8 bytesPerFrame = 0;
};
SampleShape ShapeOf(const SampleTarget& target);

// The volume a loaded sample gets when its header says 0: unity.
inline constexpr u16 DefaultBankVolume = 32768;
inline constexpr u8 DefaultXMVolume = 64;

class PendingSample {
public:
    // Starts from a copy of the target's header: fields a file does not set keep their values.
    explicit PendingSample(const SampleTarget& target);

    const SampleTarget& target() const { return target_; }
    // The header copy, for the native sample file, which stores the records themselves.
    TSampleHeader& bank() { return bank_; }
    TXMSampleHeader& xm() { return xm_; }

    u8 bytesPerSample() const;
    u8 channels() const;
    u8 bytesPerFrame() const;
    // The sample format; BytesPerFrame follows. The readers pass 1 or 2 for both.
    void setFormat(u8 bytesPerSample, u8 channels);
    // Rate in Hz; an XM target keeps its low 16 bits.
    void setRate(u32 rate);
    // The new data block and its size in bytes; Frames follows from BytesPerFrame.
    void setData(SampleBlock data, u32 size);
    void setLoop(u8 type, u32 start, u32 end);
    void clearLoop() { setLoop(LoopNone, 0, 0); }
    // Unity volume when the header's is 0.
    void defaultVolume();
    void clearXMFineTune();
    void setName(std::string_view name) { name_ = std::string(name); }
    bool hasName() const { return name_.has_value(); }
    void setFileTime(TFileTime time) { fileTime_ = time; }

    // Hands everything to the target: the old data is detached, the voices that play it are silenced, then
    // the header and the new data go in together and the old block is freed. Loop points are kept within
    // the frames.
    void commit();

private:
    // Calls f with the header in the target's form: the fields both forms share have the same names.
    template <class F>
    decltype(auto) withHeader(F&& f) {
        return target_.xm ? f(xm_) : f(bank_);
    }
    template <class F>
    decltype(auto) withHeader(F&& f) const {
        return target_.xm ? f(xm_) : f(bank_);
    }

    SampleTarget target_;
    TSampleHeader bank_{};
    TXMSampleHeader xm_{};
    SampleBlock data_; // nil until setData: the sample ends up without data
    std::optional<std::string> name_;
    std::optional<TFileTime> fileTime_;
};

} // namespace qv2
