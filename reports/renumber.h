// Renumbering the unique ids of the host's parts of owner 32 (the about box's Command2).
//
// After a Yes to the critical question, every part of owner 32 that has a designation and no
// unique id, or one of the renumbered form (its last six characters begin with "-KV"), gets an
// id built from its designation: the base id (the first 14 characters, "-KV", leading blanks
// removed), then "/01" to "/99" for parts sharing the base; the first of a base keeps the bare
// base id until a second one comes; past "/99" the id is "XXX" and the part's ID. Parts are taken
// in ID order; each is read again when it is reached.
//
// The lookup of a base's greatest id matches only the bare base id or the base id, "/" and two
// digits, exactly (no wildcards, letter case counts), so a designation that begins like another
// one never takes over the other's numbers.
//
// The run is one transaction: any failure rolls everything back and shows the database's text;
// the final message (text 147 and the number of parts of owner 32) only after the commit. The
// host file is reached as by the transfer buttons (handoff.h): attached again when it is not the
// file at its path, and the run made once more when the file changed under it.
#pragma once

#include <QString>
#include <QVariant>

namespace marlevo {

// The base id of a designation.
QString renumberBaseId(const QString& designation);
// A part with this unique id is due for renumbering (its designation being there).
bool renumberDue(const QVariant& uid);

// The click of Command2 on the about box.
void RenumberPartIds();

// The renumbering without the question and messages: returns the number of parts of owner 32.
// Throws the database's failure (nothing is then changed).
qint64 renumberHostParts();

}  // namespace marlevo
