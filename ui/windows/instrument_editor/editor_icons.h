// The icons of the instrument editor's tool bar in the set display flag 4 chooses: Open and Save as the main
// tool bar has them, and Edit, Delete, Add a sample, Remove sample and Tools drawn here (full colour, or
// reduced to the 16 standard colours).
#pragma once

#include <QIcon>
#include <string_view>

namespace qv2 {

// By the button's name: "iopen", "isave", "iedit", "idelete", "iadd", "iremove", "itools".
QIcon EditorToolIcon(std::string_view name);

} // namespace qv2
