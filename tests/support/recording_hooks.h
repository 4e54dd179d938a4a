// A window-hook set for tests: every call becomes one line of text, in order.
// When you add a hook to core/ui_hooks.h, add its recording here.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "core/ui_hooks.h"

namespace qv2::test {

// Turns each hook call into a line in calls, which a test then searches by prefix or reads in
// order. The overrides format their arguments as text and hand them to rec(), which joins name and
// arguments as "name(arguments)". patternWindowExists is the exception: it answers from
// windowsExist and leaves no line. Nothing is drawn or kept beyond these two fields, so a test
// sees what was announced and in what sequence.
class RecordingHooks : public UiHooks {
public:
    std::vector<std::string> calls;
    bool windowsExist = false; // answer of patternWindowExists

    // True if a line starts with the prefix; rfind with position 0 tests the start of the line
    // only. A short prefix can catch other hooks: "progress" also matches "progressStep" and
    // "progressSetup(100,10)", while "progress(" matches the progress hook alone.
    bool called(std::string_view prefix) const {
        return std::any_of(calls.begin(), calls.end(),
                           [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
    }
    // Forgets the lines so that a test can look at one step by itself; windowsExist keeps its
    // value.
    void clear() { calls.clear(); }
    // The calls whose line starts with the prefix.
    int count(std::string_view prefix) const {
        // The same test as in called(), so the same overlap of names applies: "drumsChanged" and
        // "drumsSampleListChanged" both count for "drums".
        return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                              [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
    }

    // A query rather than a notice: it is const and records nothing, so asking does not disturb
    // the sequence of lines.
    bool patternWindowExists() const override { return windowsExist; }
    void setMainCaption(std::string_view c) override { rec("setMainCaption", c); }
    // An empty text is recorded as the bare "setStatusText", without parentheses, because rec()
    // drops an empty argument.
    void setStatusText(std::string_view t) override { rec("setStatusText", t); }
    void clearStatusText() override { rec("clearStatusText"); }
    void applyModuleMode() override { rec("applyModuleMode"); }
    void tracksChanged() override { rec("tracksChanged"); }
    void instrumentNumberChanged() override { rec("instrumentNumberChanged"); }
    void sampleNumberChanged() override { rec("sampleNumberChanged"); }
    void xmSampleNumberChanged() override { rec("xmSampleNumberChanged"); }
    void drawOrderList() override { rec("drawOrderList"); }
    void buildRecentFilesMenu() override { rec("buildRecentFilesMenu"); }
    // An XM module at 125 with label "A" gives "moduleChanged(xm 125 A)". The space before the
    // label stays even when the label is empty.
    void moduleChanged(bool xm, int bpm, std::string_view label) override {
        rec("moduleChanged",
            std::string(xm ? "xm " : "native ") + std::to_string(bpm) + " " + std::string(label));
    }
    // Each caption is closed by a semicolon: captions "A" and "B" with 1 selected give
    // "fillInstrumentList(A;B; selected 1)". An empty list gives "fillInstrumentList( selected 0)"
    // for selection 0, with the space kept.
    void fillInstrumentList(const std::vector<InstrumentListItem>& items, int selected) override {
        std::string s;
        for (const auto& i : items) s += i.caption + ";";
        rec("fillInstrumentList", s + " selected " + std::to_string(selected));
    }
    void instrumentRenamed(int n, std::string_view caption) override {
        rec("instrumentRenamed", std::to_string(n) + " " + std::string(caption));
    }
    void showInstrumentName(std::string_view name) override { rec("showInstrumentName", name); }
    // Each number is followed by a comma, the last one too: 2 and 5 give
    // "markInaudibleInstruments(2,5,)". An empty list leaves the bare name.
    void markInaudibleInstruments(const std::vector<int>& v) override {
        std::string s;
        for (int i : v) s += std::to_string(i) + ",";
        rec("markInaudibleInstruments", s);
    }
    void drumsChanged() override { rec("drumsChanged"); }
    void drumsSampleListChanged() override { rec("drumsSampleListChanged"); }
    void transportChanged(int mode) override { rec("transportChanged", std::to_string(mode)); }
    void patternViewReset() override { rec("patternViewReset"); }
    void patternViewRelayout() override { rec("patternViewRelayout"); }
    void trackHeadersChanged() override { rec("trackHeadersChanged"); }
    void patternSelected() override { rec("patternSelected"); }
    void songTempoChanged() override { rec("songTempoChanged"); }
    void showModuleMessage() override { rec("showModuleMessage"); }
    void patternReplaced() override { rec("patternReplaced"); }
    void automationEnvelopeChanged() override { rec("automationEnvelopeChanged"); }
    void instrumentEnvelopesChanged() override { rec("instrumentEnvelopesChanged"); }
    void showTrackEffectsWindow() override { rec("showTrackEffectsWindow"); }
    void effectViewsChanged(int track) override { rec("effectViewsChanged", std::to_string(track)); }
    void sampleEditorReset() override { rec("sampleEditorReset"); }
    void instrumentEditorRefresh() override { rec("instrumentEditorRefresh"); }
    void browserSongTreeChanged() override { rec("browserSongTreeChanged"); }
    void browserItemDeleted(BrowserItemKind k, int i, int s, bool xm) override {
        rec("browserItemDeleted", item(k, i, s, xm));
    }
    void browserItemRenamed(BrowserItemKind k, int i, int s, bool xm) override {
        rec("browserItemRenamed", item(k, i, s, xm));
    }
    void soundMenuChecked(bool on) override { rec("soundMenuChecked", on ? "1" : "0"); }
    void midiMenuChecked(bool on) override { rec("midiMenuChecked", on ? "1" : "0"); }
    // Both values are written in decimal, so an expected line must not use hexadecimal.
    void midiLiveNote(u32 w, u32 l) override {
        rec("midiLiveNote", std::to_string(w) + "," + std::to_string(l));
    }
    void midiAdvanceCursor() override { rec("midiAdvanceCursor"); }
    void midiKeyCaptured(int key) override { rec("midiKeyCaptured", std::to_string(key)); }
    void toggleEditMode() override { rec("toggleEditMode"); }
    void addStepChanged() override { rec("addStepChanged"); }
    void busy(bool on) override { rec("busy", on ? "1" : "0"); }
    // Position and maximum are parted by a slash, as in "progress(3/10)", whereas progressSetup
    // uses a comma.
    void progress(int p, int m) override { rec("progress", std::to_string(p) + "/" + std::to_string(m)); }
    void extensionMenusChanged() override { rec("extensionMenusChanged"); }
    void openModuleCommand() override { rec("openModuleCommand"); }
    void repaintMainWindowNow() override { rec("repaintMainWindowNow"); }
    void progressSetup(int max, int step) override {
        rec("progressSetup", std::to_string(max) + "," + std::to_string(step));
    }
    void progressPosition(int position) override { rec("progressPosition", std::to_string(position)); }
    void progressStep() override { rec("progressStep"); }

protected:
    // The views are copied into the stored string, so a line outlives the caller's text. Numeric
    // arguments always give parentheses, even for 0, as their text is never empty.
    void rec(std::string_view name, std::string_view arg = {}) {
        calls.push_back(arg.empty() ? std::string(name) : std::string(name) + "(" + std::string(arg) + ")");
    }
    // The kind appears as its enum number, so reordering BrowserItemKind changes the expected
    // lines. Kind 1 with i 4 and s 2 gives "1,4,2", and "1,4,2,xm" when xm is set.
    static std::string item(BrowserItemKind k, int i, int s, bool xm) {
        return std::to_string(static_cast<int>(k)) + "," + std::to_string(i) + "," + std::to_string(s) +
               (xm ? ",xm" : "");
    }
};

} // namespace qv2::test
