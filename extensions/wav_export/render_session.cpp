#include "render_session.h"

#include <cstring>

namespace wavexport {

namespace {

constexpr uint8_t PlayStateExport = 4;

template <class Record>
void get(uint32_t index, Record& record) {
    QV2GetVariable(VarGroupRender, index, &record, sizeof record);
}

template <class Record>
void set(uint32_t index, const Record& record) {
    QV2SetVariable(VarGroupRender, index, &record, sizeof record);
}

} // namespace

RenderSession::RenderSession(const THostInterface& host, const TAudioOptions& options, uint16_t fromPosition,
                             uint8_t* buffer, uint32_t bufferFrames)
    : host_(host) {
    get(VarRenderAudioOptions, savedOptions_);
    get(VarRenderPlaybackState, savedState_);
    host_.StopPlay();
    set(VarRenderAudioOptions, options);
    TAudioOptions inForce{};
    get(VarRenderAudioOptions, inForce);
    rate_ = inForce.MixFreq;
    if (inForce.OutputBytesPerSample != options.OutputBytesPerSample ||
        inForce.OutputChannels != options.OutputChannels)
        return; // the host refused them: nothing renders

    host_.HostSetPosition(fromPosition);
    exportState_ = savedState_;
    const uint32_t bufferBytes = bufferFrames * options.OutputBlockAlign;
    exportState_.WaveBufferBytes = bufferBytes;
    exportState_.RingBytes = bufferBytes;
    exportState_.WaveBufferCount = 1;
    exportState_.BufferFrames = bufferFrames;
    exportState_.PlayPosition = fromPosition;
    std::memset(exportState_.WaveBufferPtrs, 0, sizeof exportState_.WaveBufferPtrs);
    exportState_.WaveBufferPtrs[0] = buffer;
    exportState_.FramesDone = 0;
    exportState_.OutputBufferIndex = 0;
    exportState_.PlayState = PlayStateExport; // the output stays closed: the export drives the renderer
    set(VarRenderPlaybackState, exportState_);
    ready_ = host_.AllocMixBuffers() == 1;
}

RenderSession::~RenderSession() {
    host_.FreeMixBuffers();
    host_.StopPlay();
    // Nothing may render into the export's buffer once it is gone, even should the host refuse the saved
    // state: first the export's own state stopped and without buffer, then the saved one.
    TPlaybackState stopped = exportState_;
    stopped.PlayState = 0;
    std::memset(stopped.WaveBufferPtrs, 0, sizeof stopped.WaveBufferPtrs);
    if (stopped.WaveBufferCount != 0) set(VarRenderPlaybackState, stopped);
    set(VarRenderAudioOptions, savedOptions_);
    set(VarRenderPlaybackState, savedState_);
}

} // namespace wavexport
