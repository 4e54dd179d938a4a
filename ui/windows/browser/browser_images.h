// The browser's pictures: the image numbers of browser_codes.h as icons of 16 and 32 pixels (folders from
// the desktop's shell icons, the program's own pictures for modules and song items), and the icons of the
// tree's roots and drives from the icon theme, the style's as fallback.
#pragma once

#include <QIcon>

#include "platform/mounted_volumes.h"

namespace qv2 {

// The icon of image n (0..11) in both sizes.
QIcon BrowserImageIcon(int image);
// The window's own icon, the computer root's, the home folder's, the file system's and a volume's.
QIcon BrowserWindowIcon();
QIcon ComputerIcon();
QIcon HomeIcon();
QIcon FileSystemIcon();
QIcon VolumeIcon(VolumeKind kind);

} // namespace qv2
