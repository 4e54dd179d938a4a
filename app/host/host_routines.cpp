#include "app/host/host_routines.h"

#include <string>

#include "app/app_state.h"
#include "core/play_control.h"
#include "core/play_state.h"
#include "core/services.h"
#include "core/song_ops.h"
#include "core/song_state.h"
#include "engine/mix_buffers.h"
#include "engine/output/output_state.h"
#include "engine/render_audio.h"

namespace qv2 {

namespace {

// Window work and anything that takes the render gate: never on the render context.
bool MayUseWindows() {
    return !OnRenderThread();
}

// Song-wide work: after start-up, and never on the render context.
bool MayChangeSong() {
    return AppStarted && !OnRenderThread();
}

// The message box's icon and buttons by flag value, in the Prompter's order; the answers as the extension
// sees them.
constexpr MsgIcon Icons[] = {MsgIcon::None, MsgIcon::Information, MsgIcon::Question, MsgIcon::Exclamation,
                             MsgIcon::Stop};
struct ButtonsEntry {
    MsgButtons buttons;
    MsgAnswer defaultAnswer;
};
constexpr ButtonsEntry Buttons[] = {{MsgButtons::Ok, MsgAnswer::Ok},
                                    {MsgButtons::OkCancel, MsgAnswer::Ok},
                                    {MsgButtons::YesNo, MsgAnswer::Yes},
                                    {MsgButtons::YesNoCancel, MsgAnswer::Yes},
                                    {MsgButtons::AbortRetryIgnore, MsgAnswer::Abort}};
// By MsgAnswer: Ok, Cancel, Yes, No, Abort, Retry, Ignore.
constexpr std::int32_t AnswerIds[] = {QV2IdOk,    QV2IdCancel, QV2IdYes,   QV2IdNo,
                                      QV2IdAbort, QV2IdRetry,  QV2IdIgnore};

} // namespace

bool OutputIsOpen() {
    return OutputOpenMode.load() != OutputMode::Closed || SoundEnabled.load() != 0;
}

void HostOpenCommand(std::int32_t) {
    if (MayChangeSong()) ui().openModuleCommand();
}

void HostPlay(std::uint32_t mode) {
    const u8 m = static_cast<u8>(mode);
    if (m == PlayStopped) {
        PlayState.store(PlayStopped); // the rows stop; the voices ring on
        return;
    }
    if (MayUseWindows()) StartPlay(m);
}

void HostStopPlay() {
    if (MayUseWindows()) StopPlay();
}

void HostRefresh() {
    if (!MayChangeSong()) return;
    if (ModuleMode == 1)
        RefreshAfterModuleChangeXM();
    else
        RefreshAfterModuleChange();
}

void HostClearModule(std::uint32_t parts) {
    if (MayChangeSong()) ClearModule(static_cast<u8>(parts));
}

void HostSetPosition(std::uint32_t position) {
    const u8 p = static_cast<u8>(position);
    PlayPosition.store(p);
    PlayPattern.store(OrderList[p]);
    PlayDrumPattern.store(DrumOrderList[p]);
    PlayRow.store(0);
    PlayDrumRow.store(0);
    PlayTick.store(0);
    // Nothing of the previous playback carries over: no loop back, no delayed row, no half-done tick.
    PatternLoopRow.store(0);
    PatternLoopCount.store(0);
    PatternLoopActive.store(0);
    PatternDelayCount.store(0);
    TickFramesLeft.store(0);
}

std::int32_t HostAllocMixBuffers() {
    if (!OutputIsOpen() && MayUseWindows()) AllocMixBuffers();
    return MasterBuffer != nullptr ? 1 : 0;
}

void HostFreeMixBuffers() {
    if (!OutputIsOpen() && MayUseWindows()) FreeMixBuffers();
}

void HostUpdateMainWindow() {
    if (MayUseWindows()) ui().repaintMainWindowNow();
}

void HostProgressSetup(std::int32_t max, std::int32_t step) {
    if (MayUseWindows()) ui().progressSetup(max, step);
}

void HostProgressPosition(std::int32_t position) {
    if (MayUseWindows()) ui().progressPosition(position);
}

void HostProgressStep() {
    if (MayUseWindows()) ui().progressStep();
}

std::int32_t HostMessage(const char* text, const char* caption, std::uint32_t flags) {
    if (!MayUseWindows()) return 0;
    const std::uint32_t icon = flags & 0xF;
    const std::uint32_t buttons = (flags >> 4) & 0xF;
    const ButtonsEntry& b = Buttons[buttons < std::size(Buttons) ? buttons : 0];
    const MsgAnswer answer =
        prompter().message(text != nullptr ? text : "", caption != nullptr ? caption : ProductCaption,
                           icon < std::size(Icons) ? Icons[icon] : MsgIcon::None, b.buttons, b.defaultAnswer);
    const auto index = static_cast<std::size_t>(answer);
    return index < std::size(AnswerIds) ? AnswerIds[index] : 0;
}

} // namespace qv2
