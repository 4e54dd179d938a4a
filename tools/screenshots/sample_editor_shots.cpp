// The sample editor's states: a looped 16-bit stereo sample with a selection and play cursors, an 8-bit mono
// sample at 1:1, an empty sample, its menus, and the "Convert sample?" question.
#include <QCheckBox>
#include <QMenu>
#include <QToolButton>

#include <cmath>
#include <vector>

#include "core/song_blocks.h"
#include "core/song_state.h"
#include "engine/voices.h"
#include "formats/modules/module_loader.h"
#include "formats/samples/sample_current.h"
#include "tools/screenshots/shots.h"
#include "ui/main/main_form.h"
#include "ui/main/ui_entries.h"
#include "ui/windows/sample_editor/sample_editor_form.h"
#include "ui/windows/sample_editor/sample_editor_part.h"
#include "ui/windows/sample_editor/sample_header.h"
#include "ui/windows/sample_editor/wave_box.h"

namespace qv2 {
namespace {

using shots::Save;

// Bank sample `slot`: a decaying chord, frames × channels values of bps bytes.
void makeSample(int slot, u32 frames, u8 bps, u8 channels, u32 rate) {
    // For the stereo sample below, 60000 frames × 2 bytes × 2 channels give 240000 bytes.
    const u32 bytes = frames * bps * channels;
    s8* data = AllocSampleData(bytes);
    for (u32 f = 0; f < frames; ++f) {
        const double t = static_cast<double>(f) / rate;
        // Falls from 1 to about 0.05 (e^-3) over the sample whatever its length or rate, so the
        // whole shape fits the view.
        const double decay = std::exp(-3.0 * f / frames);
        for (u8 c = 0; c < channels; ++c) {
            // The three weights add up to 1, so v stays within ±1 and the scaling below cannot
            // overflow 16 or 8 bits. The first partial is 220 Hz on channel 0 and 440 Hz on
            // channel 1, which makes the two waves differ.
            const double v =
                decay * (0.6 * std::sin(2 * M_PI * 220 * t * (c + 1)) + 0.3 * std::sin(2 * M_PI * 330 * t) +
                         0.1 * std::sin(2 * M_PI * 1760 * t));
            // Channels are interleaved: frame 10, channel 1 of 16-bit stereo starts at byte (10 ×
            // 2 + 1) × 2 = 42.
            const std::size_t at = (std::size_t{f} * channels + c) * bps;
            if (bps == 2) {
                const auto s = static_cast<s16>(std::lround(v * 30000));
                // Low byte first, then the high byte with the sign.
                data[at] = static_cast<s8>(s & 0xFF);
                data[at + 1] = static_cast<s8>(s >> 8);
            } else {
                data[at] = static_cast<s8>(std::lround(v * 120));
            }
        }
    }
    // The new block goes in already filled, and the exchange hands back the old one to be freed.
    FreeSampleData(SampleData[slot].exchange(data));
    TSampleHeader& h = SampleHeaders[slot];
    // The loop fields are not touched here: a caller that wants a loop sets them afterwards.
    h.BytesPerSample = bps;
    h.Channels = channels;
    h.BytesPerFrame = static_cast<u8>(bps * channels);
    h.Size = bytes;
    h.Frames = frames;
    h.Rate = rate;
    h.Volume = 32768;
}

void show(int slot) {
    CurSample = static_cast<u16>(slot);
    ShowCurrentSample();
}

const bool registered = shots::Register("sample_editor", [](shots::Context& c) {
    SampleEditorForm* editor = SampleEditor();
    if (editor == nullptr) return;
    ModuleMode = 0;
    editor->resize(760, 380);
    editor->show();
    editor->raise();
    editor->activateWindow();

    makeSample(20, 60000, 2, 2, 44100);
    SampleHeaders[20].LoopType = LoopForward;
    SampleHeaders[20].LoopStart = 22000;
    SampleHeaders[20].LoopEnd = 52000;
    SampleNames[20].assign("Chord pad");
    show(20);
    SmpSelStart = 8000;
    SmpSelEnd = 17000;
    SmpCursor = 8000;
    // Two voices playing the sample, and a third at the same place as the second: two lines.
    static s8 any[1];
    const u32 positions[] = {30500, 44000, 44000};
    for (int i = 0; i < 3; ++i) {
        TVoice& v = TrackVoices[i].Voices[0];
        // A one-byte placeholder, static so that the pointer stays valid; the positions lie far
        // beyond it.
        v.Data = any;
        v.Sample = 20;
        v.PositionInt = positions[i];
    }
    editor->RedrawWave(0, 0);
    editor->DisplayStep(3);
    Save(*editor, QStringLiteral("sample-editor-looped-stereo"));
    // The placeholder voices must not outlive the picture, as their data is not sample 20's.
    for (int i = 0; i < 3; ++i) TrackVoices[i].Voices[0] = {};
    editor->DisplayStep(3);

    makeSample(21, 3000, 1, 1, 22050);
    SampleNames[21].assign("Snare hit");
    show(21);
    // Equal ends leave nothing selected; the earlier range, 8000 to 17000, lies beyond this
    // sample's 3000 frames.
    SmpSelStart = SmpSelEnd = 0;
    SmpCursor = 600;
    editor->ZoomOneToOne();
    Save(*editor, QStringLiteral("sample-editor-8bit-one-to-one"));

    // Slot 22 is not filled here, and the demo song's own samples take slots 1 to 5.
    show(22);
    Save(*editor, QStringLiteral("sample-editor-empty"));

    show(20);
    QMenu& wave = editor->WaveMenu();
    // popup() returns at once, unlike exec(), so the menu can be saved and hidden from here.
    wave.popup(editor->mapToGlobal(QPoint(200, 150)));
    Save(wave, QStringLiteral("sample-editor-menu-wave"));
    wave.hide();
    if (QMenu* modify = Entries().panels->ProcessingMenu()) {
        modify->popup(editor->mapToGlobal(QPoint(400, 60)));
        Save(*modify, QStringLiteral("sample-editor-menu-modify"));
        modify->hide();
    }
    if (QMenu* sample = Entries().panels->SampleMenu()) {
        sample->popup(editor->mapToGlobal(QPoint(20, 20)));
        Save(*sample, QStringLiteral("sample-editor-menu-sample"));
        sample->hide();
    }
    // Sample 20, shown again above, is the one the question is about: it has data and two
    // channels.
    shots::SaveBox(QStringLiteral("sample-editor-convert"), [editor] { editor->Header().Stereo()->click(); });

    editor->hide();
    // Reloading the demo song undoes the changes to the sample bank for whatever runs next.
    LoadModule(c.native);
});

} // namespace
} // namespace qv2
