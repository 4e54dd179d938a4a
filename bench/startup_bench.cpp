// Start-up time: from the process's start, as the kernel records it, to the main window's first paint, with
// the program's own start-up (a registry of its own, ALSA's "null" output). Runs itself under Xvfb when no
// display is set, five times in fresh processes, and prints the median against the goal of 100 ms, with the
// processor time and the page faults meanwhile. Beside it, the same measure for an empty window of the main
// window's size in the same program (the same libraries loaded, no song, no controls): what any program built
// on these libraries pays on this machine before its first paint.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#include "core/audio_settings.h"
#include "core/config.h"
#include "core/short_string.h"
#include "platform/audio/alsa_audio.h"
#include "platform/midi/alsa_midi.h"
#include "ui/main/main_form.h"
#include "ui/main/program/program_session.h"

namespace {

// Milliseconds since the process started: field 22 of /proc/self/stat against the system's uptime.
double MsSinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 22; ++i) fields >> field;
    const double startSeconds = std::stod(field) / static_cast<double>(::sysconf(_SC_CLK_TCK));
    std::ifstream uptime("/proc/uptime");
    double now = 0;
    uptime >> now;
    return (now - startSeconds) * 1000.0;
}

// Records the first paint, then ends the program as SIGTERM does: released without the close question.
// Milliseconds of processor time the process has used so far (user and system): less dependent on the load
// of a shared machine than the time on the clock.
double CpuMs() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1000.0 + t.tv_usec / 1000.0;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Page faults so far: what a loaded machine does not change.
double PageFaults() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_minflt + usage.ru_majflt);
}

class FirstPaint final : public QObject {
public:
    FirstPaint(QObject& window, std::function<void()> quit) : window_(window), quit_(std::move(quit)) {}
    double ms = -1;
    double cpuMs = -1;
    double faults = -1;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && ms < 0) {
            ms = MsSinceProcessStart();
            cpuMs = CpuMs();
            faults = PageFaults();
            QTimer::singleShot(0, &window_, quit_);
        }
        return false;
    }

private:
    QObject& window_;
    std::function<void()> quit_;
};

int Report(const FirstPaint& paint) {
    std::printf("%.0f %.0f %.0f\n", paint.ms, paint.cpuMs, paint.faults);
    return 0;
}

// The registry a run starts from, written before the run by a process of its own so that the measured start
// writes nothing the program's own start does not: ALSA's "null" output.
int Prepare() {
    qv2::ReadConfiguration();
    qv2::FieldAssign(qv2::OutputDeviceName, "null");
    qv2::SaveConfiguration();
    qv2::CloseConfigurationKeys();
    return 0;
}

int Child(int argc, char** argv) {
    QApplication app(argc, argv);
    qv2::audio::AlsaAudio alsa;
    qv2::midi::AlsaMidi alsaMidi(alsa.clock());
    qv2::ProgramSession session({&alsa, &alsaMidi});
    qv2::TQV2Form& form = session.Form();
    FirstPaint paint(form, [&form] { form.ReleaseAndQuit(); });
    form.installEventFilter(&paint);
    session.Show({});
    QApplication::exec();
    return Report(paint);
}

int EmptyWindow(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(624, 992); // the main window's size on a first start on the 1280 x 1024 display
    FirstPaint paint(window, [] { QApplication::quit(); });
    window.installEventFilter(&paint);
    window.show();
    QApplication::exec();
    return Report(paint);
}

struct Medians {
    std::size_t runs = 0;
    double ms = 0, cpuMs = 0, faults = 0;
};

// Five fresh processes of the given mode, each from a registry of its own.
Medians Measure(const char* self, const char* mode) {
    std::vector<double> runs, cpu, faults;
    for (int i = 0; i < 5; ++i) {
        char folder[] = "/tmp/qv2-startup-XXXXXX";
        if (::mkdtemp(folder) == nullptr) break;
        const std::string command =
            "QV2_REGISTRY_DIR=" + std::string(folder) + " XDG_RUNTIME_DIR=" + folder + " " + self;
        FILE* child = std::system((command + " --prepare").c_str()) == 0
                          ? ::popen((command + " " + mode).c_str(), "r")
                          : nullptr;
        double ms = -1, cpuMs = -1, faultCount = -1;
        if (child != nullptr && std::fscanf(child, "%lf %lf %lf", &ms, &cpuMs, &faultCount) == 3) {
            runs.push_back(ms);
            cpu.push_back(cpuMs);
            faults.push_back(faultCount);
        }
        if (child != nullptr) ::pclose(child);
        std::system(("rm -rf " + std::string(folder)).c_str());
    }
    Medians m;
    m.runs = runs.size();
    if (runs.empty()) return m;
    for (auto* v : {&runs, &cpu, &faults}) std::sort(v->begin(), v->end());
    m.ms = runs[runs.size() / 2];
    m.cpuMs = cpu[cpu.size() / 2];
    m.faults = faults[faults.size() / 2];
    return m;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--prepare") return Prepare();
    if (argc == 2 && std::string(argv[1]) == "--child") return Child(argc, argv);
    if (argc == 2 && std::string(argv[1]) == "--empty") return EmptyWindow(argc, argv);
    if (std::getenv("DISPLAY") == nullptr) {
        const std::string self = argv[0];
        execlp("xvfb-run", "xvfb-run", "-a", self.c_str(), static_cast<char*>(nullptr));
        std::perror("bench_startup: xvfb-run");
        return 1;
    }
    const Medians program = Measure(argv[0], "--child");
    if (program.runs == 0) return 1;
    std::printf("start-up to the main window's first paint: %.0f ms median of %zu (goal 100 ms), "
                "%.0f ms of processor time, %.0f page faults\n",
                program.ms, program.runs, program.cpuMs, program.faults);
    const Medians floor = Measure(argv[0], "--empty");
    if (floor.runs != 0)
        std::printf("an empty window of the same size, same libraries: %.0f ms, %.0f ms of processor time, "
                    "%.0f page faults (the floor of a program built on them here)\n",
                    floor.ms, floor.cpuMs, floor.faults);
    return 0;
}
