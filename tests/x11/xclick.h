// A left click at a point of the screen through the X server (XTest), as a person's mouse
// makes it. Kept apart from the Qt headers, which the X11 headers' macros would break.
#pragma once

namespace marlevo::test {

// Moves the pointer to the global point and clicks the left button; false when no X server
// answers or the server refuses the events.
bool xClickAt(int x, int y);

}  // namespace marlevo::test
