/*
 * Reads the current sample's header for display and writes its rate and loop type back. Each
 * function looks up the current target anew and leaves everything as it is without one; t->xm then
 * selects the XM or the bank header.
 */
#include "ui/windows/sample_editor/logic/sample_header_rules.h"

#include <algorithm>

#include "core/cp1252.h"
#include "core/panel_rules.h"
#include "core/song_state.h"
#include "engine/voice_control.h"
#include "formats/samples/sample_current.h"
#include "ui/windows/shared/logic/rate_items.h"

namespace qv2 {

SampleHeaderView CurrentSampleHeader() {
    SampleHeaderView v;
    const std::optional<SampleTarget> t = CurrentSampleTarget();
    if (!t) return v;
    v.exists = true;
    v.name = Cp1252ToUtf8(t->name());
    v.nameLength = t->nameCapacity();
    const SampleShape shape = ShapeOf(*t);
    v.wide = shape.bytesPerSample == 2;
    v.stereo = shape.channels == 2;
    v.rate = shape.rate;
    v.rateItem = RateItemFor(shape.rate);
    v.rateText = RateText(shape.rate);
    // A stored type above 2 is shown as 2, so the view stays within the three known types.
    v.loopType = std::min<int>(t->xm ? t->xmHeader().LoopType : t->bankHeader().LoopType, 2);
    return v;
}

bool SetCurrentSampleRate(std::uint32_t rate) {
    const std::optional<SampleTarget> t = CurrentSampleTarget();
    if (!t || rate == 0) return false;
    if (t->xm) {
        TXMSampleHeader& h = t->xmHeader();
        // FitXMRate may change this copy of the note. Both values are compared because different
        // rates can fit to the same 16 bits: 88200 halves to 44100, so against a header already at
        // 44100 the note alone tells them apart.
        s8 note = h.RelativeNote;
        const u16 fitted = FitXMRate(rate, note);
        if (fitted == h.Rate && note == h.RelativeNote) return false;
        h.Rate = fitted;
        h.RelativeNote = note;
        return true;
    }
    TSampleHeader& h = t->bankHeader();
    if (h.Rate == rate) return false;
    h.Rate = rate;
    return true;
}

void SetCurrentLoopType(int type) {
    const std::optional<SampleTarget> t = CurrentSampleTarget();
    if (!t) return;
    const auto value = static_cast<u8>(std::clamp(type, 0, 2));
    if (t->xm)
        t->xmHeader().LoopType = value;
    else
        t->bankHeader().LoopType = value;
    if (value != LoopPingPong) ClearVoicesBackwards(t->instrument, t->slot, t->xm);
}

} // namespace qv2
