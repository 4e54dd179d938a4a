/*
 * Finds and describes a process's windows on an X display, sends fake input through XTest, and
 * waits for answers from the program or the window manager. Open connects, interns the atoms and
 * creates the probe window; the session's methods share these through State. Input calls only
 * queue requests, and flush() waits until the server has processed them. ping() and
 * syncWindowManager() each send a client message, then let waitForEvent read the event queue until
 * the matching answer comes or the time is up.
 */
#include "tools/monkey/x_session.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <poll.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>

namespace qv2::monkey {

namespace {

// Windows come and go between a query and the next request: their errors are expected and ignored.
int IgnoreErrors(Display*, XErrorEvent*) {
    // Xlib's default handler would end the process. With this one, a failed request shows only in
    // the result of its call, such as zero from XGetWindowAttributes, which is why the callers
    // test those results.
    return 0;
}

struct DisplayCloser {
    void operator()(Display* d) const { XCloseDisplay(d); }
};

template <class T>
struct XFreeDeleter {
    void operator()(T* p) const { XFree(p); }
};

} // namespace

// Closing the display also destroys the windows created over it, so the probe needs no call of its
// own.
struct XSession::State {
    std::unique_ptr<Display, DisplayCloser> display;
    Window root = 0;
    Atom pid = 0, clientList = 0, activeWindow = 0, protocols = 0, pingAtom = 0, wmState = 0, modal = 0,
         netName = 0, utf8 = 0, frameExtents = 0, requestFrameExtents = 0;
    // Raised by each ping, so that its answer can be told from a late answer to an earlier one.
    long pingStamp = 0;
    Window probe = 0; // an unmapped window of ours whose frame size the window manager is asked for

    // A property of 32-bit items (X hands them back as longs).
    std::vector<unsigned long> longs(Window w, Atom property, Atom type) {
        // Reads at most 4096 items. The result is empty when the window is gone, the property is
        // missing, or its type or format differs, so callers need only one check.
        Atom actualType = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display.get(), w, property, 0, 4096, False, type, &actualType, &format, &count,
                               &after, &data) != Success ||
            !data)
            return {};
        // Takes ownership before the format test, so that the early return frees the data too.
        std::unique_ptr<unsigned char, XFreeDeleter<unsigned char>> owned(data);
        if (format != 32) return {};
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        return {items, items + count};
    }
};

XSession::XSession(std::unique_ptr<State> state) : s_(std::move(state)) {}
XSession::~XSession() = default;

std::unique_ptr<XSession> XSession::Open(std::string& error) {
    auto s = std::make_unique<State>();
    s->display.reset(XOpenDisplay(nullptr));
    if (!s->display) {
        error = "cannot open the display";
        return nullptr;
    }
    Display* d = s->display.get();
    int event = 0, err = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(d, &event, &err, &major, &minor)) {
        error = "the X server has no XTest extension";
        return nullptr;
    }
    // The handler applies to the whole process, not just this display. It is set before any
    // request about windows of other programs is made.
    XSetErrorHandler(IgnoreErrors);
    s->root = XDefaultRootWindow(d);
    // False makes the server create an atom that does not exist yet, so the ids are usable even if
    // no other client has named them.
    s->pid = XInternAtom(d, "_NET_WM_PID", False);
    s->clientList = XInternAtom(d, "_NET_CLIENT_LIST_STACKING", False);
    s->activeWindow = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
    s->protocols = XInternAtom(d, "WM_PROTOCOLS", False);
    s->pingAtom = XInternAtom(d, "_NET_WM_PING", False);
    s->wmState = XInternAtom(d, "_NET_WM_STATE", False);
    s->modal = XInternAtom(d, "_NET_WM_STATE_MODAL", False);
    s->netName = XInternAtom(d, "_NET_WM_NAME", False);
    s->utf8 = XInternAtom(d, "UTF8_STRING", False);
    s->frameExtents = XInternAtom(d, "_NET_FRAME_EXTENTS", False);
    s->requestFrameExtents = XInternAtom(d, "_NET_REQUEST_FRAME_EXTENTS", False);
    s->probe = XCreateSimpleWindow(d, s->root, 0, 0, 1, 1, 0, 0, 0);
    // syncWindowManager waits for a property change on the probe, which is reported only because
    // of this mask.
    XSelectInput(d, s->probe, PropertyChangeMask);
    // The program answers a ping by sending it back to the root window.
    XSelectInput(d, s->root, SubstructureNotifyMask | StructureNotifyMask);
    return std::unique_ptr<XSession>(new XSession(std::move(s)));
}

// Keeps the order of the stacking list, bottom window first, on which topWindow and windowAt rely.
// A window without a process id, or one that vanishes between the requests, is left out. With
// viewable false it returns the windows that are managed but not shown.
std::vector<WindowId> XSession::clientWindows(int pid, bool viewable) {
    std::vector<WindowId> windows;
    for (const unsigned long w : s_->longs(s_->root, s_->clientList, XA_WINDOW)) {
        const auto owner = s_->longs(w, s_->pid, XA_CARDINAL);
        if (owner.empty() || owner[0] != static_cast<unsigned long>(pid)) continue;
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(s_->display.get(), w, &attributes)) continue;
        if ((attributes.map_state == IsViewable) == viewable) windows.push_back(w);
    }
    return windows;
}

std::vector<WindowId> XSession::programWindows(int pid) {
    return clientWindows(pid, true);
}

std::vector<WindowId> XSession::hiddenWindows(int pid) {
    return clientWindows(pid, false);
}

void XSession::activate(WindowId window) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = s_->activeWindow;
    e.xclient.format = 32;
    e.xclient.data.l[0] = 2; // from a pager or task bar: the window manager obeys
    e.xclient.data.l[1] = CurrentTime;
    // The message is about the window but goes to the root, where the window manager listens with
    // these masks. XFlush sends it without waiting, so the window may not be active yet on return.
    XSendEvent(s_->display.get(), s_->root, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XFlush(s_->display.get());
}

std::optional<WindowId> XSession::topWindow(int pid) {
    const auto windows = programWindows(pid);
    if (windows.empty()) return std::nullopt;
    const auto active = s_->longs(s_->root, s_->activeWindow, XA_WINDOW);
    // The active window may belong to another program, or the property may be missing; then the
    // last of the program's windows, the highest in the stack, is taken.
    if (!active.empty() && std::find(windows.begin(), windows.end(), active[0]) != windows.end())
        return active[0];
    return windows.back();
}

std::optional<Rect> XSession::geometry(WindowId window) {
    Display* d = s_->display.get();
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(d, window, &attributes)) return std::nullopt;
    // The position in the attributes is relative to the parent, which may be a window manager's
    // frame. Translating the window's own corner 0,0 gives its place on the root.
    int x = 0, y = 0;
    Window child = 0;
    if (!XTranslateCoordinates(d, window, s_->root, 0, 0, &x, &y, &child)) return std::nullopt;
    return Rect{x, y, attributes.width, attributes.height};
}

std::string XSession::title(WindowId window) {
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // The length counts 32-bit units, so up to 4096 bytes of the title are read.
    if (XGetWindowProperty(s_->display.get(), window, s_->netName, 0, 1024, False, s_->utf8, &actualType,
                           &format, &count, &after, &data) != Success ||
        !data)
        return {};
    std::unique_ptr<unsigned char, XFreeDeleter<unsigned char>> owned(data);
    return format == 8 ? std::string(reinterpret_cast<const char*>(data), count) : std::string();
}

std::string XSession::describeWindows(int pid) {
    Display* d = s_->display.get();
    // Read once before the walk, so each window is compared with the same list.
    const auto managed = s_->longs(s_->root, s_->clientList, XA_WINDOW);
    std::string text;
    const auto describe = [&](Window w) {
        const auto owner = s_->longs(w, s_->pid, XA_CARDINAL);
        if (owner.empty() || owner[0] != static_cast<unsigned long>(pid)) return;
        XWindowAttributes a{};
        if (!XGetWindowAttributes(d, w, &a)) return;
        const bool isManaged = std::find(managed.begin(), managed.end(), w) != managed.end();
        // Popups bypass the window manager through override_redirect, so they are normally shown
        // as not managed.
        text += "  [" + title(w) + "] " + (a.map_state == IsViewable ? "viewable" : "unmapped") +
                (a.override_redirect ? ", a popup" : "") + (isManaged ? ", managed" : ", not managed") + " " +
                std::to_string(a.width) + "x" + std::to_string(a.height) + "\n";
    };
    // A managed window lies inside the window manager's frame, a withdrawn one or a popup on the root.
    const auto walk = [&](auto& self, Window parent, int depth) -> void {
        // The lambda receives itself as self because it cannot name itself inside its own body.
        // Depth starts at 1 for the root's children and the descent stops at 3, so windows are
        // described down to three levels below the root.
        Window root = 0, up = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(d, parent, &root, &up, &children, &count) || !children) return;
        const std::unique_ptr<Window, XFreeDeleter<Window>> owned(children);
        for (unsigned i = 0; i < count; ++i) {
            describe(children[i]);
            if (depth < 3) self(self, children[i], depth + 1);
        }
    };
    walk(walk, s_->root, 1);
    return text.empty() ? "  none\n" : text;
}

bool XSession::isDialog(WindowId window) {
    Window owner = 0;
    // A window counts as a dialog if it names an owner window or carries the modal state; either
    // one is enough.
    if (XGetTransientForHint(s_->display.get(), window, &owner) && owner != 0) return true;
    return isModal(window);
}

bool XSession::isModal(WindowId window) {
    const auto states = s_->longs(window, s_->wmState, XA_ATOM);
    return std::find(states.begin(), states.end(), s_->modal) != states.end();
}

std::optional<WindowId> XSession::windowAt(int pid, int x, int y) {
    const auto windows = programWindows(pid);
    // Goes from the top of the stack down, so where two windows overlap the upper one is found.
    // The right and bottom edges are outside: at x 10 with width 100, a window covers 10 to 109.
    for (auto w = windows.rbegin(); w != windows.rend(); ++w) {
        const auto r = geometry(*w);
        if (r && x >= r->x && y >= r->y && x < r->x + r->width && y < r->y + r->height) return *w;
    }
    return std::nullopt;
}

Rect XSession::screen() {
    XWindowAttributes attributes{};
    XGetWindowAttributes(s_->display.get(), s_->root, &attributes);
    return Rect{0, 0, attributes.width, attributes.height};
}

std::string XSession::keyName(int keycode) {
    // Group 0 and level 0 give the symbol without Shift, so the result does not depend on the
    // modifiers held.
    const KeySym sym = XkbKeycodeToKeysym(s_->display.get(), static_cast<KeyCode>(keycode), 0, 0);
    const char* name = sym == NoSymbol ? nullptr : XKeysymToString(sym);
    return name ? name : "?";
}

void XSession::key(int keycode, bool down) {
    // The server treats this like a real key, which stays down until the matching call with down
    // false.
    XTestFakeKeyEvent(s_->display.get(), static_cast<unsigned>(keycode), down ? True : False, CurrentTime);
}

void XSession::modifiers(unsigned mods, bool down) {
    // Shift_L, Control_L and Alt_L of a PC keyboard.
    static constexpr std::array<std::pair<unsigned, int>, 3> Keys{{{1u, 50}, {2u, 37}, {4u, 64}}};
    // Each set bit sends one key: mods 5 is 1 + 4, so keycodes 50 and 64 go down, or up, in that
    // order.
    for (const auto& [bit, keycode] : Keys)
        if (mods & bit) key(keycode, down);
}

void XSession::button(int button, bool down) {
    XTestFakeButtonEvent(s_->display.get(), static_cast<unsigned>(button), down ? True : False, CurrentTime);
}

void XSession::moveTo(int x, int y) {
    // The -1 means the screen the pointer is on now; x and y are root coordinates, as geometry()
    // returns them.
    XTestFakeMotionEvent(s_->display.get(), -1, x, y, CurrentTime);
}

void XSession::flush() {
    // XSync returns after the server has handled all queued requests. False keeps the events
    // received so far in the queue for waitForEvent.
    XSync(s_->display.get(), False);
}

template <class Match>
bool XSession::waitForEvent(int timeoutMs, Match match) {
    // Events that do not match are taken from the queue and dropped, so two waits cannot run side
    // by side on this session.
    Display* d = s_->display.get();
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        while (XPending(d)) {
            XEvent e{};
            XNextEvent(d, &e);
            if (match(e)) return true;
        }
        // The time is checked only after the queue is empty, so even a timeout of 0 finds an
        // answer that has already arrived.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now())
                .count();
        if (left <= 0) return false;
        // Sleeps until the connection has data, for at most 200 ms at a time. With 1500 ms left it
        // waits up to 200, then looks at the queue and the clock again.
        pollfd fd{XConnectionNumber(d), POLLIN, 0};
        ::poll(&fd, 1, static_cast<int>(std::min<long long>(left, 200)));
    }
}

bool XSession::ping(WindowId window, int timeoutMs) {
    Display* d = s_->display.get();
    const long stamp = ++s_->pingStamp;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = s_->protocols;
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(s_->pingAtom);
    e.xclient.data.l[1] = stamp;
    e.xclient.data.l[2] = static_cast<long>(window);
    // With an empty event mask the message goes to the client that created the window. That client
    // must handle events to answer, so a busy or hung program lets the time run out.
    XSendEvent(d, window, False, NoEventMask, &e);
    XFlush(d);
    return waitForEvent(timeoutMs, [&](const XEvent& reply) {
        return reply.type == ClientMessage && reply.xclient.message_type == s_->protocols &&
               reply.xclient.data.l[0] == static_cast<long>(s_->pingAtom) && reply.xclient.data.l[1] == stamp;
    });
}

bool XSession::syncWindowManager(int timeoutMs) {
    Display* d = s_->display.get();
    // Removing the old value first makes the next new value an answer to a request. The removal
    // causes an event as well, but with state PropertyDelete, which the test below passes over.
    XDeleteProperty(d, s_->probe, s_->frameExtents);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = s_->probe;
    e.xclient.message_type = s_->requestFrameExtents;
    e.xclient.format = 32;
    // The answer shows that the window manager has read its events as far as this request. False
    // on timeout can also mean that it does not support the request.
    XSendEvent(d, s_->root, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XFlush(d);
    return waitForEvent(timeoutMs, [&](const XEvent& reply) {
        return reply.type == PropertyNotify && reply.xproperty.window == s_->probe &&
               reply.xproperty.atom == s_->frameExtents && reply.xproperty.state == PropertyNewValue;
    });
}

} // namespace qv2::monkey
