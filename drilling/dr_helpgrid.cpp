#include "dr_helpgrid.h"

#include "database.h"
#include "formtexts.h"
#include "globals.h"
#include "grid.h"
#include "numbers.h"
#include "pagesupport.h"
#include "pageview.h"

namespace marlevo {

namespace {

constexpr qint32 kExplanationCaption = 3014;
constexpr int kHelpRowHeight = 500;  // twips

QString fieldText(const db::Recordset& rs, const char16_t* name) {
    const QVariant v = rs.field(name);
    return v.isNull() ? QString() : toText(v);
}

}  // namespace

void fillDrHelpGrid(Grid* grid, const DrHelpGrid& help) {
    grid->setRow(0);
    grid->setTextMatrix(0, 0, text(help.keyCaption));
    grid->setTextMatrix(0, 1, text(kExplanationCaption));
    grid->setColWidth(0, help.keyWidth);
    grid->setColWidth(1, grid->widthTwips() - help.margin);
    try {
        RedrawOff off(grid);
        db::Recordset rs =
            db::runStoredQuery(database(), help.query, {{u"CountryCode", gsLanguage}});
        for (; !rs.eof(); rs.moveNext()) {
            grid->addItem(fieldText(rs, help.keyField) + QChar(u'\t') + fieldText(rs, u"Caption"));
            grid->setRowHeight(grid->rows() - 1, kHelpRowHeight);
        }
    } catch (const std::exception& e) {
        plainMessage(describe(e));
    }
}

void loadDrHelpDialog(QDialog* dialog, Grid* grid, const DrHelpGrid& help) {
    applyDialogFrame(dialog);
    SetFormTexts(dialog);
    centreOn(dialog, dialog->parentWidget());
    fillDrHelpGrid(grid, help);
}

}  // namespace marlevo
