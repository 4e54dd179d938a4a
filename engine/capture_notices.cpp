/*
 * One channel, constructed on the first call and shared by reference.
 */
#include "engine/capture_notices.h"

namespace qv2 {

NoticeChannel& CaptureNotices() {
    static NoticeChannel channel;
    return channel;
}

} // namespace qv2
