// The turning page on a copy of the demo catalogue, without the main window: the fixture of the
// chain and dialog tests, with the operations and families of the demo catalogue.
#pragma once

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <memory>

#include "database.h"
#include "datacontrol.h"
#include "globals.h"
#include "grid.h"
#include "listselect.h"
#include "pagereaders.h"
#include "testenv.h"
#include "texts.h"
#include "tu_pageTurning.h"
#include "turning.h"

namespace marlevo::test {

// Operations and families of the demo catalogue.
constexpr long kRoughing = 411;    // TKN.20, TKS.25, TKF.16, TKE.12, TKV.16
constexpr long kNoFamilies = 412;  // lists no family
constexpr long kFacing = 413;      // TKP.32, a family without dimensions
constexpr long kNotInTree = 499;   // no row in the operation tree
enum Family { kRich = 0, kFirstMatchZero, kOnlyFalseFlags, kNoEasyRow, kFirstMatchNull };

class TuChainTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        dbPath_ = openDemoCatalogue();

        view_ = std::make_unique<tu_pageTurning>();
        Ui::tu_pageTurning& p = page();
        for (int g = 1; g <= 20; ++g) addListEntry(p.lstMatGroup, QString::number(g));
        p.lstMatGroup->setCurrentIndex(0);
        p.tu_txtDiameter->setText(QStringLiteral("80.0"));
        p.tu_gridOutput->setRowHeight(0, 500);
        p.tu_dataOper->setDatabaseName(dbPath_);
        p.tu_dataOper->refresh();
        p.tu_oleOper->bind(p.tu_dataOper, QStringLiteral("Pic"));
        TuAttachPage(view_.get());
    }

    void TearDown() override {
        TuAttachPage(nullptr);
        view_.reset();
        AppTest::TearDown();
    }

    Ui::tu_pageTurning& page() { return *view_->ui; }

    void runOperation(long id) {
        glOperationID = id;
        TuUpdateOperation(id);
        TuUpdateLstHolder(id);
    }

    QStringList shown() { return takeMessages(); }

    // The material group as the combo's click would set it, then the combo's refill.
    void changeGroup(const QString& group) {
        page().lstMatGroup->setCurrentIndex(page().lstMatGroup->findText(group));
        TuUpdateLstSort(QStringLiteral("MatGroup"));
    }

    QString dbPath_;
    std::unique_ptr<tu_pageTurning> view_;
};

}  // namespace marlevo::test
