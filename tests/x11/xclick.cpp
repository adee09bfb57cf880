#include "xclick.h"

extern "C" {
#include <xdo.h>
}

#include <chrono>
#include <memory>
#include <thread>

namespace marlevo::test {

namespace {

std::unique_ptr<xdo_t, void (*)(xdo_t*)> openXdo() {
    return {xdo_new(nullptr), xdo_free};
}

}  // namespace

bool xClickAt(int x, int y, int button) {
    const auto xdo = openXdo();
    if (!xdo)
        return false;
    if (xdo_move_mouse(xdo.get(), x, y, 0) != 0)
        return false;
    // The server delivers the motion before the press, as it would for a hand on the mouse.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    return xdo_click_window(xdo.get(), CURRENTWINDOW, button) == 0;
}

bool xControlClickAt(int x, int y) {
    const auto xdo = openXdo();
    if (!xdo || xdo_send_keysequence_window_down(xdo.get(), CURRENTWINDOW, "Control_L", 0) != 0)
        return false;
    const bool clicked = xClickAt(x, y);
    const bool released =
        xdo_send_keysequence_window_up(xdo.get(), CURRENTWINDOW, "Control_L", 0) == 0;
    return clicked && released;
}

bool xActivateWindow(unsigned long window) {
    const auto xdo = openXdo();
    return xdo && xdo_activate_window(xdo.get(), window) == 0;
}

}  // namespace marlevo::test
