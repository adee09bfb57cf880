// What the two help dialogs of the drilling page share: a grid of codes and their explanations in
// the current language, captioned and sized as each dialog states, and one button that closes the
// dialog on Enter and Esc. Each opening reads the database again.
//
// A language without rows leaves the caption row alone; an empty field is an empty cell. A help
// query that fails shows its error text and leaves the caption row; the program goes on.
#pragma once

#include <QDialog>
#include <QString>

namespace marlevo {

class Grid;

struct DrHelpGrid {
    const char16_t* query;     // stored query taking CountryCode
    const char16_t* keyField;  // field of column 0 (column 1 is Caption)
    qint32 keyCaption;         // text id of column 0's caption (column 1: text 3014)
    int keyWidth;              // twips
    int margin;                // column 1 is the grid's width less this, in twips
};

// Captions and sizes the grid and fills it, one 500-twip row per help row.
void fillDrHelpGrid(Grid* grid, const DrHelpGrid& help);

// Loads a help dialog: its texts, its place over the main window and its grid.
void loadDrHelpDialog(QDialog* dialog, Grid* grid, const DrHelpGrid& help);

}  // namespace marlevo
