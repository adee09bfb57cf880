#include "mi_frmMatSearch.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "formtexts.h"
#include "globals.h"
#include "listselect.h"
#include "matgroups.h"
#include "mi_frmMatGroup.h"
#include "numbers.h"
#include "pagesupport.h"
#include "pageview.h"
#include "ui_mi_frmMatSearch.h"
#include "userhandler.h"

namespace marlevo {

namespace {

QPointer<mi_frmMatSearch> gSearch;

constexpr int kNeverOffered = 99;

// The system of the selected entry, from its item data (an index into the fixed list).
const QString& chosenSystem(const QComboBox* systems) {
    const int index = toInt32(listItemData(systems, systems->currentIndex()));
    return designationSystems().at(static_cast<std::size_t>(index));
}

}  // namespace

mi_frmMatSearch::mi_frmMatSearch(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::mi_frmMatSearch>()) {
    ui_->setupUi(this);
    applyDialogFrame(this);
    setModal(true);
    ui_->lblNr->hide();

    setClickHandler(ui_->MatStandard, [this] { runUserHandler([this] { MatStandard_Click(); }); });
    setClickHandler(ui_->Matdet, [this] { runUserHandler([this] { Matdet_Click(); }); });
    connectButton(ui_->Command1, [this] { Command1_Click(); });
    connectButton(ui_->Command2, [this] { Command2_Click(); });

    // Load: texts, the nine systems, the first one chosen.
    SetFormTexts(this);
    const auto& systems = designationSystems();
    for (std::size_t i = 0; i < systems.size(); ++i)
        addListEntry(ui_->MatStandard, systems[i], static_cast<int>(i));
    selectListEntry(ui_->MatStandard, 0);
}

mi_frmMatSearch::~mi_frmMatSearch() = default;

void mi_frmMatSearch::MatStandard_Click() {
    const QString& system = chosenSystem(ui_->MatStandard);
    db::Recordset designations =
        db::runStoredQuery(database(), QStringLiteral("qryMatGroupDet") + system);
    ui_->Matdet->clear();
    for (; !designations.eof(); designations.moveNext()) {
        const QVariant group = designations.field(u"matgroupid");
        if (!group.isNull() && toInt32(group) == kNeverOffered)
            continue;
        const QString designation = fieldText(designations.field(system));
        if (designation.isEmpty())
            continue;
        addListEntry(ui_->Matdet, designation);
    }
    // A system without designations selects nothing and leaves the boxes as they were.
    if (ui_->Matdet->count() > 0)
        selectListEntry(ui_->Matdet, 0);
}

void mi_frmMatSearch::Matdet_Click() {
    db::QueryDef query = database().queryDef(u"qryMatGroupDetail2");
    for (const QString& system : designationSystems()) query.setParameter(system, QString());
    query.setParameter(chosenSystem(ui_->MatStandard), ui_->Matdet->currentText());
    const db::Recordset found = query.openRecordset();
    if (found.eof()) {
        ui_->lblQuorMat->clear();
        ui_->lblNr->clear();
        ui_->Command1->setEnabled(false);
        return;
    }
    ui_->lblQuorMat->setText(fieldText(found.field(u"matgroupid")));
    ui_->lblNr->setText(fieldText(found.field(u"Nr")));
    ui_->Command1->setEnabled(true);
}

void mi_frmMatSearch::Command1_Click() {
    gbMaterialByNr = true;
    ignoringFailures([this] {
        if (const auto nr = roundToInt32(leadingNumber(ui_->lblNr->text())))
            glMaterialNr = *nr;
    });
    // The group as a number written back: "07" is group 7; a group the combo does not list
    // leaves it as it is.
    ignoringFailures([this] {
        setPageComboText(matDialogPage(), formatGeneral(leadingNumber(ui_->lblQuorMat->text())));
    });
    hide();
    if (frmMatGroupLoaded())
        frmMatGroup().hide();
}

void mi_frmMatSearch::Command2_Click() {
    hide();
}

void mi_frmMatSearch::reject() {
    Command2_Click();
}

// ---- the one search -------------------------------------------------------------------------

mi_frmMatSearch& frmMatSearch() {
    return keptDialog(gSearch);
}

bool frmMatSearchLoaded() {
    return !gSearch.isNull();
}

void ShowMatSearch(QWidget* opener) {
    showCentredOn(gSearch, opener);
}

}  // namespace marlevo
