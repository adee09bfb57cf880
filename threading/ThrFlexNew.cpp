#include "ThrFlexNew.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <cmath>
#include <stdexcept>

#include "grid.h"
#include "pagesupport.h"
#include "threading.h"
#include "translation.h"

namespace marlevo {

namespace {

constexpr int kColumns = 7;
constexpr int kHeaderHeight = 500;  // twips

std::array<QString, kColumns> gsFlexHeader;
QPointer<QWidget> gFlexForm;
QString gsFlexGridName;

Grid& flexGrid() {
    Grid* grid = gFlexForm ? gFlexForm->findChild<Grid*>(gsFlexGridName) : nullptr;
    if (!grid)
        throw std::runtime_error(OwnText::tr("Object required").toStdString());
    return *grid;
}

}  // namespace

void ThrFlexInit(QWidget* form, const QString& gridName) {
    withThrError(QString(), [&] {
        gFlexForm = form;
        gsFlexGridName = gridName;
        Grid& grid = flexGrid();
        grid.setCols(kColumns);
        ThrFlexInitHeaders();
        ThrFlexSetWidths();
        ThrFlexSetHeaders();
        grid.setRow(grid.rows() - 1);
        grid.setCol(0);
        grid.setColSel(grid.cols() - 1);
    });
}

void ThrFlexInitHeaders() {
    gsFlexHeader = {QStringLiteral("No."),
                    QStringLiteral("h"),
                    QStringLiteral("X"),
                    QStringLiteral("Z"),
                    QString(),
                    QString(),
                    QString()};
}

void ThrFlexSetWidths() {
    withThrError(QString(), [] {
        Grid& grid = flexGrid();
        const int width = static_cast<int>(std::nearbyint(grid.widthTwips() / 4.0));
        for (int col : {0, 2, 3, 1}) grid.setColWidth(col, width);
        grid.setRowHeight(0, kHeaderHeight);
        ThrFlexAlignRow(0);
    });
}

void ThrFlexSetHeaders() {
    withThrError(QString(), [] {
        Grid& grid = flexGrid();
        grid.setRow(0);
        for (int c = 0; c < grid.cols(); ++c) {
            grid.setCol(c);
            grid.setText(c < kColumns ? gsFlexHeader[size_t(c)] : QString());
        }
    });
}

void ThrFlexAlignRow(qint16 row) {
    withThrError(QString(), [row] {
        Grid& grid = flexGrid();
        grid.setRow(row);
        for (int c = 0; c < grid.cols(); ++c) {
            grid.setCol(c);
            grid.setCellAlignment(row, c, Qt::AlignCenter);
        }
    });
}

}  // namespace marlevo
