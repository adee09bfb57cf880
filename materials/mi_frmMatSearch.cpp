#include "mi_frmMatSearch.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <vector>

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

// A listed material: its designation in the chosen system and what else names it.
struct ListedMaterial {
    QString designation;
    qint64 nr = 0;
    QString names;  // material number and DIN designation, as far as the system does not show them
};

ListedMaterial listedMaterial(const db::Recordset& rs, const QString& system) {
    ListedMaterial m{fieldText(rs.field(system)), rs.field(u"Nr").toLongLong(), {}};
    QStringList names;
    const auto add = [&](QStringView column, QStringView field) {
        const QString name = fieldText(rs.field(field));
        if (system != column && !name.isEmpty())
            names << name;
    };
    add(u"StNr", u"MatStNr");
    add(u"DIN", u"MatDIN");
    m.names = names.isEmpty() ? QString::number(m.nr) : names.join(QStringLiteral(", "));
    return m;
}

// The entry of a material: its designation, followed by its other names where several listed
// materials share the designation ("G10450 (1.0503, C45)"). The item data holds the designation
// and the material's number.
void addMaterialEntry(QComboBox* list, const ListedMaterial& m, bool shared) {
    const QString text =
        shared ? QStringLiteral("%1 (%2)").arg(m.designation, m.names) : m.designation;
    addListEntry(list, text, QVariantList{m.designation, m.nr});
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
    std::vector<ListedMaterial> listed;
    for (; !designations.eof(); designations.moveNext()) {
        const QVariant group = designations.field(u"matgroupid");
        if (!group.isNull() && toInt32(group) == kNeverOffered)
            continue;
        ListedMaterial m = listedMaterial(designations, system);
        if (!m.designation.isEmpty())
            listed.push_back(std::move(m));
    }
    // In the list's order the materials of one designation follow each other.
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const bool shared =
            (i > 0 && listed[i - 1].designation == listed[i].designation) ||
            (i + 1 < listed.size() && listed[i + 1].designation == listed[i].designation);
        addMaterialEntry(ui_->Matdet, listed[i], shared);
    }
    // A system without designations selects nothing and leaves the boxes as they were.
    if (ui_->Matdet->count() > 0)
        selectListEntry(ui_->Matdet, 0);
}

void mi_frmMatSearch::Matdet_Click() {
    const int index = ui_->Matdet->currentIndex();
    const QVariantList entry =
        index < 0 ? QVariantList() : listItemData(ui_->Matdet, index).toList();
    db::QueryDef query = database().queryDef(u"qryMatGroupDetail2");
    for (const QString& system : designationSystems()) query.setParameter(system, QString());
    query.setParameter(chosenSystem(ui_->MatStandard), entry.value(0).toString());
    // The entry's own material among those of its designation.
    db::Recordset found = query.openRecordset();
    const qint64 nr = entry.value(1).toLongLong();
    while (!found.eof() && found.field(u"Nr").toLongLong() != nr) found.moveNext();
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
        setPageComboText(matDialogPage(),
                         formatGeneral(leadingTypedNumber(ui_->lblQuorMat->text())));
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
