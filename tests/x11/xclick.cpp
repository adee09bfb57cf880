#include "xclick.h"

extern "C" {
#include <xdo.h>
}

#include <chrono>
#include <memory>
#include <thread>

namespace marlevo::test {

bool xClickAt(int x, int y) {
    const std::unique_ptr<xdo_t, void (*)(xdo_t*)> xdo(xdo_new(nullptr), xdo_free);
    if (!xdo)
        return false;
    if (xdo_move_mouse(xdo.get(), x, y, 0) != 0)
        return false;
    // The server delivers the motion before the press, as it would for a hand on the mouse.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    return xdo_click_window(xdo.get(), CURRENTWINDOW, 1) == 0;
}

}  // namespace marlevo::test
