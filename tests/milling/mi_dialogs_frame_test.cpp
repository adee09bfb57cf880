// Every dialog button of the milling page in the started program opens its dialog, captioned in
// the chosen language and centred on the main window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>

#include "../app/gui_fixture.h"
#include "mi_frmCircInterpol.h"
#include "mi_pageMilling.h"
#include "milling.h"
#include "modal.h"
#include "tabcontrol.h"
#include "texts.h"

namespace marlevo {
namespace {

class MiDialogButtonsTest : public test::MainWindowTest,
                            public ::testing::WithParamInterface<const char*> {};

struct Opened {
    QString name;
    QString title;
    QPoint offset;  // of the dialog's centre from the main window's
};

// Clicks the button and reports the modal dialog it opened (closed again with Esc).
std::optional<Opened> openWith(QPushButton* button) {
    std::optional<Opened> opened;
    const test::ModalAnswer answer = test::whenModal([&](QWidget& modal) {
        opened = Opened{modal.objectName(), modal.windowTitle(),
                        modal.geometry().center() - frmMain().geometry().center()};
        QTest::keyClick(&modal, Qt::Key_Escape);
    });
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    return opened;
}

TEST_P(MiDialogButtonsTest, EachButtonOpensItsDialogCentredOnTheMainWindow) {
    start(QString::fromLatin1(GetParam()));
    mi_frmMain& w = frmMain();
    w.show();
    w.tabMarlevo()->setCurrentIndex(0);
    glOperationID = 361;  // K640.51: a guide, a suitable grade
    MiUpdateOperation(glOperationID);
    MiUpdateLstCutter(glOperationID);
    ui().messages.clear();

    Ui::mi_pageMilling& p = *w.milling().ui;
    struct Case {
        QPushButton* button;
        const char* name;
        int title;
    };
    const Case cases[] = {
        {p.Command2, "mi_frmCircInterpol", 200}, {p.Command3, "mi_frmSurface", 900},
        {p.Command4, "mi_frmEasy", 400},         {p.Command5, "mi_frmTeeth", 800},
        {p.Command6, "mi_frmDepth", 300},        {p.Command7, "mi_frmWidth", 1000},
        {p.Command8, "mi_frmWidth", 1000},       {p.Command10, "mi_frmhm", 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Opened> opened = openWith(c.button);
        ASSERT_TRUE(opened.has_value());
        EXPECT_EQ(opened->name, QString::fromLatin1(c.name));
        EXPECT_EQ(opened->title, GetText(c.title).toString());
        EXPECT_LE(opened->offset.manhattanLength(), 4);
    }
    EXPECT_EQ(ui().messageTexts(), QStringList());
    EXPECT_TRUE(frmCircInterpolLoaded());  // hidden for the run, not closed
}

INSTANTIATE_TEST_SUITE_P(Languages, MiDialogButtonsTest, ::testing::Values("83", "44"));

}  // namespace
}  // namespace marlevo
