// Host commands: the command line at start-up, and the same command sent to the running
// program by the host.
//
// A command is empty (a start without host; the transfer buttons are hidden for the run),
// exactly "BXEmpty" (a start from the host without data), or seven comma-separated fields:
// tool-body part id, operation id, operation group, page, mode word, insert part id and cut-data
// record number (the last field is the rest of the text). With the mode word "CutData" the
// insert's designation and the cut-data record are read.
//
// ProcessHostCommand reports its own failures (too few commas, a field that is not a number or
// out of range, a page other than 0 to 3, a missing record, a failing page chain): the error's
// text in a message box. A command that reads the host's tables first attaches the host file
// again when it was out of reach, so a lock the host has let go of since needs no restart, or when
// it is no longer the file at its path (the host saved a new copy under the name, deleted or
// emptied it), so the record read is the one in the file the host uses now; a query of them that
// fails because of the host file (held locked by another program, damaged, empty, missing,
// without the host's tables) names the file and that cause. The seven fields
// are all read and checked before any is stored, so a command that cannot be read changes no
// host state; what a later step set before it failed stays. gbHostCommand and gbHostCutData are
// always clear when it returns.
#pragma once

#include <QString>

namespace marlevo {

inline constexpr const char* kHostEmpty = "BXEmpty";
inline constexpr const char* kHostModeCutData = "CutData";

void ProcessHostCommand(const QString& command);

// Selects the host's material group glHostMatGroup in the combo of page (the first entry when
// the group is not listed) without re-running the page; the material number follows the combo
// unless gbMaterialByNr is set.
void SelectHostMatGroup(int page);

}  // namespace marlevo
