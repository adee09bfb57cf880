#include "xframe.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <memory>

namespace marlevo::test {

namespace {

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

// One connection of the test's own, apart from Qt's.
Display* display() {
    static const std::unique_ptr<Display, DisplayCloser> connection(XOpenDisplay(nullptr));
    return connection.get();
}

struct XFreer {
    void operator()(void* data) const { XFree(data); }
};

// The window's _NET_FRAME_EXTENTS (left, right, top, bottom); false while it has none.
bool frameExtents(Display* d, Window w, long extents[4]) {
    const Atom property = XInternAtom(d, "_NET_FRAME_EXTENTS", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* raw = nullptr;
    if (XGetWindowProperty(d, w, property, 0, 4, False, XA_CARDINAL, &type, &format, &count, &after,
                           &raw) != Success)
        return false;
    const std::unique_ptr<unsigned char, XFreer> data(raw);
    if (type != XA_CARDINAL || format != 32 || count != 4 || !data)
        return false;
    const auto* values = reinterpret_cast<const long*>(data.get());
    for (int i = 0; i < 4; ++i) extents[i] = values[i];
    return true;
}

// The child of the root that holds the window (the window itself when nothing frames it).
bool topAncestor(Display* d, Window w, Window& top) {
    top = w;
    for (;;) {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(d, top, &root, &parent, &children, &count))
            return false;
        if (children)
            XFree(children);
        if (parent == root || parent == 0)
            return true;
        top = parent;
    }
}

}  // namespace

bool xFrameOf(unsigned long window, XFrame& frame) {
    Display* d = display();
    if (!d)
        return false;
    // Errors (a window gone meanwhile) are answers here, not reasons to end the test program.
    const auto quiet = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    XSync(d, False);
    bool framed = false;
    long extents[4] = {};
    Window top = 0;
    XWindowAttributes client{};
    XWindowAttributes outer{};
    if (frameExtents(d, window, extents) && extents[2] > 0 && topAncestor(d, window, top) &&
        top != window && XGetWindowAttributes(d, window, &client) &&
        XGetWindowAttributes(d, top, &outer) && outer.map_state == IsViewable &&
        client.map_state == IsViewable && outer.width == client.width + extents[0] + extents[1] &&
        outer.height == client.height + extents[2] + extents[3]) {
        Window child = 0;
        int x = 0;
        int y = 0;
        if (XTranslateCoordinates(d, top, outer.root, 0, 0, &x, &y, &child)) {
            frame =
                XFrame{x - outer.border_width, y - outer.border_width,
                       outer.width + 2 * outer.border_width, outer.height + 2 * outer.border_width};
            framed = true;
        }
    }
    XSync(d, False);
    XSetErrorHandler(quiet);
    return framed;
}

}  // namespace marlevo::test
