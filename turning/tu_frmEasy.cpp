#include "tu_frmEasy.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

#include "database.h"
#include "formregistry.h"
#include "formtexts.h"
#include "globals.h"
#include "grid.h"
#include "listselect.h"
#include "numbers.h"
#include "pagesupport.h"
#include "pageview.h"
#include "tu_pageTurning.h"
#include "turning.h"
#include "ui_tu_frmEasy.h"
#include "userhandler.h"

namespace marlevo {

namespace {

// The material group that each row of buttons stands for.
const char* groupOfButton(int index) {
    if (index < 3)
        return "4";
    if (index < 6)
        return "9";
    return "13";
}

Ui::tu_pageTurning& turningPage() {
    if (!TuPage())
        throw std::logic_error("The turning page is not loaded");
    return *TuPage()->ui;
}

// The match code of the page's selected dimension; the failure when there is none to read.
QVariant dimensionMatchCode() {
    QListWidget* list = turningPage().tu_lstDimension;
    const db::Recordset rs = db::runStoredQuery(
        database(), u"qrySelectParts", {{u"Mid", midText(listItemData(list, listIndex(list)))}});
    return rs.field(u"MatchC1");
}

}  // namespace

tu_frmEasy::tu_frmEasy(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::tu_frmEasy>()) {
    ui_->setupUi(this);
    applyDialogFrame(this);
    SetFormTexts(this);
    command1_ = {ui_->Command1_0, ui_->Command1_1, ui_->Command1_2,
                 ui_->Command1_3, ui_->Command1_4, ui_->Command1_5,
                 ui_->Command1_6, ui_->Command1_7, ui_->Command1_8};
    loadButtons();
    for (int i = 0; i < 9; ++i)
        connectButton(command1_[size_t(i)], [this, i] { Command1_Click(i); });
    setClickHandler(ui_->lstInsert, [this] { lstInsert_Click(); });
    connectButton(ui_->Command3, [this] { Command3_Click(); });
    connect(ui_->Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

tu_frmEasy::~tu_frmEasy() = default;

void tu_frmEasy::loadButtons() {
    db::Recordset flags;
    ignoringFailures([&] {
        flags = db::runStoredQuery(database(), u"qryInsertEasyInit_tu",
                                   {{u"MatchM1", toText(dimensionMatchCode())}});
    });
    vEasyDefault_ = 0;
    for (int n = 1; n <= 9; ++n) {
        bool shown = false;
        ignoringFailures([&] {
            const QVariant flag = flags.field(QString(QStringLiteral("MV%1").arg(n)));
            shown = flag.isNull() || toDouble(flag) != 0;
        });
        command1_[size_t(n - 1)]->setVisible(shown);
        if (shown && vEasyDefault_ == 0)
            vEasyDefault_ = n;
    }
}

void tu_frmEasy::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!activated_) {
        activated_ = true;
        runUserHandler([this] { Form_Activate(); });
    }
}

void tu_frmEasy::Form_Activate() {
    if (vEasyDefault_ == 0)
        return;
    QPushButton* button = Command1(vEasyDefault_ - 1);
    button->setFocus();
    Command1_Click(vEasyDefault_ - 1);
}

void tu_frmEasy::Command1_Click(int index) {
    UpdateEasyList(index);
}

void tu_frmEasy::UpdateEasyList(int iIdx) {
    if (iIdx < 0 || iIdx > 8)
        return;
    QVariant match;
    try {
        match = dimensionMatchCode();
    } catch (const std::exception&) {
        // Unreadable counts as empty.
    }
    if (match.isNull()) {
        plainMessage(text(107));
        return;
    }
    const int n = iIdx + 1;
    db::Recordset rs;
    ignoringFailures([&] {
        rs = db::runStoredQuery(
            database(), QString(QStringLiteral("qryInsertEasy%1_tu").arg(n)),
            {{u"MatchM1", toText(match)}, {QString(QStringLiteral("MV%1").arg(n)), true}});
    });
    iEasyIndex_ = iIdx;
    ui_->lstInsert->clear();
    ui_->lstInsertTemp->clear();
    ignoringFailures([&] {
        for (; !rs.eof(); rs.moveNext()) {
            addListEntry(ui_->lstInsert, toText(rs.field(u"Rem1")));
            addListEntry(ui_->lstInsertTemp, toText(rs.field(u"Sort")));
        }
    });
    if (ui_->lstInsert->count() > 0)
        selectListEntry(ui_->lstInsert, 0);
}

void tu_frmEasy::lstInsert_Click() {
    const int index = listIndex(ui_->lstInsert);
    if (index >= 0 && index < ui_->lstInsertTemp->count())
        selectListEntry(ui_->lstInsertTemp, index);
}

void tu_frmEasy::Command3_Click() {
    if (listIndex(ui_->lstInsert) < 0) {
        plainMessage(text(404));
        return;
    }
    Ui::tu_pageTurning& p = turningPage();
    const QString insert = listText(ui_->lstInsert);
    for (int i = 0; i < p.tu_lstInsert->count(); ++i) {
        if (p.tu_lstInsert->item(i)->text() == insert) {
            selectListEntry(p.tu_lstInsert, i);
            break;
        }
    }
    const QString grade = listText(ui_->lstInsertTemp);
    for (int row = 0; row < p.tu_lstSort->rows(); ++row) {
        if (p.tu_lstSort->textMatrix(row, 0) == grade) {
            TuSelectGradeRow(row);
            break;
        }
    }
    // The combo's click handling runs also when it shows the group already, so the depth of cut
    // ends as the chosen grade's maximum. A group the combo does not list stays as it is.
    QComboBox* groups = p.lstMatGroup;
    const int index = groups->findText(QLatin1String(groupOfButton(iEasyIndex_)));
    if (index >= 0)
        selectListEntry(groups, index);
    accept();
}

void tu_frmEasy::Command2_Click() {
    reject();
}

void ShowTuFrmEasy() {
    QWidget* owner = TuPage() ? TuPage()->window() : nullptr;
    tu_frmEasy dialog(owner);
    centreOn(&dialog, owner);
    RegisterLoadedForm(&dialog, [&dialog] { dialog.reject(); });
    dialog.exec();
}

}  // namespace marlevo
