// The thread page alone on a copy of the demo catalogue, entered as the main window enters it
// and shown: the method list, the picture and the result grid set up, with the figures of the
// worked example (kc1.1 1700 and mc 0.25 for group 1).
#pragma once

#include <QLocale>
#include <QString>
#include <memory>

#include "ThrFlexNew.h"
#include "ThreadFormulas.h"
#include "datacontrol.h"
#include "globals.h"
#include "listselect.h"
#include "testenv.h"
#include "thr_pageThread.h"
#include "threaddb.h"
#include "threading.h"

namespace marlevo::test {

class ThrPageTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        dbPath_ = openDemoCatalogue();
        execSql(dbPath_,
                QStringLiteral("UPDATE MatGroup SET kc11 = 1700, mc = 0.25 WHERE matgroupid = 1"));
        view_ = std::make_unique<thr_pageThread>();
        view_->resize(712, 508);
        Ui::thr_pageThread& p = page();
        for (int g = 1; g <= 20; ++g) addListEntry(p.lstMatGroup, QString::number(g));
        p.lstMatGroup->setCurrentIndex(0);
        p.datThread->setDatabaseName(dbPath_);
        p.datThread->refresh();
        p.oleThread->bind(p.datThread, QStringLiteral("Picture"));
        ThrAttachPage(view_.get());
        enterPage();
        view_->show();
    }

    // A test may set another default locale; the next one starts with the one before.
    void TearDown() override {
        QLocale::setDefault(locale_);
        ThrAttachPage(nullptr);
        view_.reset();
        goThreadFormulas.reset();
        ThrCloseDatabase();
        AppTest::TearDown();
    }

    // Entering the page: a new calculation object and the result grid set up.
    void enterPage() {
        goThreadFormulas = std::make_unique<ThreadFormulas>();
        gbThreadFormulasSet = true;
        ThrFlexInit(view_.get(), QStringLiteral("gridThrOutput"));
    }

    Ui::thr_pageThread& page() { return *view_->ui; }
    ThreadFormulas& f() { return *goThreadFormulas; }

    QString dbPath_;
    std::unique_ptr<thr_pageThread> view_;
    const QLocale locale_;
};

}  // namespace marlevo::test
