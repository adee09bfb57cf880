#include "hostwindow.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
extern "C" {
#include <xdo.h>
}

#include <chrono>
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
    const Atom netName = XInternAtom(d, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    QString title;
    if (XGetWindowProperty(d, w, netName, 0, 1024, False, utf8, &type, &format, &count, &after,
                           &data) == Success &&
        data && type == utf8) {
        title = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(count));
    }
    if (data)
        XFree(data);
    if (!title.isEmpty())
        return title;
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

std::vector<Window> X11HostWindow::windowsTitled(const QString& title, bool prefix) {
    const QByteArray pattern = titlePattern(title, prefix);
    xdo_search_t search{};
    search.winname = pattern.constData();
    search.searchmask = SEARCH_NAME;
    search.max_depth = -1;
    search.require = xdo_search::SEARCH_ANY;
    Window* found = nullptr;
    unsigned int n = 0;
    std::vector<Window> windows;
    if (xdo_search_windows(xdo_.get(), &search, &found, &n) == XDO_SUCCESS) {
        // The search ignores letter case; the titles must match as written.
        for (unsigned int i = 0; i < n; ++i) {
            const QString t = titleOf(found[i]);
            if (prefix ? t.startsWith(title) : t == title)
                windows.push_back(found[i]);
        }
    }
    free(found);
    return windows;
}

bool X11HostWindow::ewmhActivation() {
    Display* d = xdo_->xdpy;
    const Atom supported = XInternAtom(d, "_NET_SUPPORTED", False);
    const Atom activeAtom = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool found = false;
    if (XGetWindowProperty(d, DefaultRootWindow(d), supported, 0, 4096, False, XA_ATOM, &type,
                           &format, &count, &after, &data) == Success &&
        data && format == 32) {
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count && !found; ++i) found = atoms[i] == activeAtom;
    }
    if (data)
        XFree(data);
    return found;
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
    if (ewmh) {
        Window current = 0;
        if (xdo_get_active_window(xdo_.get(), &current) != XDO_SUCCESS || current != w)
            return false;
    }
    return focusWithin(w);
}

bool X11HostWindow::bringToFront(Window w) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(xdo_->xdpy, w, &attributes) || attributes.map_state != IsViewable)
        return false;  // a window that is not shown cannot take the focus
    ewmh_ = ewmhActivation();
    if (ewmh_) {
        xdo_activate_window(xdo_.get(), w);
    } else {
        XRaiseWindow(xdo_->xdpy, w);
        XSetInputFocus(xdo_->xdpy, w, RevertToParent, CurrentTime);
    }
    XFlush(xdo_->xdpy);
    const auto until = std::chrono::steady_clock::now() + kConfirmWait;
    while (std::chrono::steady_clock::now() < until) {
        XSync(xdo_->xdpy, False);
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
    const bool sent = xdo_send_keysequence_window(xdo_.get(), CURRENTWINDOW, "F9", 0) == XDO_SUCCESS;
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
