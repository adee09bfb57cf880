// A click at a point of the screen through the X server (XTest), as a person's mouse
// makes it. Kept apart from the Qt headers, which the X11 headers' macros would break.
#pragma once

namespace marlevo::test {

// Moves the pointer to the global point and clicks the left button (or the given one: 1 left,
// 2 middle, 3 right); false when no X server answers or the server refuses the events.
bool xClickAt(int x, int y, int button = 1);
// The same left click with the Control key held down.
bool xControlClickAt(int x, int y);

// Asks the window manager to activate the top-level window (as a task bar or Alt+Tab does);
// false when no X server answers.
bool xActivateWindow(unsigned long window);

}  // namespace marlevo::test
