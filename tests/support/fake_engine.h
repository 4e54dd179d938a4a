// An engine link for tests: records every call as one line of text and opens and closes a pretend output
// (SoundEnabled follows it). Installed for the lifetime of the object; the no-op link returns afterwards.
#pragma once

#include <string>
#include <vector>

#include "core/audio_settings.h"
#include "core/engine_link.h"

namespace qv2::test {

// Installs its own lambdas in the shared engine link, so code that calls the engine reaches this
// object instead. The lambdas capture nothing and find the object through current(), so one
// FakeEngine should live at a time: a second would take over the recording, and its end would
// reset the link for both.
class FakeEngine {
public:
    std::vector<std::string> calls;
    bool outputWorks = true; // openSound succeeds

    FakeEngine() {
        current() = this;
        EngineLink& l = engineLink();
        // Voice 3 and sample 260 give "stopVoices(3,260,xm)", or "stopVoices(3,260)" when xm is
        // false.
        l.stopVoices = [](u8 i, u16 s, bool xm) {
            rec("stopVoices(" + std::to_string(i) + "," + std::to_string(s) + (xm ? ",xm)" : ")"));
        };
        l.stopInstrumentVoices = [](u8 i) { rec("stopInstrumentVoices(" + std::to_string(i) + ")"); };
        l.clearVoices = [] { rec("clearVoices"); };
        l.applyTrackMuteSolo = [] { rec("applyTrackMuteSolo"); };
        l.applyInstrumentMuteSolo = [] { rec("applyInstrumentMuteSolo"); };
        l.applySampleMuteSolo = [] { rec("applySampleMuteSolo"); };
        l.calcInstrumentFilter = [](u8 i) { rec("calcInstrumentFilter(" + std::to_string(i) + ")"); };
        l.clearInstrumentFilters = [] { rec("clearInstrumentFilters"); };
        l.resetSavedEffectParams = [] { rec("resetSavedEffectParams"); };
        l.resetTrackBuffers = [] { rec("resetTrackBuffers"); };
        l.updateRowPointers = [] { rec("updateRowPointers"); };
        l.openSound = [] {
            rec("openSound");
            // With outputWorks false the flag keeps its earlier value, and that value is the
            // answer.
            if (current()->outputWorks) SoundEnabled.store(1);
            return SoundEnabled.load() != 0;
        };
        l.closeSound = [] {
            rec("closeSound");
            SoundEnabled.store(0);
        };
        l.updateTrackRouting = [] { rec("updateTrackRouting"); };
    }
    ~FakeEngine() {
        // The link goes first, so that no lambda is left installed once current() is null.
        ResetEngineLink();
        current() = nullptr;
    }
    FakeEngine(const FakeEngine&) = delete;
    FakeEngine& operator=(const FakeEngine&) = delete;

    // Compares whole lines, arguments included: "stopVoices" does not count "stopVoices(3,260)".
    int count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call;
        return n;
    }

private:
    // Returns a reference so that the constructor and destructor can assign the pointer.
    static FakeEngine*& current() {
        static FakeEngine* engine = nullptr;
        return engine;
    }
    // Needs a living FakeEngine, since the pointer is used unchecked.
    static void rec(std::string call) { current()->calls.push_back(std::move(call)); }
};

} // namespace qv2::test
