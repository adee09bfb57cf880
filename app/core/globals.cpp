#include "globals.h"

#include "pendingerror.h"
#include "settings.h"
#include "shutdown.h"

namespace marlevo {

void resetModuleData() {
    CloseAllDbs();
    gqdQuery = db::QueryDef();
    grsQuery = db::Recordset();
    grsQuery2 = db::Recordset();
    grsResource = db::Recordset();

    gsDBPath.clear();
    gsLanguage.clear();
    gsCrLf.clear();

    giTabIndex = 0;
    glOperationID = 0;
    glOperationGroupID = 0;
    glCategoryRootID = 0;

    gbNoMatGroupClick = false;
    glMaterialNr = 0;
    gbMaterialByNr = false;
    gvUserMatGroup = false;

    gsHostMode.clear();
    glCutDataNr = 0;
    glHostPartID = 0;
    glHostInsertID = 0;
    gvHostInsertRem1 = QVariant();
    glShortRemID = 0;
    gsHostDim.clear();
    glHostPartMid = 0;
    glHostMatGroup = 0;
    gsngHostAp = 0;
    gsngHostAe = 0;
    gsngHostDM = 0;
    gbHostCommand = false;
    gbHostCutData = false;

    gsngMiCLength = 0;
    gbUnsuitableGrade = false;
    gbRoundInsert = false;
    gbHmFromDialog = false;

    gsngTuMaxAp = 0;

    gsReportTarget.clear();
    giReportType = 0;
    gvReportLine = QVariant();

    gbThreadFormulasSet = false;
    for (QString* s : {&gsThrType, &gsThrTypeNr, &gsThrSide, &gsThrFeedDir, &gsThrToolHand,
                       &gsThrHand, &gsThrMethodCode, &gsThrInputError})
        s->clear();
    gsngThrProfileDepth = 0;
    gsngThrPitch = 0;
    gsngThrRadius = 0;
    gsngThrArc = 0;
    gdblThrPitchMin = 0;
    gdblThrPitchMax = 0;

    clearPendingError();
    detail::clearProgramEnded();
    detail::clearSettingsFailuresTold();
}

}  // namespace marlevo
