// The instrument editor's states in both modes: every page, the envelopes by type (sustain and loop lines, a
// selected point, zoomed, the Scale tool), keys held and play lines while voices play, the two menus, and the
// add-samples dialog in both modes.
#include <QCheckBox>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>

#include <array>

#include "core/song_ops.h"
#include "core/song_state.h"
#include "engine/voices.h"
#include "formats/modules/module_loader.h"
#include "tools/screenshots/shots.h"
#include "ui/main/main_form.h"
#include "ui/windows/add_samples/add_samples_dialog.h"
#include "ui/windows/instrument_editor/envelope_graph.h"
#include "ui/windows/instrument_editor/instrument_editor.h"
#include "ui/windows/instrument_editor/instrument_editor_install.h"

namespace qv2 {
namespace {

using shots::Save;

constexpr u8 Ins = 3;
// Sample data for the staged voices. It has static storage because the voices keep a bare pointer
// to it until play(false) clears them.
std::array<s8, 4096> silence{};

// Replaces the whole envelope. The reset comes first because the loop appends at PointCount, which
// must start from zero. The number of points is not checked against the size of Points, so callers
// keep their lists short enough. Sustain and loop values are point indexes, not positions in time.
void setEnvelope(TEnvelope& e, u8 flags, std::initializer_list<TEnvelopePoint> points, u8 sustain,
                 u8 loopStart, u8 loopEnd) {
    e = {};
    e.Flags = flags;
    for (const TEnvelopePoint& p : points) e.Points[e.PointCount++] = p;
    e.SustainPoint = sustain;
    e.LoopStart = loopStart;
    e.LoopEnd = loopEnd;
}

// A bass of four samples over the keyboard, with a shaped volume, panning and filter envelope.
void fillInstrument(bool xm) {
    const char* names[] = {"Bass C1", "Bass G1", "Bass C3", "Bass slap"};
    TInstrument& ins = Instruments[Ins];
    ins.SlotCount = 4;
    ins.FadeOut = 512;
    ins.VibratoRate = 12;
    ins.VibratoDepth = 3;
    ins.NewNoteAction = 0x1202;
    ins.Cutoff = 2600;
    ins.Resonance = 90;
    ins.SynthFlags = 2;
    ins.Attack = 20;
    for (int i = 0; i < 4; ++i) {
        // In XM mode the samples belong to the instrument and are indexed by its number. In native
        // mode they sit in a shared table, here at 0x20 to 0x23, and the instrument's slots refer
        // to them by number.
        if (xm) {
            XMSampleNames[Ins][i] = names[i];
            XMSampleHeaders[Ins][i].Frames = XMSampleHeaders[Ins][i].Size = 1000;
        } else {
            const int s = 0x20 + i;
            SampleNames[s] = names[i];
            SampleHeaders[s].Frames = SampleHeaders[s].Size = 1000;
            InstrumentSlots[Ins][i] = {
                static_cast<u8>(s), static_cast<u8>(128 - 8 * i), static_cast<s8>(i - 1), {}};
        }
    }
    // Splits the 96 notes between the four slots: 0 to 23 use slot 0, 24 to 39 slot 1, 40 to 59
    // slot 2, and 60 to 95 slot 3.
    for (int n = 0; n < 96; ++n) ins.NoteMap[n] = static_cast<u8>(n < 24 ? 0 : n < 40 ? 1 : n < 60 ? 2 : 3);
    // Of these seven points the sustain is index 3, at {70, 40}, and the loop runs from index 2,
    // at {30, 44}, to index 4, at {140, 30}.
    setEnvelope(InstrumentEnvelopes[Ins][EnvVolume], EnvOn | EnvSustain | EnvLoop,
                {{0, 0}, {6, 64}, {30, 44}, {70, 40}, {140, 30}, {220, 10}, {300, 0}}, 3, 2, 4);
    setEnvelope(InstrumentEnvelopes[Ins][EnvPanning], EnvOn | EnvLoop,
                {{0, 32}, {40, 12}, {80, 52}, {120, 32}}, 0, 0, 3);
    setEnvelope(InstrumentEnvelopes[Ins][EnvFilter], EnvOn | EnvSustain, {{0, 64}, {50, 20}, {160, 8}}, 1, 0,
                0);
    // This table counts from zero while the others used here are indexed by the instrument number
    // itself, so instrument 3 is entry 2.
    InstrumentUsed[Ins - 1] = 1;
    // Has to follow the setEnvelope calls, so that the tables are built from the new points.
    BuildEnvelopeTables(Ins, 0);
    CurInstrument = Ins;
    CurSlot = 0;
    CurSample = 0;
}

// Voices of the instrument: two held notes, one released, at three envelope positions.
void play(bool on) {
    // Tracks 0, 1 and 3 hold their notes and track 2 has released its own. Tracks 0 and 1 share
    // position 90, so the four voices stand at three places on the envelope.
    const struct {
        int track;
        u8 note;
        u16 pos;
        bool released;
    } voices[] = {{0, 37, 90, false}, {1, 44, 90, false}, {2, 61, 180, true}, {3, 30, 20, false}};
    for (const auto& v : voices) {
        TVoice& x = TrackVoices[v.track].Voices[0];
        x.Instrument = on ? Ins : 0;
        x.Data = on ? silence.data() : nullptr;
        x.Note = v.note;
        x.VolumeEnvPos = x.PanningEnvPos = x.FilterEnvPos = v.pos;
        x.Flags = v.released ? VoiceKeyReleased : 0;
    }
}

// Walks the editor through its states in a fixed order, each shot building on the page, envelope
// type and zoom left by the one before. Moving a step means checking what the later ones rely on.
void saveMode(TIParamForm& ed, const QString& mode, bool xm) {
    auto* pages = ed.control<QTabWidget>("pages");
    auto* zoom = ed.control<QCheckBox>("ezoomc");
    ed.UpdateInstrumentParams();
    Save(ed, mode + QStringLiteral("-general"));
    if (!xm) {
        pages->setCurrentWidget(ed.control<QWidget>("synthpage"));
        Save(ed, mode + QStringLiteral("-synthetizer"));
    }
    pages->setCurrentWidget(ed.control<QWidget>("envelopepage"));
    const int types[] = {EnvVolume, EnvPanning, EnvFilter};
    const char* names[] = {"volume", "panning", "filter"};
    // XM mode stops after volume and panning; the filter envelope is taken in native mode only.
    for (int i = 0; i < (xm ? 2 : 3); ++i) {
        ed.ShowEnvelopeType(types[i]);
        // Set after the type is shown, then redrawn by hand. Index 2 is valid for each type: the
        // shortest envelope, the filter's, has three points, so there it is the last.
        ed.Graph().Manager().Selected = 2;
        ed.DrawEnvelope(1);
        Save(ed, mode + QStringLiteral("-envelope-") + QString::fromLatin1(names[i]));
    }
    ed.ShowEnvelopeType(EnvVolume);
    zoom->setChecked(true);
    Save(ed, mode + QStringLiteral("-envelope-zoomed"));
    ed.ScaleEnvelope();
    EnvelopeManager& m = ed.Graph().Manager();
    // Moves the scale frame's edges directly, in place of a mouse drag; the redraw then shows the
    // envelope in the changed frame.
    m.FrameRight = 250;
    m.FrameTop = 56;
    ed.DrawEnvelope(1);
    Save(ed, mode + QStringLiteral("-envelope-scale"));
    // Ends the Scale tool by cancelling, before the zoom is turned off and the playing shots
    // begin.
    ed.Graph().CancelScale();
    zoom->setChecked(false);
    // The voices are only staged in memory, so the live display is refreshed by a direct call to
    // pick up their notes and positions.
    play(true);
    ed.UpdateLiveDisplay();
    Save(ed, mode + QStringLiteral("-envelope-playing"));
    pages->setCurrentWidget(ed.control<QWidget>("generalpage"));
    Save(ed, mode + QStringLiteral("-general-playing"));
    play(false);
    ed.UpdateLiveDisplay();
    // popup returns at once, unlike exec, so the menu can be saved and hidden from here without a
    // timer.
    for (QMenu* menu : {ed.ToolsMenu(), ed.EnvelopeMenu()}) {
        menu->popup(ed.mapToGlobal(QPoint(200, 60)));
        Save(*menu, mode + QStringLiteral("-menu-") + menu->objectName());
        menu->hide();
    }
}

const bool registered = shots::Register("instrument_editor", [](shots::Context& c) {
    TIParamForm* ed = InstrumentEditor();
    if (ed == nullptr) return;
    for (const bool xm : {false, true}) {
        // Loading comes before fillInstrument, which writes its instrument over the song just
        // loaded.
        LoadModule(xm ? c.xm : c.native);
        fillInstrument(xm);
        ed->show();
        ed->raise();
        saveMode(*ed,
                 xm ? QStringLiteral("instrument-editor-xm") : QStringLiteral("instrument-editor-native"),
                 xm);
        // The add-samples dialog is pictured on the native pass alone, once for adding and once
        // for replacing.
        if (xm) continue;
        shots::SaveBox(QStringLiteral("add-samples-add"), [] { RunAddSamplesDialog(AddSamplesMode::Add); });
        shots::SaveBox(QStringLiteral("add-samples-replace"),
                       [] { RunAddSamplesDialog(AddSamplesMode::Replace); });
    }
    ed->hide();
    LoadModule(c.native);
});

} // namespace
} // namespace qv2
