// The window manager's frame around a top-level window, read from the X server rather than from
// Qt, which learns of the frame only later and meanwhile reports a frame of its own guess. Kept
// apart from the Qt headers, which the X11 headers' macros would break.
#pragma once

namespace marlevo::test {

struct XFrame {
    int x = 0;  // the frame's outer rectangle on the screen
    int y = 0;
    int width = 0;
    int height = 0;
};

// The frame of the X window with the given id, once the window manager has framed it: the
// window is reparented into a frame that is mapped, carries _NET_FRAME_EXTENTS with a title
// bar, and is as large as the window with those extents. False before that, and when no X server
// answers.
bool xFrameOf(unsigned long window, XFrame& frame);

}  // namespace marlevo::test
