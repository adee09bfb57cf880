#include "mi_frmMatGroupAdd.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <optional>

#include "formtexts.h"
#include "globals.h"
#include "grid.h"
#include "listselect.h"
#include "matgroups.h"
#include "mi_frmMatGroup.h"
#include "numbers.h"
#include "owngroup.h"
#include "pagesupport.h"
#include "pageview.h"
#include "shutdown.h"
#include "ui.h"
#include "ui_mi_frmMatGroupAdd.h"
#include "userhandler.h"

namespace marlevo {

namespace {

QPointer<mi_frmMatGroupAdd> gAdd;

// The labels that name the three speed boxes in a refusal.
constexpr qint32 kSpeedLabels[3] = {613, 614, 615};

}  // namespace

mi_frmMatGroupAdd::mi_frmMatGroupAdd(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::mi_frmMatGroupAdd>()) {
    ui_->setupUi(this);
    applyDialogFrame(this);
    setModal(true);
    showDetailSet(false);
    ui_->TxtNewMat->installEventFilter(this);

    setClickHandler(ui_->MatTypSel, [this] { runUserHandler([this] { MatTypSel_Click(); }); });
    connectButton(ui_->Command1, [this] { Command1_Click(); });
    connectButton(ui_->Command2, [this] { Command2_Click(); });

    // Load: texts, the base list with the own group's name, and the base chosen.
    SetFormTexts(this);
    fillBaseList();
}

mi_frmMatGroupAdd::~mi_frmMatGroupAdd() = default;

void mi_frmMatGroupAdd::fillBaseList() {
    int ownEntry = -1;
    try {
        db::Recordset groups = db::runStoredQuery(database(), u"qryMatGroup");
        for (; !groups.eof(); groups.moveNext()) {
            const QVariant id = groups.field(u"matgroupid");
            const int entry = addListEntry(
                ui_->MatTypSel, fieldText(groups.field(QStringLiteral("Name_") + gsLanguage)),
                toInt32(id));
            if (toInt32(id) == kUserMatGroup) {
                ownEntry = entry;
                ui_->TxtNewMat->setText(fieldText(groups.field(u"descuser")));
            }
        }
    } catch (const std::exception& e) {
        plainMessage(describe(e));
    }
    // A named group opens on itself, so that its own speeds show.
    const bool named = isUserGroupName(ui_->TxtNewMat->text());
    showDetailSet(named);
    const int first = named && ownEntry >= 0 ? ownEntry : 0;
    if (ui_->MatTypSel->count() > first)
        runUserHandler([&] { selectListEntry(ui_->MatTypSel, first); });
}

bool mi_frmMatGroupAdd::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui_->TxtNewMat && isEnterKey(event)) {
        runUserHandler([this] { TxtNewMat_Enter(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void mi_frmMatGroupAdd::showDetailSet(bool show) {
    for (QWidget* w : std::initializer_list<QWidget*>{
             ui_->Label1, ui_->MatTypSel, ui_->Label4, ui_->Label5, ui_->Label6, ui_->Label7,
             ui_->TxtUserV0, ui_->TxtUserV0t, ui_->TxtUserV0d}) {
        w->setVisible(show);
    }
}

bool mi_frmMatGroupAdd::detailSetShown() const {
    return !ui_->MatTypSel->isHidden();
}

void mi_frmMatGroupAdd::TxtNewMat_Enter() {
    showDetailSet(isUserGroupName(ui_->TxtNewMat->text()));
}

void mi_frmMatGroupAdd::MatTypSel_Click() {
    const qint32 base = toInt32(listItemData(ui_->MatTypSel, ui_->MatTypSel->currentIndex()));
    const db::Recordset speeds =
        db::runStoredQuery(database(), u"qryMatGroup2", {{u"matgroupid", base}});
    ui_->TxtUserV0->setText(fieldText(speeds.field(u"v0")));
    ui_->TxtUserV0t->setText(fieldText(speeds.field(u"v0t")));
    ui_->TxtUserV0d->setText(fieldText(speeds.field(u"v0d")));
}

void mi_frmMatGroupAdd::Command1_Click() {
    const QString name = ui_->TxtNewMat->text();
    if (!isUserGroupName(name)) {
        plainMessage(text(611));
        return;
    }
    const SpeedCheck check = checkOwnGroupSpeeds(
        {ui_->TxtUserV0->text(), ui_->TxtUserV0t->text(), ui_->TxtUserV0d->text()});
    if (!check.speeds) {
        plainMessage(text(kSpeedLabels[check.refused]) + gsCrLf + check.why);
        return;
    }
    try {
        const qint32 base = toInt32(listItemData(ui_->MatTypSel, ui_->MatTypSel->currentIndex()));
        SaveOwnGroup(database(), OwnGroup{name, *check.speeds, base, gsLanguage});
    } catch (const std::exception& e) {
        // Nothing of the save is written; the program runs on.
        plainMessage(describe(e));
        return;
    }
    plainMessage(text(610));
    afterSave();
}

void mi_frmMatGroupAdd::afterSave() {
    if (gvUserMatGroup) {
        ignoringFailures([] { setPageComboText(matDialogPage(), QString::number(kUserMatGroup)); });
        hide();
        // Refilled with the new name and values at the dialog's next opening.
        if (frmMatGroupLoaded())
            frmMatGroup().gridMatGroup()->clear();
        return;
    }
    // The combos list the new group from the next start.
    const EndMayFollow mayEnd;
    Answer answer = Answer::No;
    ignoringFailures([&answer] {
        answer =
            ui().questionWithIcon(text(1101) + QLatin1Char('\n') + text(1102), MsgIcon::Critical);
    });
    if (answer != Answer::Yes)
        return;
    CloseAllDbs();
    UnloadAllForms();
    EndProgram(0);
}

void mi_frmMatGroupAdd::Command2_Click() {
    hide();
}

void mi_frmMatGroupAdd::reject() {
    Command2_Click();
}

// ---- the one dialog -------------------------------------------------------------------------

mi_frmMatGroupAdd& frmMatGroupAdd() {
    return keptDialog(gAdd);
}

bool frmMatGroupAddLoaded() {
    return !gAdd.isNull();
}

void ShowMatGroupAdd(QWidget* opener) {
    // A first definition asks whether to end the program.
    std::optional<EndMayFollow> mayEnd;
    if (!gvUserMatGroup)
        mayEnd.emplace();
    showCentredOn(gAdd, opener);
}

}  // namespace marlevo
