// The person at the thread-method dialog that a click is about to open.
#pragma once

#include "clicks.h"
#include "modal.h"
#include "thr_frmSelectMethod.h"

namespace marlevo::test {

// Once the dialog is open, chooses ISO metric and clicks OK: call it right before the click on
// the thread page's method button.
inline void answerMethodWithIsoMetric() {
    answerModal<thr_frmSelectMethod>([](thr_frmSelectMethod& dialog) {
        click(dialog.form().optIsoMetric);
        click(dialog.form().cmdOK);
    });
}

}  // namespace marlevo::test
