// The system's fonts as start-up read them (the message, icon-title and status-bar fonts): the windows of
// ui/windows take them at creation.
#pragma once

#include <QFont>

namespace qv2 {

enum class SystemFontKind { Message, IconTitle, Status };

// The font of that kind; the application's font when the desktop gave none.
QFont SystemFont(SystemFontKind kind);

} // namespace qv2
