#include "tu_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <cmath>

namespace marlevo {

namespace {

const QColor kGrey(192, 192, 192);
const QColor kDarkGrey(128, 128, 128);
const QColor kYellow(255, 255, 0);
const QColor kBlue(0, 0, 128);

// A line with an arrow head at each end.
void arrow(QPainter& p, QPointF a, QPointF b) {
    p.drawLine(a, b);
    const double angle = std::atan2(b.y() - a.y(), b.x() - a.x());
    for (const auto& [tip, dir] : {std::pair{a, angle}, std::pair{b, angle + M_PI}}) {
        const QPointF l(tip.x() + 6 * std::cos(dir + 0.4), tip.y() + 6 * std::sin(dir + 0.4));
        const QPointF r(tip.x() + 6 * std::cos(dir - 0.4), tip.y() + 6 * std::sin(dir - 0.4));
        p.drawPolygon(QPolygonF({tip, l, r}));
    }
}

}  // namespace

QPixmap tuSurfacePicture() {
    QPixmap pixmap(283, 198);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The bar with its shoulder, the tool at the shoulder.
    p.setPen(Qt::black);
    p.setBrush(kGrey);
    p.drawRect(10, 40, 70, 70);
    p.drawRect(80, 55, 70, 40);
    p.setBrush(Qt::black);
    p.drawRect(135, 5, 14, 40);
    p.setBrush(kYellow);
    p.drawPolygon(QPolygon({QPoint(135, 45), QPoint(149, 45), QPoint(142, 55)}));
    // The magnified nose on the turned surface.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kBlue, 1, Qt::DashLine));
    p.drawEllipse(QPointF(142, 55), 6, 6);
    p.drawLine(148, 58, 170, 100);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    const QPointF centre(210, 130);
    p.drawEllipse(centre, 62, 62);
    p.save();
    p.setClipRegion(QRegion(QRect(148, 68, 124, 124), QRegion::Ellipse));
    QPainterPath scallops;
    scallops.moveTo(148, 160);
    for (int x = 150; x < 272; x += 30) scallops.arcTo(x, 130, 30, 30, 180, 180);
    scallops.lineTo(272, 192);
    scallops.lineTo(148, 192);
    scallops.closeSubpath();
    p.setBrush(kGrey);
    p.drawPath(scallops);
    p.setBrush(kYellow);
    p.drawEllipse(QPointF(225, 118), 18, 18);
    p.restore();
    p.setBrush(Qt::black);
    arrow(p, QPointF(180, 172), QPointF(210, 172));
    return pixmap;
}

QPixmap tuDepthPicture() {
    QPixmap pixmap(311, 178);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::black);
    p.setBrush(kGrey);
    p.drawRect(20, 50, 150, 90);   // the larger diameter
    p.drawRect(170, 65, 120, 60);  // the turned smaller diameter
    p.setPen(QPen(kDarkGrey, 1, Qt::DashDotLine));
    p.drawLine(10, 95, 300, 95);  // the axis
    p.setPen(Qt::black);
    p.setBrush(Qt::black);
    p.drawRect(165, 10, 12, 34);  // the tool at the step
    p.setBrush(kYellow);
    p.drawPolygon(QPolygon({QPoint(165, 44), QPoint(177, 44), QPoint(171, 52)}));
    p.setBrush(Qt::black);
    arrow(p, QPointF(60, 51), QPointF(60, 139));    // D
    arrow(p, QPointF(240, 66), QPointF(240, 124));  // the turned diameter
    arrow(p, QPointF(300, 50), QPointF(300, 65));   // the depth of cut
    return pixmap;
}

}  // namespace marlevo
