// Unreal packages: the module inside read by its format's reader from its own start, both name forms,
// refusals and read errors with the song untouched, the inner reader's own messages, the corpus.
#include <gtest/gtest.h>

#include "core/file_state.h"
#include "formats/modules/module_loader.h"
#include "formats/modules/umx_container.h"
#include "module_import_fixture.h"

namespace qv2 {
namespace {

using test::Image;
using test::UMXSpec;

// Loads packages that wrap a complete module and compares the song with what the inner module
// should give. The tests build a UMXSpec, turn it into bytes with umxFile and either call
// ImportUMXContainer directly or go through LoadModule. The first name in the package tells the
// inner format. The song's global tables hold the result, so values needed after a second load are
// copied first.
class UMXContainer : public test::ModuleImportTest {
protected:
    bool load(const UMXSpec& u) { return ImportUMXContainer(module("m.umx", test::umxFile(u))); }
    // Carries one sample, one instrument and one pattern with a single note at row 1, channel 2,
    // the cell that the comparison with the bare file reads.
    static Image innerIT() {
        test::ITFileSpec f;
        f.title = "Inner";
        f.samples = {{.name = "Data", .data = {1, 2, 3, 4}}};
        f.instruments = {{}};
        f.patterns = {
            {.packed = test::itPattern({{.row = 1, .channel = 2, .note = 60, .instrument = 1}}, 64)}};
        return test::itFile(f);
    }
};

TEST_F(UMXContainer, AnITInsideReadsAsTheITAlone) {
    // Loaded without a package first, as the reference; the copies below are needed because the
    // later loads write to the same tables.
    ASSERT_TRUE(LoadModule(module("alone.it", innerIT())));
    const Image alone = test::bankData(0);
    const TPatternCell cell = *NativeCell(PatternData[0], 1, 2);
    // 0x40 | 61 is 125, so one version lies below 64 and two, 68 and 125, have the 0x40 bit set.
    for (u32 version : {61u, 68u, 0x40u | 61u}) {
        SCOPED_TRACE(version);
        UMXSpec u;
        u.version = version;
        u.names[0] = "it";
        u.names[3] = std::string(20, 'x');
        u.module = innerIT();
        // Overwritten so that finding Inner below proves the title was read again in this round.
        ModuleTitle = "Before";
        ASSERT_TRUE(LoadModule(module("m.umx", test::umxFile(u))));
        EXPECT_TRUE(messages().empty());
        EXPECT_EQ(ModuleTitle.str(), "Inner");
        EXPECT_EQ(test::bankData(0), alone);
        EXPECT_EQ(std::memcmp(NativeCell(PatternData[0], 1, 2), &cell, sizeof cell), 0);
        EXPECT_EQ(InstrumentUsed[0], 1);
    }
}

TEST_F(UMXContainer, OtherFormatsInside) {
    UMXSpec u;
    u.names[0] = "S3M";
    test::S3MFileSpec s;
    s.title = "Inner S3M";
    u.module = test::s3mFile(s);
    ASSERT_TRUE(load(u)) << (messages().empty() ? "" : messages()[0]);
    EXPECT_EQ(ModuleTitle.str(), "Inner S3M");
    EXPECT_EQ(ModuleMode, 1);
    // The first name is matched without regard to case: "it", "S3M" and "Mod" are all taken.
    u.names[0] = "Mod";
    test::MODFileSpec m;
    m.title = "Inner MOD";
    u.module = test::modFile(m);
    ASSERT_TRUE(load(u)) << (messages().empty() ? "" : messages()[0]);
    EXPECT_EQ(ModuleTitle.str(), "Inner MOD");
}

TEST_F(UMXContainer, RefusalsAndReadErrorsLeaveTheSong) {
    // Starts from a whole package and applies one change, so a refusal can be put down to that
    // change alone.
    auto with = [](auto change) {
        UMXSpec u;
        u.module = innerIT();
        change(u);
        return test::umxFile(u);
    };
    Image scanToEnd = with([](UMXSpec& u) { u.module.clear(); });
    scanToEnd.resize(scanToEnd.size() - 1); // the size byte: the search meets only zeros
    Image namesPastEnd = with([](UMXSpec&) {});
    namesPastEnd.resize(90);
    const std::tuple<const char*, Image, int> cases[] = {
        {"signature", with([](UMXSpec& u) { u.signature = 0x12345678; }), MsgInvalidFormat},
        {"unknown first name", with([](UMXSpec& u) { u.names[0] = "OGG"; }), MsgInvalidFormat},
        {"a first name that only starts like one", with([](UMXSpec& u) { u.names[0] = "ITX"; }),
         MsgInvalidFormat},
        {"the search runs to the end", scanToEnd, MsgReadError},
        {"the names run past the end", namesPastEnd, MsgReadError},
        {"cut in the header", Image({0xC1, 0x83, 0x2A, 0x9E, 61}), MsgReadError},
    };
    for (const auto& [what, image, msg] : cases) {
        SCOPED_TRACE(what);
        markSong();
        EXPECT_FALSE(ImportUMXContainer(module("bad.umx", image)));
        expectUntouched(msg);
        EXPECT_EQ(engine.count("closeSound"), 0) << "the container leaves the audio output alone";
    }
    // The inner reader's refusal is reported once, by that reader.
    markSong();
    // Only the first byte of the inner module is spoiled; the package around it stays intact.
    EXPECT_FALSE(ImportUMXContainer(module("inner.umx", with([](UMXSpec& u) { u.module[0] = 'X'; }))));
    expectUntouched(MsgInvalidFormat);
}

// The corpus's package holds an extended module.
TEST_F(UMXContainer, EveryCorpusPackageLoadsOrIsRefusedCleanly) {
    checkCorpus("playback", ".umx", ImportUMXContainer, 1);
}

} // namespace
} // namespace qv2
