#include "mi_frmEasy.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include "database.h"
#include "globals.h"
#include "grid.h"
#include "listselect.h"
#include "mi_dialogs.h"
#include "mi_pageMilling.h"
#include "milling.h"
#include "numbers.h"
#include "pagesupport.h"
#include "translation.h"
#include "ui_mi_frmEasy.h"
#include "userhandler.h"

namespace marlevo {

namespace {

constexpr int kChooseBoth = 404;
constexpr int kGradeNotListed = 405;

Ui::mi_pageMilling& page() {
    mi_pageMilling* view = MiPage();
    if (!view)
        throw std::logic_error(OwnText::tr("The milling page is not loaded").toStdString());
    return *view->ui;
}

QString familyText() {
    return listText(page().lstCutter);
}

qint32 familyId() {
    QListWidget* list = page().lstCutter;
    return toInt32(listItemData(list, listIndex(list)));
}

// The pairs of insert and grade fields, one per condition, in row order.
struct Condition {
    const char16_t* insert;
    const char16_t* grade;
};
constexpr Condition kConditions[] = {
    {u"First", u"SortFirst"}, {u"Difficult", u"SortDiff"}, {u"Easy", u"SortEasy"}};

}  // namespace

mi_frmEasy::mi_frmEasy(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::mi_frmEasy>()) {
    ui->setupUi(this);
    options_ = {ui->optChoice_0, ui->optChoice_1, ui->optChoice_2,
                ui->optChoice_3, ui->optChoice_4, ui->optChoice_5};
    inserts_ = {ui->txtInsert_0, ui->txtInsert_1, ui->txtInsert_2,
                ui->txtInsert_3, ui->txtInsert_4, ui->txtInsert_5};
    grades_ = {ui->txtSort_0, ui->txtSort_1, ui->txtSort_2,
               ui->txtSort_3, ui->txtSort_4, ui->txtSort_5};
    for (int i = 0; i < kRows; ++i) {
        // The controls of an array share their name and tell their index.
        options_[i]->setObjectName(QStringLiteral("optChoice"));
        inserts_[i]->setObjectName(QStringLiteral("txtInsert"));
        grades_[i]->setObjectName(QStringLiteral("txtSort"));
        for (QWidget* w : {static_cast<QWidget*>(options_[i]), static_cast<QWidget*>(inserts_[i]),
                           static_cast<QWidget*>(grades_[i])})
            w->setProperty("Index", i);
    }
    connect(ui->Command1, &QPushButton::clicked, this,
            [this] { runUserHandler([this] { Command1_Click(); }); });
    connect(ui->Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    setClickHandler(ui->lstMatGroup, [this] { runUserHandler([this] { UpdateEasyChoice(); }); });
    try {
        chooseLayout();
        miDialogLoad(this, parent);
        fillMatGroups();
        optChoice(0)->setChecked(true);
    } catch (const std::exception& e) {
        plainMessage(describe(e));
    }
}

mi_frmEasy::~mi_frmEasy() = default;

void mi_frmEasy::chooseLayout() {
    three_ = familyText().left(7) == QLatin1String("K640.51") || !gbRoundInsert;
    ui->Label1->setProperty(kTagProperty, QString::number(three_ ? 401 : 406));
    ui->Label2->setProperty(kTagProperty, QString::number(three_ ? 402 : 407));
    ui->Label3->setVisible(three_);
    optChoice(4)->setVisible(three_);
    txtInsert(4)->setVisible(three_);
    txtSort(4)->setVisible(three_);
}

void mi_frmEasy::fillMatGroups() {
    QComboBox* list = ui->lstMatGroup;
    for (db::Recordset rs = db::runStoredQuery(database(), u"qryMatGroup"); !rs.eof();
         rs.moveNext())
        addListEntry(list, toText(rs.field(u"matgroupid")), toInt32(rs.field(u"kc11")));
    // Selecting the page's group fills the rows.
    selectListEntry(list, page().lstMatGroup->currentIndex());
}

void mi_frmEasy::ClearFields() {
    for (int i = 0; i < kRows; ++i) {
        txtInsert(i)->setText(QString());
        txtSort(i)->setText(QString());
    }
}

// Rows first, first + 2 and first + 4 from the first row of a guide query; a Null copied into a
// box fails, but the first guide may leave its third condition empty.
void mi_frmEasy::fillRows(int first, const QString& query, bool easyMayBeEmpty) {
    const db::Recordset rs = db::runStoredQuery(
        database(), query,
        {{u"ShortRemID", familyId()}, {u"matgroupid", ui->lstMatGroup->currentText()}});
    if (rs.eof())
        return;
    for (int c = 0; c < 3; ++c) {
        const int row = first + 2 * c;
        const QVariant insert = rs.field(kConditions[c].insert);
        if (c == 2 && easyMayBeEmpty && insert.isNull())
            continue;
        txtInsert(row)->setText(toText(insert));
        txtSort(row)->setText(toText(rs.field(kConditions[c].grade)));
    }
}

void mi_frmEasy::UpdateEasyChoice() {
    try {
        ClearFields();
        fillRows(0, QStringLiteral("qrySelectGuide1"), true);
        fillRows(1, QStringLiteral("qrySelectGuide2"), false);
    } catch (const std::exception& e) {
        plainMessage(describe(e));
    }
}

int mi_frmEasy::chosenRow() const {
    for (int i = 0; i < kRows; ++i) {
        if (optChoice(i)->isChecked())
            return i;
    }
    return 0;
}

void mi_frmEasy::Command1_Click() {
    const int row = chosenRow();
    const QString insert = txtInsert(row)->text();
    const QString grade = txtSort(row)->text();
    if (grade.isEmpty() || insert.isEmpty()) {
        plainMessage(text(kChooseBoth));
        return;
    }
    try {
        applyChoice(insert, grade);
    } catch (const std::exception& e) {
        plainMessage(describe(e));
        return;  // what is done stays done; the dialog stays open
    }
    accept();
}

void mi_frmEasy::applyChoice(const QString& insert, const QString& grade) {
    Ui::mi_pageMilling& p = page();
    {
        // The page runs once below, for the chosen insert and grade.
        NoMatGroupClick held;
        selectListEntry(p.lstMatGroup, ui->lstMatGroup->currentIndex());
    }
    int listed = -1;
    for (int i = 0; i < p.lstInsert->count() && listed < 0; ++i) {
        if (p.lstInsert->item(i)->text() == insert)
            listed = i;
    }
    if (listed >= 0) {
        selectListEntry(p.lstInsert, listed);
    } else {
        // The insert stays, but its grades are marked for the new group before one is chosen.
        MiUpdateLstSort(QStringLiteral("MatGroup"));
    }
    Grid* grid = p.lstSort;
    for (int r = 0; r < grid->rows(); ++r) {
        if (grid->textMatrix(r, 0) == grade) {
            grid->setRow(r);
            grid->setRowSel(r);
            grid->setCol(0);
            grid->setColSel(1);
            MiCalculate();
            return;
        }
    }
    plainMessage(text(kGradeNotListed));
}

void mi_frmEasy::Command2_Click() {
    reject();
}

void ShowFrmEasy() {
    showMiDialog<mi_frmEasy>();
}

}  // namespace marlevo
