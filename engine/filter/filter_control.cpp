// The filter's per-tick control: the cutoff's attack and decay curve from note start, the filter envelope,
// and the filter setting of the commands. All transcendental arithmetic is done here, once per tick.
#include <algorithm>
#include <cmath>

#include "core/song_state.h"
#include "engine/filter/instrument_filter.h"
#include "engine/voices.h"

namespace qv2 {

namespace {

constexpr u32 FirstTickRamp = 8; // samples: a new note's cutoff settles at once
constexpr u32 MaxCountedTick = 65534;

u32 tickSamples() {
    return std::max<u32>(SamplesPerTick.load(std::memory_order_relaxed), 1);
}

// The envelope's points as the filter uses them: count and point indexes within its 16 points.
struct EnvelopePoints {
    const TEnvelope& env;
    int count;

    explicit EnvelopePoints(const TEnvelope& e)
        : env(e), count(std::min<int>(e.PointCount, MaxEnvelopePoints)) {}
    u32 x(int i) const { return env.Points[std::clamp(i, 0, MaxEnvelopePoints - 1)].X; }
    double y(int i) const { return std::min<u16>(env.Points[std::clamp(i, 0, MaxEnvelopePoints - 1)].Y, 64); }
    // The tick of the point at a stored index (sustain, loop start, loop end).
    u32 xAt(u8 index) const { return x(std::min<int>(index, std::max(count - 1, 0))); }
    u32 lastX() const { return x(std::max(count - 1, 0)); }
};

// The resonance target within the stable range. (The voice's reals may sit misaligned in the packed record:
// they are copied, never bound to references.)
double qTarget(const TVoice& v) {
    const double q = v.FilterQTarget;
    return std::clamp(q, 0.0, 1.0);
}

} // namespace

void StartFilterRamp(TVoice& v, double goal, u32 n) {
    n = std::max<u32>(n, 1);
    const double q = qTarget(v);
    goal = StableCutoff(goal, q); // both ends of the ramp stable: so is every step between them
    v.FilterFStep = (goal - v.FilterF) / n;
    v.FilterQStep = (q - v.FilterQ) / n;
    v.FilterRampLength = n;
}

void FilterAttackDecayTick(TVoice* voice) {
    TVoice& v = *voice;
    const u32 t = std::min<u32>(v.FilterEnvPos, MaxCountedTick);
    const double attack = v.FilterAttack;
    const double decay = v.FilterDecay;
    const double target = v.FilterFTarget;
    double goal;
    if (t < attack)
        goal = target * (t / attack + 0.025) / 0.9756097560976; // x 1.025
    else
        goal = target * std::max(0.0001, std::sqrt(1.0 / ((1.0 + decay / 2.0) * (1.0 + t - attack))));
    StartFilterRamp(v, goal, t == 0 ? FirstTickRamp : tickSamples());
    v.FilterEnvPos = static_cast<u16>(t + 1);
}

double FilterEnvelopeValue(const TEnvelope& envelope, u32 p) {
    const EnvelopePoints pts(envelope);
    if (pts.count <= 1) return pts.y(0);
    if (p > pts.lastX()) return pts.y(pts.count - 1);
    int k = 1;
    while (k < pts.count - 1 && p > pts.x(k)) ++k;
    const double x0 = pts.x(k - 1);
    if (p <= x0) return pts.y(k - 1);
    const double dx = std::max(pts.x(k) - x0, 1.0); // points on one tick: a span of 1, as the tables do
    return pts.y(k - 1) + (pts.y(k) - pts.y(k - 1)) * std::min((p - x0) / dx, 1.0);
}

void FilterEnvelopeTick(TVoice& v, const TEnvelope& envelope) {
    const EnvelopePoints pts(envelope);
    const bool sustain = (envelope.Flags & EnvSustain) != 0;
    const bool loop = (envelope.Flags & EnvLoop) != 0;
    const bool released = HasFlag(v, VoiceKeyReleased);
    const u32 sustainX = pts.xAt(envelope.SustainPoint);
    const u32 lastX = pts.lastX();
    u32 p = v.FilterEnvPos;
    if (sustain && released && p == sustainX && p != lastX) ++p;
    if (!(sustain && released) && loop && p >= pts.xAt(envelope.LoopEnd)) p = pts.xAt(envelope.LoopStart);
    if (!(sustain && p == sustainX) && p < lastX) ++p;
    v.FilterEnvPos = static_cast<u16>(p);

    const double e = FilterEnvelopeValue(envelope, p);
    const double level = (e + 0.025) / 64.025;
    const double goal = level * level * v.FilterFTarget;
    if (HasFlag(v, VoiceNewNote)) {
        v.FilterQ = qTarget(v);
        v.FilterF = StableCutoff(goal, v.FilterQ);
    }
    StartFilterRamp(v, goal, tickSamples());
}

void SetFilterTargets(TVoice& v, std::optional<double> f, std::optional<double> q) {
    v.FilterFStep = 0.0;
    v.FilterQStep = 0.0;
    v.FilterRampLength = 0;
    if (!f && !q) return;
    if (q) v.FilterQTarget = std::clamp(*q, 0.0, 1.0);
    if (f) v.FilterFTarget = *f;
    v.FilterFTarget = StableCutoff(v.FilterFTarget, v.FilterQTarget);
    if ((v.SynthFlags & SynthFilter) != 0) {
        const u32 n = tickSamples();
        if (f) v.FilterFStep = (v.FilterFTarget - v.FilterF) / n;
        if (q) v.FilterQStep = (v.FilterQTarget - v.FilterQ) / n;
        v.FilterRampLength = n;
        return;
    }
    v.SynthFlags = static_cast<u16>(v.SynthFlags | SynthFilter);
    if (q) v.FilterQ = v.FilterQTarget;
    if (f) v.FilterF = v.FilterFTarget;
    v.FilterF = StableCutoff(v.FilterF, v.FilterQ);
}

} // namespace qv2
