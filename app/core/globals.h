// Module data shared by the subsystems: one instance for the whole run. The names are the
// program's documented names; the comments say who writes them.
#pragma once

#include <QString>
#include <QtGlobal>
#include <QVariant>
#include <memory>

#include "database.h"

namespace marlevo {

// Database objects (start-up).
inline std::unique_ptr<db::Database> gdbData;  // the program's database
inline db::QueryDef gqdQuery;                  // scratch stored-query handle
inline db::Recordset grsQuery;                 // scratch result set
inline db::Recordset grsQuery2;                // second scratch result set
inline db::Recordset grsResource;              // table Resource, index PrimaryKey (texts)

inline QString gsDBPath;    // full path of the database file (already mapped to this system)
inline QString gsLanguage;  // language code, default "83"
inline QString gsCrLf;      // "\r\n", set by Main

// Page and operation.
inline qint16 giTabIndex = 0;  // 0 milling, 1 turning, 2 drilling, 3 thread turning
inline qint32 glOperationID = 0;
inline qint32 glOperationGroupID = 0;
inline qint32 glCategoryRootID = 0;

// Material group and material.
inline bool gbNoMatGroupClick = false;
inline qint32 glMaterialNr = 0;
inline bool gbMaterialByNr = false;
inline bool gvUserMatGroup = false;

// Host command state.
inline QString gsHostMode;
inline qint32 glCutDataNr = 0;
inline qint32 glHostPartID = 0;
inline qint32 glHostInsertID = 0;
inline QVariant gvHostInsertRem1;
inline qint32 glShortRemID = 0;
inline QString gsHostDim;
inline qint32 glHostPartMid = 0;
inline qint32 glHostMatGroup = 0;
inline float gsngHostAp = 0;
inline float gsngHostAe = 0;
inline float gsngHostDM = 0;
inline bool gbHostCommand = false;
inline bool gbHostCutData = false;

// Milling module values.
inline float gsngMiCLength = 0;
inline bool gbUnsuitableGrade = false;
inline bool gbRoundInsert = false;
inline bool gbHmFromDialog = false;

// Turning.
inline float gsngTuMaxAp = 0;

// Reports (reports/gen_frmReport.h, reports/reportoutput.h).
// "Printer", "File" or "Cancel" as the last report dialog closed; empty before the first.
// Written by the report dialogs; read by the print handlers and the line writers.
inline QString gsReportTarget;
// The chosen report type (0: text 5005, 1: text 5006); kept by Cancel. Read by the milling report.
inline qint16 giReportType = 0;
// The printer row of the next printed line: 8 when a printed report or a new page begins, one on
// for every line. Written by the report output; reports to the file leave it alone.
inline QVariant gvReportLine;

// Thread calculation object life.
inline bool gbThreadFormulasSet = false;

// Resets every value above to its start state (tests).
void resetModuleData();

}  // namespace marlevo
