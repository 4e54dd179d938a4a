// The song message's line ends.
#include <cstring>
#include <string>

#include "core/song_ops.h"
#include "core/song_state.h"

namespace qv2 {

void MessageCRtoCRLF() {
    constexpr std::size_t limit = sizeof ModuleMessage - 1; // 1,023 characters and the terminating zero
    const std::string_view text = FieldView(ModuleMessage);
    std::string out;
    out.reserve(limit);
    for (std::size_t i = 0; i < text.size() && out.size() < limit; ++i) {
        out += text[i];
        // A CR already followed by its LF stays as it is.
        if (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n') && out.size() < limit)
            out += '\n';
    }
    FieldAssign(ModuleMessage, out);
}

} // namespace qv2
