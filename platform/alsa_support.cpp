/*
 * Swaps libasound's error handler for one that discards every message, once per process, and turns
 * error codes into text, with 0 handled apart.
 */
#include "platform/alsa_support.h"

#include <alsa/asoundlib.h>

#include <mutex>

namespace qv2 {

namespace {

void silentHandler(const char*, int, const char*, int, const char*, ...) {}

} // namespace

void quietAlsaLibrary() {
    static std::once_flag once;
    std::call_once(once, [] { snd_lib_error_set_handler(&silentHandler); });
}

std::string alsaErrorText(int error) {
    if (error == 0) return "The operation completed successfully.";
    return snd_strerror(error);
}

} // namespace qv2
