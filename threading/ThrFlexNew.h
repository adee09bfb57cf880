// The set-up of the thread result grid: seven columns, the captions "No.", "h", "X", "Z" in the
// header row (fixed texts), four equal columns over the grid's width, a header 500 twips high,
// every header cell centred. The grid is named by its form and its object name; each procedure
// shows a failure's description in a message box and leaves the grid as far as it got.
#pragma once

#include <QString>

class QWidget;

namespace marlevo {

// Stores the form and the grid name, then sets the grid up; the rows of an earlier plan stay.
void ThrFlexInit(QWidget* form, const QString& gridName);
void ThrFlexInitHeaders();
void ThrFlexSetWidths();
void ThrFlexSetHeaders();
// Centres every cell of one row.
void ThrFlexAlignRow(qint16 row);

}  // namespace marlevo
