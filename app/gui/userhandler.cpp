#include "userhandler.h"

#include <exception>

#include "globals.h"
#include "pendingerror.h"
#include "readscope.h"
#include "texts.h"

namespace marlevo {

void runUserHandler(const std::function<void()>& handler) {
    // The action reads the database in one read transaction (ended before anything is shown).
    const db::ReadScope reading(gdbData.get());
    try {
        handler();
    } catch (const std::exception& e) {
        setPendingError(e);
        ShowPendingError();
    }
}

}  // namespace marlevo
