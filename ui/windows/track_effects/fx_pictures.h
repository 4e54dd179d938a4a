// The 32 × 16 pictures of the filter-type and wave lists: the response curves and the sine, drawn in the
// button text colour on the button face (rebuilt when the palette changes).
#pragma once

#include <QIcon>
#include <QPalette>

namespace qv2 {

QIcon FilterTypeIcon(int type, const QPalette& palette);
QIcon SineIcon(const QPalette& palette);

} // namespace qv2
