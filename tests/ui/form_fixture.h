// A main window made as the program makes it: its own registry, the virtual audio and MIDI back-ends, a
// scripted prompter and the program's hooks; released at the end of the test.
#pragma once

#include <gtest/gtest.h>

#include "app/app_init.h"
#include "core/services.h"
#include "engine/output/output_state.h"
#include "platform/audio/virtual_audio.h"
#include "platform/midi/virtual_midi.h"
#include "platform/registry.h"
#include "support/scripted_prompter.h"
#include "support/temp_folder.h"
#include "ui/main/main_form.h"
#include "ui/main/services/program_hooks.h"

namespace qv2::test {

class FormTest : public ::testing::Test {
protected:
    TempFolder folder;
    RegistryStore store{folder.path() / "registry"};
    ScopedRegistry scopedStore{store};
    SimClock simClock;
    audio::VirtualAudio audio{simClock};
    midi::VirtualMidi midi{simClock};
    ScriptedPrompter prompter;
    TQV2Form form;
    ProgramHooks hooks{form};
    ScopedServices services{&prompter, &hooks, &simClock};

    void SetUp() override {
        form.Create({&audio, &midi});
        form.SetWindowsMade();
    }
    void TearDown() override {
        if (!form.Released()) form.Release();
        SetSoundBackends(nullptr, nullptr);
    }
    std::string Path(const std::string& name) const { return (folder / name).string(); }
};

} // namespace qv2::test
