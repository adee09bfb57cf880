// A page control whose pages share its coordinates: every page covers the whole control and
// lays its frames out from the control's top left, below the strip of tabs, so positions read
// the same as on the designed form. Only the current page is shown.
//
// currentChanged(index, previous) comes after every change of the current page, by a click on
// a tab or by setCurrentIndex; setting the page already shown sends nothing.
#pragma once

#include <QString>
#include <QWidget>
#include <vector>

class QTabBar;

namespace marlevo {

class TabControl : public QWidget {
    Q_OBJECT

public:
    // Height of the strip of tabs, in twips.
    static constexpr int kTabHeightTwips = 360;

    explicit TabControl(QWidget* parent = nullptr);

    // Adds a page (the control takes it as its child); returns its index.
    int addPage(QWidget* page, const QString& caption);
    int count() const { return static_cast<int>(pages_.size()); }
    QWidget* page(int index) const;

    int currentIndex() const { return current_; }
    // Shows the page; an index outside the pages throws std::out_of_range
    // ("Invalid property value").
    void setCurrentIndex(int index);

    QString tabText(int index) const;
    void setTabText(int index, const QString& text);
    bool isTabEnabled(int index) const;
    void setTabEnabled(int index, bool enabled);

    QTabBar* tabBar() const { return bar_; }

Q_SIGNALS:
    void currentChanged(int index, int previous);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void checkIndex(int index) const;
    void showCurrent();
    void barChanged(int index);

    QTabBar* bar_ = nullptr;
    QWidget* pane_ = nullptr;
    std::vector<QWidget*> pages_;
    int current_ = -1;
    bool settingBar_ = false;
};

}  // namespace marlevo
