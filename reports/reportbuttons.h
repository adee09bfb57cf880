// The report and hand-off buttons of the milling, turning and drilling pages: cmdPrint on each
// page opens the results report; Command12, Command24 and Command25 hand the results to the host;
// the about box's renumbering of the host's part ids runs through its page hook.
#pragma once

#include <array>

class QWidget;

namespace marlevo {

// Connects the buttons of the three page views (milling, turning, drilling, in this order);
// the report dialog opens over mainWindow.
void AttachReportButtons(QWidget* mainWindow, const std::array<QWidget*, 3>& pages);

}  // namespace marlevo
