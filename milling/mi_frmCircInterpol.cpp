#include "mi_frmCircInterpol.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>

#include "listselect.h"
#include "mi_dialogcalc.h"
#include "mi_dialogs.h"
#include "mi_pageMilling.h"
#include "milling.h"
#include "numbers.h"
#include "pagesupport.h"
#include "ui_mi_frmCircInterpol.h"
#include "userhandler.h"

namespace marlevo {

namespace {

QPointer<mi_frmCircInterpol> gDialog;

constexpr int kOneEdge = 1;

}  // namespace

mi_frmCircInterpol::mi_frmCircInterpol(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::mi_frmCircInterpol>()) {
    ui->setupUi(this);
    miDialogLoad(this, parent);
    ui->Image1->setPixmap(miDrawing(MiDrawing::CircInterpol, ui->Image1->contentsRect().size()));
    ui->txtInner->setText(formatFixed(0.0, 1));
    ui->txtOuter->setText(formatFixed(0.0, 1));
    connect(ui->Command1, &QPushButton::clicked, this,
            [this] { runUserHandler([this] { Command1_Click(); }); });
    connect(ui->Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

mi_frmCircInterpol::~mi_frmCircInterpol() = default;

QRadioButton* mi_frmCircInterpol::Option1(int index) const {
    return index == 0 ? ui->Option1_0 : ui->Option1_1;
}

bool mi_frmCircInterpol::internal() const {
    return ui->Option1_0->isChecked();
}

void mi_frmCircInterpol::Command1_Click() {
    mi_pageMilling* view = MiPage();
    if (!view)
        return;
    Ui::mi_pageMilling& p = *view->ui;
    milling::MiCircInput in;
    in.outerText = ui->txtOuter->text();
    in.innerText = ui->txtInner->text();
    // An exchangeable head's list entry is its designation; its diameter is the hidden box.
    const bool head = p.txtRem1->text().startsWith(QLatin1String("QH"));
    in.dc = boxNumber(head ? p.txtRoundins->text() : listText(p.lstDiameter));
    in.internal = internal();
    const milling::MiCircResult r = milling::miCircInterpol(in);
    if (r.messageText) {
        plainMessage(text(r.messageText));
        return;
    }
    if (!r.ae) {
        plainMessage(r.error);
        return;
    }
    p.txtae->setText(formatFixed(*r.ae, 1));
    if (p.lstPosition->currentIndex() == 0)
        selectListEntry(p.lstPosition, kOneEdge);  // its click recalculates the page
    else
        MiCalculate();
    accept();
}

void mi_frmCircInterpol::Command2_Click() {
    reject();
}

mi_frmCircInterpol& frmCircInterpol() {
    if (!gDialog) {
        gDialog = new mi_frmCircInterpol(miDialogOwner());
        RegisterLoadedForm(gDialog, [] { UnloadFrmCircInterpol(); });
    }
    return *gDialog;
}

bool frmCircInterpolLoaded() {
    return !gDialog.isNull();
}

void ShowFrmCircInterpol() {
    frmCircInterpol().exec();
}

void UnloadFrmCircInterpol() {
    if (!gDialog)
        return;
    mi_frmCircInterpol* dialog = gDialog;
    gDialog = nullptr;
    dialog->hide();
    dialog->deleteLater();
}

}  // namespace marlevo
