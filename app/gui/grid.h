// The flexible grid that every result, grade, help and material grid of the program uses.
//
// Rows and columns are counted the way the forms count them: the fixed header row (row 0 when
// FixedRows is 1) is part of the row count, so a result grid with its header and three result
// rows has four rows. Text is addressed by row and column (or through the current cell), every
// cell keeps its own colour, boldness, font and alignment, and every row can carry a value of
// its own (row data). Sizes are in twips (15 twips a pixel); a column width of 0 hides the
// column.
//
// The current cell (Row, Col) and the end of the selection (RowSel, ColSel) are plain values
// that code sets freely; the highlighted range runs from the current cell to the selection end.
// A mouse press on a cell makes it current and collapses the selection to it, dragging moves
// the selection end, and the release sends mouseUp() and then clicked(). The arrow, page,
// Home and End keys move the current cell without a click (Control+Home and Control+End to the
// first and the last cell); a move by the mouse or a key sends rowColChanged(). A result grid
// (selectionByRow) highlights the whole rows of that range, since its rows, not its cells, are
// what a person chooses; Row and Col stay as set.
//
// Row or column numbers outside the grid throw std::out_of_range ("Subscript out of range").
#pragma once

#include <QColor>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <QtGlobal>
#include <vector>

class QTableWidget;
class QTableWidgetItem;

namespace marlevo {

class Grid : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int rows READ rows WRITE setRows)
    Q_PROPERTY(int cols READ cols WRITE setCols)
    Q_PROPERTY(int fixedRows READ fixedRows WRITE setFixedRows)
    Q_PROPERTY(int fixedCols READ fixedCols WRITE setFixedCols)
    Q_PROPERTY(bool selectionByRow READ selectionByRow WRITE setSelectionByRow)

public:
    explicit Grid(QWidget* parent = nullptr);
    ~Grid() override;

    // Structure. fixedRows is 0 or 1 (the header row), fixedCols 0 or more. Setting the row
    // count below the fixed rows drops the fixed row too.
    int rows() const { return static_cast<int>(cells_.size()); }
    void setRows(int rows);
    int cols() const { return cols_; }
    void setCols(int cols);
    int fixedRows() const { return fixedRows_; }
    void setFixedRows(int fixedRows);
    int fixedCols() const { return fixedCols_; }
    void setFixedCols(int fixedCols);

    // Text of a cell, and of the current cell.
    QString textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    QString text() const { return textMatrix(row_, col_); }
    void setText(const QString& text) { setTextMatrix(row_, col_, text); }

    // Adds a row whose cells are the tab-separated parts of text, at the end or before row
    // index; a text with fewer parts leaves the other cells empty.
    void addItem(const QString& text, int index = -1);
    void removeItem(int row);
    // Empties every cell (texts and formats, the header row included); rows and columns stay.
    void clear();

    // Cell formats. An invalid colour means the grid's default.
    QColor cellForeColor(int row, int col) const;
    void setCellForeColor(int row, int col, const QColor& color);
    QColor cellBackColor(int row, int col) const;
    void setCellBackColor(int row, int col, const QColor& color);
    bool cellFontBold(int row, int col) const;
    void setCellFontBold(int row, int col, bool bold);
    QString cellFontName(int row, int col) const;
    void setCellFontName(int row, int col, const QString& family);
    Qt::Alignment cellAlignment(int row, int col) const;
    void setCellAlignment(int row, int col, Qt::Alignment alignment);
    // The same alignment for every cell of a column, present and future rows.
    void setColAlignment(int col, Qt::Alignment alignment);

    // The header row and column alignments in one text, the forms' format string: captions
    // separated by '|', each optionally led by '<' (left), '^' (centred) or '>' (right), which
    // aligns the caption and every cell of its column. The grid gets one column per caption
    // and at least its header row; a caption without a sign keeps its column's alignment.
    void setFormatString(const QString& format);

    // A colour written as a number the way the forms write it: 0x00BBGGRR (255 is red).
    static QColor fromColorValue(long value);

    // Row data: any value code keeps with a row.
    QVariant rowData(int row) const;
    void setRowData(int row, const QVariant& data);

    // Geometry in twips. colWidth of a column never set is the default width; rowHeight of a
    // row never set is the default height.
    int colWidth(int col) const;
    void setColWidth(int col, int twips);
    int rowHeight(int row) const;
    void setRowHeight(int row, int twips);
    int widthTwips() const;
    int heightTwips() const;
    // The narrowest width, in whole pixels as twips, that shows every text of the column whole:
    // each cell's text on its line, and the header row's caption by its widest word, as a
    // header breaks between words.
    int fittingColWidth(int col) const;

    // Current cell and selection end.
    int row() const { return row_; }
    void setRow(int row);
    int col() const { return col_; }
    void setCol(int col);
    int rowSel() const { return rowSel_; }
    void setRowSel(int row);
    int colSel() const { return colSel_; }
    void setColSel(int col);
    // The cell under the mouse at the last mouse event (-1 outside the cells).
    int mouseRow() const { return mouseRow_; }
    int mouseCol() const { return mouseCol_; }
    // A press on a cell is under way: its release sends clicked() still.
    bool mouseDown() const { return pressed_; }

    // Whether the highlight spans every column of the selected rows.
    bool selectionByRow() const { return selectionByRow_; }
    void setSelectionByRow(bool on);

    // Drawing: off while many cells are changed, on again to show them.
    bool redraw() const { return redraw_; }
    void setRedraw(bool on);

    // The widget that shows the cells (tests look at what it shows).
    QTableWidget* table() const { return table_; }

Q_SIGNALS:
    void clicked();
    void mouseUp();
    void dblClicked();
    void rowColChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Cell {
        QString text;
        QColor fore;
        QColor back;
        bool bold = false;
        QString fontName;
        Qt::Alignment align;
        bool alignSet = false;
    };

    void checkRow(int row) const;
    void checkCol(int col) const;
    void checkCell(int row, int col) const;
    Cell& cell(int row, int col);
    const Cell& cell(int row, int col) const;
    std::vector<Cell> newRow() const;
    int defaultRowTwips() const;

    // Bringing the shown table in line with the cells.
    void rebuild();
    void showCell(int row, int col);
    QFont cellFont(const Cell& c) const;
    void fillItem(QTableWidgetItem* item, const Cell& c, int col, bool isHeader) const;
    void showRowHeight(int row);
    void showColWidth(int col);
    void showSelection();
    void clampCurrent();

    bool mousePressOnCell(const QPoint& pos);
    bool mouseMoveOnCell(const QPoint& pos);
    bool keyMove(int key, bool control);

    QTableWidget* table_ = nullptr;
    QWidget* border_ = nullptr;
    std::vector<std::vector<Cell>> cells_;
    std::vector<QVariant> rowData_;
    std::vector<int> rowTwips_;  // -1: default height
    std::vector<int> colTwips_;  // -1: default width
    std::vector<Qt::Alignment> colAlign_;
    std::vector<bool> colAlignSet_;
    int cols_ = 2;
    int fixedRows_ = 1;
    int fixedCols_ = 0;
    int row_ = 1;
    int col_ = 0;
    int rowSel_ = 1;
    int colSel_ = 0;
    int mouseRow_ = -1;
    int mouseCol_ = -1;
    bool redraw_ = true;
    bool pressed_ = false;
    bool selectionByRow_ = false;
};

// Twips and pixels at 15 twips a pixel.
inline int twipsToPixels(int twips) {
    return qRound(twips / 15.0);
}
inline int pixelsToTwips(int pixels) {
    return pixels * 15;
}

}  // namespace marlevo
