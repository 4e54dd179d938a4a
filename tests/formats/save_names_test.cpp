// Default names of the save dialogs.
#include <gtest/gtest.h>
#include <utility>

#include "core/config_state.h"
#include "core/user_texts.h"
#include "formats/samples/save_names.h"

namespace qv2 {
namespace {

// Checks the name and file type a save dialog opens with, then the extension put on a name typed
// without one. The calls take strings, some with a mode or a type number, and their results are
// compared directly. Language 1 has to be set first, since the empty-name case expects the English
// word Untitled.
TEST(SaveNames, SampleSaveDefaults) {
    Language = 1;
    SetLanguage();
    const struct {
        const char* path;
        const char* name;
        const char* shown;
        // Counts from 1: .qvs, .wav, .aif, then .iff; the .mp3 cases fall back to 1.
        int index;
    } cases[] = {
        {"/s/kick.aif", "kick", "/s/kick.aif", 3},
        {"/s/kick.mp3", "", "/s/kick.mp3", 1},
        {"", "kick.WAV", "kick.WAV", 2},
        {"", "kick", "kick.qvs", 1},
        {"", "kick.mp3", "kick.qvs", 1},
        {"", "", "Untitled.qvs", 1},
        {"", "a:b", "", 1},
    };
    for (const auto& c : cases) {
        const SaveDefault d = SampleSaveDefault(c.path, c.name);
        EXPECT_EQ(d.name, c.shown) << c.name;
        EXPECT_EQ(d.filterIndex, c.index) << c.name;
    }
    // A name typed without an extension gets the chosen type's, in lower case.
    for (const auto& [index, named] : {std::pair{1, "a.qvs"}, {2, "a.wav"}, {3, "a.aif"}, {4, "a.iff"}})
        EXPECT_EQ(WithSampleSaveExtension("a", index), named);
    EXPECT_EQ(WithSampleSaveExtension("a.WAV", 1), "a.WAV") << "a typed extension stays as typed";
    EXPECT_EQ(WithSampleSaveExtension("a", 5), "a") << "the extensions' formats add nothing";
    EXPECT_EQ(WithSampleSaveExtension("a.wav", 1), "a.wav");
    // A name with a character such as ? or : gives an empty default instead of a repaired one.
    EXPECT_EQ(SampleLoadDefault("", "x?y"), "");
}

TEST(SaveNames, InstrumentSaveDefaults) {
    EXPECT_EQ(InstrumentSaveDefault("pad", false), "pad.qvi");
    EXPECT_EQ(InstrumentSaveDefault("pad", true), "pad.xi");
    EXPECT_EQ(InstrumentSaveDefault("p|d", true), "");
    EXPECT_EQ(InstrumentSaveDefault("", false), "");
    EXPECT_EQ(WithInstrumentExtension("pad", false, 1), "pad.qvi");
    // Without the flag .xi is type 2; with it, .xi is already type 1.
    EXPECT_EQ(WithInstrumentExtension("pad", false, 2), "pad.xi");
    EXPECT_EQ(WithInstrumentExtension("pad", true, 1), "pad.xi");
    EXPECT_EQ(WithInstrumentExtension("pad.xi", false, 1), "pad.xi");
}

} // namespace
} // namespace qv2
