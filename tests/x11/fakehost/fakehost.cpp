// A stand-in for the host's window, for the window-activation tests: fakehost <title> <log>
// [--unmapped | --iconic]. It shows one top-level window with the title (WM_NAME and
// _NET_WM_NAME) and appends to the log one line for each thing that happens to it: "ready" once
// it is in its starting state, "shown" when it is mapped again later, "focus-in", "focus-out",
// "F9" and "key <name>" for other keys.
// Starting states: shown; --unmapped: created and never mapped (withdrawn); --iconic: minimised.
// With a window manager, --iconic shows the window and asks for it to be iconified, and is ready
// once the window manager has done so; without one, the window stays unmapped and carries
// WM_STATE IconicState, as a window manager that ends leaves a minimised window.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <cstdio>
#include <cstring>

namespace {

enum class Start { Shown, Unmapped, Iconic };

Start startOf(int argc, char* argv[]) {
    if (argc > 3 && std::strcmp(argv[3], "--unmapped") == 0)
        return Start::Unmapped;
    if (argc > 3 && std::strcmp(argv[3], "--iconic") == 0)
        return Start::Iconic;
    return Start::Shown;
}

long wmState(Display* d, Window w) {
    const Atom atom = XInternAtom(d, "WM_STATE", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long state = WithdrawnState;
    if (XGetWindowProperty(d, w, atom, 0, 2, False, atom, &type, &format, &count, &after, &data) ==
            Success &&
        data && format == 32 && count > 0)
        state = reinterpret_cast<const long*>(data)[0];
    if (data)
        XFree(data);
    return state;
}

void setIconicState(Display* d, Window w) {
    const Atom atom = XInternAtom(d, "WM_STATE", False);
    const long state[2] = {IconicState, 0};
    XChangeProperty(d, w, atom, atom, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(state), 2);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3)
        return 2;
    const char* title = argv[1];
    std::FILE* log = std::fopen(argv[2], "a");
    const Start start = startOf(argc, argv);
    Display* d = XOpenDisplay(nullptr);
    if (!d || !log)
        return 3;
    const bool windowManager = XGetSelectionOwner(d, XInternAtom(d, "WM_S0", False)) != 0;
    const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 100, 100, 240, 120, 1,
                                         BlackPixel(d, 0), WhitePixel(d, 0));
    XSelectInput(d, w, KeyPressMask | FocusChangeMask | StructureNotifyMask | PropertyChangeMask);
    Xutf8SetWMProperties(d, w, title, title, nullptr, 0, nullptr, nullptr, nullptr);
    XChangeProperty(d, w, XInternAtom(d, "_NET_WM_NAME", False),
                    XInternAtom(d, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title),
                    static_cast<int>(std::strlen(title)));
    XWMHints hints{};
    hints.flags = InputHint;
    hints.input = True;
    XSetWMHints(d, w, &hints);
    const auto note = [log](const char* what) {
        std::fprintf(log, "%s\n", what);
        std::fflush(log);
    };
    bool ready = false;
    bool mapped = false;
    const auto readyOnce = [&] {
        if (!ready)
            note("ready");
        ready = true;
    };
    if (start == Start::Unmapped || (start == Start::Iconic && !windowManager)) {
        if (start == Start::Iconic)
            setIconicState(d, w);
        XSync(d, False);
        readyOnce();
    } else {
        XMapWindow(d, w);
    }
    for (;;) {
        XEvent e;
        XNextEvent(d, &e);
        switch (e.type) {
            case MapNotify:
                mapped = true;
                if (ready)
                    note("shown");
                else if (start == Start::Iconic)
                    XIconifyWindow(d, w, DefaultScreen(d));
                else
                    readyOnce();
                break;
            case UnmapNotify:
                mapped = false;
                [[fallthrough]];
            case PropertyNotify:
                if (start == Start::Iconic && !ready && !mapped && wmState(d, w) == IconicState)
                    readyOnce();
                break;
            case FocusIn:
                note("focus-in");
                break;
            case FocusOut:
                note("focus-out");
                break;
            case KeyPress: {
                const KeySym sym = XLookupKeysym(&e.xkey, 0);
                if (sym == XK_F9) {
                    note("F9");
                } else {
                    char line[64];
                    const char* name = XKeysymToString(sym);
                    std::snprintf(line, sizeof line, "key %s", name ? name : "?");
                    note(line);
                }
                break;
            }
            default:
                break;
        }
    }
}
