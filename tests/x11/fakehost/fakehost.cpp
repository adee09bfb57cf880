// A stand-in for the host's window, for the window-activation tests: fakehost <title> <log>
// [--unmapped]. It shows one top-level window with the title (WM_NAME and _NET_WM_NAME) and
// appends to the log one line for each thing that happens to it: "ready" once it is shown (or
// created, when unmapped), "focus-in", "focus-out", "F9" and "key <name>" for other keys.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[]) {
    if (argc < 3)
        return 2;
    const char* title = argv[1];
    std::FILE* log = std::fopen(argv[2], "a");
    const bool unmapped = argc > 3 && std::strcmp(argv[3], "--unmapped") == 0;
    Display* d = XOpenDisplay(nullptr);
    if (!d || !log)
        return 3;
    const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 100, 100, 240, 120, 1,
                                         BlackPixel(d, 0), WhitePixel(d, 0));
    XSelectInput(d, w, KeyPressMask | FocusChangeMask | StructureNotifyMask);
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
    if (unmapped) {
        XSync(d, False);
        note("ready");
    } else {
        XMapWindow(d, w);
    }
    for (;;) {
        XEvent e;
        XNextEvent(d, &e);
        switch (e.type) {
            case MapNotify:
                note("ready");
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
