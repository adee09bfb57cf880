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

// Reports.
inline QString gsReportTarget;
inline qint16 giReportType = 0;
inline QVariant gvReportLine;

// Thread calculation object life.
inline bool gbThreadFormulasSet = false;

// Thread selection state, written by the thread-method dialog: type key and number ("1" to "9"),
// side ("E"/"N"), feed ("T" towards, "A" away from the chuck), tool hand ("R"/"L"), hand letter of
// the method code and the method code itself (side, hand, feed: "ERT").
inline QString gsThrType;
inline QString gsThrTypeNr;
inline QString gsThrSide;
inline QString gsThrFeedDir;
inline QString gsThrToolHand;
inline QString gsThrHand;
inline QString gsThrMethodCode;

// Thread input values, loaded from the chosen grade row and the entered pitch (thread page);
// read by the thread calculation object.
inline float gsngThrProfileDepth = 0;  // total profile depth in use
inline float gsngThrPitch = 0;         // pitch used by the calculation
inline float gsngThrRadius = 0;        // nose radius
inline float gsngThrArc = 0;           // profile angle, degrees
inline double gdblThrPitchMin = 0;     // smallest pitch (2 decimals)
inline double gdblThrPitchMax = 0;     // largest pitch (2 decimals); 0 for a one-pitch insert
inline QString gsThrInputError;        // message of the input check

// Resets every value above to its start state (tests).
void resetModuleData();

}  // namespace marlevo
