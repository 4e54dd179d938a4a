// Start-up time: from the process's start, as the kernel records it, to the main window's first paint, with
// the program's own start-up (a registry of its own, ALSA's "null" output). Runs itself under Xvfb when no
// display is set, five times in fresh processes, and prints the median against the goal of 100 ms, with the
// processor time and the page faults meanwhile.
#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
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
    explicit FirstPaint(qv2::TQV2Form& form) : form_(form) {}
    double ms = -1;
    double cpuMs = -1;
    double faults = -1;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && ms < 0) {
            ms = MsSinceProcessStart();
            cpuMs = CpuMs();
            faults = PageFaults();
            QTimer::singleShot(0, &form_, &qv2::TQV2Form::ReleaseAndQuit);
        }
        return false;
    }

private:
    qv2::TQV2Form& form_;
};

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
    FirstPaint paint(session.Form());
    session.Form().installEventFilter(&paint);
    session.Show({});
    QApplication::exec();
    std::printf("%.0f %.0f %.0f\n", paint.ms, paint.cpuMs, paint.faults);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--prepare") return Prepare();
    if (argc == 2 && std::string(argv[1]) == "--child") return Child(argc, argv);
    if (std::getenv("DISPLAY") == nullptr) {
        const std::string self = argv[0];
        execlp("xvfb-run", "xvfb-run", "-a", self.c_str(), static_cast<char*>(nullptr));
        std::perror("bench_startup: xvfb-run");
        return 1;
    }
    std::vector<double> runs, cpu, faults;
    for (int i = 0; i < 5; ++i) {
        char folder[] = "/tmp/qv2-startup-XXXXXX";
        if (::mkdtemp(folder) == nullptr) return 1;
        const std::string command =
            "QV2_REGISTRY_DIR=" + std::string(folder) + " XDG_RUNTIME_DIR=" + folder + " " + argv[0];
        FILE* child = std::system((command + " --prepare").c_str()) == 0
                          ? ::popen((command + " --child").c_str(), "r")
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
    if (runs.empty()) return 1;
    std::sort(runs.begin(), runs.end());
    std::sort(cpu.begin(), cpu.end());
    std::sort(faults.begin(), faults.end());
    std::printf("start-up to the main window's first paint: %.0f ms median of %zu (goal 100 ms), "
                "%.0f ms of processor time, %.0f page faults\n",
                runs[runs.size() / 2], runs.size(), cpu[cpu.size() / 2], faults[faults.size() / 2]);
    return 0;
}
