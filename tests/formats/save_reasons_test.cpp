// A save that fails says so in the user's language: the save's own message first, then the system's reason
// as a text of ours (a missing folder, a name too long), on every save path.
#include <functional>
#include <string>

#include "core/config_state.h"
#include "core/user_texts.h"
#include "file_fixture.h"
#include "formats/modules/xm_module.h"
#include "formats/native/envelope_file.h"
#include "formats/native/instrument_file.h"
#include "formats/native/pattern_file.h"
#include "formats/native/qv2_module.h"
#include "formats/samples/sample_files.h"

namespace qv2 {
namespace {

using test::FileTest;

// Runs eight kinds of save against two names that cannot be created, in languages 0 and 1, and
// compares the last message box with the save's own text followed by the system's reason. The
// paths table hides the differing signatures behind one bool call, and the causes table supplies
// language, file and expected reason. For each cause the language is switched first, so that Msg
// holds the texts the saves will show.
TEST_F(FileTest, AFailedSaveGivesItsMessageThenTheReasonInTheUsersLanguage) {
    struct Path {
        const char* what;
        int message;
        // True means saved; the two sample savers return 0 for success, so their entries compare
        // with 0 to fit.
        std::function<bool(const std::string&)> save;
    };
    const Path paths[] = {
        {"module", MsgSaveError, [](const std::string& f) { return SaveQV2Module(f); }},
        {"XM module", MsgSaveError, [](const std::string& f) { return ExportXMModule(f); }},
        {"pattern", MsgWriteError,
         [](const std::string& f) { return SavePatternFile(f, 0, PatternKindNative); }},
        {"instrument", MsgWriteError, [](const std::string& f) { return SaveInstrumentFile(f, 1, false); }},
        {"XI instrument", MsgWriteError, [](const std::string& f) { return SaveXIInstrument(f, 1, true); }},
        {"envelope", MsgWriteError,
         [](const std::string& f) { return SaveEnvelopeFile(f, 1, EnvVolume, EnvelopeTargetInstrument); }},
        {"sample", MsgWriteError,
         [](const std::string& f) { return SaveWaveSample(f.c_str(), 0, 1, 0, 0) == 0; }},
        {"QVS sample", MsgWriteError,
         [](const std::string& f) { return SaveQV2Sample(f.c_str(), 0, 1, 0, 0) == 0; }},
    };
    struct Cause {
        u16 language;
        std::string file;
        const char* reason;
    };
    const Cause causes[] = {
        {0, path("missing/x"), "Le fichier ou le dossier n'existe pas."},
        {1, path("missing/x"), "The file or folder does not exist."},
        {0, path(std::string(300, 'n')), "Le nom est trop long."},
        {1, path(std::string(300, 'n')), "The name is too long."},
    };
    const u16 language = Language;
    for (const Cause& c : causes) {
        Language = c.language;
        SetLanguage();
        for (const Path& p : paths) {
            SCOPED_TRACE(testing::Message() << p.what << ", " << c.reason);
            // Emptied before each save, so that the box read below comes from this save and not
            // from the one before.
            prompter.shown.clear();
            EXPECT_FALSE(p.save(c.file));
            // Stops here when no box was shown, because back() on an empty list is undefined.
            ASSERT_FALSE(boxes().empty());
            EXPECT_EQ(boxes().back(), std::string(Msg[p.message]) + "\r\n" + c.reason);
            EXPECT_EQ(prompter.shown.back().icon, MsgIcon::Stop);
        }
    }
    Language = language;
    SetLanguage();
}

} // namespace
} // namespace qv2
