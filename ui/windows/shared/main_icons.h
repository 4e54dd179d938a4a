// The program's icons by their resource names: "MAINICON" the program, "MAINICON1" (native modules),
// "MAINICON2" (XM), "MAINICON3" (IT), "MAINICON4" (MOD), "MAINICONA" (S3M), "MAINICON5" (instruments),
// "MAINICON6" (samples), "MAINICON7" (patterns), "MAINICON9" (envelopes). One picture per name, shared by
// every window that shows them.
#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <string_view>

namespace qv2 {

// The resource file of that name's picture; the program's picture for an unknown name.
QString MainIconFile(std::string_view name);

// The icon of that name; the program's icon for an unknown name.
QIcon MainIcon(std::string_view name);

// The icon drawn at (0, 0) on a 32 × 32 picture filled with `face` (the dialogs' icon boxes).
QPixmap MainIconPicture(std::string_view name, const QColor& face);

} // namespace qv2
