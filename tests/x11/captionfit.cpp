#include "captionfit.h"

#include <gtest/gtest.h>

#include "qtprinters.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableWidget>
#include <QTest>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

#include "grid.h"
#include "xframe.h"

namespace marlevo::test {

namespace {

// The width a caption needs inside its control; 0 for controls without a caption.
int neededWidth(const QWidget* w, const QString& text) {
    const QFontMetrics fm(w->font());
    int widest = 0;
    for (const QString& line : text.split(u'\n'))
        widest = std::max(widest, fm.horizontalAdvance(line));
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w))
        return widest + 22;
    if (qobject_cast<const QAbstractButton*>(w))
        return widest + 8;
    if (qobject_cast<const QGroupBox*>(w))
        return widest + 16;
    return widest;
}

QString named(const QWidget* w, const QString& text) {
    return w->objectName() + QStringLiteral(": ") + text;
}

// Where a label draws its text, in its parent's coordinates.
QRect drawnText(const QLabel* label, const QString& text) {
    const QRect room = label->contentsRect();
    int flags = int(label->alignment());
    if (label->wordWrap())
        flags |= Qt::TextWordWrap;
    const QRect r = QFontMetrics(label->font()).boundingRect(room, flags, text);
    return r.translated(label->pos());
}

// A label's text that its room or a visible control over it cuts. A line shows whole in a label a
// few pixels lower than the font's line spacing (the spacing holds room for accents); wrapped
// lines that run half a line or more past the label lose a line. Controls created after the
// label lie over it; those before lie under it (a picture that the caption labels).
bool labelCut(const QLabel* label, const QString& text) {
    const QRect drawn = drawnText(label, text);
    const QRect room = label->contentsRect().translated(label->pos());
    if (drawn.width() > room.width())
        return true;
    if (!label->wordWrap() || !label->parentWidget())
        return false;
    if (drawn.height() - room.height() >= QFontMetrics(label->font()).lineSpacing() / 2)
        return true;
    const QObjectList& siblings = label->parentWidget()->children();
    for (qsizetype i = siblings.indexOf(label) + 1; i < siblings.size(); ++i) {
        const auto* over = qobject_cast<const QWidget*>(siblings.at(i));
        if (over && over->isVisible() && !over->isWindow() &&
            over->geometry().intersects(drawn.intersected(room)))
            return true;
    }
    return false;
}

void gridHeadersCut(const Grid* grid, QStringList& clipped) {
    if (grid->fixedRows() == 0 || grid->rowHeight(0) == 0)
        return;
    const QFontMetrics fm(grid->table()->horizontalHeader()->font());
    for (int c = 0; c < grid->cols(); ++c) {
        if (grid->colWidth(c) == 0)
            continue;
        for (const QString& word : grid->textMatrix(0, c).split(u' ')) {
            if (fm.horizontalAdvance(word) + 4 > grid->table()->columnWidth(c))
                clipped << named(grid, grid->textMatrix(0, c));
        }
    }
}

// Cells whose text is wider than the room its column gives it: the grid shows "…" in its place.
// A cell draws its text inside the style's focus margin on either side and left of the grid line.
void gridCellsCut(const Grid* grid, QStringList& clipped) {
    const QTableWidget* table = grid->table();
    const int margin =
        2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1) +
        (table->showGrid() ? 1 : 0);
    for (int r = 0; r < table->rowCount(); ++r) {
        if (table->isRowHidden(r) || table->rowHeight(r) == 0)
            continue;
        for (int c = 0; c < table->columnCount(); ++c) {
            const QTableWidgetItem* item = table->item(r, c);
            if (table->isColumnHidden(c) || !item || item->text().isEmpty())
                continue;
            // Laid out in fractions of a pixel: a fraction too many elides the text.
            const QFontMetricsF fm(item->data(Qt::FontRole).isValid() ? item->font()
                                                                      : table->font());
            qreal widest = 0;
            for (const QString& line : item->text().split(u'\n'))
                widest = std::max(widest, fm.horizontalAdvance(line));
            if (widest + margin > table->columnWidth(c))
                clipped << named(grid, item->text());
        }
    }
}

// A read-only text box (a status) that cannot show all its lines at once: they run past its
// height, or it needs a scroll bar.
bool textBoxCut(const QPlainTextEdit* box) {
    if (box->verticalScrollBar()->isVisible() || box->horizontalScrollBar()->isVisible())
        return true;
    const int margin = int(std::ceil(box->document()->documentMargin()));
    const QRect room = box->viewport()->rect().adjusted(margin, margin, -margin, -margin);
    const QFontMetrics fm(box->font());
    int height = 0;
    for (const QString& line : box->toPlainText().split(u'\n')) {
        height +=
            fm.boundingRect(QRect(0, 0, room.width(), 1 << 20), Qt::TextWordWrap, line).height();
    }
    return height > room.height();
}

}  // namespace

QStringList clippedCaptions(const QWidget* window) {
    QStringList clipped;
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible())
            continue;
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            if (!label->text().isEmpty() && labelCut(label, label->text()))
                clipped << named(w, label->text());
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
            if (!button->text().isEmpty() && neededWidth(w, button->text()) > w->width())
                clipped << named(w, button->text());
        } else if (const auto* frame = qobject_cast<const QGroupBox*>(w)) {
            if (!frame->title().isEmpty() && neededWidth(w, frame->title()) > w->width())
                clipped << named(w, frame->title());
        } else if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
            // The style's own text field, beside the arrow and inside the frame.
            QStyleOptionComboBox option;
            option.initFrom(combo);
            const int room = combo->style()
                                 ->subControlRect(QStyle::CC_ComboBox, &option,
                                                  QStyle::SC_ComboBoxEditField, combo)
                                 .width();
            for (int i = 0; i < combo->count(); ++i) {
                if (neededWidth(w, combo->itemText(i)) > room)
                    clipped << named(w, combo->itemText(i));
            }
        } else if (const auto* box = qobject_cast<const QPlainTextEdit*>(w)) {
            if (box->isReadOnly() && !box->toPlainText().isEmpty() && textBoxCut(box))
                clipped << named(w, box->toPlainText());
        } else if (const auto* grid = qobject_cast<const Grid*>(w)) {
            gridHeadersCut(grid, clipped);
            gridCellsCut(grid, clipped);
        }
    }
    return clipped;
}

QStringList touchingCaptions(const QWidget* window) {
    struct Span {
        const QLabel* label;
        QRect rect;
    };
    std::vector<Span> spans;
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty() || label->wordWrap())
            continue;
        if (!(label->alignment() & Qt::AlignLeft) &&
            (label->alignment() & Qt::AlignHorizontal_Mask))
            continue;
        const int indent = std::max(0, label->indent());
        const int width = QFontMetrics(label->font()).horizontalAdvance(label->text());
        const QRect r(label->mapTo(window, QPoint(indent, 0)), QSize(width, label->height()));
        spans.push_back({label, r});
    }
    QStringList touching;
    for (const Span& a : spans) {
        for (const Span& b : spans) {
            if (&a == &b || b.rect.left() < a.rect.left())
                continue;
            const bool sameRow = a.rect.top() < b.rect.bottom() && b.rect.top() < a.rect.bottom();
            if (sameRow && a.rect.right() + 3 > b.rect.left() && a.label != b.label) {
                touching << a.label->objectName() + QStringLiteral("|") + b.label->objectName();
            }
        }
    }
    return touching;
}

QStringList strayFonts(const QWidget* window) {
    QStringList stray;
    const QFont base = window->font();
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        const bool caption = qobject_cast<const QLabel*>(w) ||
                             qobject_cast<const QAbstractButton*>(w) ||
                             qobject_cast<const QGroupBox*>(w);
        if (!caption || !w->isVisible())
            continue;
        // A style sheet may give a caption its own size (the about box's title).
        const bool ownSize = w->styleSheet().contains(QStringLiteral("font-size"));
        const QFontInfo shown(w->font());
        const QFontInfo expected(base);
        if (shown.family() != expected.family() ||
            (!ownSize && shown.pixelSize() != expected.pixelSize()))
            stray << named(w, QStringLiteral("%1 %2px").arg(shown.family()).arg(shown.pixelSize()));
    }
    return stray;
}

QString windowProperties(const QWidget& window) {
    const QString xprop = QStandardPaths::findExecutable(QStringLiteral("xprop"));
    if (xprop.isEmpty())
        return {};
    QString out;
    (void)QTest::qWaitFor(
        [&] {
            QProcess p;
            p.start(xprop,
                    {QStringLiteral("-id"), QString::number(window.winId()),
                     QStringLiteral("_NET_WM_ALLOWED_ACTIONS"), QStringLiteral("_MOTIF_WM_HINTS")});
            p.waitForFinished(5000);
            out = QString::fromUtf8(p.readAllStandardOutput());
            return out.contains(QStringLiteral("_NET_WM_ACTION_CLOSE"));
        },
        15000);
    return out;
}

long motifDecorations(const QString& properties) {
    const QRegularExpression re(
        QStringLiteral(R"(_MOTIF_WM_HINTS\([^)]*\) = 0x[0-9a-f]+, 0x[0-9a-f]+, (0x[0-9a-f]+))"));
    const QRegularExpressionMatch m = re.match(properties);
    return m.hasMatch() ? m.captured(1).toLong(nullptr, 16) : -1;
}

QStringList clippedTitle(const QWidget& window) {
    // The test's window manager draws the title in bold 8 pt sans, between the window's icon
    // and its buttons, each about as wide as the bar is high, with a few pixels around each.
    QFont font(QStringLiteral("Sans"));
    font.setPointSize(8);
    font.setBold(true);
    const QFontMetrics fm(font);
    const long decorations = motifDecorations(windowProperties(window));
    const bool all = decorations < 0 || (decorations & kDecorAll);
    const auto has = [&](long bit) { return all != ((decorations & bit) != 0); };
    const int buttons = 2 + int(has(kDecorMinimize)) + int(has(kDecorMaximize));  // icon, close
    const int bar = fm.height() + 6;
    const int room = waitForServerFrame(window).width() - buttons * (bar + 3) - 12;
    if (fm.horizontalAdvance(window.windowTitle()) <= room)
        return {};
    return {QStringLiteral("title: ") + window.windowTitle()};
}

QRect serverFrame(const QWidget& window) {
    XFrame frame;
    if (!window.isWindow() || !xFrameOf(window.winId(), frame))
        return {};
    return {frame.x, frame.y, frame.width, frame.height};
}

QRect waitForServerFrame(const QWidget& window) {
    QRect frame;
    (void)QTest::qWaitFor([&] { return !(frame = serverFrame(window)).isEmpty(); }, 15000);
    return frame;
}

QImage screenshot(const QWidget& window) {
    const QRect frame = waitForServerFrame(window);
    if (frame.isEmpty())
        return {};
    return window.screen()
        ->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
        .toImage();
}

bool hasContent(const QImage& image) {
    if (image.isNull() || image.width() < 100)
        return false;
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 7) {
        for (int x = 0; x < image.width(); x += 7) {
            if (image.pixel(x, y) != first)
                return true;
        }
    }
    return false;
}

QString screenshotDir() {
    const QString dir = QString::fromUtf8(MARLEVO_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    return dir;
}

void expectWindowFits(QWidget& window, const QString& name, const QString& language) {
    SCOPED_TRACE(name.toStdString());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Placed and framed by the window manager (some dialogs centre themselves on activation).
    (void)QTest::qWaitForWindowActive(&window);
    // The waits are long for a loaded machine; each ends as soon as its condition holds.
    ASSERT_FALSE(waitForServerFrame(window).isEmpty()) << "the window manager framed no window";
    // Drawn as it now is, also when it was shown before in another state.
    QCoreApplication::processEvents();
    window.repaint();
    QImage shot;
    EXPECT_TRUE(QTest::qWaitFor([&] { return hasContent(shot = screenshot(window)); }, 15000));
    EXPECT_TRUE(shot.save(QStringLiteral("%1/%2_%3.png").arg(screenshotDir(), name, language)));
    EXPECT_EQ(clippedCaptions(&window), QStringList());
    EXPECT_EQ(touchingCaptions(&window), QStringList());
    EXPECT_EQ(strayFonts(&window), QStringList());
    EXPECT_EQ(clippedTitle(window), QStringList());
    if (qobject_cast<const QDialog*>(&window)) {
        const long decorations = motifDecorations(windowProperties(window));
        EXPECT_GE(decorations, 0);
        EXPECT_EQ(decorations & (kDecorAll | kDecorMinimize | kDecorMaximize), 0)
            << name.toStdString();
    }
}

}  // namespace marlevo::test
