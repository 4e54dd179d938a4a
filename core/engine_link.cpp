/*
 * Holds the one table through which the core calls the engine; engineLink() returns it by
 * reference, so entries can be replaced in place.
 */
#include "core/engine_link.h"

namespace qv2 {

namespace {

void noStopVoices(u8, u16, bool) {}
void noInstrument(u8) {}
void nothing() {}
bool noOpen() {
    return false;
}

// Entries match EngineLink's fields by position, so a new field needs its stub at the same place.
constexpr EngineLink NoEngine{
    noStopVoices, noInstrument, nothing, nothing, nothing, nothing, noInstrument,
    nothing,      nothing,      nothing, nothing, noOpen,  nothing, nothing,
};

EngineLink current = NoEngine;

} // namespace

EngineLink& engineLink() {
    return current;
}

void ResetEngineLink() {
    current = NoEngine;
}

} // namespace qv2
