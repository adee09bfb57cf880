#include "mi_drawings.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

namespace marlevo {

namespace {

const QColor kCutter(40, 90, 200);
const QColor kInsert(230, 200, 40);
const QColor kWork(170, 170, 170);
const QColor kMachined(120, 120, 120);
const QColor kDimension(200, 0, 0);

// A dimension line with an arrow head at both ends.
void arrow(QPainter& p, QPointF a, QPointF b) {
    p.save();
    p.setPen(QPen(kDimension, 1.5));
    p.setBrush(kDimension);
    p.drawLine(a, b);
    const double angle = std::atan2(b.y() - a.y(), b.x() - a.x());
    const auto head = [&p](QPointF tip, double dir) {
        const double s = 6;
        QPolygonF tri;
        tri << tip << tip - QPointF(std::cos(dir - 0.4) * s, std::sin(dir - 0.4) * s)
            << tip - QPointF(std::cos(dir + 0.4) * s, std::sin(dir + 0.4) * s);
        p.drawPolygon(tri);
    };
    head(b, angle);
    head(a, angle + M_PI);
    p.restore();
}

void disc(QPainter& p, QPointF centre, double radius, const QColor& fill) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(fill);
    p.drawEllipse(centre, radius, radius);
}

void drawTeeth(QPainter& p, double w, double h) {
    // Front view: the body with square inserts round its rim.
    const QPointF c(w * 0.25, h * 0.5);
    const double r = std::min(w * 0.2, h * 0.4);
    disc(p, c, r, kCutter);
    disc(p, c, r * 0.3, Qt::white);
    for (int i = 0; i < 6; ++i) {
        const double a = i * M_PI / 3;
        const QPointF at = c + QPointF(std::cos(a) * r * 0.82, std::sin(a) * r * 0.82);
        p.save();
        p.translate(at);
        p.rotate(a * 180 / M_PI + 45);
        p.setBrush(kInsert);
        p.drawRect(QRectF(-r * 0.12, -r * 0.12, r * 0.24, r * 0.24));
        p.restore();
    }
    // Side view: the body with the inserts at its face.
    const QRectF side(w * 0.47, h * 0.5 - r, r * 0.6, r * 2);
    p.setBrush(kCutter);
    p.drawRect(side);
    p.setBrush(kInsert);
    for (int i = 0; i < 3; ++i) {
        p.drawRect(QRectF(side.right(), side.top() + i * r * 0.8, r * 0.15, r * 0.3));
    }
}

// The caption stands to the right of the arrows, on white: the drawing keeps to the left 0.65.
void drawDepth(QPainter& p, double w, double h) {
    const QRectF work(w * 0.04, h * 0.55, w * 0.56, h * 0.4);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(kWork);
    p.drawRect(work);
    const QRectF cut(w * 0.2, h * 0.55, w * 0.4, h * 0.12);
    p.setBrush(kMachined);
    p.drawRect(cut);
    p.setBrush(kCutter);
    p.drawRect(QRectF(w * 0.24, h * 0.1, w * 0.28, cut.bottom() - h * 0.1));
    const double x = w * 0.63;
    p.setPen(QPen(kDimension, 1));
    for (const double y : {cut.top(), cut.bottom()})
        p.drawLine(QPointF(cut.right() + 2, y), QPointF(x + 4, y));
    arrow(p, QPointF(x, cut.top()), QPointF(x, cut.bottom()));
}

void drawWidth(QPainter& p, double w, double h) {
    for (int view = 0; view < 2; ++view) {
        const double left = view * w / 2 + w * 0.04;
        const QRectF work(left, h * 0.3, w * 0.42, h * 0.4);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(kWork);
        p.drawRect(work);
        const double r = work.height() * 0.75;
        const QPointF c =
            view == 0 ? work.center() : QPointF(work.right(), work.bottom() - r * 0.6);
        p.setOpacity(0.8);
        disc(p, c, r * 0.7, kCutter);
        p.setOpacity(1);
        const double y = h * 0.85;
        if (view == 0)
            arrow(p, QPointF(work.left(), y), QPointF(work.right(), y));
        else
            arrow(p, QPointF(c.x() - r * 0.7, y), QPointF(work.right(), y));
    }
}

void drawCircInterpol(QPainter& p, double w, double h) {
    const double r = std::min(w * 0.2, h * 0.4);
    for (int view = 0; view < 2; ++view) {
        const QPointF c(w * (view == 0 ? 0.25 : 0.75), h * 0.5);
        disc(p, c, r, kWork);
        disc(p, c, r * 0.6, view == 0 ? Qt::white : kMachined);
        const QPointF cutter = view == 0 ? c + QPointF(r * 0.3, 0) : c + QPointF(r * 1.2, 0);
        p.setOpacity(0.85);
        disc(p, cutter, r * 0.28, kCutter);
        p.setOpacity(1);
        arrow(p, c - QPointF(r * 0.6, r * 0.1), c + QPointF(r * 0.6, -r * 0.1));
        arrow(p, c - QPointF(r, -r * 0.75), c + QPointF(r, r * 0.75));
    }
}

void drawSurfaceFlat(QPainter& p, double w, double h) {
    QPolygonF block;
    block << QPointF(w * 0.1, h * 0.35) << QPointF(w * 0.5, h * 0.35) << QPointF(w * 0.5, h * 0.6)
          << QPointF(w * 0.9, h * 0.6) << QPointF(w * 0.9, h * 0.9) << QPointF(w * 0.1, h * 0.9);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(kWork);
    p.drawPolygon(block);
    p.setPen(QPen(kMachined, 3));
    p.drawLine(QPointF(w * 0.5, h * 0.6), QPointF(w * 0.9, h * 0.6));
    p.drawLine(QPointF(w * 0.5, h * 0.35), QPointF(w * 0.5, h * 0.6));
    p.setPen(QPen(Qt::black, 1, Qt::DashLine));
    p.drawLine(QPointF(w * 0.7, h * 0.6), QPointF(w * 0.3, h * 0.15));
    p.drawLine(QPointF(w * 0.5, h * 0.5), QPointF(w * 0.75, h * 0.15));
}

void drawSurfaceRound(QPainter& p, double w, double h) {
    QPainterPath profile;
    profile.moveTo(w * 0.05, h * 0.3);
    profile.quadTo(w * 0.25, h * 0.75, w * 0.45, h * 0.3);
    profile.lineTo(w * 0.45, h * 0.9);
    profile.lineTo(w * 0.05, h * 0.9);
    profile.closeSubpath();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(kWork);
    p.drawPath(profile);
    // The enlarged scallops: a row of arcs that a round edge leaves.
    const double step = w * 0.1;
    QPainterPath scallops;
    scallops.moveTo(w * 0.55, h * 0.45);
    for (int i = 0; i < 4; ++i) {
        const double x = w * 0.55 + i * step;
        scallops.quadTo(x + step / 2, h * 0.62, x + step, h * 0.45);
    }
    scallops.lineTo(w * 0.95, h * 0.9);
    scallops.lineTo(w * 0.55, h * 0.9);
    scallops.closeSubpath();
    p.drawPath(scallops);
    arrow(p, QPointF(w * 0.55, h * 0.38), QPointF(w * 0.55 + step, h * 0.38));
    arrow(p, QPointF(w * 0.97, h * 0.45), QPointF(w * 0.97, h * 0.55));
}

}  // namespace

QPixmap miDrawing(MiDrawing drawing, QSize size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width();
    const double h = size.height();
    switch (drawing) {
        case MiDrawing::Teeth:
            drawTeeth(p, w, h);
            break;
        case MiDrawing::Depth:
            drawDepth(p, w, h);
            break;
        case MiDrawing::Width:
            drawWidth(p, w, h);
            break;
        case MiDrawing::CircInterpol:
            drawCircInterpol(p, w, h);
            break;
        case MiDrawing::SurfaceFlat:
            drawSurfaceFlat(p, w, h);
            break;
        case MiDrawing::SurfaceRound:
            drawSurfaceRound(p, w, h);
            break;
    }
    return pixmap;
}

}  // namespace marlevo
