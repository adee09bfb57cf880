// The thread calculation object: the inputs of one thread-turning calculation, the factors
// looked up for them and the infeed plan. Exactly one object exists while the thread page is
// shown (goThreadFormulas); entering the page creates it anew, leaving the page releases it. The
// plan goes with it: entering the page empties the result the page showed (ThrEnterPage).
//
// The members are plain read-write values with no checks. The lookups (grade factor, material
// factor, kc1.1, mc) read the thread connection of threaddb.h; each gives -10 when it finds no
// record or its value cannot be read, and the plan search (thr_calc.h) treats any negative value as
// a failure. Nothing here shows a message: a failed plan is a false result of Calculate.
#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

#include "thr_calc.h"

class QLineEdit;

namespace marlevo {

class Grid;

class ThreadFormulas {
public:
    ThreadFormulas() = default;

    float gsngDbPitch = 0;        // pitch P of the last plan search, mm
    double g_dbl_Diameter = 0;    // nominal diameter, mm (30 when the box is empty)
    double g_dbl_Length = 0;      // thread length as a negative axial coordinate (NC pre-dialog)
    double g_dbl_htot = 0;        // total profile depth, mm
    double gdblDbNoseRadius = 0;  // nose radius r, mm
    double gdblDbFi = 0;          // profile angle, degrees (60 when the insert has none)
    double g_dbl_vc = 0;          // cutting speed, m/min; -10 when it cannot be formed
    double g_dbl_WCFakt = 0;      // grade factor for the material group; -10 when missing
    double g_dbl_MatFakt = 0;     // material factor of the material group; -10 when missing
    double g_dbl_MaxF = 0;        // force limit of the last pass
    double g_dbl_Fx = 0;          // force of the pass computed last
    qint16 giN = 0;               // passes of the plan computed last
    qint16 giMatGrp = 0;          // material group
    qint16 giSortNr = 0;          // grade number 1 to 8, 0 for any other grade
    qint16 giFF = 0;              // 1 flank infeed, 0 radial infeed
    qint16 giLeftHandThread = 0;  // 1 left-hand tool, 0 right-hand
    qint16 giVal = 0;             // no role
    QString gsSortNr;             // grade name shown in the listings: the grade planned
    QString gsGrade;              // no role
    bool gBHighPos = false;       // tool position high (NC pre-dialog)
    bool gBLowPos = false;        // tool position low (NC pre-dialog)
    QString gsErr;                // emptied by Calculate; nothing reads it
    QString gsErrDetail;          // no role
    QString gsWarningCurrent;     // title of the thread type planned, shown after a success
    bool gbThrData = false;       // the report to produce is the data report
    bool gbThrNc = false;         // the report to produce is the NC program
    bool bIsCalculated = false;   // a valid plan is shown (the listing buttons require it)
    QString sThrThreadId;         // thread type number "1" to "9" (tool-list searches)
    QString sThrPos3;             // side letter "E" or "N"
    QString sThrPos4;             // hand letter "L" or "R"
    bool bAllowClick = false;     // the insert-size and dimension lists act on clicks
    qint16 iLstLevel = 0;         // no role

    // The helix angle in whole degrees into `box`, "Error" when it cannot be formed.
    void HelixAngle(QLineEdit* box, double dbl_Pitch, double dbl_Diameter) const;
    // g_dbl_WCFakt for giSortNr (1 to 8) and giMatGrp (1 to 17), else -10.
    void coGradeChange();
    // g_dbl_MatFakt for giMatGrp up to 17, else -10.
    void coMatChange();
    // The plan of i_N passes on the inputs of the last Calculate.
    bool Kalkyl(qint16 i_N);
    // The passes into the result grid and the cutting speed into its box.
    void PrintData(Grid* grid, QLineEdit* speedBox) const;
    // The plan search: true when a plan of 2 to 27 passes keeps the force limit.
    bool Calculate();

    // The plan computed last (giN passes; passes from giN on are stale). Pass numbers of the
    // accessors run from 1 to giN, as in the listings.
    const threading::ThrPlan& plan() const { return plan_; }
    double dblArea(int pass) const { return at(pass).area; }
    double dblWidth(int pass) const { return at(pass).width; }
    double dblCEL(int pass) const { return at(pass).cel; }
    double dblH(int pass) const { return at(pass).h; }
    double dblHm(int pass) const { return at(pass).hm; }
    double dblX(int pass) const { return at(pass).x; }
    double dblZ(int pass) const { return at(pass).z; }
    double dblFc(int pass) const { return at(pass).fc; }

private:
    const threading::ThrPass& at(int pass) const;
    void takePlan();

    threading::ThrPlan plan_;
};

// The one thread calculation object, present only while the thread page is shown
// (gbThreadFormulasSet tells whether it exists).
inline std::unique_ptr<ThreadFormulas> goThreadFormulas;

}  // namespace marlevo
