// The options dialog (each page) and the small dialogs: always-visible windows, module parameters (both
// pages, untitled and loaded), clean-up, the About box with its trace under way, the splash window.
#include <QApplication>
#include <QTimer>
#include <cmath>
#include <vector>

#include "core/audio_settings.h"
#include "core/engine_link.h"
#include "core/short_string.h"
#include "core/song_ops.h"
#include "core/song_state.h"
#include "engine/mix_buffers.h"
#include "formats/modules/module_loader.h"
#include "tools/screenshots/shots.h"
#include "ui/main/main_form.h"
#include "ui/main/ui_entries.h"
#include "ui/windows/about/about_form.h"
#include "ui/windows/always_visible/win_form.h"
#include "ui/windows/cleanup/cleanup_form.h"
#include "ui/windows/module_params/params_form.h"
#include "ui/windows/options/config_form.h"

namespace qv2 {
namespace {

using shots::Save;
using shots::Settle;

// Runs a modal dialog, doing `inside` once it shows; `inside` closes it.
template <class Dialog, class F>
void WhileOpen(Dialog& dialog, F inside) {
    QTimer::singleShot(100, &dialog, [&] { inside(); });
    dialog.Run();
}

// A dialog the entry opens (its command), doing `inside` once it shows.
template <class F>
void WhenOpen(F inside) {
    QTimer::singleShot(100, qApp, [inside] { inside(); });
}

void OptionsPages() {
    TConfigForm* dialog = ConfigForm();
    if (dialog == nullptr) return;
    struct PageShot {
        TConfigForm::Page page;
        const char* name;
    };
    constexpr PageShot pages[] = {
        {TConfigForm::GeneralPage, "options-general"}, {TConfigForm::AudioPage, "options-audio"},
        {TConfigForm::MidiPage, "options-midi"},       {TConfigForm::ExportPage, "options-export"},
        {TConfigForm::DisplayPage, "options-display"},
    };
    WhileOpen(*dialog, [&] {
        // Without the export extension beside the program the Wave Export page is hidden: shown for its
        // picture.
        const bool exportShown = dialog->Pages().isTabVisible(TConfigForm::ExportPage);
        dialog->Pages().setTabVisible(TConfigForm::ExportPage, true);
        for (const PageShot& p : pages) {
            dialog->ShowPage(p.page);
            Save(*dialog, QString::fromLatin1(p.name));
        }
        dialog->Pages().setTabVisible(TConfigForm::ExportPage, exportShown);
        // The gradient meter style: its swatches answer.
        dialog->ShowPage(TConfigForm::DisplayPage);
        dialog->MeterList().setCurrentRow(dialog->MeterList().count() - 1);
        Save(*dialog, QStringLiteral("options-display-gradient"));
        dialog->CancelButton().click();
    });
}

void SmallDialogs(TQV2Form& form, const std::string& native) {
    if (TWinForm* windows = WinForm())
        WhileOpen(*windows, [windows] {
            Save(*windows, QStringLiteral("windows"));
            windows->reject();
        });

    // Module parameters: an untitled song, then the demo song with a message.
    ClearModule(ClearAll);
    ModuleFileName.clear();
    const auto params = [](const char* name) {
        WhenOpen([name] {
            TParamsForm* p = ParamsForm();
            Save(*p, QString::fromLatin1(name) + QStringLiteral("-general"));
            p->Pages().setCurrentIndex(1);
            Save(*p, QString::fromLatin1(name) + QStringLiteral("-message"));
            p->reject();
        });
        Entries().toolWindows->RunDialog(ModalDialog::Parameters);
    };
    params("parameters-untitled");
    LoadModule(native);
    FieldAssign(ModuleMessage,
                "Demo song\r\n\r\nA few bars to try the tracker with.\r\nTempo 125, speed 6.\r\n\tEnjoy!");
    params("parameters-loaded");

    WhenOpen([] {
        Save(*CleanupForm(), QStringLiteral("cleanup"));
        CleanupForm()->reject();
    });
    Entries().toolWindows->RunDialog(ModalDialog::Cleanup);

    // The About box under way: with the output's buffers swapped for a tone that sweeps, so that the trace
    // shows a signal whatever the demo song sounds like.
    WhenOpen([] {
        TAboutForm* about = AboutForm();
        engineLink().closeSound();
        s32* const master = MasterBuffer;
        const u32 frames = FramesPerBuffer;
        std::vector<s32> tone(2 * 1024);
        MasterBuffer = tone.data();
        FramesPerBuffer = 1024;
        SoundEnabled.store(1);
        for (int i = 0; i < 90; ++i) {
            for (std::size_t f = 0; f < 1024; ++f) {
                const double t = static_cast<double>(f) / (40.0 + i);
                const auto v = static_cast<s32>(std::sin(t * 6.283185307179586 + i * 0.3) * (5 << 20));
                tone[2 * f] = v;
                tone[2 * f + 1] = v / 2;
            }
            about->Frame();
        }
        Save(*about, QStringLiteral("about"));
        SoundEnabled.store(0);
        MasterBuffer = master;
        FramesPerBuffer = frames;
        engineLink().openSound();
        about->reject();
    });
    Entries().toolWindows->RunDialog(ModalDialog::About);

    Entries().toolWindows->ShowSplash();
    if (TIntro* intro = Intro()) {
        Settle();
        Save(*intro, QStringLiteral("splash"));
        intro->close();
        Settle();
    }
    form.activateWindow();
}

[[maybe_unused]] const bool registered = shots::Register("options", [](shots::Context& c) {
    OptionsPages();
    SmallDialogs(c.form, c.native);
});

} // namespace
} // namespace qv2
