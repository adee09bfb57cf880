// Closing the database objects and ending the program at once.
#pragma once

#include <functional>

namespace marlevo {

// Closes every open object of the database layer: the result sets of the module data
// (grsResource, grsQuery, grsQuery2), the query handle gqdQuery, gdbData, and every object
// with a connection of its own that registered a closer (the forms' data controls). Never
// fails; closing what is already closed does nothing.
void CloseAllDbs();

// Registers what closes an object's own connection for CloseAllDbs; returns the closer's id
// for removeDatabaseCloser (when the object goes).
int addDatabaseCloser(std::function<void()> closer);
void removeDatabaseCloser(int id);

// Registers a step that every end of the program runs first, also the ends that skip the main
// window's exit steps (the host-command server gives up its socket there). Steps run in the
// order registered.
void addProgramEndStep(std::function<void()> step);

// Runs the end steps now: the first thing the main window's exit steps do, so the program takes
// no more commands while it closes its databases and saves. Running them again does no harm.
void RunProgramEndSteps();

// Ends the program at once: the end steps, CloseAllDbs, then the user interface's endProgram. The
// main window's exit steps do not run. Callers leave their procedure right after the call: the test
// interface may return from it (see ProgramEnded).
void EndProgram(int code = 0);

// True once EndProgram has been called (cleared by resetModuleData).
bool ProgramEnded();

// While one lives the program may end before it is back at its main window's events: start-up,
// a window from which a question that ends the program is asked, the question itself. Scopes
// nest. What must not promise anything that such an end would break (the host-command server
// answers "queued" only for a command that runs) asks endMayFollow() meanwhile and hears when
// the last scope has closed with the program still running.
class EndMayFollow {
public:
    EndMayFollow();
    ~EndMayFollow();
    EndMayFollow(const EndMayFollow&) = delete;
    EndMayFollow& operator=(const EndMayFollow&) = delete;
};

bool endMayFollow();
// Called each time the last scope closes and the program has not ended; replaces an earlier one.
void onEndNoLongerFollows(std::function<void()> listener);

namespace detail {
// For resetModuleData only.
void clearProgramEnded();
}  // namespace detail

}  // namespace marlevo
