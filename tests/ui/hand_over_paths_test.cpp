// Paths at the 255-byte limit handed over by a later start over a real local socket, and chosen in File >
// Open: up to 255 bytes the module is read, above it Msg[18] names the path and nothing is read.
#include <gtest/gtest.h>

#include "core/song_state.h"
#include "core/user_texts.h"
#include "formats/native/qv2_module.h"
#include "hand_over_fixture.h"

namespace qv2 {
namespace {

class LongPaths : public test::HandOverFormTest {
protected:
    // An existing module whose absolute path is `bytes` long: folders of 100 characters, then the name.
    std::string moduleOfLength(std::size_t bytes, const std::string& title) {
        std::filesystem::path path = folder.path();
        while (bytes - path.string().size() > 120) path /= std::string(100, 'd');
        std::filesystem::create_directories(path);
        const std::size_t nameLength = bytes - path.string().size() - 1;
        path /= std::string(nameLength - 4, 'n') + ".qv2";
        EXPECT_EQ(path.string().size(), bytes);
        const std::string kept = ModuleTitle.str();
        ModuleTitle = title;
        EXPECT_TRUE(SaveQV2Module(Path("short.qv2")));
        std::filesystem::copy_file(Path("short.qv2"), path,
                                   std::filesystem::copy_options::overwrite_existing);
        ModuleTitle = kept;
        return path.string();
    }
};

TEST_F(LongPaths, TheHandOverKeepsTheLimitExactly) {
    struct Case {
        std::size_t bytes;
        bool read;
    };
    for (const Case c : {Case{254, true}, Case{255, true}, Case{256, false}, Case{305, false}}) {
        SCOPED_TRACE(c.bytes);
        const std::string path = moduleOfLength(c.bytes, "handed " + std::to_string(c.bytes));
        prompter.shown.clear();
        ASSERT_TRUE(handOver(path));
        if (c.read) {
            EXPECT_TRUE(prompter.shown.empty());
            EXPECT_EQ(ModuleTitle.str(), "handed " + std::to_string(c.bytes));
            EXPECT_EQ(ModuleFileName.str(), path);
        } else {
            ASSERT_EQ(prompter.shown.size(), 1u);
            EXPECT_EQ(prompter.shown[0].text, MsgWith(18, path));
            EXPECT_EQ(ModuleTitle.str(), "handed 255"); // the song stays
            EXPECT_NE(ModuleFileName.str(), path.substr(0, 255));
        }
    }
    // A short name handed over from a deep folder: the absolute path is what counts, the text is shown.
    const std::filesystem::path path = moduleOfLength(305, "deep");
    prompter.shown.clear();
    ASSERT_TRUE(handOver(path.filename().string(), path.parent_path().string()));
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, MsgWith(18, path.filename().string()));
    EXPECT_EQ(ModuleTitle.str(), "handed 255");
}

TEST_F(LongPaths, FileOpenKeepsTheSameLimit) {
    for (const std::size_t bytes : {255u, 256u, 305u}) {
        SCOPED_TRACE(bytes);
        const std::string path = moduleOfLength(bytes, "opened " + std::to_string(bytes));
        prompter.shown.clear();
        prompter.texts = {path};
        form.Open();
        if (bytes <= 255) {
            EXPECT_TRUE(prompter.shown.empty());
            EXPECT_EQ(ModuleFileName.str(), path);
        } else {
            ASSERT_EQ(prompter.shown.size(), 1u);
            EXPECT_EQ(prompter.shown[0].text, MsgWith(18, path));
            EXPECT_EQ(ModuleTitle.str(), "opened 255");
        }
    }
}

} // namespace
} // namespace qv2
