#include "reportbuttons.h"

#include <QPushButton>

#include "handoff.h"
#include "pagecontrols.h"
#include "pagehooks.h"
#include "renumber.h"
#include "resultsreport.h"
#include "userhandler.h"

namespace marlevo {

void AttachReportButtons(QWidget* mainWindow, const std::array<QWidget*, 3>& pages) {
    static constexpr std::array<const char*, 3> kTransfer = {"Command12", "Command24", "Command25"};
    QWidget* milling = pages[0];
    for (int i = 0; i < 3; ++i) {
        QWidget* page = pages[i];
        auto* print = qobject_cast<QPushButton*>(namedControl(*page, "cmdPrint"));
        QObject::connect(print, &QPushButton::clicked, page, [i, mainWindow, page] {
            runUserHandler([&] { cmdPrint_Click(i, mainWindow, *page); });
        });
        auto* transfer = qobject_cast<QPushButton*>(namedControl(*page, kTransfer[i]));
        QObject::connect(transfer, &QPushButton::clicked, page, [i, page, milling] {
            runUserHandler([&] { TransferToHost(i, *page, *milling); });
        });
    }
    pageHooks().renumberPartIds = [] { RenumberPartIds(); };
}

}  // namespace marlevo
