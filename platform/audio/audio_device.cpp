/*
 * Holds the format check, ring list filter and error text that do not depend on an open device.
 */
#include "platform/audio/audio_device.h"

#include "platform/alsa_support.h"

namespace qv2::audio {

namespace {

constexpr std::uint32_t MinRate = 5000;
constexpr std::uint32_t MaxRate = 384000;

} // namespace

bool isValidFormat(const PcmFormat& format) {
    // Three-byte samples are rejected; 24-bit audio would need the 4-byte container.
    const bool sampleOk =
        format.bytesPerSample == 1 || format.bytesPerSample == 2 || format.bytesPerSample == 4;
    const bool channelsOk = format.channels == 1 || format.channels == 2;
    return sampleOk && channelsOk && format.rate >= MinRate && format.rate <= MaxRate;
}

std::vector<DeviceInfo> ringDeviceList(const std::vector<DeviceInfo>& outputs, std::size_t limit) {
    std::vector<DeviceInfo> list;
    for (const DeviceInfo& d : outputs) {
        // Tested before adding, so a limit of 0 gives an empty list, and skipped emulated devices
        // do not use up the limit.
        if (list.size() == limit) break;
        if (!d.emulated) list.push_back(d);
    }
    return list;
}

std::string deviceErrorText(int error) {
    if (error == PrimaryRefused) return "The device offers no buffer of its own.";
    return alsaErrorText(error);
}

} // namespace qv2::audio
