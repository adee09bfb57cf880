#include "ThreadFormulas.h"

#include <QLineEdit>
#include <cmath>
#include <stdexcept>

#include "globals.h"
#include "grid.h"
#include "numbers.h"
#include "threaddb.h"
#include "translation.h"

namespace marlevo {

namespace {

using threading::kThrSentinel;

// One factor of the first record of a stored query, or -10 when there is no record or the
// value cannot be read (missing query or field, an empty field, a failed conversion).
template <typename Convert>
double lookup(QStringView query, std::initializer_list<std::pair<QStringView, QVariant>> params,
              QStringView field, Convert convert) {
    try {
        const db::Recordset rs = ThrRunQuery(query, params);
        if (rs.eof())
            return kThrSentinel;
        const double v = convert(rs.field(field));
        return std::isfinite(v) ? v : kThrSentinel;
    } catch (const std::exception&) {
        return kThrSentinel;
    }
}

double asDouble(const QVariant& v) {
    return toDouble(v);
}

// A whole number of the 16-bit kind, ties to even; out of range is an overflow.
double asWhole16(const QVariant& v) {
    const auto whole = roundToInt16(toDouble(v));
    if (!whole)
        throw std::overflow_error(OwnText::tr("Overflow").toStdString());
    return double(*whole);
}

double HMfakt(qint16 sortNr, qint16 matGrp) {
    return lookup(u"ThreadHmfakt", {{u"nRow", sortNr}, {u"nCol", matGrp}}, u"HMfakt", asDouble);
}

double Mfakt(qint16 matGrp) {
    return lookup(u"qryThreadMfakt", {{u"nMfaktID", matGrp}}, u"Mfakt", asWhole16);
}

double GetKc11(qint16 matGrp) {
    return lookup(u"qryKc11", {{u"nMatGroupID", matGrp}}, u"kc11", asWhole16);
}

double GetMc(qint16 matGrp) {
    return lookup(u"qryMC", {{u"nMatGroupID", matGrp}}, u"mc", asDouble);
}

}  // namespace

void ThreadFormulas::HelixAngle(QLineEdit* box, double dbl_Pitch, double dbl_Diameter) const {
    const std::optional<int> angle = threading::thrHelixAngle(dbl_Pitch, dbl_Diameter);
    if (box)
        box->setText(angle ? QString::number(*angle) : QStringLiteral("Error"));
}

void ThreadFormulas::coGradeChange() {
    if (giSortNr >= 1 && giSortNr <= 8 && giMatGrp >= 1 && giMatGrp <= 17)
        g_dbl_WCFakt = HMfakt(giSortNr, giMatGrp);
    else
        g_dbl_WCFakt = kThrSentinel;
}

void ThreadFormulas::coMatChange() {
    // No lower bound: a group of 0 or less finds no record and so gives -10.
    g_dbl_MatFakt = giMatGrp <= 17 ? Mfakt(giMatGrp) : kThrSentinel;
}

bool ThreadFormulas::Kalkyl(qint16 i_N) {
    const bool ok = threading::thrKalkyl(plan_, g_dbl_WCFakt, g_dbl_MatFakt, i_N);
    takePlan();
    return ok;
}

bool ThreadFormulas::Calculate() {
    gsErr.clear();
    threading::ThrPlanInput in;
    in.pitch = gsngThrPitch;
    in.profileDepth = gsngThrProfileDepth;
    in.noseRadius = gsngThrRadius;
    in.profileAngle = gsngThrArc;
    in.internal = gsThrSide == QLatin1String("N");
    in.ff = giFF;
    in.kc11 = GetKc11(giMatGrp);
    in.mc = GetMc(giMatGrp);
    in.wcFakt = g_dbl_WCFakt;
    in.matFakt = g_dbl_MatFakt;
    plan_ = threading::thrCalculate(in);
    takePlan();
    return plan_.ok;
}

void ThreadFormulas::takePlan() {
    gsngDbPitch = plan_.pitch;
    g_dbl_htot = plan_.htot;
    gdblDbNoseRadius = plan_.noseRadius;
    gdblDbFi = plan_.fi;
    g_dbl_MaxF = plan_.maxF;
    g_dbl_vc = plan_.vc;
    g_dbl_Fx = plan_.fx;
    giN = static_cast<qint16>(plan_.n);
}

const threading::ThrPass& ThreadFormulas::at(int pass) const {
    if (pass < 1 || pass > threading::kThrMaxPasses)
        throw std::out_of_range(OwnText::tr("Subscript out of range").toStdString());
    return plan_.passes[pass - 1];
}

void ThreadFormulas::PrintData(Grid* grid, QLineEdit* speedBox) const {
    if (speedBox)
        speedBox->setText(formatGeneral(g_dbl_vc) + QStringLiteral(" m/min"));
    if (!grid)
        return;
    const QChar tab(u'\t');
    const std::vector<threading::ThrGridRow> rows = threading::thrGridRows(plan_);
    for (const threading::ThrGridRow& r : rows) {
        const QString line = QString::number(r.pass) + tab + formatGeneral(r.h) + tab +
                             formatGeneral(r.x) + tab + formatGeneral(r.z) + tab + tab + tab;
        if (r.pass == 1) {
            // Pass 1 goes directly under the header; whatever an earlier plan left goes.
            grid->addItem(line, 1);
            grid->setRows(2);
        } else {
            grid->addItem(line);
        }
        const int row = grid->rows() - 1;
        for (int c = 0; c < grid->cols(); ++c) grid->setCellAlignment(row, c, Qt::AlignCenter);
    }
    if (grid->rows() > 1) {
        grid->setRow(1);
        grid->setCol(0);
        grid->setColSel(grid->cols() - 1);
    }
}

}  // namespace marlevo
