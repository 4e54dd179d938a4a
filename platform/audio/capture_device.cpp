/*
 * Gives back-ends without capture their defaults, and narrows the playback formats to 1 or 2 bytes
 * per sample.
 */
#include "platform/audio/capture_device.h"

namespace qv2::audio {

bool isValidCaptureFormat(const PcmFormat& format) {
    return isValidFormat(format) && format.bytesPerSample != 4;
}

std::vector<DeviceInfo> AudioBackend::inputDevices() {
    return {};
}

Opened<CaptureDevice> AudioBackend::openCapture(const CaptureRequest& /*request*/) {
    return {nullptr, -ENODEV};
}

} // namespace qv2::audio
