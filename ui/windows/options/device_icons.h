// The icons of the options dialog's device lines: the desktop's icons of the shell icon locations 8 (Wave Out
// devices), 10 (DirectSound devices) and 9 (MIDI ports), or small pictures of our own where the desktop has
// none.
#pragma once

#include <QIcon>

namespace qv2 {

enum class DeviceIconKind { WaveOut, DirectSound, Midi };

QIcon DeviceIcon(DeviceIconKind kind);

} // namespace qv2
