// The two filter types the program registers at start-up; the other slots stay empty (no filtering).
#include "engine/filter/instrument_filter.h"
#include "engine/render_entries.h"

namespace qv2 {

void RegisterFilters() {
    FilterProcs[0] = FilterLowPass;
    FilterProcs[1] = FilterHighPass;
    FilterControlProcs[0] = FilterAttackDecayTick;
    FilterControlProcs[1] = FilterAttackDecayTick;
}

} // namespace qv2
