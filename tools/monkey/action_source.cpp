#include "tools/monkey/action_source.h"

#include <array>
#include <deque>
#include <random>
#include <utility>
#include <vector>

namespace qv2::monkey {

namespace {

// X key codes of a PC keyboard: the scan code + 8.
constexpr int EscapeKey = 9, ReturnKey = 36, DownKey = 116, RightKey = 114, F4Key = 70;
constexpr int F9Key = 75, F10Key = 76, F11Key = 95, F12Key = 96;
constexpr int FirstKey = 9, LastKey = 135;

// The keys that show the tool windows and the pages.
constexpr std::array<std::pair<int, unsigned>, 9> WindowKeys{{
    {F9Key, 0},
    {F10Key, 0},
    {F11Key, 0},
    {F12Key, 0},
    {F11Key, ControlKey},
    {F11Key, ShiftKey},
    {F12Key, ShiftKey},
    {F9Key, ShiftKey},
    {F10Key, ShiftKey},
}};

// A dialog on top for this many actions gets an Escape, and every few actions more another one; one that
// ignores Escape gets the window manager's close key after twice as long.
constexpr int DialogPatience = 8;
constexpr int DialogRetry = 4;

class Generator final : public ActionSource {
public:
    explicit Generator(std::uint64_t seed) : rng_(seed) {}

    std::optional<NextAction> next(int dialogTurns) override {
        if (dialogTurns >= DialogPatience && (dialogTurns - DialogPatience) % DialogRetry == 0)
            return NextAction{key(EscapeKey, 0),
                              "a dialog on top for " + std::to_string(dialogTurns) + " actions"};
        if (dialogTurns >= 2 * DialogPatience && (dialogTurns - DialogPatience) % DialogRetry == 2)
            return NextAction{key(F4Key, AltKey), "the dialog ignored Escape"};
        if (queue_.empty()) fill();
        Action a = queue_.front();
        queue_.pop_front();
        return NextAction{a, {}};
    }

private:
    using Maker = void (Generator::*)();
    struct Weighted {
        int weight;
        Maker make;
    };
    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    double fraction() { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_); }
    bool chance(int percent) { return uniform(0, 99) < percent; }

    // Mostly short pauses, now and then a long one that lets playback and redraws run.
    int delay() { return chance(3) ? uniform(1000, 3000) : uniform(30, 250); }

    Action key(int code, unsigned modifiers) {
        Action a;
        a.kind = ActionKind::Key;
        a.code = code;
        a.modifiers = modifiers;
        return a;
    }
    void push(Action a) {
        a.delayMs = delay();
        queue_.push_back(a);
    }

    void fill() {
        static constexpr std::array<Weighted, 7> Table{{
            {40, &Generator::randomKey},
            {6, &Generator::windowKey},
            {26, &Generator::click},
            {8, &Generator::drag},
            {8, &Generator::wheel},
            {6, &Generator::menu},
            {6, &Generator::escape},
        }};
        int total = 0;
        for (const auto& w : Table) total += w.weight;
        int pick = uniform(0, total - 1);
        for (const auto& w : Table) {
            if (pick < w.weight) {
                (this->*w.make)();
                return;
            }
            pick -= w.weight;
        }
    }

    void randomKey() {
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
        push(key(uniform(FirstKey, LastKey), mods));
    }
    void windowKey() {
        const auto& [code, mods] = WindowKeys[static_cast<std::size_t>(uniform(0, WindowKeys.size() - 1))];
        push(key(code, mods));
    }
    void escape() { push(key(EscapeKey, 0)); }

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
    void click() {
        const int button = chance(80) ? 1 : chance(75) ? 3 : 2;
        const int count = chance(15) ? 2 : 1;
        push(mouse(ActionKind::Click, button, count, chance(85) ? 0u : chance(65) ? ShiftKey : ControlKey));
    }
    void drag() {
        Action a = mouse(ActionKind::Drag, 1, 1, chance(85) ? 0u : ShiftKey);
        a.x2 = fraction();
        a.y2 = fraction();
        push(a);
    }
    void wheel() {
        const int button = chance(90) ? uniform(4, 5) : uniform(6, 7);
        const int steps = uniform(1, 5);
        push(mouse(ActionKind::Wheel, button, steps, chance(80) ? 0u : chance(50) ? ControlKey : ShiftKey));
    }
    // A click in the menu bar's strip at the top of the window, a walk down and across, then Return or
    // Escape.
    void menu() {
        Action open = mouse(ActionKind::Click, 1, 1, 0);
        open.x *= 0.6;
        open.y = 0.004 + open.y * 0.012;
        push(open);
        for (int i = uniform(0, 2); i > 0; --i) push(key(RightKey, 0));
        for (int i = uniform(0, 6); i > 0; --i) push(key(DownKey, 0));
        push(key(chance(70) ? ReturnKey : EscapeKey, 0));
    }

    std::mt19937_64 rng_;
    std::deque<Action> queue_;
};

class Replay final : public ActionSource {
public:
    explicit Replay(std::vector<Action> actions) : actions_(std::move(actions)) {}
    std::optional<NextAction> next(int) override {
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
