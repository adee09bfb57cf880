// The NC length dialog and the two listing windows with real input: typed lengths, option and
// button clicks, Escape and the close box; the listing windows' list, print and close buttons.
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "../app/gui_fixture.h"
#include "clicks.h"
#include "tabcontrol.h"
#include "texts.h"
#include "thr_pageThread.h"
#include "ThreadFormulas.h"
#include "thr_listwindows.h"

using namespace marlevo;
using namespace marlevo::test;

namespace {

class ThrNcDialog : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        start();
    }

    // Opens the dialog as the program does (modeless here, so the test can type into it).
    std::unique_ptr<thr_frmpreNC> open() {
        auto dialog = std::make_unique<thr_frmpreNC>(&frmMain(), ThrNcChoice{&length, &high, &low});
        dialog->show();
        return dialog;
    }

    void type(thr_frmpreNC& dialog, const QString& text) {
        QLineEdit* box = dialog.form().txtLength;
        box->clear();
        QTest::keyClicks(box, text);
    }

    double length = 0;
    bool high = false;
    bool low = false;
};

TEST_F(ThrNcDialog, OpensEmptyWithTheLowPositionChosenAndNoCloseBox) {
    auto dialog = open();
    EXPECT_EQ(dialog->windowTitle(), GetText(11029).toString());
    EXPECT_TRUE(dialog->form().txtLength->text().isEmpty());
    EXPECT_TRUE(dialog->form().optThrToolpositionLow->isChecked());
    EXPECT_FALSE(dialog->form().optThrToolpositionHigh->isChecked());
    EXPECT_EQ(dialog->form().Command1->text(), GetText(11050).toString());
    EXPECT_EQ(dialog->form().lblLength->text(), GetText(11021).toString());
    EXPECT_FALSE(dialog->form().Image1->pixmap().isNull());
    EXPECT_FALSE(dialog->form().Image2->pixmap().isNull());
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowSystemMenuHint);
    // Nothing is stored by opening.
    EXPECT_FALSE(high || low);
}

TEST_F(ThrNcDialog, RefusesEveryLengthThatIsNotGreaterThanZero) {
    auto dialog = open();
    for (const char* typed : {"", "abc", "0", "-3", "12,5", "1e400", "  "}) {
        ui().messages.clear();
        type(*dialog, QString::fromLatin1(typed));
        click(dialog->form().Command1);
        EXPECT_EQ(ui().messageTexts(), QStringList{GetText(11049).toString()}) << typed;
        EXPECT_TRUE(dialog->isVisible()) << typed;
        EXPECT_EQ(dialog->form().txtLength->text(), QString::fromLatin1(typed));
    }
    EXPECT_EQ(length, 0);
    EXPECT_FALSE(high || low);
}

TEST_F(ThrNcDialog, AcceptsAPositiveLengthAndStoresItNegated) {
    auto dialog = open();
    click(dialog->form().optThrToolpositionHigh);
    // An option click stores the flags at once.
    EXPECT_TRUE(high);
    EXPECT_FALSE(low);
    type(*dialog, QStringLiteral("12.5"));
    QTest::keyClick(dialog->form().txtLength, Qt::Key_Return);
    EXPECT_TRUE(ui().messages.empty());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(length, -12.5);
    EXPECT_TRUE(high);
    EXPECT_FALSE(low);
}

TEST_F(ThrNcDialog, CommaLocaleReadsTheCommaAndRefusesThePoint) {
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto dialog = open();
    type(*dialog, QStringLiteral("12.5"));
    click(dialog->form().Command1);
    EXPECT_TRUE(dialog->isVisible());
    type(*dialog, QStringLiteral("12,5"));
    click(dialog->form().Command1);
    QLocale::setDefault(saved);
    EXPECT_EQ(ui().messageTexts(), QStringList{GetText(11049).toString()});
    EXPECT_EQ(length, -12.5);
    EXPECT_TRUE(low);
}

TEST_F(ThrNcDialog, EscapeAndCloseDoNotLeaveIt) {
    auto dialog = open();
    QTest::keyClick(dialog->form().txtLength, Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    dialog->close();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(length, 0);
}

template <typename Window>
void checkListingWindow(qint32 caption) {
    QStringList printed;
    Window window(nullptr, ThrListingActions{
                               [](QListWidget* l) {
                                   l->addItem(QStringLiteral("first"));
                                   l->addItem(QStringLiteral("No.    h      X      Z      "));
                               },
                               [&] { printed << QStringLiteral("print"); }});
    window.show();
    EXPECT_EQ(window.windowTitle(), GetText(caption).toString());
    QListWidget* list = window.form().lstReport;
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_TRUE(QFontInfo(list->font()).fixedPitch());
    EXPECT_EQ(window.form().cmdPrint->text(), GetText(150).toString());
    EXPECT_EQ(window.form().cmdThrPrint->text(), GetText(127).toString());
    // Lower left and lower right.
    EXPECT_LT(window.form().cmdPrint->x(), window.form().cmdThrPrint->x());

    QTest::mouseClick(window.form().cmdPrint, Qt::LeftButton);
    EXPECT_EQ(printed, QStringList{QStringLiteral("print")});
    EXPECT_TRUE(window.isVisible());
    QTest::mouseClick(window.form().cmdThrPrint, Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
}

// The main window's thread page reaches the listing buttons: without a plan each gives its text.
TEST_F(ThrNcDialog, MainWindowButtonsAskForACalculationFirst) {
    frmMain().tabMarlevo()->setCurrentIndex(3);
    ASSERT_TRUE(goThreadFormulas);
    ui().messages.clear();
    QTest::mouseClick(frmMain().thread().ui->cmdThrPrint, Qt::LeftButton);
    QTest::mouseClick(frmMain().thread().ui->cmdProgram, Qt::LeftButton);
    EXPECT_EQ(ui().messageTexts(),
              (QStringList{QStringLiteral("There are no calculations."), GetText(11036).toString()}));
}

TEST_F(ThrNcDialog, ListingWindowsShowTheirTextPrintAndClose) {
    checkListingWindow<thr_frmData>(150);
    checkListingWindow<thr_frmNcProgram>(11029);
}

}  // namespace
