#include "thr_frmSelectMethod.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <stdexcept>

#include "ThreadFormulas.h"
#include "datacontrol.h"
#include "formregistry.h"
#include "globals.h"
#include "pagesupport.h"
#include "pageview.h"
#include "thr_pageThread.h"
#include "threading.h"
#include "userhandler.h"
#include "waitcursor.h"

namespace marlevo {

namespace {

struct ThreadType {
    QRadioButton* Ui::thr_frmSelectMethod::*option;
    const char* key;
    const char* number;
    int textId;
};

// In the order in which the type options are tested.
const ThreadType kTypes[] = {
    {&Ui::thr_frmSelectMethod::optIsoMetric, "IsoMetric", "1", 11001},
    {&Ui::thr_frmSelectMethod::optVProfile55, "VProfile55", "2", 11002},
    {&Ui::thr_frmSelectMethod::optVProfile60, "VProfile60", "3", 11003},
    {&Ui::thr_frmSelectMethod::optUNJ, "UNJ", "4", 11004},
    {&Ui::thr_frmSelectMethod::optMJ, "MJ", "5", 11005},
    {&Ui::thr_frmSelectMethod::optIsoUn, "IsoUn", "6", 11006},
    {&Ui::thr_frmSelectMethod::optBSW, "BSW", "7", 11007},
    {&Ui::thr_frmSelectMethod::optTrDin103, "TrDin103", "8", 11008},
    {&Ui::thr_frmSelectMethod::optRoundDin405, "RoundDin405", "9", 11009},
};

// Thread hand by feed and tool letter, in the order the combinations are tested.
struct HandRow {
    const char* combination;
    const char* hand;
    int textId;
};
const HandRow kHands[] = {
    {"E#AL", "L", 11015}, {"N#AL", "L", 11015}, {"E#AR", "R", 11016}, {"N#AR", "R", 11016},
    {"E#TR", "R", 11015}, {"N#TR", "R", 11015}, {"E#TL", "L", 11016}, {"N#TL", "L", 11016},
};

Ui::thr_pageThread* mainPage() {
    thr_pageThread* view = ThrPage();
    return view ? view->ui.get() : nullptr;
}

}  // namespace

thr_frmSelectMethod::thr_frmSelectMethod(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::thr_frmSelectMethod>()) {
    ui_->setupUi(this);
    applyDialogFrame(this);
    Form_Load();
    for (const ThreadType& type : kTypes) {
        connect(ui_.get()->*type.option, &QRadioButton::clicked, this,
                [this] { runUserHandler([this] { optType_Click(); }); });
    }
    for (QRadioButton* option : {ui_->optExternal, ui_->optInternal, ui_->optNormal,
                                 ui_->optReverse, ui_->optRight, ui_->optLeft}) {
        connect(option, &QRadioButton::clicked, this,
                [this] { runUserHandler([this] { SelectThreadMethod(); }); });
    }
    connect(ui_->cmdOK, &QPushButton::clicked, this,
            [this] { runUserHandler([this] { cmdOK_Click(); }); });
    connect(ui_->cmdCancel, &QPushButton::clicked, this,
            [this] { runUserHandler([this] { cmdCancel_Click(); }); });
    connect(ui_->cmdBack, &QPushButton::clicked, this,
            [this] { runUserHandler([this] { cmdBack_Click(); }); });
}

thr_frmSelectMethod::~thr_frmSelectMethod() = default;

void thr_frmSelectMethod::Form_Load() {
    ThrSetOptionButtons(this, false);
    ThrClearSelection();
    withThrError(QString(), [this] {
        ui_->datThread->setDatabaseName(gsDBPath);
        ui_->datThread->refresh();
        ui_->oleTool->bind(ui_->datThread, QStringLiteral("Picture"));
    });
    title_ = text(10139);
    if (Ui::thr_pageThread* p = mainPage())
        savedMessage_ = p->lblWarning->text();
}

bool thr_frmSelectMethod::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show)
        runUserHandler([this] { Form_Activate(); });
    return QDialog::event(event);
}

void thr_frmSelectMethod::Form_Activate() {
    ThrCenterForm(this);
    ThrSetCaptions(this);
}

void thr_frmSelectMethod::optType_Click() {
    ui_->cmdBack->setVisible(true);
    ui_->cmdOK->setVisible(true);
    SelectThreadType(false, true);
}

void thr_frmSelectMethod::SelectThreadType(bool bThread, bool bMethod) {
    withThrError(QString(), [&] {
        if (Ui::thr_pageThread* p = mainPage())
            savedMessage_ = p->lblWarning->text();
        title_ = text(10139);
        for (const ThreadType& type : kTypes) {
            QRadioButton* option = ui_.get()->*type.option;
            if (!option->isChecked())
                continue;
            gsThrType = QString::fromLatin1(type.key);
            gsThrTypeNr = QString::fromLatin1(type.number);
            title_ = text(type.textId);
            // Deselected again, so that a later click on the same type counts.
            const QSignalBlocker quiet(option);
            option->setChecked(false);
            break;
        }
        setWindowTitle(title_);
        SetDefaultMethod();
        ShowFrames(bThread, bMethod);
    });
}

void thr_frmSelectMethod::select(QRadioButton* option) {
    {
        const QSignalBlocker quiet(option);
        option->setChecked(true);
    }
    // Selecting an option counts as a click on it.
    SelectThreadMethod();
}

void thr_frmSelectMethod::SetDefaultMethod() {
    select(ui_->optExternal);
    select(ui_->optNormal);
    select(ui_->optRight);
}

void thr_frmSelectMethod::SelectThreadMethod() {
    withThrError(QString(), [this] {
        if (ui_->optExternal->isChecked())
            gsThrSide = QStringLiteral("E");
        else if (ui_->optInternal->isChecked())
            gsThrSide = QStringLiteral("N");
        gsThrHand = QStringLiteral("#");
        if (ui_->optNormal->isChecked())
            gsThrFeedDir = QStringLiteral("T");
        else if (ui_->optReverse->isChecked())
            gsThrFeedDir = QStringLiteral("A");
        if (ui_->optRight->isChecked())
            gsThrToolHand = QStringLiteral("R");
        else if (ui_->optLeft->isChecked())
            gsThrToolHand = QStringLiteral("L");
        gsThrMethodCode = gsThrSide + QStringLiteral("#") + gsThrFeedDir + gsThrToolHand;
        ui_->Thrdir->setVisible(true);
        for (const HandRow& row : kHands) {
            if (gsThrMethodCode == QLatin1String(row.combination)) {
                gsThrHand = QString::fromLatin1(row.hand);
                ui_->Thrdir->setText(text(row.textId));
                break;
            }
        }
        gsThrMethodCode = gsThrSide + gsThrHand + gsThrFeedDir;
        SeekThreadMethod();
        // The title over the hand: a real line break, as a carriage return alone draws as a blank.
        if (Ui::thr_pageThread* p = mainPage())
            p->cmdThread->setText(title_ + QChar(u'\n') + ui_->Thrdir->text());
    });
}

void thr_frmSelectMethod::SeekThreadMethod() {
    withThrError(QString(), [this] {
        DataControl* own = ui_->datThread;
        own->setIndex(QStringLiteral("MethodCode"));
        own->seek(gsThrMethodCode);
        if (own->noMatch())
            return;
        if (Ui::thr_pageThread* p = mainPage()) {
            try {
                p->datThread->setIndex(QStringLiteral("MethodCode"));
                p->datThread->seek(gsThrMethodCode);
            } catch (const std::exception&) {
                // The main window's picture is a courtesy; its seek's outcome is ignored.
            }
        }
    });
}

void thr_frmSelectMethod::ShowFrames(bool bThread, bool bMethod) {
    ui_->fraThreadChoice->setVisible(bThread);
    ui_->fraThreadChoice->setEnabled(bThread);
    for (QWidget* frame :
         {static_cast<QWidget*>(ui_->fraThread), static_cast<QWidget*>(ui_->fraTool),
          static_cast<QWidget*>(ui_->fraDirection)}) {
        frame->setVisible(bMethod);
        frame->setEnabled(bMethod);
    }
    ui_->oleTool->setVisible(bMethod);
}

void thr_frmSelectMethod::cmdOK_Click() {
    try {
        {
            WaitCursor wait;
            if (goThreadFormulas)
                goThreadFormulas->bAllowClick = false;
            ThrUpdateLst(parentWidget());
            if (goThreadFormulas)
                goThreadFormulas->bAllowClick = true;
        }
        QString message = title_;
        if (gsThrTypeNr == QLatin1String("2") || gsThrTypeNr == QLatin1String("3"))
            message += QStringLiteral(" - ") + text(11048);
        if (Ui::thr_pageThread* p = mainPage())
            p->lblWarning->setText(message);
        if (goThreadFormulas)
            goThreadFormulas->gsWarningCurrent = title_;
        accept();
    } catch (const std::exception& e) {
        plainMessage(describe(e));
    }
}

void thr_frmSelectMethod::cmdCancel_Click() {
    reject();
}

void thr_frmSelectMethod::reject() {
    // Cancel, Escape and the window's close button all end here.
    ThrClearSelection();
    // The plan shown was made for the selection just emptied: it goes from the page too.
    ThrEmptyResult();
    if (Ui::thr_pageThread* p = mainPage())
        p->lblWarning->setText(savedMessage_);
    QDialog::reject();
}

void thr_frmSelectMethod::cmdBack_Click() {
    ui_->cmdOK->setVisible(false);
    ui_->cmdBack->setVisible(false);
    SelectThreadType(true, false);
}

QString ThrTypeTitle() {
    for (const ThreadType& type : kTypes)
        if (gsThrTypeNr == QLatin1String(type.number))
            return text(type.textId);
    return QString();
}

void ShowThreadMethodDialog() {
    thr_frmSelectMethod dialog(ThrPage() ? ThrPage()->window() : nullptr);
    RegisterLoadedForm(&dialog, [&dialog] { dialog.reject(); });
    dialog.exec();
}

}  // namespace marlevo
