#include "pagecontrols.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <stdexcept>

#include "grid.h"
#include "resultrows.h"
#include "translation.h"

namespace marlevo {

QWidget* namedControl(const QWidget& page, const char* name) {
    auto* control = page.findChild<QWidget*>(QString::fromLatin1(name));
    if (!control)
        throw std::runtime_error(
            OwnText::tr("Control not found: %1").arg(QLatin1String(name)).toStdString());
    return control;
}

QString shownControlText(const QWidget& page, const char* name) {
    QWidget* control = namedControl(page, name);
    if (const auto* box = qobject_cast<QLineEdit*>(control))
        return box->text();
    if (const auto* label = qobject_cast<QLabel*>(control))
        return label->text();
    if (const auto* combo = qobject_cast<QComboBox*>(control))
        return combo->currentText();
    if (const auto* list = qobject_cast<QListWidget*>(control))
        return list->currentItem() ? list->currentItem()->text() : QString();
    if (const auto* text = qobject_cast<QPlainTextEdit*>(control))
        return text->toPlainText();
    if (const auto* button = qobject_cast<QAbstractButton*>(control))
        return button->text();
    if (const auto* grid = qobject_cast<Grid*>(control))
        return chosenGrade(*grid);
    throw std::runtime_error(
        OwnText::tr("Control has no text: %1").arg(QLatin1String(name)).toStdString());
}

bool controlShown(const QWidget& page, const char* name) {
    return !namedControl(page, name)->isHidden();
}

Grid& namedGrid(const QWidget& page, const char* name) {
    auto* grid = qobject_cast<Grid*>(namedControl(page, name));
    if (!grid)
        throw std::runtime_error(
            OwnText::tr("Control is no grid: %1").arg(QLatin1String(name)).toStdString());
    return *grid;
}

std::optional<QString> currentRowCell(const Grid& grid, int col) {
    const std::optional<int> row = rowInUse(grid);
    if (!row)
        return std::nullopt;
    return grid.textMatrix(*row, col);
}

QString chosenGrade(const Grid& grid) {
    if (grid.row() < 0 || grid.row() >= grid.rows() || grid.cols() == 0)
        return {};
    return grid.textMatrix(grid.row(), 0);
}

}  // namespace marlevo
