// The capture devices' channel to the user-interface thread: a device's thread posts CaptureBufferFilled
// (wParam the buffer index, lParam the generation of the open it belongs to) and the notice drain hands it to
// the recorder there. A channel of its own, so that a burst of engine notices never drops a buffer.
#pragma once

#include "engine/notices.h"

namespace qv2 {

NoticeChannel& CaptureNotices();

} // namespace qv2
