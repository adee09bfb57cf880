// The tests' answers to modal windows: an answer waits for a window that comes late, answers
// the next window and not the one up when it was armed, and a window that never comes fails
// the test instead of leaving it waiting in a modal loop.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDialog>
#include <QMessageBox>
#include <QTest>

#include "modal.h"

namespace marlevo {
namespace {

// A modal dialog that the test shows with exec().
struct Dialog : QDialog {
    explicit Dialog(const char* name) {
        setObjectName(QLatin1String(name));
        setWindowTitle(QLatin1String(name));
    }
};

TEST(ModalAnswer, AWindowThatComesAfterTheEventLoopRanIsStillAnswered) {
    // The action runs the event loop for something else first: an answer that looked only
    // once, then, would leave the dialog to wait for ever.
    QString answered;
    test::answerModal<QDialog>([&](QDialog& d) {
        answered = d.objectName();
        d.accept();
    });
    QTest::qWait(50);
    Dialog late("late");
    EXPECT_EQ(late.exec(), QDialog::Accepted);
    EXPECT_EQ(answered, QStringLiteral("late"));
}

TEST(ModalAnswer, AnAnswerArmedInsideAWindowAnswersTheNextOne) {
    QStringList order;
    Dialog outer("outer");
    test::answerModal<QDialog>([&](QDialog& d) {
        order << "outer: " + d.objectName();
        // The event loop runs while the outer dialog is still the one up.
        test::answerModal<QDialog>([&](QDialog& inner) {
            order << "inner: " + inner.objectName();
            inner.reject();
        });
        QTest::qWait(50);
        Dialog next("next");
        next.exec();
        d.accept();
    });
    EXPECT_EQ(outer.exec(), QDialog::Accepted);
    EXPECT_EQ(order, (QStringList{"outer: outer", "inner: next"}));
}

TEST(ModalAnswer, AWindowThatNeverComesFailsAndTheOneUpInsteadIsClosed) {
    bool ran = false;
    int result = -1;
    const auto waitForAMessageBox = [&] {
        const test::ModalAnswer answer =
            test::whenModal<QMessageBox>([&](QMessageBox&) { ran = true; }, 200);
        Dialog other("other");
        result = other.exec();  // closed at the deadline, else it would wait for ever
    };
    EXPECT_NONFATAL_FAILURE(
        waitForAMessageBox(),
        "No modal QMessageBox came up within 200 ms; QDialog \"other\" is up instead and is "
        "closed");
    EXPECT_FALSE(ran);
    EXPECT_EQ(result, QDialog::Rejected);
}

TEST(ModalAnswer, AnAnswerNoWindowUsedFailsUnlessCancelled) {
    EXPECT_NONFATAL_FAILURE(
        { const test::ModalAnswer unused = test::whenModal<QDialog>([](QDialog&) {}); },
        "No modal QDialog came up for the answer armed for it");
    test::ModalAnswer cancelled = test::whenModal([](QWidget&) {});
    cancelled.cancel();
    EXPECT_FALSE(cancelled.answered());
}

}  // namespace
}  // namespace marlevo
