#include "tools/monkey/action_source.h"

#include <algorithm>
#include <array>
#include <deque>
#include <initializer_list>
#include <map>
#include <numeric>
#include <optional>
#include <random>
#include <string_view>
#include <utility>
#include <vector>

namespace qv2::monkey {

namespace {

// X key codes of a PC keyboard: the scan code + 8.
constexpr int EscapeKey = 9, TabKey = 23, ReturnKey = 36, SpaceKey = 65, UpKey = 111, LeftKey = 113,
              RightKey = 114, DownKey = 116, F4Key = 70, XKey = 53, AltLeftKey = 64;
constexpr int F9Key = 75, F10Key = 76, F11Key = 95, F12Key = 96;
constexpr int BKey = 56, EKey = 26, RKey = 27, FKey = 41;
constexpr int FirstKey = 9, LastKey = 135;

struct KeyPress {
    int code;
    unsigned modifiers;
};

// The keys that show the windows, the pages and the dialogs of the main window.
constexpr std::array<KeyPress, 15> WindowKeys{{
    {F9Key, 0},
    {F10Key, 0},
    {F11Key, 0},
    {F12Key, 0},
    {F11Key, ControlKey},
    {F11Key, ShiftKey},
    {F12Key, ShiftKey},
    {F9Key, ShiftKey},
    {F10Key, ShiftKey},
    {BKey, ControlKey},            // browser
    {EKey, ControlKey},            // export
    {EKey, ControlKey | ShiftKey}, // export again with the last settings
    {RKey, ControlKey},            // recorder
    {FKey, ControlKey},            // options
    {ReturnKey, AltKey},           // module parameters
}};

// Keys that end the program from its main window (Escape and Alt+X ask to quit, Alt+F4 closes it): sent
// there, they would end the run's song every minute.
constexpr std::array<KeyPress, 3> QuitKeys{{{EscapeKey, 0}, {XKey, AltKey}, {F4Key, AltKey}}};

// Walks through the menu bar's keys from the first menu opened by a click: Right opens the next menu with its
// first item active, or the active item's submenu; Left opens the menu before (from the first, the last
// one); Down and Up move through the items.
struct Errand {
    std::string_view why;
    std::initializer_list<KeyPress> keys;
};
constexpr KeyPress R{RightKey, 0}, L{LeftKey, 0}, D{DownKey, 0}, Enter{ReturnKey, 0};
// A key of Open clicks the first menu's title again.
constexpr KeyPress Open{0, 0};
const std::array<Errand, 7> Errands{{
    {"Module > Mode > native module", {R, R, R, Enter}},
    {"Module > Mode > XM module", {R, R, R, D, Enter}},
    {"Pattern > Drums Patterns, then the drums window", {L, L, L, L, L, D, D, Enter, {F12Key, ShiftKey}}},
    {"native module, Drums Patterns, drums window",
     {R, R, R, Enter, Open, L, L, L, L, L, D, D, Enter, {F12Key, ShiftKey}}},
    {"Pattern > Main window, then the pattern window", {L, L, L, L, L, D, D, D, Enter, {F12Key, 0}}},
    {"Edit > Cleanup", {R, D, D, D, D, Enter}},
    {"? > About", {L, {UpKey, 0}, Enter}},
}};

// Buttons that open a window shown from nowhere else, by a point in pixels from the window's left edge (a
// positive x) or its right edge (a negative x), and from its top (a positive y) or its bottom (a negative y),
// that lies inside the button in both languages (where the captions differ, the button moves: the point is
// where the French and English buttons overlap). A button the layout keeps in a corner stays there when the
// window is resized. A button on a page of tabs has its tab clicked first.
struct Spot {
    int x, y;
};
struct InnerButton {
    std::string_view window;
    std::string_view why;
    Spot button;
    std::optional<Spot> tab{};
};
const std::array<InnerButton, 4> InnerButtons{{
    {"drums", "the tool bar's Groove button", {281, 17}},           // the last icon before the edits
    {"export", "the Summary button at the bottom left", {51, -22}}, // the first of the bottom row
    // Right of the recent files on the General page; the longer French caption reaches further left.
    {"options", "the Windows configuration button on the General tab", {-60, -62}, Spot{45, 24}},
    // The fifth icon above the sample list of the General tab (native songs; XM songs have no such dialog):
    // its centre is at 325 in English, 337 in French, where the longer captions push the list right.
    {"instrument editor", "the Add a sample button on the General tab", {331, 50}, Spot{40, 16}},
}};

// Hands out 0..n-1 once each in a shuffled order, then shuffles again: over a run every item comes up as
// often as the others, which a plain random pick does not promise (one key of fifteen can go unpressed for
// twenty minutes).
class Deck {
public:
    explicit Deck(std::size_t n) : order_(n), next_(n) {
        std::iota(order_.begin(), order_.end(), std::size_t{0});
    }
    std::size_t draw(std::mt19937_64& rng) {
        if (next_ == order_.size()) {
            std::shuffle(order_.begin(), order_.end(), rng);
            next_ = 0;
        }
        return order_[next_++];
    }

private:
    std::vector<std::size_t> order_;
    std::size_t next_;
};

// A window other than the main window on top for this many actions gets an Escape, and every few actions
// more another one; one that ignores Escape gets the window manager's close key after twice as long.
constexpr int Patience = 24;
constexpr int Retry = 4;
// A focus walk goes one control further in its window at each walk, through this many controls of each of
// a few pages, then starts again.
constexpr int WalkControls = 30, WalkPages = 4;

class Generator final : public ActionSource {
public:
    explicit Generator(std::uint64_t seed) : rng_(seed) {}

    std::optional<NextAction> next(const Situation& now) override {
        // Between two closing keys at least Retry actions, and none in the middle of a walk or an errand.
        const int turns = now.turns;
        ++sinceClose_;
        if (turns < Patience) closes_ = 0;
        if (turns >= Patience && queue_.empty() && sinceClose_ >= Retry) {
            sinceClose_ = 0;
            if (turns >= 2 * Patience && closes_++ % 2 == 1)
                return NextAction{key(F4Key, AltKey), "the window ignored Escape"};
            return NextAction{key(EscapeKey, 0), "a window on top for " + std::to_string(turns) + " actions"};
        }
        while (queue_.empty()) fill(now); // a fill may choose nothing for this situation
        NextAction a = queue_.front();
        queue_.pop_front();
        return a;
    }

private:
    using Maker = void (Generator::*)(const Situation&);
    struct Weighted {
        int weight;
        Maker make;
    };
    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    double fraction(double lo = 0, double hi = 1) {
        return std::uniform_real_distribution<double>(lo, hi)(rng_);
    }
    bool chance(int percent) { return uniform(0, 99) < percent; }

    // Mostly short pauses, now and then a long one that lets playback and redraws run.
    int delay() { return chance(3) ? uniform(1000, 3000) : uniform(30, 250); }

    static Action key(int code, unsigned modifiers) {
        Action a;
        a.kind = ActionKind::Key;
        a.code = code;
        a.modifiers = modifiers;
        return a;
    }
    void push(Action a, std::string why = {}) {
        a.delayMs = delay();
        queue_.push_back({a, std::move(why)});
    }
    void pushKey(KeyPress k, std::string why = {}) { push(key(k.code, k.modifiers), std::move(why)); }

    void fill(const Situation& now) {
        static constexpr std::array<Weighted, 12> Table{{
            {34, &Generator::randomKey},
            {10, &Generator::windowKey},
            {20, &Generator::click},
            {8, &Generator::drag},
            {6, &Generator::wheel},
            {6, &Generator::menu},
            {6, &Generator::errand},
            {6, &Generator::focusWalk},
            {4, &Generator::escape},
            {1, &Generator::secondStart},
            {1, &Generator::drop},
            {2, &Generator::raise},
        }};
        // Another window gets more walks through its controls: that is where its inner dialogs open.
        if (!now.mainOnTop && chance(25) && innerButton(now)) return;
        if (!now.mainOnTop && chance(30)) return focusWalk(now);
        if (!now.mainOnTop && chance(15)) return sweep(now);
        int total = 0;
        for (const auto& w : Table) total += w.weight;
        int pick = uniform(0, total - 1);
        for (const auto& w : Table) {
            if (pick < w.weight) {
                (this->*w.make)(now);
                return;
            }
            pick -= w.weight;
        }
    }

    static bool Quits(const Action& a) {
        for (const KeyPress& k : QuitKeys)
            if (a.code == k.code && a.modifiers == k.modifiers) return true;
        return false;
    }

    void randomKey(const Situation& now) {
        static constexpr std::array<unsigned, 5> Mods{0, ShiftKey, ControlKey, AltKey, ControlKey | ShiftKey};
        static constexpr std::array<int, 5> ModWeights{60, 15, 15, 5, 5};
        int pick = uniform(0, 99);
        unsigned mods = 0;
        for (std::size_t i = 0; i < Mods.size(); ++i) {
            if (pick < ModWeights[i]) {
                mods = Mods[i];
                break;
            }
            pick -= ModWeights[i];
        }
        const Action a = key(uniform(FirstKey, LastKey), mods);
        if (now.mainOnTop && Quits(a)) return; // nothing this turn: the next fill chooses again
        push(a);
    }
    // From another window, most of the time the main window is first brought back by Escape (a box
    // takes no key of the main window).
    void windowKey(const Situation& now) {
        const KeyPress k = WindowKeys[windowKeys_.draw(rng_)];
        if (!now.mainOnTop && chance(60)) pushKey({EscapeKey, 0}, "back to the main window");
        pushKey(k);
    }
    void escape(const Situation& now) {
        if (!now.mainOnTop) push(key(EscapeKey, 0));
    }

    // A mouse action at a random point of the window.
    Action mouse(ActionKind kind, int button, int count, unsigned modifiers) {
        Action a;
        a.kind = kind;
        a.code = button;
        a.count = count;
        a.modifiers = modifiers;
        a.x = fraction();
        a.y = fraction();
        return a;
    }
    void click(const Situation&) {
        const int button = chance(80) ? 1 : chance(75) ? 3 : 2;
        const int count = chance(15) ? 2 : 1;
        Action a = mouse(ActionKind::Click, button, count,
                         chance(85)   ? 0u
                         : chance(65) ? ShiftKey
                                      : ControlKey);
        // A fifth of the clicks fall in the window's top strip: its tool bars, tabs and menu bar.
        if (chance(20)) a.y *= 0.1;
        push(a);
    }
    // In another window, a click in its top strip (tab bars, tool bars), each a step further along a
    // sequence that leaves no wide gap (the golden ratio's), so that each tool button is pressed in turn.
    void sweep(const Situation& now) {
        Action a = mouse(ActionKind::Click, 1, 1, 0);
        const int n = ++sweeps_[now.window];
        a.x = SweepFraction(n * 0.6180339887498949);
        a.y = 0.16 * SweepFraction(n * 0.7548776662466927);
        push(a);
    }
    // Left, right or middle drags of 2 to 24 steps; a right click while the left is held, a wheel step while
    // the middle is held; some start or end past the window's edge.
    void drag(const Situation&) {
        const int button = chance(70) ? 1 : chance(50) ? 3 : 2;
        Action a = mouse(ActionKind::Drag, button, uniform(2, 24),
                         chance(85)   ? 0u
                         : chance(50) ? ShiftKey
                                      : ControlKey);
        if (button == 1 && chance(15)) a.chord = 3;
        if (button == 2 && chance(30)) a.chord = uniform(4, 5);
        const bool past = chance(20);
        a.x2 = past ? fraction(-0.25, 1.25) : fraction();
        a.y2 = past ? fraction(-0.25, 1.25) : fraction();
        if (past && chance(30)) std::swap(a.x, a.x2), std::swap(a.y, a.y2); // from outside in
        push(a);
    }
    static double SweepFraction(double v) { return v - static_cast<int>(v); }
    void wheel(const Situation&) {
        const int button = chance(90) ? uniform(4, 5) : uniform(6, 7);
        const int steps = uniform(1, 5);
        push(mouse(ActionKind::Wheel, button, steps, chance(80) ? 0u : chance(50) ? ControlKey : ShiftKey));
    }
    // A click in the menu bar's strip at the top of the window, a walk across the menus and down one, into a
    // submenu now and then, then Return or Escape.
    void menu(const Situation&) {
        Action open = mouse(ActionKind::Click, 1, 1, 0);
        open.x *= 0.45; // across the menus' titles
        open.y = 0.004 + open.y * 0.012;
        push(open);
        for (int i = uniform(0, 3); i > 0; --i) pushKey({chance(70) ? RightKey : LeftKey, 0});
        for (int i = uniform(0, 8); i > 0; --i) pushKey({DownKey, 0});
        if (chance(40)) {
            pushKey({RightKey, 0}); // opens the item's submenu, or moves to the next menu
            for (int i = uniform(0, 6); i > 0; --i) pushKey({DownKey, 0});
        }
        // Alt alone closes a menu, and does nothing in the main window when the click opened none (Escape
        // would ask to quit there).
        pushKey({chance(75) ? ReturnKey : AltLeftKey, 0});
    }
    // A menu path that the random walk seldom takes: the modes, the drum section, the pattern window; from
    // the main window only.
    void errand(const Situation& now) {
        if (!now.mainOnTop) return;
        const Errand& e = Errands[errands_.draw(rng_)];
        Action open = key(0, 0);
        open.kind = ActionKind::Click;
        open.code = 1;
        open.x = 0.01; // on the first menu's title
        open.y = 0.008;
        push(open, std::string(e.why));
        for (const KeyPress& k : e.keys) {
            if (k.code == Open.code)
                push(open);
            else
                pushKey(k);
        }
    }
    // A click on the button of the window on top that opens another window (after its tab's); false when it
    // has none.
    bool innerButton(const Situation& now) {
        if (now.width <= 1 || now.height <= 1) return false;
        const auto click = [&](Spot at, std::string why) {
            Action a = mouse(ActionKind::Click, 1, 1, 0);
            const int x = at.x >= 0 ? at.x : now.width + at.x;
            const int y = at.y >= 0 ? at.y : now.height + at.y;
            // The middle of the pixel, so that the tester's rounding down lands on it.
            a.x = std::clamp((x + 0.5) / double(now.width - 1), 0.0, 1.0);
            a.y = std::clamp((y + 0.5) / double(now.height - 1), 0.0, 1.0);
            push(a, std::move(why));
        };
        for (const InnerButton& b : InnerButtons) {
            if (b.window != now.window) continue;
            if (b.tab) click(*b.tab, "the tab of " + std::string(b.why));
            click(b.button, std::string(b.why));
            return true;
        }
        return false;
    }
    // Through a window's controls by the keyboard: a page on (Ctrl+Tab), a number of controls on (Tab), then
    // Space or Return on the control reached. Each walk in a window goes one control further than the last
    // one there, so that every button of every page is pressed in turn.
    void focusWalk(const Situation& now) {
        const int walk = walks_[now.window]++;
        const int page = walk / WalkControls % WalkPages, control = walk % WalkControls + 1;
        for (int i = 0; i < page; ++i) pushKey({TabKey, ControlKey}, i == 0 ? "a walk in " + now.window : "");
        for (int i = 0; i < control; ++i)
            pushKey({TabKey, 0}, i == 0 && page == 0 ? "a walk in " + now.window : "");
        pushKey({chance(70) ? SpaceKey : ReturnKey, 0});
    }
    void secondStart(const Situation& now) {
        Action a = key(uniform(0, 99), 0);
        a.kind = ActionKind::Start;
        push(a, now.mainOnTop ? "" : "while " + now.window + " is on top");
    }
    void drop(const Situation&) {
        Action a = mouse(ActionKind::Drop, 0, 1, 0);
        a.code = uniform(0, 99);
        a.x2 = fraction();
        a.y2 = fraction();
        push(a);
    }

    // A window left behind another, brought forward as a task bar would.
    void raise(const Situation&) {
        Action a = key(uniform(0, 15), 0);
        a.kind = ActionKind::Raise;
        push(a);
    }

    std::mt19937_64 rng_;
    Deck windowKeys_{WindowKeys.size()};
    Deck errands_{Errands.size()};
    std::deque<NextAction> queue_;
    int sinceClose_ = Retry;            // actions since the last closing key
    int closes_ = 0;                    // closing keys sent to the window on top
    std::map<std::string, int> walks_;  // the focus walks made in each window
    std::map<std::string, int> sweeps_; // the clicks of the sweep along each window's top strip
};

class Replay final : public ActionSource {
public:
    explicit Replay(std::vector<Action> actions) : actions_(std::move(actions)) {}
    std::optional<NextAction> next(const Situation&) override {
        if (at_ >= actions_.size()) return std::nullopt;
        return NextAction{actions_[at_++], {}};
    }

private:
    std::vector<Action> actions_;
    std::size_t at_ = 0;
};

bool IsBlankOrComment(const std::string& line) {
    const auto first = line.find_first_not_of(" \t\r");
    return first == std::string::npos || line[first] == '#';
}

} // namespace

std::unique_ptr<ActionSource> RandomActions(std::uint64_t seed) {
    return std::make_unique<Generator>(seed);
}

std::unique_ptr<ActionSource> ReplayActions(std::istream& log, std::string& error) {
    std::vector<Action> actions;
    int number = 0;
    for (std::string line; std::getline(log, line);) {
        ++number;
        if (IsBlankOrComment(line)) continue;
        const auto a = ParseAction(line);
        if (!a) {
            error = "line " + std::to_string(number) + " is not an action: " + line;
            return nullptr;
        }
        actions.push_back(*a);
    }
    return std::make_unique<Replay>(std::move(actions));
}

} // namespace qv2::monkey
