// The status boxes of the milling and turning pages on a real X server, in both languages of the
// demo catalogue (German under a German locale): each shows every line of what the calculation
// writes into it, one message and all the messages together, without a scroll bar.
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include "../support/clicks.h"
#include "captionfit.h"
#include "grid.h"
#include "listselect.h"
#include "mi_pageMilling.h"
#include "milling.h"
#include "pagesupport.h"
#include "tabcontrol.h"
#include "tu_pageTurning.h"
#include "turning.h"
#include "updown.h"
#include "x11_fixture.h"

using namespace marlevo;
using namespace marlevo::test;

namespace {

class X11StatusBoxes : public X11LanguageTest {
protected:
    // The main window with its status box holding the texts, one a line, each state saved as
    // <name>_<language>.png.
    void expectStatusShown(QPlainTextEdit* status, const QList<int>& texts, const QString& name) {
        QStringList lines;
        for (int id : texts) lines << text(id);
        ASSERT_EQ(status->toPlainText(), lines.join(u'\n'));
        expectWindowFits(frmMain(), name, language());
    }

    // The three texts of the milling status together, as its status step writes them: the
    // grade unsuitable, the series from the dialog and the percent adjustment.
    static void writeEveryStatusText(QPlainTextEdit* status) {
        status->setPlainText(text(110) + gsCrLf + text(130) + gsCrLf + text(131));
    }
};

TEST_P(X11StatusBoxes, TheMillingStatusShowsEveryLineOfItsMessages) {
    frmMain().tabMarlevo()->setCurrentIndex(0);
    Ui::mi_pageMilling& p = *frmMain().milling().ui;
    glOperationID = 345;
    MiUpdateOperation(glOperationID);
    MiUpdateLstCutter(glOperationID);
    selectListEntry(p.lstCutter, 1);
    selectListEntry(p.lstInsert, 1);  // GV31 and GV05, which does not suit group 4
    ASSERT_EQ(p.lstSort->textMatrix(1, 1), QStringLiteral("x"));
    (void)ui().messageTexts();

    clickCell(p.lstSort, 1, 0);
    expectStatusShown(p.txtStatus, {110}, QStringLiteral("mi_status1"));
    click(p.UpDown1->upButton());
    expectStatusShown(p.txtStatus, {110, 131}, QStringLiteral("mi_status2"));
    writeEveryStatusText(p.txtStatus);
    expectStatusShown(p.txtStatus, {110, 130, 131}, QStringLiteral("mi_status3"));
}

TEST_P(X11StatusBoxes, TheTurningStatusShowsEveryLineOfItsMessages) {
    frmMain().tabMarlevo()->setCurrentIndex(1);
    Ui::tu_pageTurning& p = *frmMain().turning().ui;
    glOperationID = 411;
    TuUpdateOperation(glOperationID);
    TuUpdateLstHolder(glOperationID);
    ASSERT_EQ(p.tu_lstSort->textMatrix(1, 1), QStringLiteral("x"));  // GV62 in group 4
    (void)ui().messageTexts();

    clickCell(p.tu_lstSort, 1, 0);
    expectStatusShown(p.tu_txtStatus, {110}, QStringLiteral("tu_status1"));
    click(p.UpDown3->upButton());
    expectStatusShown(p.tu_txtStatus, {110, 131}, QStringLiteral("tu_status2"));
}

INSTANTIATE_TEST_SUITE_P(Languages, X11StatusBoxes, ::testing::Values("83", "44"));

}  // namespace
