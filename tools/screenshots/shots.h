// The screenshot tool's shared routines, and the registry through which each window's file adds its states
// (tools/screenshots/<window>_shots.cpp, found by the build without a list):
//     const bool registered = qv2::shots::Register("mixer", [](qv2::shots::Context& c) { ... });
// The sets run after the main window's states, in the order of their names, with the native demo song loaded;
// each leaves the song and the windows as it found them (or loads `c.native` again).
#pragma once

#include <QString>
#include <functional>
#include <string>

class QPixmap;
class QWidget;

namespace qv2 {
class TQV2Form;
}

namespace qv2::shots {

struct Context {
    TQV2Form& form;
    std::string native; // the native demo song's path
    std::string xm;     // the XM demo song's path
    bool english;
};

// Where the pictures go, and the language prefix of their names.
void SetOutput(const QString& folder, const QString& languagePrefix);
// Lets pending events run (paints, layouts) before a grab.
void Settle();
// Saves the widget as <folder>/<language>-<name>.png.
void Save(QWidget& widget, const QString& name);
// Saves a picture made from a grab (a grab with something drawn over it) as <folder>/<language>-<name>.png.
void SaveImage(const QPixmap& picture, const QString& name);
// Saves the modal box or dialog that `open` shows, then dismisses it as a user who changes nothing (its
// Cancel or No button, a dialog's reject).
void SaveBox(const QString& name, const std::function<void()>& open);
// Saves the popup menu that `open` runs modally (exec), then closes it.
void SavePopup(const QString& name, const std::function<void()>& open);
// From now on a modal box still up after five seconds is named on stderr and dismissed: no state waits for
// ever on a question it did not expect.
void CloseStrayBoxes();
// Lets the program run (timers, playback, the displays) for `ms` milliseconds.
void Wait(int ms);

using Set = std::function<void(Context&)>;
bool Register(const char* name, Set set);
// Runs every registered set, in the order of their names.
void RunAll(Context& context);

} // namespace qv2::shots
