#include "mi_frmhm.h"

#include <QLineEdit>
#include <QToolButton>
#include <cmath>

#include "globals.h"
#include "grid.h"
#include "mi_dialogcalc.h"
#include "mi_dialogs.h"
#include "mi_pageMilling.h"
#include "milling.h"
#include "numbers.h"
#include "pagesupport.h"
#include "ui_mi_frmhm.h"
#include "updown.h"
#include "userhandler.h"

namespace marlevo {

namespace {

constexpr double kSpinStep = 0.01;
constexpr int kUnusableSeries = 503;

// The calculation reads the dialog's series while this is held.
class HmFromDialog {
public:
    HmFromDialog() { gbHmFromDialog = true; }
    ~HmFromDialog() { gbHmFromDialog = false; }
    HmFromDialog(const HmFromDialog&) = delete;
    HmFromDialog& operator=(const HmFromDialog&) = delete;
};

void spin(QLineEdit* box, int direction) {
    const std::optional<double> value = parseNumber(box->text());
    if (!value || !std::isfinite(*value))
        return;  // a box without a number stays as it is
    box->setText(formatFixed(*value + direction * kSpinStep, 2));
}

void connectSpinner(UpDown* spinner, QObject* context, const std::function<void(int)>& change) {
    QObject::connect(spinner->upButton(), &QToolButton::clicked, context, [change] { change(+1); });
    QObject::connect(spinner->downButton(), &QToolButton::clicked, context,
                     [change] { change(-1); });
}

}  // namespace

mi_frmhm::mi_frmhm(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::mi_frmhm>()) {
    ui->setupUi(this);
    miDialogLoad(this, parent);
    proposeSeries();
    connect(ui->Command1, &QPushButton::clicked, this,
            [this] { runUserHandler([this] { Command1_Click(); }); });
    connect(ui->Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connectSpinner(ui->UpDown1, this, [this](int d) { UpDown1_Change(d); });
    connectSpinner(ui->UpDown2, this, [this](int d) { UpDown2_Change(d); });
}

mi_frmhm::~mi_frmhm() = default;

// The series the result grid shows: its first chip thickness and the difference to the second.
void mi_frmhm::proposeSeries() {
    mi_pageMilling* view = MiPage();
    if (!view)
        return;
    const Grid* grid = view->ui->gridOutput;
    ignoringFailures([&] { ui->txtStarthm->setText(grid->textMatrix(1, 1)); });
    if (grid->rows() == 2) {
        ui->txtStep->setText(QStringLiteral("0"));
        ui->txtStep->setEnabled(false);
        ui->UpDown2->setEnabled(false);
        return;
    }
    ignoringFailures([&] {
        const std::optional<double> first = parseNumber(grid->textMatrix(1, 1));
        const std::optional<double> second = parseNumber(grid->textMatrix(2, 1));
        if (first && second)
            ui->txtStep->setText(formatGeneral(*second - *first));
    });
}

void mi_frmhm::UpDown1_Change(int direction) {
    spin(ui->txtStarthm, direction);
}

void mi_frmhm::UpDown2_Change(int direction) {
    spin(ui->txtStep, direction);
}

void mi_frmhm::Command1_Click() {
    const std::optional<double> start = parseNumber(ui->txtStarthm->text());
    const std::optional<double> step = parseNumber(ui->txtStep->text());
    // Rows the calculation will compute; when they cannot be read, the calculation reports why.
    const int rows = MiSeriesRowCount().value_or(1);
    if (!start || !step || !milling::miSeriesUsable(*start, *step, rows)) {
        plainMessage(text(kUnusableSeries));
        ui->txtStarthm->setFocus();
        return;
    }
    MiSetHmSeriesTexts(ui->txtStarthm->text(), ui->txtStep->text());
    {
        HmFromDialog series;
        MiCalculate();
    }
    accept();
}

void mi_frmhm::Command2_Click() {
    reject();
}

void ShowFrmhm() {
    showMiDialog<mi_frmhm>();
}

}  // namespace marlevo
