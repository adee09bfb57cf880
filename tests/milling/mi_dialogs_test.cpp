// The milling dialogs on the milling page with the demo catalogue: what each reads from the page,
// what it writes back, and the keys, clicks and spinners a person uses.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "grid.h"
#include "mi_dialogforms.h"
#include "mi_frmCircInterpol.h"
#include "mi_frmDepth.h"
#include "mi_frmEasy.h"
#include "mi_frmSurface.h"
#include "mi_frmTeeth.h"
#include "mi_frmWidth.h"
#include "mi_frmhm.h"
#include "mi_page_fixture.h"
#include "updown.h"

namespace marlevo {
namespace {

constexpr long kFaceMilling = 345;  // K212.08 (guide with empty third conditions), K372.10
constexpr long kShoulder = 351;     // K372.10, K617.43, K355.06 (exchangeable heads)
constexpr long kProfile = 361;      // K640.51, K640.43, K628.37

QString txt(int id) {
    return GetText(id).toString();
}

QStringList column(const Grid* grid, int col) {
    QStringList out;
    for (int r = grid->fixedRows(); r < grid->rows(); ++r) out << grid->textMatrix(r, col);
    return out;
}

void click(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// An option button reacts on its indicator and caption, at its left.
void choose(QRadioButton* option) {
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
}

void typeInto(QLineEdit* box, const QString& text) {
    box->selectAll();
    QTest::keyClicks(box, text);
}

class MiDialogsTest : public test::MiPageTest {
protected:
    void TearDown() override {
        UnloadFrmCircInterpol();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MiPageTest::TearDown();
    }

    // Counts the page's calculations: each writes the status box once.
    std::unique_ptr<QSignalSpy> watchCalculations() {
        return std::make_unique<QSignalSpy>(page().txtStatus, &QPlainTextEdit::textChanged);
    }

    void selectFamily(const QString& family) {
        QListWidget* list = page().lstCutter;
        selectListEntry(list, list->row(list->findItems(family, Qt::MatchExactly).value(0)));
    }

    int gradeRow(const QString& grade) {
        const Grid* grid = page().lstSort;
        for (int r = 0; r < grid->rows(); ++r) {
            if (grid->textMatrix(r, 0) == grade)
                return r;
        }
        return -1;
    }
};

// ----- Help pictures -----

template <class Dialog>
void expectClosesOnItsButtonAndKeys(int caption) {
    QWidget owner;
    owner.setGeometry(100, 80, 700, 500);
    for (int way = 0; way < 3; ++way) {
        Dialog dialog(&owner);
        EXPECT_EQ(dialog.windowTitle(), txt(caption));
        EXPECT_FALSE(dialog.ui->Image1->pixmap().isNull());
        // Centred on the owner (the window frame may shift it by a pixel or two).
        const QPoint offset = dialog.geometry().center() - owner.geometry().center();
        EXPECT_LE(offset.manhattanLength(), 4) << offset.x() << "," << offset.y();
        EXPECT_EQ(dialog.ui->Command1->text(), txt(301));
        dialog.show();
        if (way == 0)
            click(dialog.ui->Command1);
        else
            QTest::keyClick(&dialog, way == 1 ? Qt::Key_Return : Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible()) << caption << " way " << way;
    }
}

TEST_F(MiDialogsTest, HelpPicturesAreCaptionedCentredAndClosedByButtonEnterOrEsc) {
    expectClosesOnItsButtonAndKeys<mi_frmTeeth>(800);
    expectClosesOnItsButtonAndKeys<mi_frmDepth>(300);
    expectClosesOnItsButtonAndKeys<mi_frmWidth>(1000);
    mi_frmWidth width;
    EXPECT_EQ(width.ui->Label5->text(), txt(1001));
    EXPECT_EQ(width.ui->Label1->text(), txt(1002));
    EXPECT_EQ(width.ui->Label3->text(), txt(1000));
    mi_frmTeeth teeth;
    EXPECT_EQ(teeth.ui->Label5->text(), txt(801));
}

// The captions laid over a help picture, those that stand on part of the drawing instead of on
// its white ground.
template <class Dialog>
QStringList captionsOverTheDrawing(std::initializer_list<const char*> captions) {
    Dialog dialog;
    const QLabel* image = dialog.ui->Image1;
    const QImage drawing = image->pixmap().toImage();
    const QPoint origin = image->geometry().topLeft() + image->contentsRect().topLeft();
    QStringList covering;
    for (const char* name : captions) {
        const auto* caption = dialog.template findChild<QLabel*>(QLatin1String(name));
        if (caption == nullptr) {
            covering << QStringLiteral("%1 missing").arg(QLatin1String(name));
            continue;
        }
        const QRect area = caption->geometry().translated(-origin).intersected(drawing.rect());
        bool onWhite = true;
        for (int y = area.top(); onWhite && y <= area.bottom(); ++y) {
            for (int x = area.left(); onWhite && x <= area.right(); ++x)
                onWhite = drawing.pixel(x, y) == qRgb(255, 255, 255);
        }
        if (!onWhite)
            covering << QLatin1String(name);
    }
    return covering;
}

TEST_F(MiDialogsTest, HelpPictureCaptionsStandOnWhiteBesideTheDrawing) {
    EXPECT_EQ(captionsOverTheDrawing<mi_frmTeeth>({"Label5"}), QStringList());
    EXPECT_EQ(captionsOverTheDrawing<mi_frmDepth>({"Label6"}), QStringList());
    EXPECT_EQ(captionsOverTheDrawing<mi_frmWidth>({"Label5", "Label1", "Label2", "Label3"}),
              QStringList());
}

// ----- Circular interpolation -----

TEST_F(MiDialogsTest, CircularInterpolationWritesTheWidthAtOneEdgeWithOneCalculation) {
    runOperation(kFaceMilling);  // the 50 mm body
    Ui::mi_pageMilling& p = page();
    shown();
    mi_frmCircInterpol& dialog = frmCircInterpol();
    EXPECT_EQ(dialog.ui->txtInner->text(), QStringLiteral("0.0"));
    EXPECT_EQ(dialog.ui->txtOuter->text(), QStringLiteral("0.0"));
    EXPECT_TRUE(dialog.internal());

    // Centred position: the OK moves the cutter to one edge, whose click calculates.
    dialog.show();
    typeInto(dialog.ui->txtInner, QStringLiteral("60"));
    typeInto(dialog.ui->txtOuter, QStringLiteral("80"));
    auto calculations = watchCalculations();
    click(dialog.ui->Command1);
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(p.txtae->text(), QStringLiteral("23.3"));  // 2800 / (30 * 4)
    EXPECT_EQ(p.lstPosition->currentIndex(), 1);
    EXPECT_EQ(calculations->count(), 1);
    EXPECT_FALSE(dialog.isVisible());

    // Already at one edge: the OK calculates once itself. Enter is OK.
    dialog.show();
    choose(dialog.Option1(1));
    typeInto(dialog.ui->txtOuter, QStringLiteral("90"));
    calculations = watchCalculations();
    QTest::keyClick(dialog.ui->txtOuter, Qt::Key_Return);
    EXPECT_EQ(p.txtae->text(), QStringLiteral("10.2"));  // 4500 / (110 * 4)
    EXPECT_EQ(p.lstPosition->currentIndex(), 1);
    EXPECT_EQ(calculations->count(), 1);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.internal());
}

// Under a comma locale the diameters are read as the boxes show them, the point taken as well.
TEST_F(MiDialogsTest, CircularInterpolationReadsTheDiametersInTheLocalesForm) {
    struct RestoreLocale {
        ~RestoreLocale() { QLocale::setDefault(QLocale::c()); }
    } restore;
    QLocale::setDefault(QLocale(QStringLiteral("de_DE.UTF-8")));
    runOperation(kFaceMilling);  // the 50 mm body
    shown();
    mi_frmCircInterpol& dialog = frmCircInterpol();
    ASSERT_EQ(dialog.ui->txtOuter->text(), QStringLiteral("0,0"));
    const struct {
        const char* inner;
        const char* outer;
        const char* ae;
    } cases[] = {
        {"60", "80,5", "23,6"},    // 2880.25 / (30.5 * 4), not 23,3 of 80
        {"60,5", "80,5", "23,1"},  // 2820 / (30.5 * 4)
        {"60", "80.5", "23,6"},
        {"60.5", "80,5", "23,1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.inner) + " / " + c.outer);
        dialog.show();
        choose(dialog.Option1(0));
        typeInto(dialog.ui->txtInner, QString::fromLatin1(c.inner));
        typeInto(dialog.ui->txtOuter, QString::fromLatin1(c.outer));
        click(dialog.ui->Command1);
        EXPECT_EQ(shown(), QStringList());
        EXPECT_EQ(page().txtae->text(), QString::fromLatin1(c.ae));
        EXPECT_FALSE(dialog.isVisible());
    }
}

TEST_F(MiDialogsTest, CircularInterpolationCheckKeepsTheDialogOpenAndThePageAsItWas) {
    runOperation(kFaceMilling);
    Ui::mi_pageMilling& p = page();
    shown();
    const QString ae = p.txtae->text();
    mi_frmCircInterpol& dialog = frmCircInterpol();
    dialog.show();
    auto calculations = watchCalculations();
    struct Case {
        const char* inner;
        const char* outer;
        int text;
    };
    for (const Case& c : {Case{"40", "80", 408}, Case{"60", "60", 409}, Case{"60", "200", 410}}) {
        dialog.ui->txtInner->setText(QString::fromLatin1(c.inner));
        dialog.ui->txtOuter->setText(QString::fromLatin1(c.outer));
        click(dialog.ui->Command1);
        EXPECT_EQ(shown(), QStringList{txt(c.text)});
        EXPECT_TRUE(dialog.isVisible());
    }
    // A cutter diameter that is no number: the error text alone.
    p.lstDiameter->item(0)->setText(QStringLiteral("abc"));
    dialog.ui->txtInner->setText(QStringLiteral("60"));
    dialog.ui->txtOuter->setText(QStringLiteral("80"));
    click(dialog.ui->Command1);
    EXPECT_EQ(shown().size(), 1);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(p.txtae->text(), ae);
    EXPECT_EQ(p.lstPosition->currentIndex(), 0);
    EXPECT_EQ(calculations->count(), 0);
}

TEST_F(MiDialogsTest, CircularInterpolationMeasuresAHeadByItsDiameter) {
    runOperation(kShoulder);
    selectFamily(QStringLiteral("K355.06"));
    Ui::mi_pageMilling& p = page();
    shown();
    ASSERT_TRUE(p.txtRem1->text().startsWith(QLatin1String("QH")));
    ASSERT_EQ(p.txtRoundins->text(), QStringLiteral("12"));
    mi_frmCircInterpol& dialog = frmCircInterpol();
    dialog.ui->txtInner->setText(QStringLiteral("20"));
    dialog.ui->txtOuter->setText(QStringLiteral("30"));
    dialog.Command1_Click();
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(p.txtae->text(), QStringLiteral("6.9"));  // 500 / (18 * 4)

    // A head wider than the bore is refused, though its list entry reads as 0.
    dialog.ui->txtInner->setText(QStringLiteral("10"));
    dialog.Command1_Click();
    EXPECT_EQ(shown(), QStringList{txt(408)});
}

TEST_F(MiDialogsTest, CircularInterpolationKeepsItsValuesForTheRunAlsoAfterCancel) {
    runOperation(kFaceMilling);
    QLocale::setDefault(QLocale(QLocale::German));
    mi_frmCircInterpol& dialog = frmCircInterpol();
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(dialog.ui->txtInner->text(), QStringLiteral("0,0"));  // the locale's notation
    dialog.show();
    typeInto(dialog.ui->txtInner, QStringLiteral("30"));
    typeInto(dialog.ui->txtOuter, QStringLiteral("40"));
    choose(dialog.Option1(1));
    const QString ae = page().txtae->text();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(page().txtae->text(), ae);
    EXPECT_EQ(&frmCircInterpol(), &dialog);  // hidden, not closed
    EXPECT_EQ(dialog.ui->txtInner->text(), QStringLiteral("30"));
    EXPECT_EQ(dialog.ui->txtOuter->text(), QStringLiteral("40"));
    EXPECT_FALSE(dialog.internal());
    // Unloaded, it loads afresh.
    UnloadFrmCircInterpol();
    EXPECT_EQ(frmCircInterpol().ui->txtOuter->text(), QStringLiteral("0.0"));
}

// ----- Surface roughness -----

// The page as a calculation would leave it: result rows with fz and hm, teeth, diameters.
void fillResults(Ui::mi_pageMilling& p, const QStringList& fz, int selected) {
    Grid* grid = p.gridOutput;
    grid->setRows(1);
    for (const QString& f : fz) grid->addItem(f + QStringLiteral("\t0.10\t200\t500\t1000\t3"));
    if (grid->rows() > 1) {
        grid->setRow(selected);
        grid->setRowSel(selected);
    }
}

TEST_F(MiDialogsTest, SurfaceRoughnessOfEveryResultRowWithTheSelectedRow) {
    runOperation(kFaceMilling);  // K212.08, 50 mm, working diameter 50
    Ui::mi_pageMilling& p = page();
    p.txtK->setText(QStringLiteral("4"));
    fillResults(p, {"0.10", "0.20", "0.26"}, 2);
    shown();
    mi_frmSurface dialog;
    EXPECT_EQ(shown(), QStringList());
    const Grid* grid = dialog.ui->gridSurface;
    EXPECT_EQ(grid->textMatrix(0, 2), txt(903));
    EXPECT_EQ(grid->colWidth(1), 930);
    EXPECT_EQ(column(grid, 0), QStringList({"0.10", "0.20", "0.26"}));
    EXPECT_EQ(column(grid, 2), QStringList({"0.30", "0.80", "1.35"}));
    EXPECT_EQ(column(grid, 3), QStringList({"0.40", "0.80", "1.04"}));
    EXPECT_EQ(grid->height(), twipsToPixels(4 * 240));
    EXPECT_EQ(grid->row(), 2);
    EXPECT_EQ(grid->rowSel(), 2);
    EXPECT_EQ(grid->colSel(), 3);
    EXPECT_FALSE(dialog.ui->Image1->isHidden());
    EXPECT_TRUE(dialog.ui->Image2->isHidden());

    // Dragging over rows and letting go keeps the selection on the row pressed.
    dialog.show();
    QTableWidget* table = grid->table();
    const QPoint from = table->visualItemRect(table->item(0, 1)).center();
    const QPoint to = table->visualItemRect(table->item(2, 1)).center();
    QTest::mousePress(table->viewport(), Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, to, table->viewport()->mapToGlobal(to), Qt::NoButton,
                     Qt::LeftButton, {});
    QCoreApplication::sendEvent(table->viewport(), &move);
    QTest::mouseRelease(table->viewport(), Qt::LeftButton, {}, to);
    EXPECT_EQ(grid->row(), 1);
    EXPECT_EQ(grid->rowSel(), 1);
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(MiDialogsTest, SurfaceRoughnessOfRoundInsertsShowsTheScallopPicture) {
    runOperation(kProfile);  // K640.51: insert 12, listed 32
    Ui::mi_pageMilling& p = page();
    ASSERT_TRUE(gbRoundInsert);
    p.txtK->setText(QStringLiteral("5"));
    fillResults(p, {"0.12", "0.04"}, 1);
    mi_frmSurface a;
    EXPECT_EQ(column(a.ui->gridSurface, 2), QStringList({"7.50", "0.83"}));
    EXPECT_TRUE(a.ui->Image1->isHidden());
    EXPECT_FALSE(a.ui->Image2->isHidden());
    EXPECT_FALSE(a.ui->lbl2_3->isHidden());

    // Insert diameter as listed: Dw^2 / 4 / d for every row.
    p.txtRoundins->setText(p.lstDiameter->currentItem()->text());
    p.txtWorkingDia->setText(QStringLiteral("12.0"));
    mi_frmSurface b;
    EXPECT_EQ(column(b.ui->gridSurface, 2), QStringList({"1.13", "1.13"}));  // 144 / 4 / 32
    EXPECT_EQ(shown(), QStringList());
}

TEST_F(MiDialogsTest, SurfaceRoughnessTakesTheInterpolationDiametersEvenAfterCancel) {
    runOperation(kFaceMilling);
    Ui::mi_pageMilling& p = page();
    p.txtK->setText(QStringLiteral("4"));
    p.lstDiameter->item(0)->setText(QStringLiteral("20"));
    fillResults(p, {"0.20"}, 1);
    mi_frmCircInterpol& circ = frmCircInterpol();
    circ.ui->txtInner->setText(QStringLiteral("30"));
    circ.ui->txtOuter->setText(QStringLiteral("40"));
    circ.Command2_Click();
    mi_frmSurface internal;
    EXPECT_EQ(column(internal.ui->gridSurface, 2), QStringList{"4.00"});
    circ.Option1(1)->setChecked(true);
    mi_frmSurface external;
    EXPECT_EQ(column(external.ui->gridSurface, 2), QStringList{"1.20"});
}

TEST_F(MiDialogsTest, SurfaceRoughnessFailureShowsTheErrorWithTheRowsSoFar) {
    runOperation(kShoulder);
    selectFamily(QStringLiteral("K355.06"));  // the list shows head designations
    Ui::mi_pageMilling& p = page();
    fillResults(p, {"0.10", "0.20"}, 1);
    frmCircInterpol().ui->txtInner->setText(QStringLiteral("20"));
    frmCircInterpol().ui->txtOuter->setText(QStringLiteral("30"));
    shown();
    const int designed = mi_frmSurface().ui->gridSurface->height();
    shown();
    mi_frmSurface head;
    EXPECT_EQ(shown().size(), 1);
    EXPECT_EQ(head.ui->gridSurface->rows(), 1);
    EXPECT_EQ(head.ui->gridSurface->height(), designed);

    // An ordinary cutter of diameter 0: no infinity raised to a bound, the error instead.
    UnloadFrmCircInterpol();
    runOperation(kFaceMilling);
    fillResults(p, {"0.10", "0.20"}, 1);
    p.lstDiameter->item(0)->setText(QStringLiteral("0"));
    shown();
    mi_frmSurface zero;
    EXPECT_EQ(shown(), QStringList{QStringLiteral("Division by zero")});
    EXPECT_EQ(zero.ui->gridSurface->rows(), 1);
}

TEST_F(MiDialogsTest, SurfaceRoughnessOfAnEmptyResultGridIsTheCaptionRow) {
    runOperation(kFaceMilling);
    fillResults(page(), {}, 0);
    shown();
    mi_frmSurface dialog;
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(dialog.ui->gridSurface->rows(), 1);
    EXPECT_EQ(dialog.ui->gridSurface->height(), twipsToPixels(240));
}

// ----- Easy choice -----

QStringList rows(const mi_frmEasy& d) {
    QStringList out;
    for (int i = 0; i < mi_frmEasy::kRows; ++i)
        out << d.txtInsert(i)->text() + "/" + d.txtSort(i)->text();
    return out;
}

TEST_F(MiDialogsTest, EasyChoiceLayoutsFollowTheFamily) {
    runOperation(kProfile);  // K640.51 sets gbRoundInsert, yet keeps three conditions
    ASSERT_TRUE(gbRoundInsert);
    {
        mi_frmEasy d;
        EXPECT_TRUE(d.threeConditions());
        EXPECT_EQ(d.ui->Label1->text(), txt(401));
        EXPECT_EQ(d.ui->Label2->text(), txt(402));
        EXPECT_FALSE(d.ui->Label3->isHidden());
        EXPECT_FALSE(d.optChoice(4)->isHidden());
        EXPECT_TRUE(d.optChoice(1)->isHidden());
        EXPECT_EQ(d.ui->lstMatGroup->count(), 21);  // every group, the own one included
        EXPECT_EQ(d.ui->lstMatGroup->currentText(), QStringLiteral("1"));
        EXPECT_EQ(listItemData(d.ui->lstMatGroup, 0).toInt(), 1350);  // kc11
        EXPECT_EQ(rows(d),
                  QStringList({"MR12-N/GV31", "/", "MR12-R/GV52", "/", "MR12-N/GV41", "/"}));
        EXPECT_TRUE(d.optChoice(0)->isChecked());
    }
    selectFamily(QStringLiteral("K628.37"));
    mi_frmEasy d;
    EXPECT_FALSE(d.threeConditions());
    EXPECT_EQ(d.ui->Label1->text(), txt(406));
    EXPECT_EQ(d.ui->Label2->text(), txt(407));
    EXPECT_TRUE(d.ui->Label3->isHidden());
    EXPECT_TRUE(d.txtInsert(4)->isHidden());
    // The second guide fills the hidden rows.
    EXPECT_EQ(rows(d), QStringList({"MB10-N/GV41", "MB16-N/GV31", "MB10-N/GV31", "MB25-N/GV12",
                                    "MB10-N/GV31", "MB10-N/GV41"}));
    EXPECT_EQ(shown(), QStringList());
}

TEST_F(MiDialogsTest, EasyChoiceOkSelectsGroupInsertAndGradeOnThePage) {
    runOperation(kProfile);
    selectFamily(QStringLiteral("K628.37"));
    Ui::mi_pageMilling& p = page();
    shown();
    mi_frmEasy d;
    d.show();
    // The group by keyboard: the rows follow it.
    d.ui->lstMatGroup->setFocus();
    QTest::keyClick(d.ui->lstMatGroup, Qt::Key_Down);
    EXPECT_EQ(d.ui->lstMatGroup->currentText(), QStringLiteral("2"));
    EXPECT_EQ(d.txtSort(0)->text(), QStringLiteral("GV31"));
    EXPECT_EQ(d.txtSort(2)->text(), QStringLiteral("GV41"));
    choose(d.optChoice(2));
    auto calculations = watchCalculations();
    click(d.ui->Command1);
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(p.lstMatGroup->currentText(), QStringLiteral("2"));
    EXPECT_EQ(listText(p.lstInsert), QStringLiteral("MB10-N"));
    EXPECT_EQ(p.lstSort->row(), gradeRow(QStringLiteral("GV41")));
    EXPECT_EQ(p.lstSort->colSel(), 1);
    EXPECT_GE(calculations->count(), 1);
    EXPECT_TRUE(p.txtStatus->toPlainText().isEmpty());
}

TEST_F(MiDialogsTest, EasyChoiceWithoutInsertOrGradeStaysOpen) {
    runOperation(kFaceMilling);  // K212.08: group 9 has no easy-conditions row
    setGroup(QStringLiteral("9"));
    shown();
    mi_frmEasy d;
    EXPECT_EQ(d.txtInsert(4)->text(), QString());
    d.optChoice(4)->setChecked(true);
    d.Command1_Click();
    EXPECT_EQ(shown(), QStringList{txt(404)});
    EXPECT_EQ(d.result(), 0);

    // A group without a guide row: every row empty.
    runOperation(kProfile);
    selectFamily(QStringLiteral("K628.37"));
    setGroup(QStringLiteral("5"));
    shown();
    mi_frmEasy none;
    EXPECT_EQ(rows(none).join(QString()), QStringLiteral("//////"));
    none.Command1_Click();
    EXPECT_EQ(shown(), QStringList{txt(404)});
}

TEST_F(MiDialogsTest, EasyChoiceOfAnUnlistedInsertMarksTheGradesForTheNewGroup) {
    runOperation(kProfile);
    selectFamily(QStringLiteral("K628.37"));
    Ui::mi_pageMilling& p = page();
    ASSERT_FALSE(gbUnsuitableGrade);
    shown();
    mi_frmEasy d;
    selectListEntry(d.ui->lstMatGroup, 15);  // group 16 recommends an insert the page lacks
    ASSERT_EQ(d.txtInsert(0)->text(), QStringLiteral("MB12-X"));
    d.Command1_Click();
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(listText(p.lstInsert), QStringLiteral("MB10-N"));
    EXPECT_EQ(p.lstMatGroup->currentText(), QStringLiteral("16"));
    const int row = gradeRow(QStringLiteral("GV31"));
    EXPECT_EQ(p.lstSort->row(), row);
    EXPECT_EQ(p.lstSort->textMatrix(row, 1), QStringLiteral("x"));  // unsuitable in group 16
    EXPECT_TRUE(gbUnsuitableGrade);
    EXPECT_EQ(p.txtStatus->toPlainText(), txt(110));
}

TEST_F(MiDialogsTest, EasyChoiceFailures) {
    runOperation(kProfile);
    selectFamily(QStringLiteral("K628.37"));
    Ui::mi_pageMilling& p = page();
    shown();
    {
        // A grade the insert lacks: 405, and the dialog closes.
        mi_frmEasy d;
        selectListEntry(d.ui->lstMatGroup, 2);
        d.Command1_Click();
        EXPECT_EQ(shown(), QStringList{txt(405)});
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    {
        // An empty field that is copied: the error text, the rest of the fill skipped.
        mi_frmEasy d;
        selectListEntry(d.ui->lstMatGroup, 3);
        EXPECT_EQ(shown().size(), 1);
        EXPECT_EQ(d.txtInsert(0)->text(), QStringLiteral("MB10-N"));
        EXPECT_EQ(d.txtSort(2)->text(), QString());
    }
    {
        // The own group, listed here but not on the page: the error text, the dialog open.
        setGroup(QStringLiteral("1"));
        mi_frmEasy d;
        selectListEntry(d.ui->lstMatGroup, 20);
        ASSERT_EQ(d.ui->lstMatGroup->currentText(), QStringLiteral("30"));
        ASSERT_FALSE(d.txtInsert(0)->text().isEmpty());
        d.Command1_Click();
        EXPECT_EQ(shown().size(), 1);
        EXPECT_EQ(d.result(), 0);
        EXPECT_EQ(p.lstMatGroup->currentText(), QStringLiteral("1"));
        EXPECT_FALSE(gbNoMatGroupClick);
    }
    {
        // Cancel changes nothing.
        mi_frmEasy d;
        d.show();
        selectListEntry(d.ui->lstMatGroup, 5);
        click(d.ui->Command2);
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_EQ(p.lstMatGroup->currentText(), QStringLiteral("1"));
    }
}

// ----- Chip-thickness series -----

TEST_F(MiDialogsTest, SeriesProposesTheShownSeriesAndCalculatesOnceWithIt) {
    runOperation(kProfile);  // K640.51: 0.08, 0.12, 0.16, 0.2, 0.25
    Ui::mi_pageMilling& p = page();
    shown();
    mi_frmhm d;
    EXPECT_EQ(d.ui->txtStarthm->text(), QStringLiteral("0.08"));
    EXPECT_EQ(d.ui->txtStep->text(), QStringLiteral("0.04"));
    d.show();
    click(d.ui->Command1);
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(column(p.gridOutput, 1), QStringList({"0.08", "0.12", "0.16", "0.20", "0.24"}));
    EXPECT_EQ(p.txtStatus->toPlainText(), txt(130));
    EXPECT_FALSE(gbHmFromDialog);
    // The next calculation is the family's own again.
    MiCalculate();
    EXPECT_EQ(column(p.gridOutput, 1).last(), QStringLiteral("0.25"));
    EXPECT_TRUE(p.txtStatus->toPlainText().isEmpty());
}

TEST_F(MiDialogsTest, SeriesCountsTheRelativeFeedOnce) {
    runOperation(kProfile);
    Ui::mi_pageMilling& p = page();
    p.txtRelFeed->setText(QStringLiteral("10"));
    MiCalculate();
    EXPECT_EQ(column(p.gridOutput, 1).mid(0, 3), QStringList({"0.09", "0.13", "0.18"}));
    mi_frmhm d;
    EXPECT_EQ(d.ui->txtStarthm->text(), QStringLiteral("0.09"));
    EXPECT_EQ(d.ui->txtStep->text(), QStringLiteral("0.04"));
    d.Command1_Click();
    EXPECT_EQ(column(p.gridOutput, 1).mid(0, 3), QStringList({"0.09", "0.13", "0.17"}));
}

TEST_F(MiDialogsTest, SeriesThatEndsAtZeroOrIsNoNumberIsRefused) {
    runOperation(kProfile);  // five rows
    shown();
    auto calculations = watchCalculations();
    struct Case {
        const char* start;
        const char* step;
    };
    // -0.03 keeps three rows positive but not five; then no numbers.
    for (const Case& c :
         {Case{"0.10", "-0.03"}, Case{"abc", "0.01"}, Case{"0.10", ""}, Case{"0", "0.01"}}) {
        mi_frmhm d;
        d.ui->txtStarthm->setText(QString::fromLatin1(c.start));
        d.ui->txtStep->setText(QString::fromLatin1(c.step));
        d.Command1_Click();
        EXPECT_EQ(shown(), QStringList{txt(503)}) << c.start << " " << c.step;
        EXPECT_EQ(d.result(), 0);
        EXPECT_EQ(d.focusWidget(), d.ui->txtStarthm);
    }
    EXPECT_EQ(calculations->count(), 0);
    mi_frmhm d;
    d.ui->txtStep->setText(QStringLiteral("-0.015"));  // 0.08 - 4 * 0.015 = 0.02
    d.Command1_Click();
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST_F(MiDialogsTest, SeriesOfGroupSevenHasOneRowAndNoStep) {
    runOperation(kProfile);
    setGroup(QStringLiteral("7"));
    MiCalculate();
    ASSERT_EQ(page().gridOutput->rows(), 2);
    mi_frmhm d;
    EXPECT_EQ(d.ui->txtStep->text(), QStringLiteral("0"));
    EXPECT_FALSE(d.ui->txtStep->isEnabled());
    EXPECT_FALSE(d.ui->UpDown2->isEnabled());
    d.ui->txtStarthm->setText(QStringLiteral("0.11"));
    d.ui->txtStep->setText(QStringLiteral("-5"));  // one row: the step never counts
    d.Command1_Click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(column(page().gridOutput, 1), QStringList{"0.11"});
}

TEST_F(MiDialogsTest, SeriesSpinnersStepTheBoxesByOneHundredth) {
    runOperation(kProfile);
    shown();
    mi_frmhm d;
    d.show();
    d.ui->txtStarthm->setText(QStringLiteral("0.10"));
    for (int i = 0; i < 3; ++i) click(d.ui->UpDown1->upButton());
    EXPECT_EQ(d.ui->txtStarthm->text(), QStringLiteral("0.13"));
    click(d.ui->UpDown2->downButton());
    EXPECT_EQ(d.ui->txtStep->text(), QStringLiteral("0.03"));
    d.ui->txtStarthm->setText(QStringLiteral("0.01"));
    click(d.ui->UpDown1->downButton());
    EXPECT_EQ(d.ui->txtStarthm->text(), QStringLiteral("0.00"));
    d.ui->txtStep->setText(QStringLiteral("x"));
    click(d.ui->UpDown2->upButton());
    EXPECT_EQ(d.ui->txtStep->text(), QStringLiteral("x"));  // no number: unchanged
    d.ui->txtStep->setText(QStringLiteral("0.01"));
    QTest::keyClick(d.ui->txtStarthm, Qt::Key_Return);  // Enter is OK
    EXPECT_EQ(shown(), QStringList{txt(503)});
    EXPECT_TRUE(d.isVisible());
    click(d.ui->Command2);
    EXPECT_EQ(d.result(), QDialog::Rejected);
}

}  // namespace
}  // namespace marlevo
