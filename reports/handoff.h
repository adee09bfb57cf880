// Handing the current results of the milling, turning or drilling page to the host (transfer
// buttons Command12, Command24, Command25).
//
// For any mode word but "CutData" (exact) the host's window is only activated. With "CutData"
// the page's values are written into the host's cut-data record glCutDataNr in one update, then
// the host's window is activated and, once it is confirmed active, sent F9 so that it reloads.
// A record that is not there is no failure: nothing is written, the host is activated and
// refreshed all the same.
//
// Only figures computed for what the page shows are handed over (pagefigures.h): a box typed
// since the last calculation is calculated first, as Enter does. Without a result row, after a
// run that wrote none, and for rows of a grade unsuitable for the material group, the record is
// left as it is, the host gets no key, and the message says why.
//
// Values: each text as the page shows it, converted by the type the field is declared with: a
// numeric field takes the text read as a number in the locale's form and keeps its stored value
// when the text is no number (an empty box, a head designation); a text field takes the text.
// MaterialNr takes glMaterialNr. Grid values come from the result grid's current data row (the
// first while the caption row is current; none without a data row).
//
// Failures: an update that fails shows the database's text, and the host is neither activated
// nor sent the key (it would reload the old values as if they were new). A host file that was
// out of reach at the last try (missing, locked, damaged, empty), or that is no longer the file
// attached (the host saved a new copy under its name, deleted, emptied it, or changed whether the
// user may write it), is attached again first; a write that fails because the file changed under
// it, or that went into a file another one has replaced since, is made once more on the file at
// the path, and the key is sent only after a write that reached that file. A host
// file that another program holds locked is waited for under the wait cursor for the busy
// timeout; then, as for a host file that is damaged, empty, without the host's tables, not
// attached or not writable for the user, the message names the file and the cause and says that
// nothing was written. No host window that could be activated, or a key that cannot be sent: text
// 138.
#pragma once

#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

class QWidget;

namespace marlevo {

// The record fields of page 0, 1 or 2 with the shown texts (MaterialNr as a number), in the
// page's order; a grid value that is missing is left out.
std::vector<std::pair<QString, QVariant>> HandOffFields(int page, const QWidget& pageView,
                                                        const QWidget& millingView);

// The click of the transfer button of page 0, 1 or 2.
void TransferToHost(int page, const QWidget& pageView, const QWidget& millingView);

}  // namespace marlevo
