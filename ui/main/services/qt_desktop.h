// What the configuration asks of the desktop, from Qt: the screen's colour depth, and theme icons for the
// shell icon locations the configuration names.
#pragma once

#include <QIcon>
#include <deque>

#include "core/config_desktop.h"

namespace qv2 {

class QtDesktop final : public ConfigDesktop {
public:
    int screenBitsPerPixel() override;
    IconHandle extractIcon(std::string_view file, int index, bool small) override;

    // The icon behind a handle this desktop gave, or a null icon.
    static QIcon IconOf(IconHandle handle);

private:
    std::deque<QIcon> icons_; // never released, as the configuration expects
};

} // namespace qv2
