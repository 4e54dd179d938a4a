// The keyboard command module: every editor key of the program, bound by scan code. The application's event
// filter hands it each key press and release (KeyScan, KeyRepeat set); it keeps its own modifier flags,
// decides whether the key belongs to the editors, runs the active window's key handler and then the global
// bindings: transport, octave, edit mode, cursor movement, note entry on the two piano rows, value entry.
#pragma once

#include <functional>

#include "core/song_types.h"
#include "ui/main/keyboard/key_bindings.h"

class QKeyEvent;
class QWidget;

namespace qv2 {

// What the keys reach outside the grid: the main window's commands and controls, the pattern view.
class KeyboardHost {
public:
    virtual ~KeyboardHost() = default;
    // A binding of another window or of the main window (transport, files, windows, numbers, block ops).
    virtual void RunBinding(KeyBinding binding) = 0;
    // The pattern view.
    virtual void SetCursorRow(int row) = 0;
    virtual void RedrawRow(int row) = 0;
    virtual void ClampCursorAndRedraw() = 0;
    virtual void ScrollTrackIntoView(int track) = 0;
    virtual void ShowColumnName() = 0;
    virtual void ShowOctave() = 0;
    virtual void ShowEditStep() = 0;
    virtual void SetFollowButton(bool pressed) = 0;
    // The block selection of the grid.
    virtual void SetSelectionStart(int track, int row) = 0;
    virtual void SetSelectionEnd(int endTrack, int endRow) = 0;
    virtual void NormaliseSelection() = 0;
    // Whether `window` is the main or the pattern window (F1 there sets octave 0; elsewhere it is help).
    virtual bool IsEditorWindow(const QWidget* window) const = 0;
};

// The key handler of a tool window (sample editor, drums, automation, instrument editor): true when it used
// the key. Those windows install theirs when they exist; until then nothing is installed.
using WindowKeyHandler = std::function<bool(u8 scan, KeyModifiers mods)>;
void SetWindowKeyHandler(const QWidget* window, WindowKeyHandler handler);

// The modifier state held when a key went down: the key message's own (replaceable for tests).
struct LiveModifiers {
    bool alt, shift, ctrl;
};
using ModifierQuery = LiveModifiers (*)();
void SetModifierQuery(ModifierQuery query);

// The window property that marks whether a window takes editor keys: 0 when its focus is on no control or a
// button, 3 always (the browser); any other value, or none, never.
inline constexpr char WindowTagProperty[] = "qv2Tag";

class KeyboardModule {
public:
    explicit KeyboardModule(KeyboardHost& host) : host_(host) {}

    // A key press or release: true when the editors took it.
    bool KeyboardMessage(QKeyEvent& event);
    // Whether the active window takes editor keys now.
    static bool EditorsTakeKeys();
    void EndBlockSelect();

    // The global handlers for the key in KeyScan (tests call them directly).
    void KeyDown(KeyModifiers mods, const QWidget* activeWindow);
    void KeyUp();

    bool BlockSelecting() const { return blockSelecting_; }

private:
    struct PressedNote {
        u8 note = 0; // 0: none
        u8 instrument = 0;
    };

    void run(KeyBinding b, KeyModifiers mods, const QWidget* activeWindow);
    void cursorOrEntry(bool alt);
    void noteEntry();
    void valueEntry();
    void cellEdit(KeyCommand command);
    void applyMove();

    KeyboardHost& host_;
    // Working copies while one key is handled.
    s32 keyRow_ = 0;
    s32 keyRowAtEntry_ = 0;
    int keyColumn_ = 0;
    int keyTrack_ = 0;
    int keyColumnAtEntry_ = 0;
    int keyTrackAtEntry_ = 0;
    s32 rowDelta_ = 0;
    bool keyMoved_ = false;
    bool blockSelecting_ = false;
    int blockEndTrack_ = 0;
    s32 blockEndRow_ = 0;
    PressedNote pressed_[256] = {};
};

} // namespace qv2
