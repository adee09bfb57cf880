#include "tu_frmSurface.h"

#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "database.h"
#include "formregistry.h"
#include "formtexts.h"
#include "globals.h"
#include "grid.h"
#include "numbers.h"
#include "pagesupport.h"
#include "pageview.h"
#include "resultrows.h"
#include "tu_calc.h"
#include "tu_pageTurning.h"
#include "tu_pictures.h"
#include "tu_showdialog.h"
#include "turning.h"
#include "ui_tu_frmSurface.h"

namespace marlevo {

namespace {

using turning::TuSurfaceInput;

constexpr int kRowTwips = 240;
constexpr int kButtonGap = 4;  // pixels between the grid and the close button

// The page's current grade part and its feed steps; what cannot be read fails where it is used.
TuSurfaceInput gatherSurface() {
    TuSurfaceInput in;
    try {
        const Ui::tu_pageTurning& p = turningPageUi();
        in.relFeed = boxNumber(p.tu_txtRelFeed->text());
        const Grid* grades = p.tu_lstSort;
        const db::Recordset part =
            db::runStoredQuery(database(), u"qrySelectPartsTurning",
                               {{u"Mid", midText(grades->textMatrix(grades->row(), 2))}});
        in.start = int16Field(part, u"Start");
        in.stop = int16Field(part, u"Stop");
        in.cRadius = singleField(part, u"CRadius");
        in.length = singleField(part, u"length");
        // An empty designation is simply not a round insert's: the nose radius stands.
        if (!part.eof() && !part.field(u"Rem1").isNull())
            in.rem1 = toText(part.field(u"Rem1"));
        if (in.start.ok() && in.stop.ok() && *in.start.value <= *in.stop.value) {
            db::Recordset feeds = db::runStoredQuery(
                database(), u"qrySelectFeed",
                {{u"Start", qint16(*in.start.value)}, {u"Stop", qint16(*in.stop.value)}});
            for (; !feeds.eof(); feeds.moveNext()) in.feeds.push_back(singleField(feeds, u"Feed"));
        }
    } catch (const std::exception& e) {
        in.start = failure(e);
    }
    return in;
}

}  // namespace

tu_frmSurface::tu_frmSurface(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::tu_frmSurface>()) {
    ui_->setupUi(this);
    applyDialogFrame(this);
    SetFormTexts(this);
    ui_->Image2->setPixmap(tuSurfacePicture());
    load();
    connect(ui_->Command1, &QPushButton::clicked, this, &QDialog::accept);
}

tu_frmSurface::~tu_frmSurface() = default;

void tu_frmSurface::load() {
    Grid* grid = ui_->gridSurface;
    grid->setRows(1);
    grid->setCols(2);
    const int half = static_cast<int>(roundHalfEven(grid->widthTwips() / 2.0));
    for (int c = 0; c < 2; ++c) {
        grid->setTextMatrix(0, c, text(c == 0 ? 2005 : 903));
        grid->setColAlignment(c, Qt::AlignCenter);
        grid->setColWidth(c, half);
    }
    grid->setRowHeight(0, kRowTwips);
    const turning::TuSurfaceResult r = turning::tuSurfaceRoughness(gatherSurface());
    for (const turning::TuSurfaceRow& row : r.rows)
        grid->addItem(formatFixed(row.f, 2) + u'\t' + formatFixed(row.ra, 1));
    QString error = r.error.value_or(QString());
    if (error.isEmpty()) {
        // Every row shows; a grade with more steps than the room above the button scrolls.
        const int room = ui_->Command1->y() - kButtonGap - grid->y();
        grid->resize(grid->width(), std::min(twipsToPixels(r.gridHeight), room));
        try {
            // The row the page's result grid uses, as the report and the host take it.
            const Grid& output = *turningPageUi().tu_gridOutput;
            const int current = rowInUse(output).value_or(output.row());
            grid->setRow(current);
            grid->setCol(0);
            grid->setColSel(1);
        } catch (const std::exception& e) {
            error = describe(e);
        }
    }
    if (!error.isEmpty()) {
        plainMessage(error + gsCrLf + QStringLiteral("Feed: ") + formatGeneral(r.f) + gsCrLf +
                     QStringLiteral("NoseRadius:") + formatGeneral(r.r));
    }
}

void ShowTuFrmSurface() {
    showTurningDialog<tu_frmSurface>();
}

}  // namespace marlevo
