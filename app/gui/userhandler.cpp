#include "userhandler.h"

#include <exception>

#include "pendingerror.h"
#include "texts.h"

namespace marlevo {

void runUserHandler(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        setPendingError(e);
        ShowPendingError();
    }
}

}  // namespace marlevo
