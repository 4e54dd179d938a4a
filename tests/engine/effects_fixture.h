// The engine with its built-in effect commands and filter types registered, as at start-up, and helpers to
// write commands into cells, to run one command set on voice 0 of track 0 tick by tick, and to collect the
// notices the commands post.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/effect_registry.h"
#include "engine/effects/builtin_effects.h"
#include "engine/effects/ft_effects.h"
#include "engine/filter/instrument_filter.h"
#include "engine/note_trigger.h"
#include "engine/notices.h"
#include "engine_fixture.h"

namespace qv2::test {

class NoticeRecorder : public NoticeSink {
public:
    std::vector<Notice> notices;
    void notice(const Notice& n) override { notices.push_back(n); }
    int count(NoticeKind kind) const {
        int n = 0;
        for (const Notice& x : notices) n += x.kind == kind;
        return n;
    }
};

class EffectsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterBuiltinEffects();
        RegisterFilters();
        EngineNotices().reset();
        RenderTrack = 0;
    }
    void TearDown() override {
        EngineNotices().reset();
        EngineTest::TearDown();
    }

    // Native command `effect` with its 16-bit parameter in a cell.
    static void Command(int pattern, int row, int track, u8 effect, u16 param) {
        TPatternCell& c = Cell(pattern, row, track);
        c.Effect = effect;
        c.Param = param;
    }
    // A FastTracker effect (0..35) in a native cell: command $00.
    static void FT(int pattern, int row, int track, u8 effect, u8 x) {
        Command(pattern, row, track, 0x00, static_cast<u16>(effect << 8 | x));
    }
    // An Impulse Tracker letter in a native cell: command $10.
    static void IT(int pattern, int row, int track, char letter, u8 x) {
        Command(pattern, row, track, 0x10, static_cast<u16>((letter - 'A' + 1) << 8 | x));
    }
    static constexpr u16 ITParam(char letter, u8 x) { return static_cast<u16>((letter - 'A' + 1) << 8 | x); }

    // Calls the handler of native command `effect` on voice 0 of track 0 at `tick` with a cell of `note`.
    static void RunNative(u8 effect, u16 param, u32 tick, u8 note = 0) {
        u8 cell[NativeCellSize] = {
            note, 0, 0, 0, effect, static_cast<u8>(param), static_cast<u8>(param >> 8)};
        RenderTrack = 0;
        if (TEffectHandler h = EffectCommandHandlers[effect]) h(effect, tick, param, &Voice(0), cell);
    }
    // Runs the FastTracker effect on voice 0 of track 0 at `tick` (a native cell of `note` without volume).
    static void RunFT(u8 effect, u8 x, u32 tick, u8 volumeColumn = 0, u8 note = 0) {
        u8 cell[NativeCellSize] = {note, 0, 0, 0, 0, x, effect};
        RenderTrack = 0;
        ProcessFTEffect(Voice(0), effect, volumeColumn, x, cell, tick);
    }

    // A field of voice 0 of track 0 after each of `ticks` ticks of `run` (tick 0 first).
    template <typename Field>
    static std::vector<double> PerTick(int ticks, const std::function<void(u32)>& run, Field field) {
        std::vector<double> values;
        for (int t = 0; t < ticks; ++t) {
            run(static_cast<u32>(t));
            values.push_back(static_cast<double>(field(Voice(0))));
        }
        return values;
    }

    std::vector<Notice> DrainNotices() {
        NoticeRecorder r;
        EngineNotices().drain(r);
        return r.notices;
    }
};

} // namespace qv2::test
