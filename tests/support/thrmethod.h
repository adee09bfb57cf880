// The person at the thread-method dialog that a click is about to open.
#pragma once

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

#include "clicks.h"
#include "thr_frmSelectMethod.h"

namespace marlevo::test {

// Once the dialog is open, chooses ISO metric and clicks OK: call it right before the click on
// the thread page's method button.
inline void answerMethodWithIsoMetric() {
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<thr_frmSelectMethod*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        click(dialog->form().optIsoMetric);
        click(dialog->form().cmdOK);
    });
}

}  // namespace marlevo::test
