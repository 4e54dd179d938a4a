// The system clipboard as the sample commands see it: the RIFF WAVE bytes as audio/wav (audio/x-wav is
// accepted on paste).
#pragma once

#include "formats/samples/sample_commands.h"

namespace qv2 {

class SystemWaveClipboard final : public WaveClipboard {
public:
    bool hasWave() const override;
    std::optional<std::vector<u8>> wave() const override;
    void setWave(std::vector<u8> bytes) override;
    void clear() override;
};

} // namespace qv2
