#include "mi_frmSurface.h"

#include <QLineEdit>
#include <QListWidget>

#include "globals.h"
#include "grid.h"
#include "listselect.h"
#include "mi_dialogcalc.h"
#include "mi_dialogs.h"
#include "mi_frmCircInterpol.h"
#include "mi_pageMilling.h"
#include "milling.h"
#include "numbers.h"
#include "pagesupport.h"
#include "resultrows.h"
#include "ui_mi_frmCircInterpol.h"
#include "ui_mi_frmSurface.h"

namespace marlevo {

namespace {

constexpr int kRowTwips = 240;

struct Column {
    int caption;
    int width;
};
constexpr Column kColumns[] = {{101, 1050}, {102, 930}, {903, 1020}, {904, 1020}};

milling::MiSurfaceInput gatherInputs(const Ui::mi_pageMilling& p) {
    milling::MiSurfaceInput in;
    const Grid* output = p.gridOutput;
    for (int i = 1; i < output->rows(); ++i)
        in.rows.push_back(
            {boxNumber(output->textMatrix(i, 0)), boxNumber(output->textMatrix(i, 1))});
    const QString listed = listText(p.lstDiameter);
    const QString insert = p.txtRoundins->text();
    in.z = boxNumber(p.txtK->text());
    in.dc = boxNumber(p.txtRem1->text().startsWith(QLatin1String("QH")) ? insert : listed);
    in.d = boxNumber(insert);
    in.dl = boxNumber(listed);
    in.dw = boxNumber(p.txtWorkingDia->text());
    const mi_frmCircInterpol& circ = frmCircInterpol();
    in.din = boxNumber(circ.ui->txtInner->text());
    in.dout = boxNumber(circ.ui->txtOuter->text());
    in.internal = circ.internal();
    in.roundInsert = gbRoundInsert;
    in.insertTextIsListed = insert == listed;
    return in;
}

QString rowText(const milling::MiSurfaceRow& r) {
    const QChar tab(u'\t');
    return formatFixed(r.fz, 2) + tab + formatFixed(r.hm, 2) + tab + formatFixed(r.r, 2) + tab +
           formatFixed(r.fn, 2);
}

}  // namespace

mi_frmSurface::mi_frmSurface(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::mi_frmSurface>()) {
    ui->setupUi(this);
    miDialogLoad(this, parent);
    connect(ui->Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(ui->gridSurface, &Grid::mouseUp, this, [this] { gridSurface_MouseUp(); });
    showPictures(gbRoundInsert);
    setUpGrid();
    if (!fillRows())
        return;
    const Ui::mi_pageMilling& p = *MiPage()->ui;
    Grid* grid = ui->gridSurface;
    grid->resize(grid->width(), twipsToPixels(kRowTwips * p.gridOutput->rows()));
    try {
        // The row the page's result grid uses, as the report and the host take it.
        const int row = rowInUse(*p.gridOutput).value_or(p.gridOutput->row());
        grid->setRow(row);
        grid->setRowSel(row);
        grid->setCol(0);
        grid->setColSel(3);
    } catch (const std::exception& e) {
        plainMessage(describe(e));
    }
}

mi_frmSurface::~mi_frmSurface() = default;

void mi_frmSurface::showPictures(bool round) {
    ui->Image1->setPixmap(miDrawing(MiDrawing::SurfaceFlat, ui->Image1->contentsRect().size()));
    ui->Image2->setPixmap(miDrawing(MiDrawing::SurfaceRound, ui->Image2->contentsRect().size()));
    for (QWidget* w : {ui->Image1, ui->lbl1_1, ui->lbl1_2}) w->setVisible(!round);
    for (QWidget* w : {ui->Image2, ui->lbl2_1, ui->lbl2_2, ui->lbl2_3}) w->setVisible(round);
}

void mi_frmSurface::setUpGrid() {
    Grid* grid = ui->gridSurface;
    grid->setRows(1);
    grid->setCols(4);
    for (int c = 0; c < 4; ++c) {
        grid->setTextMatrix(0, c, text(kColumns[c].caption));
        grid->setCellAlignment(0, c, Qt::AlignCenter);
        grid->setColWidth(c, kColumns[c].width);
    }
    // Rows as high as the grid's height allows them: every row shows without scrolling.
    grid->setRowHeight(0, kRowTwips);
}

bool mi_frmSurface::fillRows() {
    mi_pageMilling* view = MiPage();
    if (!view)
        return false;
    const milling::MiSurfaceResult r = milling::miSurface(gatherInputs(*view->ui));
    Grid* grid = ui->gridSurface;
    for (const milling::MiSurfaceRow& row : r.rows) {
        grid->addItem(rowText(row));
        grid->setRowHeight(grid->rows() - 1, kRowTwips);
    }
    if (r.error.isEmpty())
        return true;
    plainMessage(r.error);
    return false;
}

void mi_frmSurface::Command1_Click() {
    accept();
}

void mi_frmSurface::gridSurface_MouseUp() {
    Grid* grid = ui->gridSurface;
    grid->setRowSel(grid->row());
}

void ShowFrmSurface() {
    showMiDialog<mi_frmSurface>();
}

}  // namespace marlevo
