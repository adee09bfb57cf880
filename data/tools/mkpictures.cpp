// mkpictures: draws the demo catalogue's pictures as PNG files into the folder given.
//
//   QT_QPA_PLATFORM=offscreen mkpictures <folder>
//
// Operation pictures (GroupsMV.Pic, 95 x 69 px: the 1425 x 1035 twips picture boxes) and the thread
// method pictures (ThreadMethod.Picture, 240 x 180 px). Simple schematic drawings; the files are
// committed, so the catalogue build does not need this tool.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cstdio>

namespace {

const QColor kSteel(176, 184, 196);
const QColor kSteelDark(110, 118, 130);
const QColor kTool(40, 40, 48);
const QColor kInsert(236, 200, 40);
const QColor kCutter(60, 110, 200);
const QColor kChip(220, 120, 40);

QImage canvas(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

bool save(const QImage& img, const QDir& dir, const QString& name)
{
    const QString path = dir.filePath(name);
    if (!img.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

void block(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(kSteelDark, 1));
    p.setBrush(kSteel);
    p.drawRect(r);
}

// A face mill seen from the side above a block, cutting a step.
QImage milling(bool group)
{
    QImage img = canvas(95, 69);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    block(p, QRectF(6, 40, 83, 24));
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

QImage turning()
{
    QImage img = canvas(95, 69);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(kSteelDark);
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(2, 14, 10, 40));  // chuck
    block(p, QRectF(12, 24, 76, 20));   // bar
    p.setPen(QPen(kTool, 1));
    p.setBrush(kTool);
    p.drawRect(QRectF(56, 48, 12, 18));  // holder
    p.setBrush(kInsert);
    p.drawPolygon(QPolygonF({QPointF(56, 48), QPointF(68, 48), QPointF(60, 43)}));
    p.setPen(QPen(kChip, 2));
    p.drawArc(QRectF(62, 38, 10, 10), 90 * 16, 180 * 16);
    return img;
}

QImage drilling()
{
    QImage img = canvas(95, 69);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    block(p, QRectF(6, 38, 83, 26));
    p.setBrush(Qt::white);
    p.setPen(QPen(kSteelDark, 1));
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

void threadProfile(QPainter& p, double x0, double x1, double y, double depth, double pitch, bool up)
{
    QPainterPath path;
    path.moveTo(x0, y);
    bool peak = false;
    for (double x = x0; x <= x1; x += pitch / 2) {
        path.lineTo(x, y + (peak ? (up ? -depth : depth) : 0));
        peak = !peak;
    }
    p.drawPath(path);
}

QImage threadRoot()
{
    QImage img = canvas(95, 69);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(kSteelDark);
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(2, 14, 10, 40));
    block(p, QRectF(12, 24, 76, 20));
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

// A thread-method picture: chuck on the left, workpiece, tool outside (E) or in the bore (N), the feed
// arrow towards (T) or away from (A) the chuck, the tool hand (R, L) and the method code.
QImage threadMethod(const QString& code)
{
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
    block(p, QRectF(38, 50, 190, 60));   // workpiece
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
    if (!quor) {
        // Tool: a bar holder from above (external) or a boring bar entering the bore (internal).
        p.setPen(QPen(kTool, 1));
        p.setBrush(kTool);
        QRectF holder = internal ? QRectF(150, 74, 90, 10) : QRectF(160, 10, 16, 34);
        p.drawRect(holder);
        p.setBrush(kInsert);
        const double tipX = internal ? 150 : 168;
        const double tipY = internal ? (left ? 84 : 74) : 44;
        QPolygonF tip = internal ? QPolygonF({QPointF(tipX, tipY - 6), QPointF(tipX, tipY + 6),
                                              QPointF(tipX - 8, tipY)})
                                 : QPolygonF({QPointF(tipX - 8, tipY), QPointF(tipX + 8, tipY),
                                              QPointF(tipX, tipY + 8)});
        p.drawPolygon(tip);
        // Feed arrow.
        p.setPen(QPen(QColor(200, 30, 30), 2.5));
        const double ay = 150;
        const double ax0 = towards ? 200 : 90;
        const double ax1 = towards ? 90 : 200;
        p.drawLine(QPointF(ax0, ay), QPointF(ax1, ay));
        const double d = towards ? 8 : -8;
        p.drawLine(QPointF(ax1, ay), QPointF(ax1 + d, ay - 6));
        p.drawLine(QPointF(ax1, ay), QPointF(ax1 + d, ay + 6));
    }
    p.setPen(Qt::black);
    QFont f = p.font();
    f.setPixelSize(16);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(6, 154, 90, 24), Qt::AlignLeft | Qt::AlignVCenter, quor ? QStringLiteral("?") : code);
    if (!quor) {
        f.setPixelSize(12);
        f.setBold(false);
        p.setFont(f);
        p.drawText(QRectF(6, 4, 150, 20), Qt::AlignLeft | Qt::AlignVCenter,
                   left ? QStringLiteral("L") : QStringLiteral("R"));
    }
    return img;
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: mkpictures <folder>\n");
        return 2;
    }
    QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.exists() && !QDir().mkpath(dir.path())) return 1;
    bool ok = true;
    ok &= save(milling(false), dir, QStringLiteral("op_milling.png"));
    ok &= save(milling(true), dir, QStringLiteral("op_facemilling.png"));
    ok &= save(turning(), dir, QStringLiteral("op_turning.png"));
    ok &= save(drilling(), dir, QStringLiteral("op_drilling.png"));
    ok &= save(threadRoot(), dir, QStringLiteral("op_threading.png"));
    for (const char* code : {"QUOR", "ERT", "ELT", "ERA", "ELA", "NRT", "NLT", "NRA", "NLA"})
        ok &= save(threadMethod(QLatin1String(code)), dir,
                   QStringLiteral("thread_%1.png").arg(QLatin1String(code)));
    return ok ? 0 : 1;
}
