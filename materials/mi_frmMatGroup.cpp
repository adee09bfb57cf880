#include "mi_frmMatGroup.h"

#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QStringList>

#include "formtexts.h"
#include "globals.h"
#include "grid.h"
#include "matgroups.h"
#include "mi_frmMatGroupAdd.h"
#include "mi_frmMatSearch.h"
#include "numbers.h"
#include "pagesupport.h"
#include "pageview.h"
#include "settings.h"
#include "ui_mi_frmMatGroup.h"
#include "userhandler.h"

namespace marlevo {

namespace {

QPointer<mi_frmMatGroup> gDialog;

constexpr int kStandardGroups = 20;
constexpr int kGroupCols = 5;
constexpr int kDetailCols = 10;
const int kGroupWidths[kGroupCols] = {700, 2700, 4350, 800, 800};
constexpr int kDesignationWidth = 1070;

// The access box shows a star for each typed character, whatever the style's own mark is.
class StarEchoStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Each designation column as wide as its widest designation or caption word, so that every
// designation of the group shows whole and the columns fill no more room than they need.
void fitDesignationColumns(Grid* detail) {
    for (int c = 1; c < kDetailCols; ++c) detail->setColWidth(c, detail->fittingColWidth(c));
}

QString languageField(const char* stem) {
    return QLatin1String(stem) + gsLanguage;
}

}  // namespace

mi_frmMatGroup::mi_frmMatGroup(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::mi_frmMatGroup>()) {
    ui_->setupUi(this);
    applyDialogFrame(this);
    setModal(true);
    auto* stars = new StarEchoStyle;
    stars->setParent(ui_->Text1);
    ui_->Text1->setStyle(stars);
    ui_->Command4->hide();
    ui_->Text1->hide();
    ui_->Frame1->installEventFilter(this);
    ui_->Text1->installEventFilter(this);

    connect(ui_->gridMatGroup, &Grid::clicked, this,
            [this] { runUserHandler([this] { gridMatGroup_Click(); }); });
    // A key that moves to another group chooses it as a click does, so the materials listed
    // are always those of the highlighted group. A press waits for its release, whose click
    // fills them; a move along the row keeps the material chosen.
    connect(ui_->gridMatGroup, &Grid::rowColChanged, this, [this] {
        const Grid* groups = ui_->gridMatGroup;
        if (!groups->mouseDown() && groups->row() != detailGroupRow_)
            runUserHandler([this] { gridMatGroup_Click(); });
    });
    connect(ui_->gridMatGroup, &Grid::mouseUp, this,
            [this] { runUserHandler([this] { gridMatGroup_MouseUp(); }); });
    connectButton(ui_->Command1, [this] { Command1_Click(); });
    connectButton(ui_->Command2, [this] { Command2_Click(); });
    connectButton(ui_->Command3, [this] { Command3_Click(); });
    connectButton(ui_->Command4, [this] { Command4_Click(); });

    // Load: texts and the detail grid's captions; the grids are filled at each activation.
    applyTexts();
    setUpDetailGrid();
}

mi_frmMatGroup::~mi_frmMatGroup() = default;

Grid* mi_frmMatGroup::gridMatGroup() const {
    return ui_->gridMatGroup;
}

Grid* mi_frmMatGroup::gridMatGroupDetail() const {
    return ui_->gridMatGroupDetail;
}

void mi_frmMatGroup::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    runUserHandler([this] { Form_Activate(); });
}

bool mi_frmMatGroup::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui_->Frame1 && event->type() == QEvent::MouseButtonDblClick) {
        runUserHandler([this] { Frame1_DblClick(); });
        return true;
    }
    if (watched == ui_->Text1 && isEnterKey(event)) {
        // Enter only checks the code: it never reaches the dialog's buttons.
        runUserHandler([this] { Text1_Enter(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void mi_frmMatGroup::applyTexts() {
    SetFormTexts(this);
    centreOn(this, matMainWindow());
}

void mi_frmMatGroup::Form_Activate() {
    applyTexts();
    fillGroupGrid();
    setUpDetailGrid();
    ignoringFailures([this] { selectPageGroup(); });
    gridMatGroup_Click();
}

void mi_frmMatGroup::fillGroupGrid() {
    Grid* grid = ui_->gridMatGroup;
    RedrawOff redraw(grid);
    try {
        grid->setFormatString(text(601));
        grid->setCols(kGroupCols);  // also when the caption text has fewer columns
        for (int c = 0; c < kGroupCols; ++c) grid->setColWidth(c, kGroupWidths[c]);
        grid->setRows(1);
        db::Recordset groups = db::runStoredQuery(database(), u"qryMatGroup");
        const int last = gvUserMatGroup ? kStandardGroups + 1 : kStandardGroups;
        // The query lists the twenty standard groups and then the own group; a shorter list
        // fails at the first missing row.
        for (int row = 1; row <= last; ++row) {
            const bool own = row > kStandardGroups;
            QStringList cells;
            cells << fieldText(groups.field(u"matgroupid"));
            if (own) {
                cells << fieldText(groups.field(u"descuser"))
                      << fieldText(groups.field(languageField("Name_")));
            } else {
                cells << fieldText(groups.field(languageField("Name_")))
                      << fieldText(groups.field(languageField("Description_")));
            }
            cells << fieldText(groups.field(u"kc11"));
            const QVariant mc = groups.field(u"mc");
            cells << (mc.isNull() ? QString() : formatFixed(toDouble(mc), 2));
            grid->addItem(cells.join(QLatin1Char('\t')));
            groups.moveNext();
        }
    } catch (const std::exception& e) {
        plainMessage(describe(e));
    }
}

void mi_frmMatGroup::setUpDetailGrid() {
    ignoringFailures([this] {
        Grid* grid = ui_->gridMatGroupDetail;
        grid->setFormatString(text(602));
        grid->setCols(kDetailCols);
        grid->setColWidth(0, 0);  // the material number is kept, not shown
        for (int c = 1; c < kDetailCols; ++c) grid->setColWidth(c, kDesignationWidth);
    });
}

void mi_frmMatGroup::selectPageGroup() {
    Grid* grid = ui_->gridMatGroup;
    const QString group = pageComboText(matDialogPage());
    for (int row = 1; row < grid->rows(); ++row) {
        if (grid->textMatrix(row, 0) == group) {
            grid->setRow(row);
            grid->setColSel(kGroupCols - 1);
            return;
        }
    }
}

void mi_frmMatGroup::gridMatGroup_Click() {
    Grid* groups = ui_->gridMatGroup;
    Grid* detail = ui_->gridMatGroupDetail;
    detailGroupRow_ = groups->row();
    {
        RedrawOff redraw(detail);
        ignoringFailures([detail] { detail->setRows(1); });
        // Reading ends where the materials cannot be read: the rows so far stay.
        ignoringFailures([&] {
            db::Recordset materials =
                db::runStoredQuery(database(), u"qryMatGroupDetail",
                                   {{u"matgroupid", groups->textMatrix(groups->row(), 0)}});
            for (; !materials.eof(); materials.moveNext()) {
                QStringList cells{fieldText(materials.field(u"Nr"))};
                for (const QString& system : designationSystems())
                    cells << QLatin1Char(' ') + fieldText(materials.field(system));
                detail->addItem(cells.join(QLatin1Char('\t')));
            }
        });
        ignoringFailures([detail] { fitDesignationColumns(detail); });
    }
    ignoringFailures([detail] {
        int row = 1;
        if (gsHostMode == QLatin1String("CutData")) {
            const QString host = QString::number(glMaterialNr);
            for (int r = 1; r < detail->rows(); ++r) {
                if (detail->textMatrix(r, 0) == host)
                    row = r;  // the last match
            }
        }
        detail->setRow(row);
    });
    ignoringFailures([detail] { detail->setColSel(kDetailCols - 1); });
}

void mi_frmMatGroup::gridMatGroup_MouseUp() {
    Grid* grid = ui_->gridMatGroup;
    grid->setRowSel(grid->row());
}

void mi_frmMatGroup::Command1_Click() {
    gbMaterialByNr = true;
    // A group without materials has only the caption row: the material number stays.
    ignoringFailures([this] {
        const Grid* detail = ui_->gridMatGroupDetail;
        if (detail->row() < 1)
            return;
        glMaterialNr = toInt32(detail->textMatrix(detail->row(), 0));
    });
    ignoringFailures([this] {
        const Grid* groups = ui_->gridMatGroup;
        setPageComboText(matDialogPage(), groups->textMatrix(groups->row(), 0));
    });
    hide();
}

void mi_frmMatGroup::Command2_Click() {
    hide();
}

void mi_frmMatGroup::reject() {
    Command2_Click();
}

void mi_frmMatGroup::Command3_Click() {
    ShowMatSearch(this);
    // Back from the search's Cancel: this dialog is active again and refreshes itself. After
    // the search's OK both dialogs are hidden.
    if (isVisible())
        Form_Activate();
}

void mi_frmMatGroup::Command4_Click() {
    hide();
    ShowMatGroupAdd(this);
}

void mi_frmMatGroup::Frame1_DblClick() {
    ui_->Text1->show();
    ui_->Frame1->hide();
    ui_->Text1->setFocus();
}

void mi_frmMatGroup::Text1_Enter() {
    // The code is read at each try, so a changed setting counts at once; it is never kept.
    if (accessCodeAccepted(GetSetting(QStringLiteral("GroupAccessCode")), ui_->Text1->text())) {
        ui_->Command4->show();
        ui_->Text1->hide();
        ui_->Text1->clear();
    }
}

// ---- the one dialog -------------------------------------------------------------------------

mi_frmMatGroup& frmMatGroup() {
    return keptDialog(gDialog);
}

bool frmMatGroupLoaded() {
    return !gDialog.isNull();
}

}  // namespace marlevo
