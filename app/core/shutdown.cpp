#include "shutdown.h"

#include "globals.h"
#include "ui.h"

#include <map>
#include <vector>

namespace marlevo {

namespace {
bool gEnded = false;
int gEndMayFollow = 0;

std::function<void()>& endNoLongerFollows() {
    static std::function<void()> listener;
    return listener;
}

std::map<int, std::function<void()>>& closers() {
    static std::map<int, std::function<void()>> registered;
    return registered;
}
int gNextCloser = 0;

std::vector<std::function<void()>>& endSteps() {
    static std::vector<std::function<void()>> registered;
    return registered;
}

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
    // A closer may remove itself or others while closing: run over a copy.
    const auto registered = closers();
    for (const auto& [id, close] : registered) quietly(close);
}

int addDatabaseCloser(std::function<void()> closer) {
    const int id = ++gNextCloser;
    closers().emplace(id, std::move(closer));
    return id;
}

void removeDatabaseCloser(int id) {
    closers().erase(id);
}

void addProgramEndStep(std::function<void()> step) {
    endSteps().push_back(std::move(step));
}

void RunProgramEndSteps() {
    for (const auto& step : endSteps()) quietly(step);
}

void EndProgram(int code) {
    RunProgramEndSteps();
    CloseAllDbs();
    gEnded = true;
    ui().endProgram(code);
}

bool ProgramEnded() {
    return gEnded;
}

EndMayFollow::EndMayFollow() {
    ++gEndMayFollow;
}

EndMayFollow::~EndMayFollow() {
    if (--gEndMayFollow == 0 && !gEnded && endNoLongerFollows())
        quietly(endNoLongerFollows());
}

bool endMayFollow() {
    return gEndMayFollow > 0;
}

void onEndNoLongerFollows(std::function<void()> listener) {
    endNoLongerFollows() = std::move(listener);
}

namespace detail {
void clearProgramEnded() {
    gEnded = false;
}
}  // namespace detail

}  // namespace marlevo
