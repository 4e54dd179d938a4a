// qv2-monkey: random keys, clicks, drags, wheel turns and menus sent to the program on a real X display,
// every action logged so that a run can be replayed; it stops at a sanitizer report, a crash or a hang and
// says so. tools/monkey/run.sh prepares the display, the window manager, fresh folders and the confinement.
//   qv2-monkey --program P [--arg A]... --out DIR (--seconds N [--seed S] | --replay LOG)
//              [--songs DIR] [--drop DROP-PROGRAM] [--hang-seconds H] [--ping-seconds P]
// The songs of DIR are what second starts hand over and what drops drop (with the tester's drag source).
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tools/monkey/action.h"
#include "tools/monkey/action_source.h"
#include "tools/monkey/program_run.h"
#include "tools/monkey/window_names.h"
#include "tools/monkey/x_session.h"

namespace qv2::monkey {
namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    std::vector<std::string> program; // the program and its arguments
    std::filesystem::path out;
    double seconds = 60;
    std::uint64_t seed = 1;
    std::string replay;
    std::filesystem::path songs; // the songs of second starts and drops
    std::string dropProgram;     // the tester's drag source
    int hangSeconds = 60;        // a ping unanswered this long is a hang
    int pingSeconds = 3;         // how often the program is pinged and its log read
    int startSeconds =
        180; // how long the program may take to show a window (a sanitizer build, a busy machine)
};

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options o;
    std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (i + 1 >= args.size()) return std::nullopt;
        const std::string& v = args[++i];
        if (a == "--program")
            o.program.insert(o.program.begin(), v);
        else if (a == "--arg")
            o.program.push_back(v);
        else if (a == "--out")
            o.out = v;
        else if (a == "--seconds")
            o.seconds = std::atof(v.c_str());
        else if (a == "--seed")
            o.seed = std::strtoull(v.c_str(), nullptr, 10);
        else if (a == "--replay")
            o.replay = v;
        else if (a == "--songs")
            o.songs = v;
        else if (a == "--drop")
            o.dropProgram = v;
        else if (a == "--hang-seconds")
            o.hangSeconds = std::atoi(v.c_str());
        else if (a == "--ping-seconds")
            o.pingSeconds = std::atoi(v.c_str());
        else
            return std::nullopt;
    }
    if (o.program.empty() || o.out.empty() || o.seconds <= 0 || o.hangSeconds <= 0 || o.pingSeconds <= 0)
        return std::nullopt;
    return o;
}

void Sleep(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

class Monkey {
public:
    Monkey(Options options, XSession& x)
        : o_(std::move(options)), x_(x), programLog_((o_.out / "program.log").string()),
          run_(std::make_unique<ProgramRun>(o_.program, programLog_)) {}

    int run() {
        std::string error;
        std::unique_ptr<ActionSource> source;
        std::filesystem::path logPath = o_.out / "actions.log";
        if (o_.replay.empty()) {
            source = RandomActions(o_.seed);
        } else {
            std::ifstream in(o_.replay);
            if (!in) return usage("cannot read " + o_.replay);
            source = ReplayActions(in, error);
            if (!source) return usage(error);
            logPath = o_.out / "replayed.log";
        }
        log_.open(logPath, std::ios::trunc);
        std::ofstream(programLog_, std::ios::trunc).flush();
        log_ << "# qv2-monkey "
             << (o_.replay.empty() ? "seed " + std::to_string(o_.seed) : "replay of " + o_.replay) << ", "
             << o_.seconds << " s, program";
        for (const auto& a : o_.program) log_ << " " << a;
        log_ << "\n" << std::flush;
        logPath_ = logPath.string();

        songs_ = ListSongs(o_.songs);
        start_ = Clock::now();
        if (!startProgram()) return 1;
        int turns = 0;
        WindowId lastTop = 0;
        auto lastPing = Clock::now();
        auto lastWindow = Clock::now();
        for (;;) {
            if (o_.replay.empty() && elapsed() >= o_.seconds) break;
            const ExitStatus status = run_->poll();
            if (!status.running) {
                if (status.signalled || status.code != 0 || !report().empty())
                    return fail("the program ended: " + status.text(), report());
                log_ << "# the program ended by itself (exit status 0): started again\n";
                ++restarts_;
                if (!startProgram()) return 1;
                continue;
            }
            if (seconds(Clock::now() - lastPing) >= o_.pingSeconds) {
                if (const std::string r = report(); !r.empty())
                    return fail("the program reported a fault", r);
                lastPing = Clock::now();
            }
            if (!reapHelpers()) return 1;
            const auto top = x_.topWindow(run_->pid());
            if (!top) {
                // Iconified by a key or a click of the window manager's: shown again, as a task bar would.
                if (const auto hidden = x_.hiddenWindows(run_->pid()); !hidden.empty()) {
                    log_ << "# no window shown: the window manager shows " << x_.title(hidden.back())
                         << " again\n";
                    x_.activate(hidden.back());
                    Sleep(500);
                    continue;
                }
                // Alive without a window: its windows (withdrawn, popups) and threads say why.
                if (seconds(Clock::now() - lastWindow) > o_.startSeconds)
                    return fail("the program has shown no window for " + std::to_string(o_.startSeconds) +
                                    " s",
                                "--- its windows ---\n" + x_.describeWindows(run_->pid()) +
                                    "--- its threads ---\n" + run_->stacks());
                Sleep(100);
                continue;
            }
            lastWindow = Clock::now();
            const std::string topName = name(*top);
            const bool mainOnTop = topName == "main window";
            turns = mainOnTop ? 0 : *top == lastTop ? turns + 1 : 1;
            lastTop = *top;
            Situation now{turns, mainOnTop, topName};
            if (const auto r = x_.geometry(*top)) now.width = r->width, now.height = r->height;
            const auto next = source->next(now);
            if (!next) break;
            Sleep(next->action.delayMs);
            const std::string landed = perform(next->action);
            ++landed_[landed];
            log_ << FormatAction(next->action) << comment(next->action, next->why, landed) << "\n"
                 << std::flush;
            ++actions_;
            // The next choice waits for the program to have handled this action: its event loop answers a
            // ping sent after the input.
            if (!answers()) return 1;
            // And for the window manager to have managed the windows the program mapped meanwhile.
            if (wmSync_ && !x_.syncWindowManager(10000)) {
                wmSync_ = false;
                log_ << "# the window manager does not answer a request for a frame size: not asked again\n";
            }
        }
        return finish();
    }

private:
    static double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }
    double elapsed() const { return seconds(Clock::now() - start_); }
    std::string report() const { return FindReport(programLog_, 0, 120); }

    int usage(const std::string& what) {
        std::cerr << "monkey: " << what << "\n";
        return 2;
    }

    bool startProgram() {
        std::string error;
        if (!run_->start(error)) {
            fail(error, {});
            return false;
        }
        const auto end = Clock::now() + std::chrono::seconds(o_.startSeconds);
        while (Clock::now() < end) {
            if (!run_->poll().running) {
                fail("the program ended while starting: " + run_->poll().text(), report());
                return false;
            }
            if (x_.topWindow(run_->pid())) return true;
            Sleep(100);
        }
        fail("the program showed no window within " + std::to_string(o_.startSeconds) + " s", {});
        return false;
    }

    // Pings the program's top window, again every few seconds (the window pinged may go away meanwhile):
    // a hang leaves every ping unanswered for the whole bound.
    bool answers() {
        const auto end = Clock::now() + std::chrono::seconds(o_.hangSeconds);
        while (Clock::now() < end) {
            const auto top = x_.topWindow(run_->pid());
            if (!top) return true; // no window to ask: the loop waits for one
            if (x_.ping(*top, 3000)) return true;
        }
        if (!run_->poll().running) return true; // it ended meanwhile: the loop looks at how
        fail("the program did not answer for " + std::to_string(o_.hangSeconds) + " s (a hang)",
             "--- its threads ---\n" + run_->stacks());
        return false;
    }

    std::string comment(const Action& a, const std::string& why, const std::string& landed) {
        std::string c = "in " + landed;
        if (a.kind == ActionKind::Key) c += ", " + x_.keyName(a.code);
        if (!why.empty()) c += ": " + why;
        return " # " + c;
    }

    std::string name(WindowId window) { return WindowName(x_.title(window), x_.isModal(window)); }

    static std::vector<std::string> ListSongs(const std::filesystem::path& folder) {
        std::vector<std::string> songs;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
            if (entry.is_regular_file()) songs.push_back(entry.path().string());
        std::sort(songs.begin(), songs.end());
        return songs;
    }
    std::string song(int code) const {
        return songs_.empty() ? std::string() : songs_[static_cast<std::size_t>(code) % songs_.size()];
    }

    // A second start of the program with a song: it hands the song over to the running one and ends.
    void startSecond(const Action& a) {
        std::vector<std::string> argv{o_.program.front()};
        if (const std::string s = song(a.code); !s.empty()) argv.push_back(s);
        auto run = std::make_unique<ProgramRun>(argv, programLog_);
        std::string error;
        if (!run->start(error)) {
            log_ << "# the second start did not start: " << error << "\n";
            return;
        }
        helpers_.push_back({std::move(run), Clock::now(), "a second start of the program", false, restarts_});
    }

    // The drag source drags a song along the action's path and drops it there; it waits for the program,
    // which may open a box before it says the drop is done, so it runs beside the next actions.
    void startDrop(const Action& a, const Rect& r) {
        const std::string s = song(a.code);
        if (o_.dropProgram.empty() || s.empty()) return;
        const auto px = [&](double f) { return std::to_string(r.x + static_cast<int>(f * (r.width - 1))); };
        const auto py = [&](double f) { return std::to_string(r.y + static_cast<int>(f * (r.height - 1))); };
        auto run = std::make_unique<ProgramRun>(
            std::vector<std::string>{o_.dropProgram, px(a.x), py(a.y), px(a.x2), py(a.y2), "6", s},
            (o_.out / "drops.log").string());
        std::string error;
        if (!run->start(error)) {
            log_ << "# the drag source did not start: " << error << "\n";
            return;
        }
        helpers_.push_back({std::move(run), Clock::now(), "the drag source", true, restarts_});
    }

    // Second starts and drags that have ended: a second start must end cleanly and soon.
    bool reapHelpers() {
        static constexpr std::array<const char*, 6> DropEnds{"dropped",
                                                             "?",
                                                             "?",
                                                             "refused by the window",
                                                             "no window takes drops there",
                                                             "not finished in time"};
        for (auto h = helpers_.begin(); h != helpers_.end();) {
            const ExitStatus status = h->run->poll();
            if (status.running) {
                const bool late = !h->isDrop && seconds(Clock::now() - h->started) > o_.hangSeconds;
                if (late && h->restarts != restarts_) {
                    // The program ended before the start could hand over: the start became the program.
                    log_ << "# a second start outlived the program it was to hand over to: ended\n";
                    h->run->stop(5000);
                    h = helpers_.erase(h);
                    continue;
                }
                if (late)
                    return fail(std::string(h->what) + " did not end within " +
                                    std::to_string(o_.hangSeconds) + " s",
                                "--- its threads ---\n" + h->run->stacks()) == 0;
                ++h;
                continue;
            }
            if (h->isDrop) {
                const bool known = !status.signalled && status.code >= 0 &&
                                   status.code < static_cast<int>(DropEnds.size()) && status.code != 1;
                log_ << "# the drag source ended: "
                     << (known ? DropEnds[static_cast<std::size_t>(status.code)] : status.text()) << "\n";
            } else if (status.signalled || status.code != 0) {
                return fail(std::string(h->what) + " ended: " + status.text(), report()) == 0;
            }
            h = helpers_.erase(h);
        }
        return true;
    }

    // The action's button pressed `count` times with its modifiers held: held `holdMs`, `gapMs` between.
    void press(const Action& a, int holdMs, int gapMs) {
        x_.modifiers(a.modifiers, true);
        for (int i = 0; i < a.count; ++i) {
            x_.button(a.code, true);
            x_.flush();
            if (holdMs > 0) Sleep(holdMs);
            x_.button(a.code, false);
            x_.flush();
            Sleep(gapMs);
        }
        x_.modifiers(a.modifiers, false);
    }

    // Sends the action; returns the name of the window it landed in: the window under the pointer for a
    // mouse action, else the window on top.
    std::string perform(const Action& a) {
        if (a.kind == ActionKind::Start) {
            startSecond(a);
            return "second start";
        }
        if (a.kind == ActionKind::Raise) {
            const auto windows = x_.programWindows(run_->pid());
            if (windows.empty()) return "none";
            const WindowId w = windows[static_cast<std::size_t>(a.code) % windows.size()];
            x_.activate(w);
            return name(w);
        }
        const auto top = x_.topWindow(run_->pid());
        const auto rect = top ? x_.geometry(*top) : std::nullopt;
        if (!rect) return "none"; // the window went away during the pause
        const Rect screen = x_.screen();
        const auto point = [&](double fx, double fy) {
            const int x = rect->x + static_cast<int>(fx * (rect->width - 1));
            const int y = rect->y + static_cast<int>(fy * (rect->height - 1));
            return std::pair{std::clamp(x, 0, screen.width - 1), std::clamp(y, 0, screen.height - 1)};
        };
        const auto at = [&](double fx, double fy) {
            const auto [x, y] = point(fx, fy);
            x_.moveTo(x, y);
            x_.flush();
            Sleep(10);
        };
        std::string landed = name(*top);
        if (a.kind != ActionKind::Key) {
            const auto [x, y] = point(a.x, a.y);
            const auto under = x_.windowAt(run_->pid(), x, y);
            landed = under ? name(*under) : "outside";
        }
        switch (a.kind) {
        case ActionKind::Key:
            x_.modifiers(a.modifiers, true);
            x_.key(a.code, true);
            x_.flush();
            Sleep(15);
            x_.key(a.code, false);
            x_.modifiers(a.modifiers, false);
            break;
        case ActionKind::Click:
            at(a.x, a.y);
            press(a, 10, 40);
            break;
        case ActionKind::Drag:
            at(a.x, a.y);
            x_.modifiers(a.modifiers, true);
            x_.button(a.code, true);
            for (int step = 1; step <= a.count; ++step) {
                at(a.x + (a.x2 - a.x) * step / a.count, a.y + (a.y2 - a.y) * step / a.count);
                if (a.chord != 0 && step == (a.count + 1) / 2) {
                    x_.button(a.chord, true);
                    x_.flush();
                    x_.button(a.chord, false);
                }
            }
            x_.button(a.code, false);
            x_.modifiers(a.modifiers, false);
            break;
        case ActionKind::Wheel:
            at(a.x, a.y);
            press(a, 0, 20);
            break;
        case ActionKind::Drop: startDrop(a, *rect); break;
        case ActionKind::Start:
        case ActionKind::Raise: break;
        }
        x_.flush();
        return landed;
    }

    // How many actions landed in each window: every known window, the ones never reached marked, then the
    // others (boxes, file dialogs) by their titles.
    void printWindows(std::ostream& out) const {
        out << "monkey: actions per window:\n";
        for (const std::string_view known : KnownWindowNames()) {
            const auto found = landed_.find(std::string(known));
            const int count = found == landed_.end() ? 0 : found->second;
            out << "  " << std::setw(7) << count << "  " << known << (count == 0 ? "  (never reached)" : "")
                << "\n";
        }
        for (const auto& [window, count] : landed_) {
            bool known = false;
            for (const std::string_view k : KnownWindowNames()) known = known || k == window;
            if (!known) out << "  " << std::setw(7) << count << "  " << window << "\n";
        }
    }

    int finish() {
        if (const std::string r = report(); !r.empty()) return fail("the program reported a fault", r);
        if (!answers()) return 1;
        const ExitStatus status = run_->stop(o_.hangSeconds * 1000);
        if (status.signalled || status.code != 0 || !report().empty())
            return fail("the program did not end cleanly on SIGTERM: " + status.text(), report());
        helpers_.clear(); // a drag still waiting for its drop to finish is ended
        std::cout << "monkey: passed: " << actions_ << " actions in " << static_cast<int>(elapsed()) << " s, "
                  << restarts_ << " restarts\n";
        printWindows(std::cout);
        return 0;
    }

    int fail(const std::string& what, const std::string& details) {
        log_ << "# FAILED: " << what << "\n" << std::flush;
        if (run_->poll().running) run_->stop(5000);
        std::cout << "monkey: FAILED: " << what << "\n"
                  << "monkey: "
                  << (o_.replay.empty() ? "seed " + std::to_string(o_.seed) : "replay of " + o_.replay)
                  << ", after " << actions_ << " actions (" << static_cast<int>(elapsed()) << " s), "
                  << restarts_ << " restarts\n"
                  << "monkey: action log " << logPath_ << ", program log " << programLog_ << "\n";
        std::ifstream in(logPath_);
        std::deque<std::string> last;
        for (std::string line; std::getline(in, line);) {
            last.push_back(line);
            if (last.size() > 20) last.pop_front();
        }
        std::cout << "--- the last actions ---\n";
        for (const auto& line : last) std::cout << line << "\n";
        if (!details.empty()) std::cout << "--- report ---\n" << details;
        printWindows(std::cout);
        return 1;
    }

    Options o_;
    XSession& x_;
    std::string programLog_;
    std::string logPath_;
    std::unique_ptr<ProgramRun> run_;
    std::ofstream log_;
    Clock::time_point start_;
    int actions_ = 0;
    int restarts_ = 0;
    bool wmSync_ = true;
    std::vector<std::string> songs_;
    std::map<std::string, int> landed_;
    struct Helper {
        std::unique_ptr<ProgramRun> run;
        Clock::time_point started;
        const char* what;
        bool isDrop;
        int restarts; // the program's restarts when it started
    };
    std::vector<Helper> helpers_;
};

} // namespace
} // namespace qv2::monkey

int main(int argc, char** argv) {
    using namespace qv2::monkey;
    auto options = ParseOptions(argc, argv);
    if (!options) {
        std::cerr << "usage: qv2-monkey --program P [--arg A]... --out DIR (--seconds N [--seed S] | "
                     "--replay LOG)\n"
                     "                  [--hang-seconds H] [--ping-seconds P]\n";
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(options->out, ec);
    std::string error;
    auto x = XSession::Open(error);
    if (!x) {
        std::cerr << "monkey: " << error << "\n";
        return 2;
    }
    Monkey monkey(std::move(*options), *x);
    return monkey.run();
}
