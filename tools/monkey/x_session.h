// The tester's connection to the X server: the program's windows as the window manager lists them, input
// sent through the XTest extension (as a keyboard and a mouse would), and a ping that the program's event
// loop must answer.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qv2::monkey {

using WindowId = unsigned long;

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
};

class XSession {
public:
    // None when $DISPLAY cannot be opened or the server lacks the XTest extension; `error` says which.
    static std::unique_ptr<XSession> Open(std::string& error);
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    // The viewable top-level windows of the process `pid`, from the bottom of the stack to the top.
    std::vector<WindowId> programWindows(int pid);
    // Its windows the window manager manages but does not show (iconified).
    std::vector<WindowId> hiddenWindows(int pid);
    // Asks the window manager to show and activate the window (as a task bar does).
    void activate(WindowId window);
    // The program's window that takes the input: the active window when it is one of them, else the topmost.
    std::optional<WindowId> topWindow(int pid);
    std::optional<Rect> geometry(WindowId window);
    std::string title(WindowId window);
    // A dialog: a window transient for another, or a modal one.
    bool isDialog(WindowId window);
    bool isModal(WindowId window);
    // The program's topmost window under the point of the screen, if any.
    std::optional<WindowId> windowAt(int pid, int x, int y);
    // The screen's size.
    Rect screen();
    // Every window of the process `pid` below the root, managed or not (a window the program withdrew, a
    // popup), one line each with its title and state: for the report when no window is shown.
    std::string describeWindows(int pid);

    // The key's name in the keyboard map ("F11", "a"), for the log.
    std::string keyName(int keycode);

    void key(int keycode, bool down);
    void modifiers(unsigned mods, bool down);
    void button(int button, bool down);
    void moveTo(int x, int y);
    void flush();

    // Sends the window manager's ping to `window`; true when the program's event loop answered within
    // `timeoutMs`.
    bool ping(WindowId window, int timeoutMs);
    // A round trip through the window manager: it answers a request for a window's frame size, and it handles
    // its requests in order, so that a window the program mapped before has been managed (and stacked) once
    // it has answered. False when it did not answer within `timeoutMs`.
    bool syncWindowManager(int timeoutMs);

private:
    struct State;
    std::vector<WindowId> clientWindows(int pid, bool viewable);
    // Waits for an event that `match` accepts, handling the others as they come.
    template <class Match>
    bool waitForEvent(int timeoutMs, Match match);
    explicit XSession(std::unique_ptr<State> state);
    std::unique_ptr<State> s_;
};

} // namespace qv2::monkey
