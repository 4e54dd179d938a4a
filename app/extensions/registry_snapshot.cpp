/*
 * Copies the registries, their counts and the post-mix hook into a value and back again. Restoring
 * first moves tracks off the effects that are about to change, then replaces the tables together.
 * The two functions must cover the same tables, or an extension's entry would outlast its library.
 */
#include "app/extensions/registry_snapshot.h"

#include <algorithm>
#include <cstring>

#include "core/render_gate.h"
#include "engine/render_entries.h"

namespace qv2 {

namespace {

// N is deduced from both arguments, so a snapshot array whose length differs from its registry
// does not compile.
template <class T, std::size_t N>
void CopyIn(std::array<T, N>& to, const T (&from)[N]) {
    std::copy(std::begin(from), std::end(from), to.begin());
}

template <class T, std::size_t N>
void CopyOut(T (&to)[N], const std::array<T, N>& from) {
    std::copy(from.begin(), from.end(), std::begin(to));
}

// Any differing byte counts as a change, padding included; the tracks on such a slot are then
// switched to 0.
bool SameEffect(const TTrackEffect& a, const TTrackEffect& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

RegistrySnapshot TakeRegistrySnapshot() {
    RegistrySnapshot s;
    CopyIn(s.sampleFormats, SampleFormats);
    s.sampleFormatCount = SampleFormatCount;
    CopyIn(s.exportFormats, ExportFormats);
    s.exportFormatCount = ExportFormatCount;
    CopyIn(s.commands, EffectCommands);
    CopyIn(s.handlers, EffectCommandHandlers);
    CopyIn(s.trackEffects, TrackEffects);
    CopyIn(s.blockProcs, TrackEffectProcs);
    CopyIn(s.tickProcs, TrackEffectTickProcs);
    CopyIn(s.recalc, SlotRecalc);
    CopyIn(s.mixingMethods, MixingMethods);
    s.mixingMethodCount = MixingMethodCount;
    s.postMix = PostMixHook.load();
    return s;
}

void RestoreRegistrySnapshot(const RegistrySnapshot& s) {
    // This has to come before the copying: afterwards every slot would equal its saved record and
    // no track would be switched. The range test guards the index into both tables.
    for (int track = 0; track < NumMixTracks; ++track) {
        const u8 slot = TrackSettings[track].EffectSlot;
        if (slot < NumEffectSlots && !SameEffect(TrackEffects[slot], s.trackEffects[slot]))
            SwitchTrackEffect(static_cast<u8>(track), 0);
    }
    {
        // One guard spans all the copies, so that rendering cannot meet a restored table with an
        // old count, or a command with another's handler.
        GateGuard gate;
        CopyOut(SampleFormats, s.sampleFormats);
        SampleFormatCount = s.sampleFormatCount;
        CopyOut(ExportFormats, s.exportFormats);
        ExportFormatCount = s.exportFormatCount;
        CopyOut(EffectCommands, s.commands);
        CopyOut(EffectCommandHandlers, s.handlers);
        CopyOut(TrackEffects, s.trackEffects);
        CopyOut(TrackEffectProcs, s.blockProcs);
        CopyOut(TrackEffectTickProcs, s.tickProcs);
        CopyOut(SlotRecalc, s.recalc);
        // The active routine table may be an extension method's: select again once the records are back.
        CopyOut(MixingMethods, s.mixingMethods);
        MixingMethodCount = s.mixingMethodCount;
        PostMixHook.store(s.postMix);
        SelectMixingMethod();
    }
}

} // namespace qv2
