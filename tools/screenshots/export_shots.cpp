// The export dialog (native song with the drum section on, XM song) and the summary dialog.
#include <QLineEdit>

#include "core/export_settings.h"
#include "core/song_state.h"
#include "formats/modules/module_loader.h"
#include "shots.h"
#include "ui/windows/export/export_form.h"
#include "ui/windows/export/export_windows.h"
#include "ui/windows/export/summary_form.h"

namespace {

// Both dialogs are fetched first, so when either is absent the function leaves before it changes
// the settings or the song.
const bool registered = qv2::shots::Register("export", [](qv2::shots::Context& c) {
    using namespace qv2;
    TBuildForm* dialog = ExportDialog();
    TSummaryForm* summary = SummaryDialog();
    if (dialog == nullptr || summary == nullptr) return;
    // Swaps the extension: "songs/demo.qv2" becomes "songs/demo.wav". A path with no dot would
    // keep its whole name and gain ".wav".
    ExportSettings.FileName = c.native.substr(0, c.native.rfind('.')) + ".wav";
    ExportSettings.FromPosition = 1;
    ExportSettings.ToPosition = 3;
    DrumsEnabled = 1;
    shots::SaveBox(QStringLiteral("export-native-drums"), [dialog] { dialog->Run(); });
    DrumsEnabled = 0;

    ExportSettings.Artist = "Tolvanix";
    ExportSettings.Comments = "Made with Quorvalind 2\r\nSecond line";
    // Turns on tags 0, 1 and 3; tag 2 keeps the value it had.
    ExportSettings.IncludeTags[0] = ExportSettings.IncludeTags[1] = ExportSettings.IncludeTags[3] = 1;
    shots::SaveBox(QStringLiteral("export-summary"), [summary] { summary->Run(); });

    LoadModule(c.xm);
    // The range still holds 1 to 3 from the native shot, so it is set again for the XM song.
    ExportSettings.FromPosition = 0;
    ExportSettings.ToPosition = 255;
    ExportSettings.BytesPerSample = 4;
    ExportSettings.SampleRate = 96000;
    shots::SaveBox(QStringLiteral("export-xm"), [dialog] { dialog->Run(); });
    LoadModule(c.native);
});

} // namespace
