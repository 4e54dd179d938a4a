// The importer tests' frame: a new song in English, module images written to files (and kept as seeds of
// the reader's fuzz target), what a refusal and a read error must leave, and an image's compressed
// sample blocks with their length words.
#pragma once

#include <string>
#include <vector>

#include "core/song_state.h"
#include "core/user_texts.h"
#include "sample_fixtures.h"
#include "support/corpus.h"
#include "support/module_images.h"

namespace qv2::test {

class ModuleImportTest : public SampleFileTest {
protected:
    // Writes the image as `name` (its extension chooses the fuzz target seeded) and returns the path.
    std::string module(const std::string& name, const Image& image) {
        writeFile(folder / name, image);
        const std::string ext = std::filesystem::path(name).extension().string().substr(1);
        if (image.size() <= 131072) {
            const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
            static int count = 0;
            WriteFuzzSeed("fuzz_" + ext + "_module", test + "-" + std::to_string(++count), image);
        }
        return path(name);
    }
    // The song before a load that must leave it as it was.
    void markSong() {
        ModuleTitle = "Before";
        NumTracks = 7;
        prompter.shown.clear();
    }
    void expectUntouched(int msg) {
        EXPECT_EQ(messages(), std::vector<std::string>{Msg[msg]});
        EXPECT_EQ(ModuleTitle.str(), "Before");
        EXPECT_EQ(NumTracks, 7);
    }
    // Every corpus file of `ext` in the playback folder and in the damaged files: the playback ones load
    // without a message; the others load, or fail with one message and leave the song as it was (a
    // refusal) or the empty song of the reader's mode (a read error). Each becomes a seed of the reader's
    // fuzz target.
    template <class Reader>
    void checkCorpus(const std::string& playbackFolder, const std::string& ext, Reader read, u8 mode) {
        std::size_t files = 0;
        for (const std::string& folderName : {playbackFolder, std::string("broken")}) {
            const bool playback = folderName == playbackFolder;
            for (const auto& file : CorpusFiles(folderName, ext)) {
                SCOPED_TRACE(file.string());
                ++files;
                markSong();
                const bool loaded = read(file.string());
                if (std::filesystem::file_size(file) <= 131072)
                    WriteFuzzSeed("fuzz_" + ext.substr(1) + "_module", file.filename().string(),
                                  ReadWholeFile(file));
                if (playback) {
                    EXPECT_TRUE(loaded) << (messages().empty() ? "" : messages()[0]);
                }
                if (loaded) {
                    EXPECT_TRUE(messages().empty());
                    continue;
                }
                ASSERT_EQ(messages().size(), 1u);
                if (ModuleTitle == "Before")
                    EXPECT_EQ(NumTracks, 7);
                else
                    expectEmptySong(mode);
            }
        }
        if (files == 0) GTEST_SKIP() << test::NoCorpusText();
    }
    void expectEmptySong(u8 mode) {
        EXPECT_EQ(messages(), std::vector<std::string>{Msg[MsgReadError]});
        EXPECT_TRUE(ModuleTitle.empty());
        EXPECT_EQ(ModuleMode, mode);
        EXPECT_EQ(SongLength, 1);
        for (int i = 0; i < 256; ++i) ASSERT_EQ(SampleData[i].load(), nullptr);
    }
};

// A spec with its defaults, changed by change(spec).
template <class Spec, class Change>
Spec With(Change change) {
    Spec spec;
    change(spec);
    return spec;
}

// A copy of a field of a packed record, for the test macros (which take references).
template <class T>
T FieldValue(T field) {
    return field;
}

// Compressed blocks, each after its u16 length.
inline Image withLengths(const std::vector<std::vector<u8>>& blocks) {
    ImageWriter w;
    for (const auto& b : blocks) w.le16(static_cast<u32>(b.size())).bytes(b);
    return w.b;
}

} // namespace qv2::test
