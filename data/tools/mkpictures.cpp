// mkpictures: draws the demo catalogue's pictures as PNG files into the folder given.
//
//   QT_QPA_PLATFORM=offscreen mkpictures <folder>
//
// Operation pictures (GroupsMV.Pic, 95 x 69 px: the 1425 x 1035 twips picture boxes) and the thread
// method pictures (ThreadMethod.Picture, 240 x 180 px). Simple schematic drawings; the files are
// committed, so the catalogue build does not need this tool.
//
// The pictures carry no words, since the catalogue serves every language: what tells operations
// apart is drawn (feed arrows, a chip for roughing, the surface mark for finishing) or marked with
// the dimension letters the pages use (ap, ae, D) and angles in degrees.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <cstdio>
#include <functional>
#include <initializer_list>

namespace {

const QColor kSteel(176, 184, 196);
const QColor kSteelDark(110, 118, 130);
const QColor kTool(40, 40, 48);
const QColor kInsert(236, 200, 40);
const QColor kCutter(60, 110, 200);
const QColor kChip(220, 120, 40);
const QColor kArrow(192, 32, 32);
const QColor kFlute(136, 144, 160);

QImage canvas(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

bool save(const QImage& img, const QDir& dir, const QString& name) {
    const QString path = dir.filePath(name);
    if (!img.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// A painter on a small operation picture with the few shapes the drawings are made of; points are
// pixels of the 95 x 69 picture, rectangles are given by two corners.
class Sketch {
public:
    explicit Sketch(QImage& img) : p_(&img) { p_.setRenderHint(QPainter::Antialiasing); }

    void rect(double x1, double y1, double x2, double y2, const QColor& fill = kSteel,
              const QColor& stroke = kSteelDark) {
        p_.setPen(QPen(stroke, 1));
        p_.setBrush(fill);
        p_.drawRect(QRectF(QPointF(x1, y1), QPointF(x2, y2)));
    }

    void poly(std::initializer_list<QPointF> points, const QColor& fill = kSteel,
              const QColor& stroke = kSteelDark) {
        p_.setPen(QPen(stroke, 1));
        p_.setBrush(fill);
        p_.drawPolygon(QPolygonF(QList<QPointF>(points)));
    }

    void outline(std::initializer_list<QPointF> points) {
        p_.setPen(QPen(kSteelDark, 1));
        p_.setBrush(Qt::NoBrush);
        p_.drawPolyline(QPolygonF(QList<QPointF>(points)));
    }

    void line(double x1, double y1, double x2, double y2, const QColor& color = kTool,
              double width = 1, Qt::PenStyle style = Qt::SolidLine) {
        p_.setPen(QPen(color, width, style));
        p_.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    }

    void circle(double cx, double cy, double r, const QColor& fill = kCutter,
                const QColor& stroke = kTool) {
        p_.setPen(QPen(stroke, 1));
        p_.setBrush(fill);
        p_.drawEllipse(QPointF(cx, cy), r, r);
    }

    // Part of an ellipse; angles in degrees, clockwise from the right (the picture's y grows down).
    void arc(double cx, double cy, double rx, double ry, double from, double to,
             const QColor& color = kArrow, double width = 1.5) {
        p_.setPen(QPen(color, width));
        p_.setBrush(Qt::NoBrush);
        p_.drawArc(QRectF(cx - rx, cy - ry, 2 * rx, 2 * ry), int(-from * 16),
                   int(-(to - from) * 16));
    }

    // A feed or movement: a line with a head at (x2, y2).
    void arrow(double x1, double y1, double x2, double y2, const QColor& color = kArrow) {
        line(x1, y1, x2, y2, color, 1.5);
        head(QPointF(x2, y2), std::atan2(y2 - y1, x2 - x1), 5, color);
    }

    // A dimension: a thin line with a head at both ends.
    void dimension(double x1, double y1, double x2, double y2) {
        line(x1, y1, x2, y2, kTool, 0.8);
        const double a = std::atan2(y2 - y1, x2 - x1);
        head(QPointF(x2, y2), a, 3.5, kTool);
        head(QPointF(x1, y1), a + M_PI, 3.5, kTool);
    }

    // A dimension letter or angle: centred on (x, y), or starting there.
    void mark(const QString& text, double x, double y, Qt::Alignment align = Qt::AlignHCenter) {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(9);
        f.setItalic(text.front().isLetter());
        p_.setFont(f);
        p_.setPen(kTool);
        const double left = align & Qt::AlignLeft ? x : x - 20;
        p_.drawText(QRectF(left, y - 6, 40, 12), align | Qt::AlignVCenter, text);
    }

    // The surface-texture mark of a finished surface: its tip on (x, y), standing above it.
    void finishMark(double x, double y) {
        p_.setPen(QPen(kTool, 1));
        p_.setBrush(Qt::NoBrush);
        QPainterPath v;
        v.moveTo(x - 3.5, y - 6);
        v.lineTo(x, y);
        v.lineTo(x + 7, y - 12);
        v.lineTo(x + 14, y - 12);
        v.moveTo(x - 3.5, y - 6);
        v.lineTo(x + 3.5, y - 6);
        p_.drawPath(v);
    }

    // A chip curling away from the edge: the upper half of a small circle.
    void chip(double x, double y) { arc(x + 4, y + 4, 4, 4, 180, 360, kChip, 1.5); }

private:
    void head(QPointF tip, double angle, double size, const QColor& color) {
        p_.setPen(QPen(color, 1));
        p_.setBrush(color);
        p_.drawPolygon(
            QPolygonF({tip, tip - QPointF(std::cos(angle - 0.5), std::sin(angle - 0.5)) * size,
                       tip - QPointF(std::cos(angle + 0.5), std::sin(angle + 0.5)) * size}));
    }

    QPainter p_;
};

// ---- milling: a block seen from the side, the cutter above it ------------------------------

void endMill(Sketch& s, double x, double bottom, double width = 12, double height = 22) {
    s.rect(x, bottom - height, x + width, bottom, kCutter, kTool);
    for (int i = 0; i < 3; ++i) {
        const double y = bottom - height + 4 + i * 6;
        s.line(x, y + 4, x + width, y);
    }
    const double mid = x + width / 2;
    s.rect(mid - 3, bottom - height - 8, mid + 3, bottom - height, kTool, kTool);
}

void millBlock(Sketch& s, double top = 38) {
    s.rect(8, top, 87, 58);
}

// A dimension across the width of a cut, below the block, with its letter beside it.
void widthBelow(Sketch& s, double x1, double x2, const QString& letter) {
    s.line(x1, 59, x1, 67, kTool, 0.6);
    s.line(x2, 59, x2, 67, kTool, 0.6);
    s.dimension(x1, 63, x2, 63);
    s.mark(letter, x2 + 4, 63, Qt::AlignLeft);
}

void slotGroup(Sketch& s) {
    millBlock(s);
    s.rect(38, 38, 56, 48, Qt::white);
    endMill(s, 40, 48, 14, 20);
}

void fullSlot(Sketch& s) {
    millBlock(s);
    s.rect(40, 38, 54, 50, Qt::white);
    endMill(s, 41, 50, 12, 22);
    s.arrow(62, 30, 84, 30);
    widthBelow(s, 40, 54, QStringLiteral("ae = D"));
}

void tSlot(Sketch& s) {
    millBlock(s);
    s.poly({{42, 38}, {52, 38}, {52, 45}, {60, 45}, {60, 53}, {34, 53}, {34, 45}, {42, 45}},
           Qt::white);
    s.rect(44, 20, 50, 47, kTool, kTool);
    s.rect(35, 46, 59, 52, kCutter, kTool);
}

void sideFace(Sketch& s) {
    millBlock(s, 42);
    s.rect(8, 42, 30, 50, Qt::white);
    s.circle(30, 34, 16);
    s.circle(30, 34, 3, kTool);
    s.arrow(52, 20, 80, 20);
}

void plunge(Sketch& s) {
    millBlock(s);
    s.rect(40, 38, 54, 50, Qt::white);
    endMill(s, 41, 36, 12, 20);
    s.arrow(68, 14, 68, 40);
    s.line(26, 50, 39, 50, kTool, 0.6);
    s.dimension(30, 38, 30, 50);
    s.mark(QStringLiteral("ap"), 20, 44);
}

void ramping(Sketch& s) {
    millBlock(s);
    s.poly({{20, 38}, {60, 50}, {87, 50}, {87, 38}}, Qt::white);
    endMill(s, 52, 46, 12, 20);
    s.arrow(16, 26, 46, 36);
}

void helical(Sketch& s) {
    millBlock(s);
    s.rect(34, 38, 62, 58, Qt::white);
    endMill(s, 42, 40, 12, 20);
    s.arc(48, 36, 22, 5, 0, 300);
}

void circularExternal(Sketch& s) {
    s.rect(8, 50, 87, 58);
    s.rect(30, 30, 62, 50);
    endMill(s, 66, 50, 10, 22);
    s.arc(46, 27, 26, 6, 200, 340);
}

// A 45° chamfer on the block's edge, the conical cutter's flank lying on it.
void chamfer(Sketch& s) {
    s.poly({{8, 38}, {72, 38}, {87, 53}, {87, 60}, {8, 60}});
    s.poly({{66, 32}, {94, 32}, {80, 46}}, kCutter, kTool);
    s.rect(66, 22, 94, 32, kCutter, kTool);
    s.rect(77, 10, 83, 22, kTool, kTool);
    s.mark(QStringLiteral("45°"), 52, 30);
}

void threadMill(Sketch& s) {
    millBlock(s);
    s.rect(34, 38, 62, 58, Qt::white);
    for (int i = 0; i < 3; ++i) {
        s.line(34, 41 + i * 5, 38, 43 + i * 5);
        s.line(58, 43 + i * 5, 62, 41 + i * 5);
    }
    s.rect(44, 16, 50, 44, kTool, kTool);
    s.rect(40, 44, 54, 52, kCutter, kTool);
}

void keyway(Sketch& s) {
    s.circle(47, 44, 14, kSteel, kSteelDark);
    s.rect(43, 30, 51, 37, Qt::white);
    s.circle(47, 18, 12);
    s.circle(47, 18, 3, kTool);
}

// ---- turning: a bar held in the chuck on the left, seen from the side ----------------------

void chuck(Sketch& s) {
    s.rect(2, 6, 9, 50, kSteelDark, kSteelDark);
}

void bar(Sketch& s, double y1 = 14, double y2 = 40, double x2 = 88) {
    s.rect(9, y1, x2, y2);
}

// A turned length from x to the bar's end, the bar's diameter reduced by depth on both sides.
void turnedLength(Sketch& s, double x, double y1, double y2, double depth) {
    s.rect(x + 0.5, y1 - 1, 90, y1 + depth, Qt::white, Qt::white);
    s.rect(x + 0.5, y2 - depth, 90, y2 + 1, Qt::white, Qt::white);
    s.outline(
        {{x, y1}, {x, y1 + depth}, {88, y1 + depth}, {88, y2 - depth}, {x, y2 - depth}, {x, y2}});
}

// A turning tool below the bar, its insert's tip on (x, y).
void toolBelow(Sketch& s, double x, double y, bool big = false) {
    const double w = big ? 7 : 5;
    s.poly({{x, y}, {x - w, y + w + 2}, {x + w, y + w + 2}}, kInsert, kTool);
    s.rect(x - w, y + w + 2, x + w, y + 15, kTool, kTool);
}

void externalGroup(Sketch& s) {
    chuck(s);
    bar(s);
    toolBelow(s, 60, 40);
    s.arrow(52, 6, 30, 6);
}

// Roughing: a deep cut (ap marked at the bar's end) and a chip.
void longRough(Sketch& s) {
    chuck(s);
    bar(s, 12, 42);
    turnedLength(s, 58, 12, 42, 8);
    toolBelow(s, 58, 34, true);
    s.chip(67, 35);
    s.arrow(50, 6, 26, 6);
    s.line(58, 12, 88, 12, kSteelDark, 0.6, Qt::DashLine);
    s.line(88, 12, 94, 12, kTool, 0.6);
    s.line(89, 20, 94, 20, kTool, 0.6);
    s.dimension(92, 12, 92, 20);
    s.mark(QStringLiteral("ap"), 76, 6);
}

// Finishing: a shallow cut with a fine surface that carries the surface mark.
void longFinish(Sketch& s) {
    chuck(s);
    bar(s);
    turnedLength(s, 42, 14, 40, 2);
    s.line(42, 38, 88, 38, kCutter, 1);
    s.line(42, 16, 88, 16, kCutter, 1);
    toolBelow(s, 42, 38);
    s.arrow(36, 6, 16, 6);
    s.finishMark(66, 15);
}

void facing(Sketch& s) {
    chuck(s);
    bar(s, 10, 46, 80);
    s.poly({{82, 10}, {90, 4}, {90, 16}}, kInsert, kTool);
    s.rect(86, 0, 94, 4, kTool, kTool);
    s.arrow(70, 8, 70, 30);
}

void profiling(Sketch& s) {
    chuck(s);
    s.poly({{9, 14}, {40, 14}, {52, 24}, {64, 24}, {76, 18}, {88, 18}, {88, 40}, {9, 40}});
    toolBelow(s, 64, 40);
    s.arrow(82, 8, 62, 8);
}

// A bar with a bore from x = 40 to its end (y1 to y2), the boring bar coming from the right.
void bored(Sketch& s, double y1 = 22, double y2 = 34) {
    chuck(s);
    bar(s, 8, 48);
    s.rect(40, y1, 88, y2, Qt::white);
}

// A boring bar, its insert's tip at the top left of (x, y).
void boringBar(Sketch& s, double x, double y) {
    s.rect(x, y - 2, 94, y + 3, kTool, kTool);
    s.poly({{x, y - 2}, {x - 6, y - 5}, {x - 3, y + 3}}, kInsert, kTool);
}

// Roughing a bore: ap between the pre-bored diameter (dashed where it is cut away) and the new
// bore.
void boreRough(Sketch& s) {
    bored(s, 24, 32);
    s.rect(56, 16, 88, 40, Qt::white);
    s.line(56, 32, 88, 32, kSteelDark, 0.6, Qt::DashLine);
    s.rect(62, 18, 94, 23, kTool, kTool);
    s.poly({{56, 16}, {63, 18}, {62, 23}}, kInsert, kTool);
    s.arrow(72, 4, 50, 4);
    s.dimension(84, 32, 84, 40);
    s.mark(QStringLiteral("ap"), 74, 27);
}

// Finishing a bore: the insert on the upper wall, the surface mark on the lower one.
void boreFinish(Sketch& s) {
    bored(s, 16, 40);
    boringBar(s, 46, 21);
    s.line(40, 17, 88, 17, kCutter);
    s.line(40, 39, 88, 39, kCutter);
    s.arrow(72, 4, 48, 4);
    s.finishMark(70, 39);
}

void internalGroup(Sketch& s) {
    bored(s);
    boringBar(s, 56, 30);
}

void grooveGroup(Sketch& s) {
    chuck(s);
    bar(s);
    s.rect(50, 34, 56, 40, Qt::white);
    s.rect(50, 42, 56, 58, kTool, kTool);
}

void grooving(Sketch& s) {
    chuck(s);
    bar(s);
    s.rect(54, 32, 60, 40, Qt::white);
    s.rect(54, 40, 60, 58, kTool, kTool);
    s.rect(54, 40, 60, 43, kInsert, kTool);
    s.arrow(72, 58, 72, 44);
}

// Parting off: the blade cuts to the bar's axis (dash-dotted).
void parting(Sketch& s) {
    chuck(s);
    bar(s);
    s.rect(64, 27, 68, 40, Qt::white, Qt::white);
    s.rect(64, 27, 68, 58, kTool, kTool);
    s.line(4, 27, 92, 27, kArrow, 1, Qt::DashDotLine);
    s.arrow(78, 58, 78, 42);
}

// ---- drilling: a block, the drill from above -----------------------------------------------

void drillBlock(Sketch& s) {
    s.rect(8, 30, 87, 56);
}

void insertDrill(Sketch& s, double x, double tip) {
    s.rect(x, 2, x + 16, tip - 6, kTool, kTool);
    s.rect(x - 1, tip - 6, x + 6, tip, kInsert, kTool);
    s.rect(x + 10, tip - 6, x + 17, tip, kInsert, kTool);
}

void twistDrill(Sketch& s, double x, double tip, double width = 12) {
    s.rect(x, 2, x + width, tip - 6, kTool, kTool);
    for (int i = 0; i < 4; ++i) {
        const double y = 6 + i * 6;
        s.line(x, y + 4, x + width, y, kFlute);
    }
    s.poly({{x, tip - 6}, {x + width, tip - 6}, {x + width / 2, tip}}, kInsert, kTool);
}

// A drill with inserts or a solid one in its hole; an operation's picture adds the feed and the
// diameter, a group's shows the drill alone.
void drillInHole(Sketch& s, bool inserts, double tip, bool operation) {
    drillBlock(s);
    const double x1 = inserts ? 38 : 40;
    const double x2 = inserts ? 56 : 54;
    s.rect(x1, 30, x2, tip, Qt::white);
    if (inserts)
        insertDrill(s, 39, tip);
    else
        twistDrill(s, 41, tip);
    if (operation) {
        s.arrow(70, 6, 70, 26);
        widthBelow(s, x1, x2, QStringLiteral("D"));
    }
}

void insertGroup(Sketch& s) {
    drillInHole(s, true, 44, false);
}

void shortHole(Sketch& s) {
    drillInHole(s, true, 46, true);
}

// Enlarging: the pre-drilled hole goes on below the larger one.
void enlarging(Sketch& s) {
    drillBlock(s);
    s.rect(44, 30, 50, 56, Qt::white);
    s.rect(38, 30, 56, 40, Qt::white);
    insertDrill(s, 39, 40);
    s.arrow(70, 6, 70, 26);
    widthBelow(s, 38, 56, QStringLiteral("D"));
}

void solidGroup(Sketch& s) {
    drillInHole(s, false, 44, false);
}

void solidCarbide(Sketch& s) {
    drillInHole(s, false, 48, true);
}

// Deep-hole drilling: a hole many diameters deep.
void deepHole(Sketch& s) {
    s.rect(8, 18, 87, 58);
    s.rect(43, 18, 53, 58, Qt::white);
    twistDrill(s, 43, 40, 10);
    widthBelow(s, 43, 53, QStringLiteral("D"));
}

QImage sketch(const std::function<void(Sketch&)>& draw) {
    QImage img = canvas(95, 69);
    Sketch s(img);
    draw(s);
    return img;
}

// ---- the operation pages' root pictures ---------------------------------------------------

// A face mill seen from the side above a block, cutting a step.
QImage milling(bool group) {
    QImage img = canvas(95, 69);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kSteelDark, 1));
    p.setBrush(kSteel);
    p.drawRect(QRectF(6, 40, 83, 24));
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(6, 40, 40, 5));  // the milled step
    p.setPen(QPen(kTool, 1));
    p.setBrush(kTool);
    p.drawRect(QRectF(22, 6, 10, 14));  // spindle / arbor
    p.setBrush(kCutter);
    p.drawRect(QRectF(8, 20, 38, 20));  // cutter body
    p.setBrush(kInsert);
    for (int i = 0; i < 4; ++i) p.drawRect(QRectF(9 + i * 9.5, 38, 6, 5));
    p.setPen(QPen(kChip, 2));
    p.drawArc(QRectF(46, 28, 12, 12), 0, 180 * 16);
    if (group) {  // a small arrow: feed direction
        p.setPen(QPen(Qt::black, 1.5));
        p.drawLine(QPointF(52, 14), QPointF(80, 14));
        p.drawLine(QPointF(80, 14), QPointF(75, 10));
        p.drawLine(QPointF(80, 14), QPointF(75, 18));
    }
    return img;
}

QImage turning() {
    QImage img = canvas(95, 69);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(kSteelDark);
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(2, 14, 10, 40));  // chuck
    p.setPen(QPen(kSteelDark, 1));
    p.setBrush(kSteel);
    p.drawRect(QRectF(12, 24, 76, 20));  // bar
    p.setPen(QPen(kTool, 1));
    p.setBrush(kTool);
    p.drawRect(QRectF(56, 48, 12, 18));  // holder
    p.setBrush(kInsert);
    p.drawPolygon(QPolygonF({QPointF(56, 48), QPointF(68, 48), QPointF(60, 43)}));
    p.setPen(QPen(kChip, 2));
    p.drawArc(QRectF(62, 38, 10, 10), 90 * 16, 180 * 16);
    return img;
}

QImage drilling() {
    QImage img = canvas(95, 69);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kSteelDark, 1));
    p.setBrush(kSteel);
    p.drawRect(QRectF(6, 38, 83, 26));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(39, 38, 17, 16));  // the hole
    p.setPen(QPen(kTool, 1));
    p.setBrush(kTool);
    p.drawRect(QRectF(41, 4, 13, 30));  // drill body
    p.setBrush(kInsert);
    p.drawPolygon(QPolygonF({QPointF(41, 34), QPointF(54, 34), QPointF(47.5, 44)}));
    p.setPen(QPen(Qt::white, 1.2));
    for (int i = 0; i < 4; ++i) p.drawLine(QPointF(41, 8 + i * 7), QPointF(54, 13 + i * 7));
    return img;
}

void threadProfile(QPainter& p, double x0, double x1, double y, double depth, double pitch,
                   bool up) {
    QPainterPath path;
    path.moveTo(x0, y);
    bool peak = false;
    for (double x = x0; x <= x1; x += pitch / 2) {
        path.lineTo(x, y + (peak ? (up ? -depth : depth) : 0));
        peak = !peak;
    }
    p.drawPath(path);
}

QImage threadRoot() {
    QImage img = canvas(95, 69);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(kSteelDark);
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(2, 14, 10, 40));
    p.setPen(QPen(kSteelDark, 1));
    p.setBrush(kSteel);
    p.drawRect(QRectF(12, 24, 76, 20));
    p.setPen(QPen(kTool, 1.2));
    p.setBrush(Qt::NoBrush);
    threadProfile(p, 40, 88, 24, 4, 6, false);
    threadProfile(p, 40, 88, 44, 4, 6, true);
    p.setBrush(kTool);
    p.drawRect(QRectF(58, 2, 10, 14));
    p.setBrush(kInsert);
    p.drawPolygon(QPolygonF({QPointF(58, 16), QPointF(68, 16), QPointF(63, 23)}));
    return img;
}

// ---- thread methods ------------------------------------------------------------------------

// A thread-method picture: chuck on the left, workpiece, the thread outside (E) or in the bore
// (N), the feed arrow towards (T) or away from (A) the chuck, and the tool's hand (R, L): a
// right-hand tool has its insert on the chuck's side of the holder, a left-hand one on the other
// side. The start picture (QUOR) shows the threaded workpiece alone, under a question mark.
QImage threadMethod(const QString& code) {
    QImage img = canvas(240, 180);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const bool quor = code == QLatin1String("QUOR");
    const bool internal = code.startsWith(u'N');
    const bool left = code.size() == 3 && code.at(1) == u'L';
    const bool towards = code.size() == 3 && code.at(2) == u'T';

    p.setBrush(kSteelDark);
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(6, 30, 22, 100));  // chuck
    p.drawRect(QRectF(28, 40, 10, 16));  // jaws
    p.drawRect(QRectF(28, 104, 10, 16));
    p.setPen(QPen(kSteelDark, 1));
    p.setBrush(kSteel);
    p.drawRect(QRectF(38, 50, 190, 60));  // workpiece
    p.setPen(QPen(kTool, 1.5));
    p.setBrush(Qt::NoBrush);
    if (internal) {
        p.setBrush(Qt::white);
        p.setPen(QPen(kSteelDark, 1));
        p.drawRect(QRectF(110, 66, 118, 28));  // bore
        p.setPen(QPen(kTool, 1.5));
        threadProfile(p, 130, 226, 66, -5, 10, false);
        threadProfile(p, 130, 226, 94, -5, 10, true);
    } else {
        threadProfile(p, 110, 226, 50, 5, 10, false);
        threadProfile(p, 110, 226, 110, 5, 10, true);
    }
    if (quor) {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(40);
        f.setBold(true);
        p.setFont(f);
        p.setPen(kSteelDark);
        p.drawText(QRectF(100, 120, 60, 56), Qt::AlignCenter, QStringLiteral("?"));
        return img;
    }
    // The holder: from above (external) with its head bent to the insert's side, or a boring bar
    // entering the bore from the right (internal) with the insert at its top or bottom edge.
    p.setPen(QPen(kTool, 1));
    p.setBrush(kTool);
    QPolygonF insert;
    if (internal) {
        p.drawRect(QRectF(150, 74, 90, 12));
        const double y = left ? 86 : 74;
        const double out = left ? 7 : -7;
        insert = QPolygonF({QPointF(150, y), QPointF(162, y), QPointF(152, y + out)});
    } else {
        const double side = left ? 1 : -1;   // where the head and insert point: -1 the chuck
        p.drawRect(QRectF(162, 4, 16, 24));  // shank
        p.drawPolygon(
            QPolygonF({QPointF(162, 28), QPointF(178, 28), QPointF(170 + side * 12 + 6, 40),
                       QPointF(170 + side * 12 - 6, 40)}));
        const double tipX = 170 + side * 12;
        insert = QPolygonF({QPointF(tipX - 6, 40), QPointF(tipX + 6, 40), QPointF(tipX, 47)});
    }
    p.setBrush(kInsert);
    p.drawPolygon(insert);
    // Feed arrow.
    p.setPen(QPen(kArrow, 2.5));
    const double ay = 150;
    const double ax0 = towards ? 200 : 90;
    const double ax1 = towards ? 90 : 200;
    p.drawLine(QPointF(ax0, ay), QPointF(ax1, ay));
    const double d = towards ? 8 : -8;
    p.drawLine(QPointF(ax1, ay), QPointF(ax1 + d, ay - 6));
    p.drawLine(QPointF(ax1, ay), QPointF(ax1 + d, ay + 6));
    return img;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: mkpictures <folder>\n");
        return 2;
    }
    QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.exists() && !QDir().mkpath(dir.path()))
        return 1;
    bool ok = true;
    ok &= save(milling(false), dir, QStringLiteral("op_milling.png"));
    ok &= save(milling(true), dir, QStringLiteral("op_facemilling.png"));
    ok &= save(turning(), dir, QStringLiteral("op_turning.png"));
    ok &= save(drilling(), dir, QStringLiteral("op_drilling.png"));
    ok &= save(threadRoot(), dir, QStringLiteral("op_threading.png"));
    for (const char* code : {"QUOR", "ERT", "ELT", "ERA", "ELA", "NRT", "NLT", "NRA", "NLA"})
        ok &= save(threadMethod(QLatin1String(code)), dir,
                   QStringLiteral("thread_%1.png").arg(QLatin1String(code)));

    const std::pair<const char*, void (*)(Sketch&)> tree[] = {
        {"slot", slotGroup},
        {"fullslot", fullSlot},
        {"tslot", tSlot},
        {"sideface", sideFace},
        {"plunge", plunge},
        {"ramping", ramping},
        {"helical", helical},
        {"circular", circularExternal},
        {"chamfer", chamfer},
        {"threadmill", threadMill},
        {"keyway", keyway},
        {"external", externalGroup},
        {"longrough", longRough},
        {"longfinish", longFinish},
        {"facing", facing},
        {"profiling", profiling},
        {"internal", internalGroup},
        {"borerough", boreRough},
        {"borefinish", boreFinish},
        {"groovepart", grooveGroup},
        {"grooving", grooving},
        {"parting", parting},
        {"insertdrills", insertGroup},
        {"shorthole", shortHole},
        {"enlarging", enlarging},
        {"soliddrills", solidGroup},
        {"solidcarbide", solidCarbide},
        {"deephole", deepHole},
    };
    for (const auto& [name, draw] : tree)
        ok &= save(sketch(draw), dir, QStringLiteral("tree_%1.png").arg(QLatin1String(name)));
    return ok ? 0 : 1;
}
