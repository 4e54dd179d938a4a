// The picture left of the wizard's pages: 44 x 200 pixels, drawn here rather than loaded.
#pragma once

#include <QPixmap>

namespace qv2::setup {

QPixmap LogoPicture();

} // namespace qv2::setup
