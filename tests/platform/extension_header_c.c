/* The extension SDK header as an extension written in C includes it: this keeps its C side, and the layout
 * checks it makes there, compiling. */
#include "qv2/extension.h"

size_t qv2_extension_voice_bytes(void);

size_t qv2_extension_voice_bytes(void) {
    return sizeof(TVoice);
}
