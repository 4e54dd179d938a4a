// A popup menu of listed items (the mixer's effect and output popups, also opened by the automation window):
// shown at a global position, the window that opened it active again afterwards.
#pragma once

#include <QPoint>
#include <optional>
#include <vector>

#include "ui/windows/mixer/logic/mixer_popups.h"

class QWidget;

namespace qv2 {

// The value of the chosen item, or nothing when the menu closed without a choice.
std::optional<int> RunPopupItems(QWidget* opener, const std::vector<MixerPopupItem>& items, QPoint global);

} // namespace qv2
