// The program's own words: the descriptions of run-time failures ("Division by zero", "No current
// record."), the host-file, settings and report messages. Each is written in English where it is
// made, as OwnText::tr("..."), and comes out in the language of the run through the translator
// that start-up installs (German from app/translations/marlevo_de.ts). The language is fixed for
// a run, so a text is translated as it is made, before its arguments are filled in:
// OwnText::tr("The host file %1 is not writable.").arg(file). A table of texts marks its entries
// with QT_TRANSLATE_NOOP("OwnText", "...") and translates the entry where it is used. The
// messages of the database engine and of the system are not the program's words and stay as
// they are given.
#pragma once

#include <QCoreApplication>

namespace marlevo {

struct OwnText {
    Q_DECLARE_TR_FUNCTIONS(OwnText)
};

}  // namespace marlevo
