#include "updown.h"

#include <QLineEdit>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "numbers.h"

namespace marlevo {

UpDown::UpDown(QWidget* parent)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
    for (QToolButton* b : {up_, down_}) {
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
    }
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    up_->setObjectName(QStringLiteral("up"));
    down_->setObjectName(QStringLiteral("down"));
    connect(up_, &QToolButton::clicked, this, &UpDown::stepUp);
    connect(down_, &QToolButton::clicked, this, &UpDown::stepDown);
}

void UpDown::resizeEvent(QResizeEvent*) {
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    down_->setGeometry(0, half, width(), height() - half);
}

int UpDown::startValue() const {
    if (!buddy_)
        return value_;
    const std::optional<double> shown = parseNumber(buddy_->text());
    if (!shown || !std::isfinite(*shown))
        return value_;
    return static_cast<int>(std::clamp(roundHalfEven(*shown), double(min_), double(max_)));
}

void UpDown::step(int direction) {
    const int from = startValue();
    const long next = std::clamp<long>(long(from) + long(direction) * increment_, min_, max_);
    if (next == from && buddy_ && buddy_->text() == QString::number(from))
        return;
    if (next == from && !buddy_)
        return;
    setValue(static_cast<int>(next));
}

void UpDown::setValue(int value) {
    value = std::clamp(value, min_, max_);
    const bool differs = value != value_ || (buddy_ && buddy_->text() != QString::number(value));
    value_ = value;
    if (buddy_)
        buddy_->setText(QString::number(value));
    if (differs)
        Q_EMIT changed();
}

}  // namespace marlevo
