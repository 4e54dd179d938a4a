// The random-input tester's parts that need no display: its log lines, the names of the windows its actions
// land in, and what its generator sends.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/monkey/action.h"
#include "tools/monkey/action_source.h"
#include "tools/monkey/window_names.h"

namespace qv2::monkey {
namespace {

TEST(MonkeyActionLog, EveryKindOfLineReadsBackAsWritten) {
    for (const char* line : {
             "120 key - 9",
             "30 key SCA 75",
             "45 click S 1 2 0.5000 0.0100",
             "45 wheel C 4 5 1.0000 0.0000",
             "80 drag - 1 8 0 0.1000 0.2000 0.9000 0.8000",
             "80 drag S 1 24 3 0.5000 0.5000 1.2500 -0.2500",
             "80 drag - 2 3 5 -0.1000 0.2000 0.3000 0.4000",
             "200 start - 17",
             "200 raise - 2",
             "200 drop - 3 0.1000 0.2000 0.3000 0.4000",
         }) {
        const auto a = ParseAction(line);
        ASSERT_TRUE(a) << line;
        EXPECT_EQ(FormatAction(*a), line);
    }
}

TEST(MonkeyActionLog, OlderDragsAndCommentsAreRead) {
    const auto a = ParseAction("80 drag - 1 0.1000 0.2000 0.9000 0.8000 # in mixer");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->count, 8);
    EXPECT_EQ(a->chord, 0);
    EXPECT_EQ(a->x2, 0.9);
}

TEST(MonkeyActionLog, MalformedLinesAreRefused) {
    for (const char* line : {
             "",
             "10 hop - 1",
             "10 key X 9",
             "-1 key - 9",
             "10 key - 9 extra",
             "10 click - 1 1 1.5 0.5",          // a click outside the window
             "10 click - 1 0 0.5 0.5",          // no press
             "10 drag - 1 8 0 0.1 0.2 1.3 0.5", // too far past the edge
             "10 drag - 1 0 0 0.1 0.2 0.3 0.5", // no step
             "10 drag - 1 8 1 0.1 0.2 0.3 0.5", // a chord of the held button
             "10 drag - 1 8 7 0.1 0.2 0.3 0.5", // a chord of no button
             "10 drag - 1 8.5 0 0.1 0.2 0.3 0.5",
             "10 drag - 1 0.1 0.2 0.3",
             "10 drop - 1 0.1 0.2 0.3 1.2",
             "10 start - 1 2",
         })
        EXPECT_FALSE(ParseAction(line)) << line;
}

TEST(MonkeyWindowNames, TitlesOfBothLanguagesNameTheirWindow) {
    struct Case {
        const char* title;
        bool modal;
        const char* name;
    };
    for (const Case& c : {
             Case{"Quorvalind 2 - [song.qv2]", false, "main window"},
             Case{"Quorvalind 2", false, "main window"},
             Case{"Samples", false, "sample editor"},
             Case{"\xc3\x89"
                  "chantillons",
                  false, "sample editor"},
             Case{"Samples", true, "add samples"},
             Case{"Echantillons", true, "add samples"},
             Case{"Table de mixage", false, "mixer"},
             Case{"Drums Pattern - 1F", false, "drums"},
             Case{"Motif de batterie - 00", false, "drums"},
             Case{"Pattern - 0A", false, "pattern window"},
             Case{"Fen\xc3\xaatres", true, "always-visible windows"},
             Case{"Windows", true, "always-visible windows"},
             Case{"R\xc3\xa9sum\xc3\xa9", true, "export summary"},
             Case{"Param\xc3\xa8tres", true, "module parameters"},
             Case{"A propos de Quorvalind", true, "about"},
             Case{"Load a module", true, "other: Load a module"},
             Case{"Groove", false, "groove"},
         })
        EXPECT_EQ(WindowName(c.title, c.modal), c.name) << c.title;
}

// What the generator sends over many actions, the main window on top for half of them and a dialog for the
// rest, with every line read back as written.
struct Sent {
    std::vector<std::string> lines;
    std::map<std::pair<int, unsigned>, int> keysInMain; // how many times each key went to the main window
    std::set<std::pair<int, unsigned>> keys;
    std::map<ActionKind, int> kinds;
    int chords = 0, pastEdge = 0, otherSteps = 0, rightDrags = 0, middleDrags = 0, submenus = 0;
};

Sent Generate(std::uint64_t seed, int count) {
    Sent sent;
    auto source = RandomActions(seed);
    int previousKey = 0;
    for (int i = 0; i < count; ++i) {
        const bool main = (i / 50) % 2 == 0;
        const auto next =
            source->next(Situation{main ? 0 : 1 + i % 50, main, main ? "main window" : "mixer"});
        EXPECT_TRUE(next);
        if (!next) break;
        const Action& a = next->action;
        const std::string line = FormatAction(a);
        const auto back = ParseAction(line);
        EXPECT_TRUE(back && FormatAction(*back) == line) << line;
        sent.lines.push_back(line);
        ++sent.kinds[a.kind];
        if (a.kind == ActionKind::Key) {
            if (main)
                ++sent.keysInMain[{a.code, a.modifiers}];
            else
                sent.keys.insert({a.code, a.modifiers});
            if (a.code == 114 && previousKey == 116) ++sent.submenus; // Right after Down
            previousKey = a.code;
        }
        if (a.kind == ActionKind::Drag) {
            sent.chords += a.chord != 0;
            sent.pastEdge += a.x2 < 0 || a.x2 > 1 || a.y2 < 0 || a.y2 > 1 || a.x < 0 || a.x > 1;
            sent.otherSteps += a.count != 8;
            sent.rightDrags += a.code == 3;
            sent.middleDrags += a.code == 2;
        }
    }
    return sent;
}

TEST(MonkeyGenerator, TheSameSeedSendsTheSameActions) {
    EXPECT_EQ(Generate(7, 2000).lines, Generate(7, 2000).lines);
    EXPECT_NE(Generate(7, 200).lines, Generate(8, 200).lines);
}

TEST(MonkeyGenerator, ReachesEveryWindowKeyAndKindButNeverQuitsTheMainWindow) {
    const Sent sent = Generate(1, 20000);
    // Escape, Alt+X and Alt+F4 end the program from its main window.
    for (const auto& quit : {std::pair{9, 0u}, {53, AltKey}, {70, AltKey}})
        EXPECT_FALSE(sent.keysInMain.count(quit)) << quit.first;
    EXPECT_TRUE(sent.keys.count({9, 0u})); // a dialog gets its Escapes
    // Browser, export, recorder, options and module parameters: each pressed about as often as the others (a
    // random pick among the window keys left one of them unpressed for a whole 20-minute run). Shift+F12, the
    // drums, also ends the fixed menu paths.
    const std::pair<int, unsigned> windowKeys[] = {
        {56, ControlKey}, {26, ControlKey}, {27, ControlKey}, {41, ControlKey}, {36, AltKey}};
    const auto presses = [&sent](std::pair<int, unsigned> k) {
        return sent.keysInMain.count(k) ? sent.keysInMain.at(k) : 0;
    };
    int total = 0;
    for (const auto& windowKey : windowKeys) total += presses(windowKey);
    const int mean = total / static_cast<int>(std::size(windowKeys));
    EXPECT_GT(mean, 15);
    for (const auto& windowKey : windowKeys) EXPECT_NEAR(presses(windowKey), mean, 4) << windowKey.first;
    EXPECT_GT(presses({96, ShiftKey}), mean);
    for (const ActionKind kind : {ActionKind::Key, ActionKind::Click, ActionKind::Drag, ActionKind::Wheel,
                                  ActionKind::Start, ActionKind::Drop, ActionKind::Raise})
        EXPECT_GT(sent.kinds.at(kind), 20) << static_cast<int>(kind);
    EXPECT_GT(sent.chords, 20);
    EXPECT_GT(sent.pastEdge, 20);
    EXPECT_GT(sent.otherSteps, 100);
    EXPECT_GT(sent.rightDrags, 20);
    EXPECT_GT(sent.middleDrags, 20);
    EXPECT_GT(sent.submenus, 20);
}

TEST(MonkeyGenerator, AWindowThatStaysGetsEscapeThenTheCloseKey) {
    auto source = RandomActions(3);
    int escapes = 0, closeKeys = 0, firstEscape = 0;
    for (int turns = 1; turns <= 150; ++turns) {
        const auto next = source->next(Situation{turns, false, "options"});
        ASSERT_TRUE(next);
        const Action& a = next->action;
        if (next->why.starts_with("a window on top")) {
            EXPECT_TRUE(a.kind == ActionKind::Key && a.code == 9 && a.modifiers == 0);
            if (escapes++ == 0) firstEscape = turns;
        }
        if (next->why.starts_with("the window ignored Escape")) {
            EXPECT_TRUE(a.kind == ActionKind::Key && a.code == 70 && a.modifiers == AltKey);
            ++closeKeys;
        }
    }
    EXPECT_GT(firstEscape, 4); // time to work in it first
    EXPECT_GE(escapes, 3);
    EXPECT_GE(closeKeys, 1);
}

// Walks through a window's controls reach each control of its first pages in turn, whatever else comes
// between them.
TEST(MonkeyGenerator, FocusWalksReachEveryControlOfAWindowInTurn) {
    auto source = RandomActions(5);
    std::set<std::pair<int, int>> reached; // (page, control)
    int pages = 0, tabs = 0;
    bool walking = false;
    for (int i = 0; i < 30000 && reached.size() < 120; ++i) {
        const auto next = source->next(Situation{1, false, "options"});
        ASSERT_TRUE(next);
        const Action& a = next->action;
        if (next->why.starts_with("a walk in options")) walking = true, pages = tabs = 0;
        if (!walking || a.kind != ActionKind::Key) continue;
        if (a.code == 23) (a.modifiers == ControlKey ? pages : tabs) += 1;
        if (a.code == 65 || a.code == 36) {
            reached.insert({pages, tabs});
            walking = false;
        }
    }
    for (int page = 0; page < 4; ++page)
        for (int control = 1; control <= 30; ++control)
            EXPECT_TRUE(reached.count({page, control})) << page << " " << control;
}

// The buttons that open the groove window and the export summary are pressed where they are, whatever the
// size of their window; other windows get no such click.
TEST(MonkeyGenerator, PressesTheButtonsThatOpenWindowsFromAnotherWindow) {
    struct Case {
        const char* window;
        int width, height;
        int x, y;       // the button's pixel, or -1 for no such click
        int tabX, tabY; // the tab's pixel clicked just before, or -1 for none
    };
    for (const Case& c :
         {Case{"drums", 1280, 410, 281, 17, -1, -1}, Case{"drums", 548, 300, 281, 17, -1, -1},
          Case{"export", 568, 320, 51, 298, -1, -1}, Case{"export", 700, 400, 51, 378, -1, -1},
          Case{"options", 672, 560, 612, 498, 45, 24}, Case{"options", 800, 600, 740, 538, 45, 24},
          Case{"mixer", 600, 400, -1, -1, -1, -1}, Case{"export", 0, 0, -1, -1, -1, -1}}) {
        auto source = RandomActions(11);
        int presses = 0;
        bool tabClicked = false;
        for (int i = 0; i < 400; ++i) {
            const auto next = source->next(Situation{1 + i % 20, false, c.window, c.width, c.height});
            ASSERT_TRUE(next);
            if (next->why.find("button") == std::string::npos) continue;
            const Action& a = next->action;
            EXPECT_EQ(a.kind, ActionKind::Click);
            EXPECT_EQ(a.code, 1);
            // As the tester places it: the window's corner plus the fraction of its size less one.
            const int x = static_cast<int>(a.x * (c.width - 1)), y = static_cast<int>(a.y * (c.height - 1));
            if (next->why.starts_with("the tab of")) {
                EXPECT_FALSE(tabClicked) << c.window;
                EXPECT_EQ(x, c.tabX) << c.window << " " << c.width;
                EXPECT_EQ(y, c.tabY) << c.window << " " << c.height;
                tabClicked = true;
                continue;
            }
            ++presses;
            EXPECT_EQ(tabClicked, c.tabX >= 0) << c.window << ": the tab goes just before its button";
            tabClicked = false;
            EXPECT_EQ(x, c.x) << c.window << " " << c.width;
            EXPECT_EQ(y, c.y) << c.window << " " << c.height;
        }
        if (c.x < 0)
            EXPECT_EQ(presses, 0) << c.window;
        else
            EXPECT_GT(presses, 10) << c.window;
    }
}

} // namespace
} // namespace qv2::monkey
