#include "tabcontrol.h"

#include <QFrame>
#include <QTabBar>
#include <stdexcept>

#include "grid.h"
#include "translation.h"
#include "userhandler.h"

namespace marlevo {

TabControl::TabControl(QWidget* parent) : QWidget(parent), bar_(new QTabBar(this)) {
    auto* pane = new QFrame(this);
    pane->setFrameShape(QFrame::StyledPanel);
    pane->setFrameShadow(QFrame::Raised);
    pane_ = pane;
    bar_->setDrawBase(false);
    bar_->setExpanding(true);
    bar_->setUsesScrollButtons(false);
    connect(bar_, &QTabBar::currentChanged, this, &TabControl::barChanged);
}

int TabControl::addPage(QWidget* page, const QString& caption) {
    page->setParent(this);
    page->setGeometry(rect());
    pages_.push_back(page);
    settingBar_ = true;
    bar_->addTab(caption);
    settingBar_ = false;
    if (current_ < 0)
        current_ = 0;
    showCurrent();
    return count() - 1;
}

QWidget* TabControl::page(int index) const {
    checkIndex(index);
    return pages_[index];
}

void TabControl::checkIndex(int index) const {
    if (index < 0 || index >= count())
        throw std::out_of_range(OwnText::tr("Invalid property value").toStdString());
}

void TabControl::setCurrentIndex(int index) {
    checkIndex(index);
    if (index == current_)
        return;
    const int previous = current_;
    current_ = index;
    settingBar_ = true;
    bar_->setCurrentIndex(index);
    settingBar_ = false;
    showCurrent();
    Q_EMIT currentChanged(index, previous);
}

void TabControl::barChanged(int index) {
    if (settingBar_ || index < 0 || index == current_)
        return;
    const int previous = current_;
    current_ = index;
    showCurrent();
    runUserHandler([&] { Q_EMIT currentChanged(index, previous); });
}

QString TabControl::tabText(int index) const {
    checkIndex(index);
    return bar_->tabText(index);
}

void TabControl::setTabText(int index, const QString& text) {
    checkIndex(index);
    bar_->setTabText(index, text);
}

bool TabControl::isTabEnabled(int index) const {
    checkIndex(index);
    return bar_->isTabEnabled(index);
}

void TabControl::setTabEnabled(int index, bool enabled) {
    checkIndex(index);
    bar_->setTabEnabled(index, enabled);
}

void TabControl::showCurrent() {
    for (int i = 0; i < count(); ++i) pages_[i]->setVisible(i == current_);
    bar_->raise();
}

void TabControl::resizeEvent(QResizeEvent*) {
    const int strip = twipsToPixels(kTabHeightTwips);
    bar_->setGeometry(0, 0, width(), strip);
    pane_->setGeometry(0, strip - 2, width(), height() - strip + 2);
    pane_->lower();
    for (QWidget* page : pages_) page->setGeometry(rect());
    bar_->raise();
}

}  // namespace marlevo
