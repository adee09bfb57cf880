#include "hostwindow.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
extern "C" {
#include <xdo.h>
}

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

// Xlib's macros clash with Qt's names.
#undef None
#undef Bool
#undef Status
#undef KeyPress
#undef KeyRelease
#undef FocusIn
#undef FocusOut

namespace marlevo {

namespace {

constexpr auto kConfirmWait = std::chrono::milliseconds(1000);
constexpr auto kPoll = std::chrono::milliseconds(20);

// X errors of a vanished or unviewable window are answers here, never the end of the program.
class QuietXErrors {
public:
    QuietXErrors() : previous_(XSetErrorHandler(&ignore)) {}
    ~QuietXErrors() { XSetErrorHandler(previous_); }
    QuietXErrors(const QuietXErrors&) = delete;
    QuietXErrors& operator=(const QuietXErrors&) = delete;

private:
    static int ignore(Display*, XErrorEvent*) { return 0; }
    int (*previous_)(Display*, XErrorEvent*);
};

struct XdoDeleter {
    void operator()(xdo_t* xdo) const { xdo_free(xdo); }
};

struct FreeDeleter {
    void operator()(Window* windows) const { free(windows); }
};

struct XFreeDeleter {
    void operator()(unsigned char* data) const { XFree(data); }
};

// A window property as the server holds it; the data is Xlib's and is freed with it.
struct Property {
    std::unique_ptr<unsigned char, XFreeDeleter> data;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;

    bool is(Atom wanted, int bits) const { return data && type == wanted && format == bits; }
    // Items of a 32-bit property, which Xlib hands over as longs.
    const long* longs() const { return reinterpret_cast<const long*>(data.get()); }
};

Property readProperty(Display* d, Window w, Atom property, Atom type, long length) {
    Property p;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(d, w, property, 0, length, False, type, &p.type,
                                          &p.format, &p.count, &after, &data);
    p.data.reset(data);
    if (status != Success)
        p.data.reset();
    return p;
}

Property rootProperty(Display* d, const char* name, Atom type, long length) {
    return readProperty(d, DefaultRootWindow(d), XInternAtom(d, name, False), type, length);
}

// The first item of a CARDINAL property (32 bits on the wire, whatever a long holds).
std::optional<unsigned long> cardinal(const Property& p) {
    if (!p.is(XA_CARDINAL, 32) || p.count == 0)
        return std::nullopt;
    return static_cast<unsigned long>(p.longs()[0]) & 0xFFFFFFFFul;
}

// WM_STATE, which a window manager puts on each top-level window it manages: NormalState or
// IconicState (minimised); WithdrawnState when it has none.
long wmState(Display* d, Window w) {
    const Atom atom = XInternAtom(d, "WM_STATE", False);
    const Property p = readProperty(d, w, atom, atom, 2);
    return p.is(atom, 32) && p.count > 0 ? p.longs()[0] : WithdrawnState;
}

bool viewable(Display* d, Window w) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(d, w, &attributes) && attributes.map_state == IsViewable;
}

// A window that is shown, or a top-level window that is only minimised (or on another desktop)
// and so can be shown again. A window that its program keeps hidden (withdrawn) is left so.
bool canBeShown(Display* d, Window w) {
    return viewable(d, w) || wmState(d, w) != WithdrawnState;
}

// A window manager request about w, as EWMH has them sent: to the root window.
void sendClientMessage(Display* d, Window w, const char* message, long first, long second) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.display = d;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, message, False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = first;
    e.xclient.data.l[1] = second;
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &e);
}

// Asks the window manager to activate w, which also shows a minimised window, first turning
// to w's desktop when it lies on another. Sent by hand, as libxdo's activation keeps a little
// memory on every call.
void requestActivation(Display* d, Window w) {
    const auto desktop =
        cardinal(readProperty(d, w, XInternAtom(d, "_NET_WM_DESKTOP", False), XA_CARDINAL, 1));
    const auto current = cardinal(rootProperty(d, "_NET_CURRENT_DESKTOP", XA_CARDINAL, 1));
    constexpr unsigned long kAllDesktops = 0xFFFFFFFF;
    if (desktop && current && *desktop != kAllDesktops && *desktop != *current) {
        sendClientMessage(d, DefaultRootWindow(d), "_NET_CURRENT_DESKTOP",
                          static_cast<long>(*desktop), CurrentTime);
    }
    constexpr long kFromPager = 2;  // the request acts for the user, as a taskbar's does
    sendClientMessage(d, w, "_NET_ACTIVE_WINDOW", kFromPager, CurrentTime);
}

class X11HostWindow final : public HostWindowLink {
public:
    explicit X11HostWindow(QByteArray display = {}) : display_(std::move(display)) {}
    bool activate() override;
    bool sendRefreshKey() override;

private:
    bool connect();
    std::vector<Window> windowsTitled(const QString& title, bool prefix);
    QString titleOf(Window w);
    bool ewmhActivation();
    Window activeWindow();
    bool focusWithin(Window w);
    bool confirmed(Window w, bool ewmh);
    bool bringToFront(Window w);

    QByteArray display_;  // empty: $DISPLAY
    std::unique_ptr<xdo_t, XdoDeleter> xdo_;
    Window active_ = 0;
    bool ewmh_ = false;
};

bool X11HostWindow::connect() {
    if (!xdo_) {
        xdo_.reset(xdo_new(display_.isEmpty() ? nullptr : display_.constData()));
        if (xdo_)
            xdo_->quiet = 1;
    }
    return xdo_ != nullptr;
}

QString X11HostWindow::titleOf(Window w) {
    Display* d = xdo_->xdpy;
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    const Property name = readProperty(d, w, XInternAtom(d, "_NET_WM_NAME", False), utf8, 1024);
    if (name.is(utf8, 8) && name.count > 0) {
        return QString::fromUtf8(reinterpret_cast<const char*>(name.data.get()),
                                 static_cast<qsizetype>(name.count));
    }
    QString title;
    XTextProperty prop{};
    if (XGetWMName(d, w, &prop) && prop.value) {
        char** list = nullptr;
        int n = 0;
        if (Xutf8TextPropertyToTextList(d, &prop, &list, &n) >= Success && list && n > 0)
            title = QString::fromUtf8(list[0]);
        if (list)
            XFreeStringList(list);
        XFree(prop.value);
    }
    return title;
}

// Every window with the title, shown or not: a minimised window is unmapped and still the
// host's. Top-level windows of the window manager's come first, as the ones to bring back.
std::vector<Window> X11HostWindow::windowsTitled(const QString& title, bool prefix) {
    const QByteArray pattern = titlePattern(title, prefix);
    xdo_search_t search{};
    search.winname = pattern.constData();
    search.searchmask = SEARCH_NAME;
    search.max_depth = -1;
    search.only_visible = 0;
    search.require = xdo_search::SEARCH_ANY;
    Window* list = nullptr;
    unsigned int n = 0;
    const int status = xdo_search_windows(xdo_.get(), &search, &list, &n);
    const std::unique_ptr<Window, FreeDeleter> found(list);  // the search's own allocation
    std::vector<Window> windows;
    if (status == XDO_SUCCESS) {
        // The search ignores letter case; the titles must match as written.
        for (unsigned int i = 0; i < n; ++i) {
            const QString t = titleOf(found.get()[i]);
            if (prefix ? t.startsWith(title) : t == title)
                windows.push_back(found.get()[i]);
        }
    }
    Display* d = xdo_->xdpy;
    std::stable_partition(windows.begin(), windows.end(),
                          [d](Window w) { return wmState(d, w) != WithdrawnState; });
    return windows;
}

bool X11HostWindow::ewmhActivation() {
    Display* d = xdo_->xdpy;
    const Atom activeAtom = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
    const Property supported = rootProperty(d, "_NET_SUPPORTED", XA_ATOM, 4096);
    if (!supported.is(XA_ATOM, 32))
        return false;
    const long* atoms = supported.longs();
    return std::find(atoms, atoms + supported.count, static_cast<long>(activeAtom)) !=
           atoms + supported.count;
}

// The window manager's active window (0: none). Read here rather than through libxdo, whose
// query keeps a little memory on every call, and the confirmation polls it many times.
Window X11HostWindow::activeWindow() {
    const Property active = rootProperty(xdo_->xdpy, "_NET_ACTIVE_WINDOW", XA_WINDOW, 1);
    return active.is(XA_WINDOW, 32) && active.count > 0 ? static_cast<Window>(active.longs()[0])
                                                        : 0;
}

// The input focus is on w or inside it.
bool X11HostWindow::focusWithin(Window w) {
    Display* d = xdo_->xdpy;
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(d, &focus, &revert);
    const Window root = DefaultRootWindow(d);
    for (int depth = 0; focus && focus != PointerRoot && focus != root && depth < 64; ++depth) {
        if (focus == w)
            return true;
        Window rootRet = 0, parent = 0;
        Window* children = nullptr;
        unsigned int n = 0;
        if (!XQueryTree(d, focus, &rootRet, &parent, &children, &n))
            return false;
        if (children)
            XFree(children);
        focus = parent;
    }
    return false;
}

bool X11HostWindow::confirmed(Window w, bool ewmh) {
    if (!viewable(xdo_->xdpy, w))
        return false;
    if (ewmh && activeWindow() != w)
        return false;
    return focusWithin(w);
}

// Asks for w to be shown and active, then waits until it is. The window manager restores a
// minimised window as it activates it; without one, the window is mapped here and is given
// the focus once it is shown (the focus cannot go to an unmapped window).
bool X11HostWindow::bringToFront(Window w) {
    Display* d = xdo_->xdpy;
    if (!canBeShown(d, w))
        return false;
    ewmh_ = ewmhActivation();
    bool focusAsked = ewmh_;
    if (ewmh_)
        requestActivation(d, w);
    else if (!viewable(d, w))
        XMapRaised(d, w);
    XFlush(d);
    const auto until = std::chrono::steady_clock::now() + kConfirmWait;
    while (std::chrono::steady_clock::now() < until) {
        XSync(d, False);
        if (!focusAsked && viewable(d, w)) {
            XRaiseWindow(d, w);
            XSetInputFocus(d, w, RevertToParent, CurrentTime);
            XSync(d, False);
            focusAsked = true;
        }
        if (confirmed(w, ewmh_))
            return true;
        std::this_thread::sleep_for(kPoll);
    }
    return false;
}

bool X11HostWindow::activate() {
    active_ = 0;
    if (!connect())
        return false;
    QuietXErrors quiet;
    for (const char* title : {kHostTitle, kHostTitleFallback}) {
        for (bool prefix : {false, true}) {
            for (Window w : windowsTitled(QString::fromUtf8(title), prefix)) {
                if (bringToFront(w)) {
                    active_ = w;
                    return true;
                }
            }
        }
    }
    return false;
}

bool X11HostWindow::sendRefreshKey() {
    if (!active_ || !xdo_)
        return false;
    QuietXErrors quiet;
    XSync(xdo_->xdpy, False);
    // Still the host: the key goes to the window that has the focus.
    if (!confirmed(active_, ewmh_))
        return false;
    const bool sent =
        xdo_send_keysequence_window(xdo_.get(), CURRENTWINDOW, "F9", 0) == XDO_SUCCESS;
    XFlush(xdo_->xdpy);
    return sent;
}

std::unique_ptr<HostWindowLink>& installedLink() {
    static std::unique_ptr<HostWindowLink> link = std::make_unique<X11HostWindow>();
    return link;
}

}  // namespace

std::unique_ptr<HostWindowLink> makeX11HostWindowLink(const QByteArray& display) {
    return std::make_unique<X11HostWindow>(display);
}

HostWindowLink& hostWindowLink() {
    return *installedLink();
}

std::unique_ptr<HostWindowLink> setHostWindowLink(std::unique_ptr<HostWindowLink> link) {
    if (!link)
        link = std::make_unique<X11HostWindow>();
    std::swap(link, installedLink());
    return link;
}

QByteArray titlePattern(const QString& title, bool prefix) {
    QByteArray pattern = "^";
    for (const char c : title.toUtf8()) {
        if (QByteArrayView(".[]{}()\\*+?^$|").contains(c))
            pattern += '\\';
        pattern += c;
    }
    if (!prefix)
        pattern += '$';
    return pattern;
}

}  // namespace marlevo
