// Closing the database objects and ending the program at once.
#pragma once

namespace marlevo {

// Closes every open object of the database layer that the module data holds: the result sets
// (grsResource, grsQuery, grsQuery2), then the query handle gqdQuery, then gdbData. Never fails;
// closing what is already closed does nothing.
void CloseAllDbs();

// Ends the program at once: CloseAllDbs, then the user interface's endProgram. The main
// window's exit steps do not run. Callers leave their procedure right after the call: the test
// interface may return from it (see ProgramEnded).
void EndProgram(int code = 0);

// True once EndProgram has been called (cleared by resetModuleData).
bool ProgramEnded();

namespace detail {
// For resetModuleData only.
void clearProgramEnded();
}  // namespace detail

}  // namespace marlevo
