// The person at a modal window that the test's next action opens: the answer is armed before
// the action and runs once the window is up, from the window's own event loop.
//
//   test::answerModal<gen_frmReport>(
//       [](gen_frmReport& d) { QTest::keyClick(&d, Qt::Key_Escape); });
//   QTest::mouseClick(printButton, Qt::LeftButton);
//
// The window is looked for every few milliseconds until it is up (also when the action first
// runs the event loop for something else), so an answer never misses a window that comes late.
// A window that does not come up within the deadline fails the test with a message naming it,
// and the modal windows up then or later are closed, so the test ends instead of waiting
// forever in a modal loop nobody answers. The window answered is the next one that comes up:
// one already up when the answer was armed counts only once it is shown again.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <utility>

namespace marlevo::test {

// How long an armed answer waits for its window.
inline constexpr int kModalWaitMs = 15000;

class ModalAnswer {
public:
    using Match = std::function<bool(QWidget&)>;
    using Answer = std::function<void(QWidget&)>;

    // `what` names the window in failure messages.
    ModalAnswer(QString what, Match match, Answer answer, int ms = kModalWaitMs);
    // Stops looking; the test fails when the window never came up (unless cancelled).
    ~ModalAnswer();
    ModalAnswer(ModalAnswer&&) noexcept;
    ModalAnswer& operator=(ModalAnswer&&) noexcept;

    bool answered() const;
    // Stops looking without a failure: for an action that must open nothing.
    void cancel();
    // Keeps looking after this object's scope, until the window is answered, the deadline or
    // the end of the test; a window that never came up by then fails the test.
    void detach() &&;

    class Watch;

private:
    std::unique_ptr<Watch> watch_;
};

// An answer for the next modal W (any modal window for QWidget); keep it while the action
// runs: when it goes, the window must have come up.
template <typename W = QWidget, typename F>
ModalAnswer whenModal(F answer, int ms = kModalWaitMs) {
    return ModalAnswer(
        QString::fromLatin1(W::staticMetaObject.className()),
        [](QWidget& w) { return qobject_cast<W*>(&w) != nullptr; },
        [answer = std::move(answer)](QWidget& w) mutable { answer(static_cast<W&>(w)); }, ms);
}

// The same, armed for the rest of the test: call it right before the action.
template <typename W = QWidget, typename F>
void answerModal(F answer, int ms = kModalWaitMs) {
    whenModal<W>(std::move(answer), ms).detach();
}

}  // namespace marlevo::test
