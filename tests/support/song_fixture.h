// A new song with scripted services: a prompter that answers from a script, recording window hooks, a
// simulated clock and a fake engine whose output opens. Every test starts from the program's start state
// (support/start_state.h), so the song globals hold their start-up values.
#pragma once

#include <gtest/gtest.h>

#include "core/services.h"
#include "core/song_ops.h"
#include "support/fake_engine.h"
#include "support/recording_hooks.h"
#include "support/scripted_prompter.h"

namespace qv2::test {

class SongTest : public ::testing::Test {
protected:
    ScriptedPrompter prompter;
    RecordingHooks hooks;
    SimClock clock;
    FakeEngine engine;
    ScopedServices services{&prompter, &hooks, &clock};

    void SetUp() override {
        InitSongModel();
        hooks.clear();
        engine.calls.clear();
    }
    // Frees the song's blocks, so the leak checker sees only real leaks.
    void TearDown() override { ClearModule(ClearAll); }
};

} // namespace qv2::test
