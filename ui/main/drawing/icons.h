// The program's pictures: the tool-bar icons (a full-colour set, and the same reduced to the 16 standard
// colours when display flag 4 is off), the logos of the logo area, and the program's cursor.
#pragma once

#include <QCursor>
#include <QIcon>
#include <QImage>
#include <string_view>

namespace qv2 {

// The icon of a tool-bar button, by the button's name ("tnewb", "twmixer", ...): the full-colour set when
// fullColour, else the 16-colour set. A null icon for a name without one.
QIcon ToolbarIcon(std::string_view buttonName, bool fullColour);
// The same, in the set display flag 4 chooses.
QIcon ToolbarIcon(std::string_view buttonName);

// Every pixel to the nearest of the 16 standard colours; pixels less than half opaque become transparent,
// the others opaque.
QImage ReduceTo16Colors(const QImage& image);

// The logo, 256 × 64: "QV2W" for a light ground (dark false), "QV2B" for a dark one.
QImage LogoImage(bool dark);

// "CUR1", the program's own cursor (a cross of thin lines).
QCursor ProgramCursor();

} // namespace qv2
