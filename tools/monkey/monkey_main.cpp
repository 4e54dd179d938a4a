// qv2-monkey: random keys, clicks, drags, wheel turns and menus sent to the program on a real X display,
// every action logged so that a run can be replayed; it stops at a sanitizer report, a crash or a hang and
// says so. tools/monkey/run.sh prepares the display, the window manager, fresh folders and the confinement.
//   qv2-monkey --program P [--arg A]... --out DIR (--seconds N [--seed S] | --replay LOG)
//              [--hang-seconds H] [--ping-seconds P]
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tools/monkey/action.h"
#include "tools/monkey/action_source.h"
#include "tools/monkey/program_run.h"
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
    int hangSeconds = 60; // a ping unanswered this long is a hang
    int pingSeconds = 3;  // how often the program is pinged and its log read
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

        start_ = Clock::now();
        if (!startProgram()) return 1;
        int dialogTurns = 0;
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
                if (!answers()) return 1;
                lastPing = Clock::now();
            }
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
            titles_.insert(x_.title(*top));
            dialogTurns = x_.isDialog(*top) ? dialogTurns + 1 : 0;
            const auto next = source->next(dialogTurns);
            if (!next) break;
            Sleep(next->action.delayMs);
            perform(next->action);
            log_ << FormatAction(next->action) << comment(next->action, next->why) << "\n" << std::flush;
            ++actions_;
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

    std::string comment(const Action& a, const std::string& why) {
        std::string c;
        if (a.kind == ActionKind::Key) c = x_.keyName(a.code);
        if (!why.empty()) c += (c.empty() ? "" : ": ") + why;
        return c.empty() ? "" : " # " + c;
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

    void perform(const Action& a) {
        const auto top = x_.topWindow(run_->pid());
        const auto rect = top ? x_.geometry(*top) : std::nullopt;
        if (!rect) return; // the window went away during the pause
        const auto at = [&](double fx, double fy) {
            x_.moveTo(rect->x + static_cast<int>(fx * (rect->width - 1)),
                      rect->y + static_cast<int>(fy * (rect->height - 1)));
            x_.flush();
            Sleep(10);
        };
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
            for (int step = 1; step <= 8; ++step)
                at(a.x + (a.x2 - a.x) * step / 8, a.y + (a.y2 - a.y) * step / 8);
            x_.button(a.code, false);
            x_.modifiers(a.modifiers, false);
            break;
        case ActionKind::Wheel:
            at(a.x, a.y);
            press(a, 0, 20);
            break;
        }
        x_.flush();
    }

    int finish() {
        if (const std::string r = report(); !r.empty()) return fail("the program reported a fault", r);
        if (!answers()) return 1;
        const ExitStatus status = run_->stop(o_.hangSeconds * 1000);
        if (status.signalled || status.code != 0 || !report().empty())
            return fail("the program did not end cleanly on SIGTERM: " + status.text(), report());
        std::cout << "monkey: passed: " << actions_ << " actions in " << static_cast<int>(elapsed()) << " s, "
                  << restarts_ << " restarts; windows on top:";
        for (const auto& t : titles_) std::cout << " [" << t << "]";
        std::cout << "\n";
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
    std::set<std::string> titles_;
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
