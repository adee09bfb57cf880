// The up-down spinner beside a box: its arrows step the value between a minimum and a maximum
// and write it into the box (the buddy). A step starts from the number the box shows (a person
// may have typed one), or from the spinner's own value when the box holds no number. Every
// step that changes the value sends changed(); a step at the limit changes nothing.
#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace marlevo {

class UpDown : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int min READ min WRITE setMin)
    Q_PROPERTY(int max READ max WRITE setMax)
    Q_PROPERTY(int increment READ increment WRITE setIncrement)

public:
    explicit UpDown(QWidget* parent = nullptr);

    void setBuddy(QLineEdit* buddy) { buddy_ = buddy; }
    QLineEdit* buddy() const { return buddy_; }

    int min() const { return min_; }
    void setMin(int min) { min_ = min; }
    int max() const { return max_; }
    void setMax(int max) { max_ = max; }
    int increment() const { return increment_; }
    void setIncrement(int increment) { increment_ = increment; }

    int value() const { return value_; }
    // Sets the value (kept within the limits), writes it into the buddy and sends changed()
    // when it differs.
    void setValue(int value);

    void stepUp() { step(+1); }
    void stepDown() { step(-1); }

    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

Q_SIGNALS:
    void changed();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void step(int direction);
    int startValue() const;

    QLineEdit* buddy_ = nullptr;
    QToolButton* up_ = nullptr;
    QToolButton* down_ = nullptr;
    int min_ = -100;
    int max_ = 100;
    int increment_ = 1;
    int value_ = 0;
};

}  // namespace marlevo
