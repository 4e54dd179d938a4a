// The options dialog (each page) and the small dialogs: always-visible windows, module parameters (both
// pages, untitled and loaded), clean-up, the About box with its trace under way, the splash window.
#include <QApplication>
#include <QThread>
#include <QTimer>

#include "core/play_control.h"
#include "core/play_state.h"
#include "core/short_string.h"
#include "core/song_ops.h"
#include "core/song_state.h"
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
        for (const PageShot& p : pages) {
            if (!dialog->Pages().isTabVisible(p.page)) continue;
            dialog->ShowPage(p.page);
            Save(*dialog, QString::fromLatin1(p.name));
        }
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

    // The About box while the song plays: the trace takes a few dozen frames of the output.
    StartPlay(PlaySong);
    WhenOpen([] {
        TAboutForm* about = AboutForm();
        for (int i = 0; i < 40; ++i) {
            QThread::msleep(15);
            QApplication::processEvents();
            about->Frame();
        }
        Save(*about, QStringLiteral("about"));
        about->reject();
    });
    Entries().toolWindows->RunDialog(ModalDialog::About);
    StopPlay();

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
