#include "shutdown.h"

#include "globals.h"
#include "ui.h"

namespace marlevo {

namespace {
bool gEnded = false;

template <typename F>
void quietly(F&& f) {
    try {
        f();
    } catch (const std::exception&) {
        // Closing goes on with the next object.
    }
}
}  // namespace

void CloseAllDbs() {
    quietly([] { grsResource.close(); });
    quietly([] { grsQuery.close(); });
    quietly([] { grsQuery2.close(); });
    quietly([] { gqdQuery.close(); });
    quietly([] {
        if (gdbData)
            gdbData->close();
    });
    gdbData.reset();
}

void EndProgram(int code) {
    CloseAllDbs();
    gEnded = true;
    ui().endProgram(code);
}

bool ProgramEnded() {
    return gEnded;
}

namespace detail {
void clearProgramEnded() {
    gEnded = false;
}
}  // namespace detail

}  // namespace marlevo
