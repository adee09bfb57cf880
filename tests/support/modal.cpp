#include "modal.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <vector>

namespace marlevo::test {

namespace {

constexpr int kLookEveryMs = 10;

// The modal window in front, when it is shown.
QWidget* modalUp() {
    QWidget* w = QApplication::activeModalWidget();
    return w && w->isVisible() ? w : nullptr;
}

std::string describe(const QWidget& w) {
    return QStringLiteral("%1 \"%2\"")
        .arg(QString::fromLatin1(w.metaObject()->className()), w.windowTitle())
        .toStdString();
}

// Ends the window's modal loop as its close box or Escape would.
void closeModal(QWidget& w) {
    if (auto* dialog = qobject_cast<QDialog*>(&w))
        dialog->reject();
    else
        w.close();
    if (w.isVisible())
        w.hide();
}

const ::testing::TestInfo* currentTest() {
    return ::testing::UnitTest::GetInstance()->current_test_info();
}

}  // namespace

class ModalAnswer::Watch : public QObject {
public:
    Watch(QString what, Match match, Answer answer, int ms)
        : what_(what == QLatin1String("QWidget") ? QStringLiteral("window") : std::move(what)),
          match_(std::move(match)),
          answer_(std::move(answer)),
          ms_(ms),
          test_(currentTest()),
          upBefore_(modalUp()) {
        if (upBefore_)
            upBefore_->installEventFilter(this);
        timer_.setInterval(kLookEveryMs);
        connect(&timer_, &QTimer::timeout, this, [this] { look(); });
        timer_.start();
        clock_.start();
    }

    ~Watch() override {
        if (state_ == State::Looking && currentTest() == test_)
            ADD_FAILURE() << "No modal " << what_.toStdString()
                          << " came up for the answer armed for it";
    }

    bool answered() const { return state_ == State::Answered; }
    void cancel() {
        state_ = State::Stopped;
        timer_.stop();
    }

protected:
    // The window that was up when the answer was armed counts once it is shown again.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == upBefore_ && event->type() == QEvent::Show) {
            upBefore_->removeEventFilter(this);
            upBefore_ = nullptr;
        }
        return false;
    }

private:
    enum class State { Looking, Answered, GivingUp, Stopped };

    void look() {
        if (currentTest() != test_) {  // never reaches into another test
            cancel();
            return;
        }
        if (upBefore_ && !upBefore_->isVisible())
            upBefore_ = nullptr;
        QWidget* up = modalUp();
        if (state_ == State::Looking) {
            if (up && up != upBefore_ && match_(*up)) {
                cancel();
                state_ = State::Answered;
                answer_(*up);
                return;
            }
            if (clock_.elapsed() < ms_)
                return;
            state_ = State::GivingUp;
            ADD_FAILURE() << "No modal " << what_.toStdString() << " came up within " << ms_
                          << " ms"
                          << (up ? "; " + describe(*up) + " is up instead and is closed" : "");
            closed_ = up;
        }
        // Past the deadline every modal window is closed, so the test runs to its end.
        if (!up)
            return;
        if (up != closed_)
            ADD_FAILURE() << "Closing the modal " << describe(*up) << ", which nobody answers";
        closed_ = up;
        closeModal(*up);
    }

    QString what_;
    Match match_;
    Answer answer_;
    int ms_;
    const ::testing::TestInfo* test_;
    QPointer<QWidget> upBefore_;
    QPointer<QWidget> closed_;
    QTimer timer_;
    QElapsedTimer clock_;
    State state_ = State::Looking;
};

namespace {

// Answers armed for the rest of their test; the test's end drops them (failing those whose
// window never came up).
std::vector<std::unique_ptr<ModalAnswer::Watch>>& detachedWatches() {
    static std::vector<std::unique_ptr<ModalAnswer::Watch>> watches;
    return watches;
}

class DropDetachedAtTestEnd : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { detachedWatches().clear(); }
};

}  // namespace

ModalAnswer::ModalAnswer(QString what, Match match, Answer answer, int ms)
    : watch_(std::make_unique<Watch>(std::move(what), std::move(match), std::move(answer), ms)) {}

ModalAnswer::~ModalAnswer() = default;
ModalAnswer::ModalAnswer(ModalAnswer&&) noexcept = default;
ModalAnswer& ModalAnswer::operator=(ModalAnswer&&) noexcept = default;

bool ModalAnswer::answered() const {
    return watch_ && watch_->answered();
}

void ModalAnswer::cancel() {
    if (watch_)
        watch_->cancel();
}

void ModalAnswer::detach() && {
    // Listeners that are added later run earlier at a test's end: this one before the printer's,
    // so a failure it adds is part of the test's result.
    static const bool listening = [] {
        ::testing::UnitTest::GetInstance()->listeners().Append(new DropDetachedAtTestEnd);
        return true;
    }();
    (void)listening;
    if (watch_)
        detachedWatches().push_back(std::move(watch_));
}

}  // namespace marlevo::test
