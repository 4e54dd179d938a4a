/*
 * Holds the one set of open output objects and the back-end pointers, which are not owned and stay
 * null until SetSoundBackends runs.
 */
#include "engine/output/output_state.h"

namespace qv2 {

namespace {

audio::AudioBackend* Audio = nullptr;
midi::MidiSystem* Midi = nullptr;

} // namespace

OutputObjects& Output() {
    static OutputObjects objects;
    return objects;
}

void SetSoundBackends(audio::AudioBackend* audio, midi::MidiSystem* midi) {
    Audio = audio;
    Midi = midi;
}

audio::AudioBackend* AudioBackendInUse() {
    return Audio;
}

midi::MidiSystem* MidiSystemInUse() {
    return Midi;
}

} // namespace qv2
