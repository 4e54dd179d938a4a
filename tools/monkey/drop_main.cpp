// qv2-drop: a drag source of the tester's own. It drags files to a point of the screen by the drag and drop
// protocol of X (XDND), along a path of points, offering them as a text/uri-list, and drops them there when
// the window under the last point accepts them; it serves the window's requests for the list until the
// window says the drop is finished.
//   qv2-drop <x> <y> <x2> <y2> <steps> <file>...     (points of the screen)
// Exit status: 0 dropped and finished, 3 refused by the window, 4 no window that takes drops at the end,
// 5 dropped but not finished in time, 2 bad arguments or no display.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr long XdndVersion = 5;
constexpr int StatusWaitMs = 10000;
constexpr int FinishWaitMs = 120000; // the drop may open a box that waits for the user

struct DisplayCloser {
    void operator()(Display* d) const { XCloseDisplay(d); }
};

int IgnoreErrors(Display*, XErrorEvent*) {
    return 0;
}

class DragSource {
public:
    DragSource(Display* d, std::string uriList) : d_(d), uriList_(std::move(uriList)) {
        root_ = DefaultRootWindow(d_);
        window_ = XCreateSimpleWindow(d_, root_, -10, -10, 1, 1, 0, 0, 0);
        for (auto& [atom, name] : {std::pair{&aware_, "XdndAware"},
                                   {&selection_, "XdndSelection"},
                                   {&enter_, "XdndEnter"},
                                   {&position_, "XdndPosition"},
                                   {&status_, "XdndStatus"},
                                   {&leave_, "XdndLeave"},
                                   {&drop_, "XdndDrop"},
                                   {&finished_, "XdndFinished"},
                                   {&copy_, "XdndActionCopy"},
                                   {&uriType_, "text/uri-list"},
                                   {&targets_, "TARGETS"}})
            *atom = XInternAtom(d_, name, False);
        XSetSelectionOwner(d_, selection_, window_, CurrentTime);
    }
    ~DragSource() { XDestroyWindow(d_, window_); }

    // Moves along the path, telling each window under it where the drag is; 0 when the drop was accepted
    // and finished.
    int run(int x, int y, int x2, int y2, int steps) {
        for (int i = 0; i <= steps; ++i) {
            const int px = x + (x2 - x) * i / steps, py = y + (y2 - y) * i / steps;
            const Window target = awareWindowAt(px, py);
            if (target != target_) {
                if (target_ != 0) send(target_, leave_, {});
                target_ = target;
                accepted_ = false;
                if (target_ != 0)
                    send(target_, enter_,
                         {static_cast<long>(XdndVersion << 24), static_cast<long>(uriType_), 0, 0});
            }
            if (target_ == 0) continue;
            send(target_, position_,
                 {0, (static_cast<long>(px) << 16) | (py & 0xFFFF), CurrentTime, static_cast<long>(copy_)});
            waitFor(status_, StatusWaitMs);
        }
        if (target_ == 0) return 4;
        if (!accepted_) {
            // Which window said no: the splash over the main window's middle, for one, takes no drops.
            std::fprintf(stderr, "qv2-drop: refused by window 0x%lx \"%s\"\n", target_,
                         title(target_).c_str());
            send(target_, leave_, {});
            XFlush(d_);
            return 3;
        }
        send(target_, drop_, {0, CurrentTime});
        return waitFor(finished_, FinishWaitMs) ? 0 : 5;
    }

private:
    // The window below the point that takes part in the protocol: a top-level window inside the window
    // manager's frame.
    Window awareWindowAt(int x, int y) {
        Window parent = root_;
        for (int depth = 0; depth < 8; ++depth) {
            Window child = 0;
            int cx = 0, cy = 0;
            if (!XTranslateCoordinates(d_, root_, parent, x, y, &cx, &cy, &child) || child == 0) return 0;
            if (isAware(child)) return child;
            parent = child;
        }
        return 0;
    }
    bool isAware(Window w) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        const bool has = XGetWindowProperty(d_, w, aware_, 0, 1, False, XA_ATOM, &type, &format, &count,
                                            &after, &data) == Success &&
                         data != nullptr && count == 1;
        if (data) XFree(data);
        return has;
    }

    std::string title(Window w) {
        char* name = nullptr;
        std::string text = XFetchName(d_, w, &name) != 0 && name != nullptr ? name : "";
        if (name) XFree(name);
        return text;
    }

    void send(Window target, Atom type, std::vector<long> items) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = target;
        e.xclient.message_type = type;
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(window_);
        for (std::size_t i = 0; i < items.size() && i < 4; ++i) e.xclient.data.l[i + 1] = items[i];
        XSendEvent(d_, target, False, NoEventMask, &e);
        XFlush(d_);
    }

    // Serves the target's requests until a message of `type` comes (true) or the time is over.
    bool waitFor(Atom type, int timeoutMs) {
        const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            while (XPending(d_)) {
                XEvent e{};
                XNextEvent(d_, &e);
                if (e.type == SelectionRequest) answer(e.xselectionrequest);
                if (e.type != ClientMessage || e.xclient.message_type != type) continue;
                if (type == status_) accepted_ = (e.xclient.data.l[1] & 1) != 0;
                return true;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
            if (left <= 0) return false;
            pollfd fd{ConnectionNumber(d_), POLLIN, 0};
            ::poll(&fd, 1, static_cast<int>(left < 200 ? left : 200));
        }
    }

    void answer(const XSelectionRequestEvent& r) {
        XEvent reply{};
        reply.xselection.type = SelectionNotify;
        reply.xselection.requestor = r.requestor;
        reply.xselection.selection = r.selection;
        reply.xselection.target = r.target;
        reply.xselection.time = r.time;
        reply.xselection.property = None;
        if (r.selection == selection_ && r.property != None) {
            if (r.target == uriType_) {
                XChangeProperty(d_, r.requestor, r.property, uriType_, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(uriList_.data()),
                                static_cast<int>(uriList_.size()));
                reply.xselection.property = r.property;
            } else if (r.target == targets_) {
                const Atom offered[] = {targets_, uriType_};
                XChangeProperty(d_, r.requestor, r.property, XA_ATOM, 32, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(offered), 2);
                reply.xselection.property = r.property;
            }
        }
        XSendEvent(d_, r.requestor, False, NoEventMask, &reply);
        XFlush(d_);
    }

    Display* d_;
    std::string uriList_;
    Window root_ = 0, window_ = 0, target_ = 0;
    bool accepted_ = false;
    Atom aware_ = 0, selection_ = 0, enter_ = 0, position_ = 0, status_ = 0, leave_ = 0, drop_ = 0,
         finished_ = 0, copy_ = 0, uriType_ = 0, targets_ = 0;
};

// file:// URIs with every byte but the unreserved ones and "/" escaped.
std::string FileUri(const std::string& path) {
    std::string uri = "file://";
    for (const unsigned char c : path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
        char escaped[4];
        std::snprintf(escaped, sizeof escaped, "%%%02X", c);
        uri += plain ? std::string(1, static_cast<char>(c)) : std::string(escaped);
    }
    return uri;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 7) {
        std::fprintf(stderr, "usage: qv2-drop <x> <y> <x2> <y2> <steps> <file>...\n");
        return 2;
    }
    int p[5];
    for (int i = 0; i < 5; ++i) p[i] = std::atoi(argv[i + 1]);
    if (p[4] < 1) return 2;
    std::string uriList;
    for (int i = 6; i < argc; ++i) uriList += FileUri(argv[i]) + "\r\n";
    const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    if (!display) {
        std::fprintf(stderr, "qv2-drop: cannot open the display\n");
        return 2;
    }
    XSetErrorHandler(IgnoreErrors);
    DragSource source(display.get(), uriList);
    return source.run(p[0], p[1], p[2], p[3], p[4]);
}
