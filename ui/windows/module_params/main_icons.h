// The program's icons by their resource names: "MAINICON" the program, "MAINICON1" (native modules),
// "MAINICON2" (XM), "MAINICON3" (IT), "MAINICON4" (MOD), "MAINICONA" (S3M).
#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <string_view>

namespace qv2 {

// The icon of that name; the program's icon for an unknown name.
QIcon MainIcon(std::string_view name);

// The icon drawn at (0, 0) on a 32 × 32 picture filled with `face` (the dialogs' icon boxes).
QPixmap MainIconPicture(std::string_view name, const QColor& face);

} // namespace qv2
