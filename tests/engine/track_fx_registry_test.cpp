// The track-effect registry: switching effects, setting parameters, extension entries, the Filter kernels,
// Distortion's derived values and the automation of effect parameters.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/audio_settings.h"
#include "core/play_state.h"
#include "engine/render_entries.h"
#include "engine/track_fx/track_effects.h"
#include "engine_fixture.h"

namespace qv2 {
namespace {

// The three callbacks below append their track number here and the tests compare the whole list,
// so a missing, an extra or a reordered call fails alike. It is shared by all tests of the file,
// which is why SetUp empties it.
std::vector<std::string> Calls;

void open(u32 t) {
    Calls.push_back("open " + std::to_string(t));
}
void close(u32 t) {
    Calls.push_back("close " + std::to_string(t));
}
// The mask is logged in decimal with one bit per parameter: parameter 0 reads 1 and parameter 7
// reads 128.
void changed(u32 t, void*, u32 mask) {
    Calls.push_back("changed " + std::to_string(t) + " " + std::to_string(mask));
}

class TrackFxRegistryTest : public test::EngineTest {
protected:
    // The registry is set up anew before each test, because the tests count on slot 7 being the
    // first free one and on the built-in entries being in place. Clearing comes last so that
    // nothing logged during setup reaches a test.
    void SetUp() override {
        EngineTest::SetUp();
        FxInitRegistry();
        Calls.clear();
    }
    // The 5 is the default that registration copies to the saved values of the tracks. What is not
    // assigned stays zero, so Edit is null and the other parameters default to 0.
    static TTrackEffect counting(u32 id) {
        TTrackEffect e{};
        e.Id = id;
        e.Open = open;
        e.Close = close;
        e.Params[0] = {5, 0, 10, 0, "Amount"};
        return e;
    }
    static u16 param(int t, int p) { return TrackSettings[t].EffectParams[p]; }
};

TEST_F(TrackFxRegistryTest, SwitchingPairsOpenWithCloseAndBringsValuesBack) {
    const int slot = RegisterExtensionEffect(counting(1000), nullptr, nullptr);
    ASSERT_EQ(slot, 7);
    EXPECT_EQ(SavedEffectParams[4][7][0], 5); // its defaults on every track
    SetTrackEffect(4, 1);
    SetEffectParam(4, 0, 99);
    SetTrackEffect(4, 7);
    SetTrackEffect(4, 7); // the same slot: no Close, no Open
    SetTrackEffect(4, 3);
    SetTrackEffect(4, 1);
    EXPECT_EQ(param(4, 0), 99); // Delay's value came back across two other effects
    EXPECT_EQ(Calls, (std::vector<std::string>{"open 4", "close 4"}));
    // Slots 1, 7, 3 and 1 again make four real switches; the repeated 7 adds nothing.
    EXPECT_EQ(hooks.count("effectViewsChanged"), 4);
    SetTrackEffect(9, 7);
    SwitchTrackEffect(9, 7, true); // forced: Close and Open of the same effect
    // Emptied here so that the check below sees what ClearModule logs. Track 4 is back on slot 1
    // by now, so track 9 alone has a logging effect open.
    Calls.clear();
    ClearModule(ClearAll); // every open effect is closed before the reset
    EXPECT_EQ(Calls, (std::vector<std::string>{"close 9"}));
    EXPECT_EQ(TrackSettings[9].EffectSlot, 0);
}

TEST_F(TrackFxRegistryTest, SetEffectParamIsBoundedAndCapped) {
    RegisterExtensionEffect(counting(6), nullptr, changed); // replaces Distortion
    SetTrackEffect(2, 6);
    // Distortion itself would turn the pair 85 and 61 into 60 and 60, as its own test shows, so 90
    // is a value that tells the two apart.
    SetEffectParam(2, 0, 90); // no Distortion reset for an extension in its slot
    // Capping matters because the parameters are 16 bits wide: plain truncation would store 70000
    // - 65536 = 4464.
    SetEffectParam(2, 7, 70000);
    SetEffectParam(2, 8, 1);  // ignored
    SetEffectParam(40, 0, 1); // ignored
    FXControlsUpdating = 1;
    SetEffectParam(2, 1, 3); // ignored while the window moves its controls
    FXControlsUpdating = 0;
    EXPECT_EQ(param(2, 0), 90);
    EXPECT_EQ(param(2, 7), 65535);
    EXPECT_EQ(SavedEffectParams[2][6][7], 65535);
    EXPECT_EQ(param(2, 1), 0);
    // The three ignored calls leave no entry, so a refused value does not reach the extension's
    // callback either.
    EXPECT_EQ(Calls, (std::vector<std::string>{"open 2", "changed 2 1", "changed 2 128"}));
}

TEST_F(TrackFxRegistryTest, ExtensionEntriesFollowTheIdRules) {
    TTrackEffect zero = counting(0);
    EXPECT_EQ(RegisterExtensionEffect(zero, nullptr, nullptr), -1);         // would look free
    EXPECT_EQ(RegisterExtensionEffect(counting(50), nullptr, nullptr), -1); // no entry with that Id
    TTrackEffect replacing = counting(3);
    // With the whole buffer filled, the strlen below can stop at 31 only if registration writes
    // the terminator itself.
    std::memset(replacing.Name, 'x', sizeof replacing.Name); // unterminated
    EXPECT_EQ(RegisterExtensionEffect(replacing, nullptr, nullptr), 3);
    EXPECT_EQ(TrackEffects[3].Edit, FxBuiltinEdit);
    EXPECT_EQ(std::strlen(TrackEffects[3].Name), 31u);
    EXPECT_EQ(TrackEffectProcs[3], nullptr);
    // Ids unknown to the registry, from 263 up here, take the free slots in rising order, whereas
    // the unknown 50 above was refused.
    for (int s = 7; s < NumEffectSlots; ++s)
        EXPECT_EQ(RegisterExtensionEffect(counting(256 + s), nullptr, nullptr), s);
    EXPECT_EQ(RegisterExtensionEffect(counting(5000), nullptr, nullptr), -1); // full
    TrackEffects[1].Edit(0);
    EXPECT_EQ(hooks.count("showTrackEffectsWindow"), 1);
}

// Names are compared letter for letter, so a spelling in the table and the one here have to change
// together. The default 361 is also the gain that Distortion derives from level 63.
TEST_F(TrackFxRegistryTest, BuiltinEntriesAreAsTabled) {
    EXPECT_STREQ(TrackEffects[5].ShortName, "Anlog Flt");
    EXPECT_STREQ(TrackEffects[6].Params[1].Name, "Thresold");
    EXPECT_EQ(TrackEffects[2].Flags, 0x101u);
    EXPECT_EQ(TrackEffects[5].Flags, 0x100u);
    EXPECT_EQ(TrackEffects[6].Params[3].Default, 361);
    EXPECT_EQ(TrackEffects[2].Params[3].Min, TrackEffects[2].Params[3].Max); // no waveform choice
    EXPECT_EQ(TrackEffects[7].Id, 0u);
    EXPECT_EQ(SavedEffectParams[39][3][1], 4000);
}

// The Filter's taps straight from the table of kernels (i = k - N; the middle tap N).
double modelTap(int type, double fc, double r, double w, int k, int n) {
    using std::cos, std::sin;
    constexpr double Pi = std::numbers::pi;
    // All frequencies are in cycles per sample and b is half a band's width. Types 4 and 6 have
    // two bands, at c and c + w, so c moves down by w / 2 to leave them centred on fc.
    double b = 1.0 / 32, c = (type == 4 || type == 6) ? fc - w / 2 : fc;
    // A band reaching below zero keeps its upper edge c + b and gets 0 as its lower one. c is
    // computed first because it needs the old b. For type 4 at 300 Hz with width 11025, c starts
    // near -0.118 and both end near -0.043, sign included.
    if (type >= 2 && c < b) {
        c = (b + c) / 2;
        b = c;
    } else if (type >= 2 && c + b > 0.5) {
        // Here the lower edge c - b stays and the upper one becomes 0.5. At 21000 Hz, c = 0.4762
        // and b = 0.03125 sum to 0.5074, which turns into c = 0.4725 and b = 0.0275.
        c = (0.5 + c - b) / 2;
        b = 0.5 - c;
    }
    // At the middle i is 0 and the formulas below would divide by zero, so this tap has its own
    // expression, indexed by type, which must be 0 to 7. For type 0 it is the limit of the side
    // formula: sin(2 Pi fc i) / (Pi i) tends to 2 fc, giving 16384 fc.
    if (k == n) {
        const double mid[] = {
            16384 * fc,           8192 - 16384 * fc,    32768 * b * r,        8192 - 32768 * b * r,
            8192 - 32768 * b * r, 8192 + 32768 * b * r, 8192 + 32768 * b * r, 8192};
        return mid[type];
    }
    const double i = k - n;
    const double pair = cos(2 * Pi * c * i) + cos(2 * Pi * (c + w) * i);
    switch (type) {
    case 0: return 8192 * sin(2 * Pi * fc * i) * 1.0 / (Pi * i);
    case 1: return -8192 * sin(2 * Pi * fc * i) * 1.0 / (Pi * i);
    // Types 2 and 5 share their side taps and differ by 8192 in the middle one.
    case 2:
    case 5: return 16384 * cos(2 * Pi * c * i) * sin(2 * Pi * b * i) * r * 1.0 / (Pi * i);
    case 3: return -16384 * cos(2 * Pi * c * i) * sin(2 * Pi * b * i) * r * 1.0 / (Pi * i);
    case 4: return -16384 * pair * sin(2 * Pi * b * i) * r * 1.0 / (Pi * i);
    case 6: return 16384 * pair * sin(2 * Pi * b * i) * r * 1.0 / (Pi * i);
    // Type 7 adds the upper half of the band and subtracts the lower half, each b wide and centred
    // b / 2 away from c. The two cosines cancel at i = 0, which is why its middle tap is a plain
    // 8192.
    default:
        return 16384 * sin(Pi * b * i) * (cos(2 * Pi * (c + b / 2) * i) - cos(2 * Pi * (c - b / 2) * i)) * r *
               1.0 / (Pi * i);
    }
}

TEST_F(TrackFxRegistryTest, FilterKernelsFollowTheTable) {
    MixFreq = 44100;
    SetTrackEffect(1, 3);
    EXPECT_EQ(FIRKernels[1][12], 1486); // low-pass at 4000 Hz: round(16384 x 4000 / 44100)
    // The fields must stay u16 and in parameter order, since the loop below steps from type by
    // index: 1 is the cutoff, 2 the resonance, 3 the width.
    struct Case {
        u16 type, cutoff, resonance, width;
    };
    const Case cases[] = {{0, 4000, 32, 4000},   {1, 9000, 32, 0},    {2, 0, 64, 0},
                          {3, 21000, 100, 2000}, {4, 300, 80, 11025}, {5, 12000, 128, 500},
                          {6, 22050, 7, 9000},   {7, 2500, 64, 100}};
    for (u32 n : {12u, 48u}) {
        // The length is set before the window is built, and both before the parameters, whose
        // changes recompute the kernel that is compared.
        FilterLength = n;
        FxInitFirWindow();
        for (const Case& c : cases) {
            for (int p = 0; p < 4; ++p) SetEffectParam(1, static_cast<u8>(p), (&c.type)[p]);
            for (u32 k = 0; k <= n; ++k) {
                const double v =
                    modelTap(c.type, std::min(c.cutoff / 44100.0, 0.5), c.resonance / 64.0,
                             std::min(c.width / 44100.0, 0.5), static_cast<int>(k), static_cast<int>(n));
                EXPECT_EQ(FIRKernels[1][k], std::nearbyint(v))
                    << "type " << c.type << " N " << n << " tap " << k;
            }
        }
    }
    // Band-pass at 0 Hz narrows the band to c = b = 1/64: the middle tap is 32768 x 1/64 x r.
    FilterLength = 12;
    SetEffectParam(1, 0, 2);
    SetEffectParam(1, 1, 0);
    SetEffectParam(1, 2, 64);
    EXPECT_EQ(FIRKernels[1][12], 512);
    const s32 before = FIRKernels[1][3];
    SetEffectParam(1, 0, 8); // no such type: the kernel stays
    EXPECT_EQ(FIRKernels[1][3], before);
    EXPECT_EQ(FIRKernels[1][12], 512);
}

TEST_F(TrackFxRegistryTest, DistortionDerivesGainAndThreshold) {
    struct Case {
        u16 level, threshold, p0, p1, gain, limit;
    };
    // The numbers fit decibels with 60 as unity, truncated: level 63 gives 256 x 10^(3/20) =
    // 361.6, so 361, and threshold 48 gives 32768 x 10^(-12/20) = 8230.9, so 8230. The third row
    // is one past both upper bounds, 84 and 60, and falls back to 60 and 60.
    const Case cases[] = {{63, 48, 63, 48, 361, 8230},
                          {84, 60, 84, 60, 4057, 32768},
                          {85, 61, 60, 60, 256, 32768},
                          {0, 0, 0, 0, 0, 32}};
    SetTrackEffect(0, 6);
    for (const Case& c : cases) {
        // Written straight to the settings, so that a single recalculation meets both new values
        // at once.
        TrackSettings[0].EffectParams[0] = c.level;
        TrackSettings[0].EffectParams[1] = c.threshold;
        RecalcTrackEffect(0, -1);
        EXPECT_EQ(param(0, 0), c.p0);
        EXPECT_EQ(param(0, 1), c.p1);
        EXPECT_EQ(param(0, 3), c.gain) << c.level;
        EXPECT_EQ(param(0, 4), c.limit) << c.threshold;
    }
}

class TrackFxAutomationTest : public TrackFxRegistryTest {
protected:
    void SetUp() override {
        TrackFxRegistryTest::SetUp();
        NumTracks = 8;
        AutomationData[0][2] = AllocAutomationBlock();
    }
    // Replaces the points of envelope p, while the mask bit is added to those already set, so
    // several envelopes can run together.
    static void points(int p, std::initializer_list<TAutomationPoint> list) {
        TAutomationEnvelope& e = AutomationData[0][2]->Slots[p];
        e.PointCount = static_cast<u32>(list.size());
        int i = 0;
        for (const TAutomationPoint& x : list) e.Points[i++] = x;
        AutomationMask[0][2] |= 1u << p;
    }
    // Puts the play position anywhere and runs one automation tick, so a test can skip or repeat
    // rows without playing.
    static void at(u16 row, u16 tick) {
        PlayPattern.store(0);
        PlayRow.store(row);
        PlayTick.store(tick);
        FxApplyAutomationTick();
    }
};

TEST_F(TrackFxAutomationTest, EnvelopesSetParametersFromTheirFirstPointOnInTruncatedSteps) {
    Speed.store(6);
    AutomationEffect[0][2] = 1;
    SetTrackEffect(2, 1);
    points(1, {{4, 100}, {8, 0}});
    points(2, {{0, 10}, {2, 30}});
    for (u16 row = 0; row < 4; ++row)
        for (u16 tick = 0; tick < 6; ++tick) {
            at(row, tick);
            EXPECT_EQ(param(2, 1), 64) << row; // untouched before the first point
        }
    std::vector<u16> values;
    for (u16 row = 4; row < 8; ++row)
        for (u16 tick = 0; tick < 6; ++tick) {
            at(row, tick);
            values.push_back(param(2, 1));
        }
    ASSERT_EQ(values.size(), 24u);
    // Four rows of six ticks make 24 steps. The change is truncated, not the value: at k = 5, 500
    // / 24 = 20.8 counts as 20 and leaves 80, where truncating 79.2 would give 79.
    for (int k = 0; k < 24; ++k) EXPECT_EQ(values[k], 100 - (100 * k) / 24) << k; // toward zero
    at(8, 0);
    EXPECT_EQ(param(2, 1), 0);
    EXPECT_EQ(TrackParamsChanged[2], 2u); // only envelope 1 still assigns
    at(9, 0);
    EXPECT_EQ(TrackParamsChanged[2], 0u);      // after the last points: nothing
    EXPECT_EQ(SavedEffectParams[2][1][1], 64); // automation leaves the saved values alone
}

TEST_F(TrackFxAutomationTest, APatternsEffectIsSwitchedToAndComputedAtOnce) {
    MixFreq = 44100;
    AutomationEffect[0][2] = 3; // Filter
    // The point would select type 1, whose middle tap is 8192 - 1486, so finding 1486 at row 0
    // shows that the default type 0 was computed.
    points(0, {{16, 1}});       // its first point lies far ahead
    FXTrack = 5;
    at(0, 0);
    EXPECT_EQ(TrackSettings[2].EffectSlot, 3);
    EXPECT_EQ(FIRKernels[2][12], 1486); // the kernel exists before the first point
    EXPECT_EQ(FXChangedParams.load(), 0u);
    at(16, 0);
    EXPECT_EQ(FXChangedParams.load(), 0u); // another track than the window's
    FXTrack = 2;
    at(16, 0);
    EXPECT_EQ(FXChangedParams.load(), 1u);
    AutomationEffect[0][2] = 64; // no such slot: nothing switches
    at(0, 0);
    EXPECT_EQ(TrackSettings[2].EffectSlot, 3);
}

} // namespace
} // namespace qv2
