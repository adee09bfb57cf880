#include "grid.h"

#include "translation.h"

#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace marlevo {

namespace {

constexpr int kDefaultColTwips = 960;
constexpr Qt::Alignment kDefaultAlign = Qt::AlignLeft | Qt::AlignVCenter;

[[noreturn]] void subscriptOutOfRange() {
    throw std::out_of_range(OwnText::tr("Subscript out of range").toStdString());
}

// The text with line breaks between words wherever a line would be wider than room pixels.
QString breakBetweenWords(const QString& text, const QFontMetrics& fm, int room) {
    if (room <= 0 || fm.horizontalAdvance(text) <= room || !text.contains(u' '))
        return text;
    QStringList lines;
    for (const QString& given : text.split(u'\n')) {
        QString line;
        for (const QString& word : given.split(u' ', Qt::SkipEmptyParts)) {
            const QString longer = line.isEmpty() ? word : line + u' ' + word;
            if (!line.isEmpty() && fm.horizontalAdvance(longer) > room) {
                lines << line;
                line = word;
            } else {
                line = longer;
            }
        }
        lines << line;
    }
    return lines.join(u'\n');
}

// The grid's border, drawn over the cells' outer edge: the cells take the grid's whole height,
// so a grid sized to its header and rows shows them all without scrolling.
class GridBorder : public QWidget {
public:
    explicit GridBorder(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(palette().color(QPalette::Dark));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

// A cell font the machine lacks ("System") keeps the grid's own face: asked for as it is, every
// cell of that font would go through the font lookup's fallback search. Looked up once a name.
bool familyInstalled(const QString& family) {
    static QHash<QString, bool> known;
    const auto it = known.constFind(family);
    if (it != known.constEnd())
        return *it;
    return *known.insert(family, QFontDatabase::hasFamily(family));
}

}  // namespace

Grid::Grid(QWidget* parent)
    : QWidget(parent), table_(new QTableWidget(this)), border_(new GridBorder(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(table_);

    table_->verticalHeader()->hide();
    table_->verticalHeader()->setMinimumSectionSize(0);
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView* header = table_->horizontalHeader();
    header->setMinimumSectionSize(0);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setStretchLastSection(false);
    header->setDefaultAlignment(kDefaultAlign);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    // A number too wide for its cell shows "…" rather than digits cut off that read as another.
    table_->setTextElideMode(Qt::ElideRight);
    table_->setWordWrap(false);
    // Tab leaves the grid for the next control instead of walking its cells.
    table_->setTabKeyNavigation(false);
    table_->setFocusPolicy(Qt::StrongFocus);
    table_->setCornerButtonEnabled(false);
    table_->setFrameShape(QFrame::NoFrame);
    border_->raise();

    // The selection stays visible when the grid loses the focus.
    QPalette pal = table_->palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
        pal.setColor(QPalette::Inactive, role, pal.color(QPalette::Active, role));
    }
    table_->setPalette(pal);

    table_->viewport()->installEventFilter(this);
    table_->installEventFilter(this);

    cells_.assign(2, newRow());
    rowData_.assign(2, QVariant());
    rowTwips_.assign(2, -1);
    colTwips_.assign(cols_, -1);
    colAlign_.assign(cols_, kDefaultAlign);
    colAlignSet_.assign(cols_, false);
    rebuild();
}

Grid::~Grid() = default;

void Grid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    border_->setGeometry(rect());
    border_->raise();
}

// ---- checks and access ----------------------------------------------------------------------

void Grid::checkRow(int row) const {
    if (row < 0 || row >= rows())
        subscriptOutOfRange();
}

void Grid::checkCol(int col) const {
    if (col < 0 || col >= cols_)
        subscriptOutOfRange();
}

void Grid::checkCell(int row, int col) const {
    checkRow(row);
    checkCol(col);
}

Grid::Cell& Grid::cell(int row, int col) {
    checkCell(row, col);
    return cells_[row][col];
}

const Grid::Cell& Grid::cell(int row, int col) const {
    checkCell(row, col);
    return cells_[row][col];
}

std::vector<Grid::Cell> Grid::newRow() const {
    return std::vector<Cell>(cols_);
}

int Grid::defaultRowTwips() const {
    return 240;
}

// ---- structure ------------------------------------------------------------------------------

void Grid::setRows(int rows) {
    if (rows < 0)
        throw std::out_of_range(OwnText::tr("Invalid Row value").toStdString());
    const int old = this->rows();
    cells_.resize(rows, newRow());
    rowData_.resize(rows);
    rowTwips_.resize(rows, -1);
    if (fixedRows_ > rows) {
        fixedRows_ = rows;
        clampCurrent();
        rebuild();
        return;
    }
    table_->setRowCount(rows - fixedRows_);
    for (int r = std::max(old, fixedRows_); r < rows; ++r) {
        for (int c = 0; c < cols_; ++c) showCell(r, c);
        showRowHeight(r);
    }
    clampCurrent();
    showSelection();
}

void Grid::setCols(int cols) {
    if (cols < 0)
        throw std::out_of_range(OwnText::tr("Invalid Col value").toStdString());
    cols_ = cols;
    for (auto& r : cells_) r.resize(cols);
    colTwips_.resize(cols, -1);
    colAlign_.resize(cols, kDefaultAlign);
    colAlignSet_.resize(cols, false);
    if (fixedCols_ > cols)
        fixedCols_ = cols;
    clampCurrent();
    rebuild();
}

void Grid::setFixedRows(int fixedRows) {
    fixedRows = std::clamp(fixedRows, 0, 1);
    if (fixedRows > rows())
        throw std::out_of_range(OwnText::tr("Invalid FixedRows value").toStdString());
    fixedRows_ = fixedRows;
    clampCurrent();
    rebuild();
}

void Grid::setFixedCols(int fixedCols) {
    if (fixedCols < 0 || fixedCols > cols_)
        throw std::out_of_range(OwnText::tr("Invalid FixedCols value").toStdString());
    fixedCols_ = fixedCols;
    clampCurrent();
    rebuild();
}

void Grid::clampCurrent() {
    const int lastRow = std::max(0, rows() - 1);
    const int lastCol = std::max(0, cols_ - 1);
    row_ = std::clamp(row_, 0, lastRow);
    rowSel_ = std::clamp(rowSel_, 0, lastRow);
    col_ = std::clamp(col_, 0, lastCol);
    colSel_ = std::clamp(colSel_, 0, lastCol);
}

// ---- text -----------------------------------------------------------------------------------

QString Grid::textMatrix(int row, int col) const {
    return cell(row, col).text;
}

void Grid::setTextMatrix(int row, int col, const QString& text) {
    cell(row, col).text = text;
    showCell(row, col);
}

void Grid::addItem(const QString& text, int index) {
    const int at = index < 0 ? rows() : index;
    if (at < fixedRows_ && index >= 0)
        throw std::out_of_range(OwnText::tr("Invalid Row value").toStdString());
    if (at > rows())
        subscriptOutOfRange();
    std::vector<Cell> cells = newRow();
    const QStringList parts = text.split(QLatin1Char('\t'));
    for (int c = 0; c < cols_ && c < parts.size(); ++c) cells[c].text = parts[c];
    cells_.insert(cells_.begin() + at, std::move(cells));
    rowData_.insert(rowData_.begin() + at, QVariant());
    rowTwips_.insert(rowTwips_.begin() + at, -1);
    if (at < fixedRows_) {
        rebuild();
        return;
    }
    table_->insertRow(at - fixedRows_);
    for (int c = 0; c < cols_; ++c) showCell(at, c);
    showRowHeight(at);
    showSelection();
}

void Grid::removeItem(int row) {
    checkRow(row);
    if (row < fixedRows_)
        throw std::out_of_range(OwnText::tr("Cannot remove a fixed row").toStdString());
    cells_.erase(cells_.begin() + row);
    rowData_.erase(rowData_.begin() + row);
    rowTwips_.erase(rowTwips_.begin() + row);
    table_->removeRow(row - fixedRows_);
    clampCurrent();
    showSelection();
}

void Grid::clear() {
    for (auto& r : cells_) {
        for (auto& c : r) c = Cell();
    }
    rebuild();
}

// ---- formats --------------------------------------------------------------------------------

QColor Grid::cellForeColor(int row, int col) const {
    return cell(row, col).fore;
}

void Grid::setCellForeColor(int row, int col, const QColor& color) {
    cell(row, col).fore = color;
    showCell(row, col);
}

QColor Grid::cellBackColor(int row, int col) const {
    return cell(row, col).back;
}

void Grid::setCellBackColor(int row, int col, const QColor& color) {
    cell(row, col).back = color;
    showCell(row, col);
}

bool Grid::cellFontBold(int row, int col) const {
    return cell(row, col).bold;
}

void Grid::setCellFontBold(int row, int col, bool bold) {
    cell(row, col).bold = bold;
    showCell(row, col);
}

QString Grid::cellFontName(int row, int col) const {
    return cell(row, col).fontName;
}

void Grid::setCellFontName(int row, int col, const QString& family) {
    cell(row, col).fontName = family;
    showCell(row, col);
}

Qt::Alignment Grid::cellAlignment(int row, int col) const {
    const Cell& c = cell(row, col);
    if (c.alignSet)
        return c.align;
    return colAlignSet_[col] ? colAlign_[col] : kDefaultAlign;
}

void Grid::setCellAlignment(int row, int col, Qt::Alignment alignment) {
    Cell& c = cell(row, col);
    c.align = alignment;
    c.alignSet = true;
    showCell(row, col);
}

void Grid::setColAlignment(int col, Qt::Alignment alignment) {
    checkCol(col);
    colAlign_[col] = alignment;
    colAlignSet_[col] = true;
    for (int r = 0; r < rows(); ++r) showCell(r, col);
}

void Grid::setFormatString(const QString& format) {
    const QStringList captions = format.split(QLatin1Char('|'));
    setCols(static_cast<int>(captions.size()));
    if (rows() == 0)
        setRows(1);
    for (int c = 0; c < cols_; ++c) {
        QString caption = captions[c];
        std::optional<Qt::Alignment> align;
        if (!caption.isEmpty()) {
            switch (caption.front().unicode()) {
                case '<':
                    align = Qt::AlignLeft | Qt::AlignVCenter;
                    break;
                case '^':
                    align = Qt::AlignHCenter | Qt::AlignVCenter;
                    break;
                case '>':
                    align = Qt::AlignRight | Qt::AlignVCenter;
                    break;
                default:
                    break;
            }
        }
        if (align) {
            caption.remove(0, 1);
            setColAlignment(c, *align);
            setCellAlignment(0, c, *align);
        }
        setTextMatrix(0, c, caption);
    }
}

QColor Grid::fromColorValue(long value) {
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

// ---- row data and geometry ------------------------------------------------------------------

QVariant Grid::rowData(int row) const {
    checkRow(row);
    return rowData_[row];
}

void Grid::setRowData(int row, const QVariant& data) {
    checkRow(row);
    rowData_[row] = data;
}

int Grid::colWidth(int col) const {
    checkCol(col);
    return colTwips_[col] < 0 ? kDefaultColTwips : colTwips_[col];
}

void Grid::setColWidth(int col, int twips) {
    checkCol(col);
    colTwips_[col] = std::max(0, twips);
    showColWidth(col);
}

int Grid::rowHeight(int row) const {
    checkRow(row);
    return rowTwips_[row] < 0 ? defaultRowTwips() : rowTwips_[row];
}

void Grid::setRowHeight(int row, int twips) {
    checkRow(row);
    rowTwips_[row] = std::max(0, twips);
    showRowHeight(row);
}

int Grid::widthTwips() const {
    return pixelsToTwips(width());
}
int Grid::heightTwips() const {
    return pixelsToTwips(height());
}

// ---- current cell and selection -------------------------------------------------------------

void Grid::setSelectionByRow(bool on) {
    selectionByRow_ = on;
    showSelection();
}

void Grid::setRow(int row) {
    checkRow(row);
    row_ = rowSel_ = row;
    colSel_ = col_;
    showSelection();
}

void Grid::setCol(int col) {
    checkCol(col);
    col_ = colSel_ = col;
    rowSel_ = row_;
    showSelection();
}

void Grid::setRowSel(int row) {
    checkRow(row);
    rowSel_ = row;
    showSelection();
}

void Grid::setColSel(int col) {
    checkCol(col);
    colSel_ = col;
    showSelection();
}

void Grid::setRedraw(bool on) {
    redraw_ = on;
    table_->setUpdatesEnabled(on);
    if (on)
        table_->viewport()->update();
}

// ---- showing --------------------------------------------------------------------------------

void Grid::rebuild() {
    table_->clear();
    table_->setColumnCount(cols_);
    table_->setRowCount(std::max(0, rows() - fixedRows_));
    for (int c = 0; c < cols_; ++c) {
        if (fixedRows_ == 0)
            table_->setHorizontalHeaderItem(c, nullptr);
        showColWidth(c);
    }
    for (int r = 0; r < rows(); ++r) {
        for (int c = 0; c < cols_; ++c) showCell(r, c);
        showRowHeight(r);
    }
    if (fixedRows_ == 0)
        table_->horizontalHeader()->hide();
    showSelection();
}

int Grid::fittingColWidth(int col) const {
    checkCol(col);
    // A cell draws its text inside the style's focus margin on either side, left of the grid
    // line.
    const int margin =
        2 * (table_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table_) + 1) +
        (table_->showGrid() ? 1 : 0);
    // The text is laid out in fractions of a pixel; a cell shorter than the text by a fraction
    // elides it.
    qreal widest = 0;
    for (int r = 0; r < rows(); ++r) {
        const Cell& c = cells_[r][col];
        const QFontMetricsF fm(cellFont(c));
        const QStringList parts = r < fixedRows_ ? c.text.split(u' ') : c.text.split(u'\n');
        for (const QString& part : parts) widest = std::max(widest, fm.horizontalAdvance(part));
    }
    return pixelsToTwips(int(std::ceil(widest)) + margin);
}

QFont Grid::cellFont(const Cell& c) const {
    QFont font = table_->font();
    font.setBold(c.bold);
    if (!c.fontName.isEmpty() && familyInstalled(c.fontName))
        font.setFamily(c.fontName);
    return font;
}

void Grid::fillItem(QTableWidgetItem* item, const Cell& c, int col, bool isHeader) const {
    item->setText(c.text);
    item->setForeground(c.fore.isValid() ? QBrush(c.fore) : QBrush());
    if (c.back.isValid()) {
        item->setBackground(QBrush(c.back));
    } else if (col < fixedCols_) {
        item->setBackground(table_->palette().button());
    } else {
        item->setBackground(QBrush());
    }
    const QFont font = cellFont(c);
    item->setFont(font);
    item->setTextAlignment(c.alignSet ? c.align
                                      : (colAlignSet_[col] ? colAlign_[col] : kDefaultAlign));
    // A header caption wider than its column breaks between its words.
    if (isHeader) {
        const int room = twipsToPixels(colWidth(col)) - 6;
        item->setText(breakBetweenWords(c.text, QFontMetrics(font), room));
    }
}

void Grid::showCell(int row, int col) {
    const Cell& c = cells_[row][col];
    if (row < fixedRows_) {
        QTableWidgetItem* item = table_->horizontalHeaderItem(col);
        if (!item) {
            item = new QTableWidgetItem;
            table_->setHorizontalHeaderItem(col, item);
        }
        fillItem(item, c, col, true);
        return;
    }
    QTableWidgetItem* item = table_->item(row - fixedRows_, col);
    if (!item) {
        item = new QTableWidgetItem;
        table_->setItem(row - fixedRows_, col, item);
    }
    Qt::ItemFlags flags = Qt::ItemIsEnabled;
    if (col >= fixedCols_)
        flags |= Qt::ItemIsSelectable;
    item->setFlags(flags);
    fillItem(item, c, col, false);
}

void Grid::showRowHeight(int row) {
    const int px = twipsToPixels(rowHeight(row));
    if (row < fixedRows_) {
        QHeaderView* header = table_->horizontalHeader();
        header->setVisible(px > 0);
        if (px > 0)
            header->setFixedHeight(px);
        return;
    }
    const int r = row - fixedRows_;
    table_->setRowHidden(r, px == 0);
    if (px > 0)
        table_->setRowHeight(r, px);
}

void Grid::showColWidth(int col) {
    const int twips = colWidth(col);
    table_->setColumnHidden(col, twips == 0);
    if (twips > 0)
        table_->setColumnWidth(col, twipsToPixels(twips));
    if (fixedRows_ > 0 && rows() > 0)
        showCell(0, col);
}

void Grid::showSelection() {
    QItemSelectionModel* model = table_->selectionModel();
    if (!model)
        return;
    model->clearSelection();
    if (rows() <= fixedRows_ || cols_ <= fixedCols_)
        return;
    const int r1 = std::max(std::min(row_, rowSel_), fixedRows_) - fixedRows_;
    const int r2 = std::max(row_, rowSel_) - fixedRows_;
    const int c1 = selectionByRow_ ? fixedCols_ : std::max(std::min(col_, colSel_), fixedCols_);
    const int c2 = selectionByRow_ ? cols_ - 1 : std::max(col_, colSel_);
    if (r2 >= 0 && r2 >= r1 && c2 >= c1) {
        const QItemSelection range(table_->model()->index(r1, c1), table_->model()->index(r2, c2));
        model->select(range, QItemSelectionModel::Select);
    }
    if (row_ >= fixedRows_) {
        const QModelIndex current = table_->model()->index(row_ - fixedRows_, col_);
        model->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
        if (redraw_)
            table_->scrollTo(current);
    }
}

// ---- mouse and keys -------------------------------------------------------------------------

bool Grid::mousePressOnCell(const QPoint& pos) {
    const QModelIndex index = table_->indexAt(pos);
    if (!index.isValid()) {
        mouseRow_ = mouseCol_ = -1;
        return false;
    }
    mouseRow_ = index.row() + fixedRows_;
    mouseCol_ = index.column();
    table_->setFocus(Qt::MouseFocusReason);
    pressed_ = true;
    if (mouseCol_ < fixedCols_)
        return true;
    const bool moved = row_ != mouseRow_ || col_ != mouseCol_;
    row_ = rowSel_ = mouseRow_;
    col_ = colSel_ = mouseCol_;
    showSelection();
    if (moved)
        Q_EMIT rowColChanged();
    return true;
}

bool Grid::mouseMoveOnCell(const QPoint& pos) {
    const QModelIndex index = table_->indexAt(pos);
    if (!index.isValid())
        return true;
    mouseRow_ = index.row() + fixedRows_;
    mouseCol_ = index.column();
    if (mouseCol_ < fixedCols_)
        return true;
    if (rowSel_ != mouseRow_ || colSel_ != mouseCol_) {
        rowSel_ = mouseRow_;
        colSel_ = mouseCol_;
        showSelection();
    }
    return true;
}

bool Grid::keyMove(int key, bool control) {
    if (rows() <= fixedRows_ || cols_ <= fixedCols_)
        return false;
    int r = row_;
    int c = col_;
    const int page = std::max(1, table_->viewport()->height() / std::max(1, twipsToPixels(240)));
    switch (key) {
        case Qt::Key_Up:
            --r;
            break;
        case Qt::Key_Down:
            ++r;
            break;
        case Qt::Key_Left:
            --c;
            break;
        case Qt::Key_Right:
            ++c;
            break;
        case Qt::Key_PageUp:
            r -= page;
            break;
        case Qt::Key_PageDown:
            r += page;
            break;
        case Qt::Key_Home:
            c = fixedCols_;
            if (control)
                r = fixedRows_;  // the first cell
            break;
        case Qt::Key_End:
            c = cols_ - 1;
            if (control)
                r = rows() - 1;  // the last cell
            break;
        default:
            return false;
    }
    r = std::clamp(r, fixedRows_, rows() - 1);
    c = std::clamp(c, fixedCols_, cols_ - 1);
    if (r != row_ || c != col_) {
        row_ = rowSel_ = r;
        col_ = colSel_ = c;
        showSelection();
        Q_EMIT rowColChanged();
    }
    return true;
}

bool Grid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == table_->viewport()) {
        switch (event->type()) {
            case QEvent::MouseButtonPress: {
                auto* me = static_cast<QMouseEvent*>(event);
                if (me->button() != Qt::LeftButton)
                    return false;
                return mousePressOnCell(me->position().toPoint());
            }
            case QEvent::MouseMove: {
                auto* me = static_cast<QMouseEvent*>(event);
                if (!pressed_ || !(me->buttons() & Qt::LeftButton))
                    return false;
                return mouseMoveOnCell(me->position().toPoint());
            }
            case QEvent::MouseButtonRelease: {
                auto* me = static_cast<QMouseEvent*>(event);
                if (me->button() != Qt::LeftButton)
                    return false;
                const bool wasPressed = pressed_;
                pressed_ = false;
                Q_EMIT mouseUp();
                if (wasPressed)
                    Q_EMIT clicked();
                return true;
            }
            case QEvent::MouseButtonDblClick: {
                auto* me = static_cast<QMouseEvent*>(event);
                if (me->button() != Qt::LeftButton)
                    return false;
                Q_EMIT dblClicked();
                return true;
            }
            default:
                break;
        }
    } else if (watched == table_ && event->type() == QEvent::KeyPress) {
        // With Control too the grid moves its own current cell: the table's cursor never walks
        // off behind it, so the highlighted row is always the grid's current row.
        auto* ke = static_cast<QKeyEvent*>(event);
        if (ke->modifiers() & Qt::AltModifier)
            return false;
        return keyMove(ke->key(), ke->modifiers() & Qt::ControlModifier);
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace marlevo
