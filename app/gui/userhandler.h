// Running an event handler that a person's action started (a click, a key, a page change).
// A failure that reaches this point is shown as a message box with its description and the
// program goes on; no exception leaves into Qt's event loop. The handler's reads share one read
// transaction of the program's database (see readscope.h).
#pragma once

#include <functional>

namespace marlevo {

void runUserHandler(const std::function<void()>& handler);

}  // namespace marlevo
