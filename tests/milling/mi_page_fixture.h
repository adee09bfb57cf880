// The milling page alone on a copy of the demo catalogue: the page view attached, the position
// list and the material groups 1 to 20 in its combo, messages read from the scripted interface.
#pragma once

#include <gtest/gtest.h>

#include <QComboBox>
#include <QStringList>
#include <memory>

#include "database.h"
#include "datacontrol.h"
#include "globals.h"
#include "listselect.h"
#include "mi_pageMilling.h"
#include "milling.h"
#include "testenv.h"
#include "texts.h"

namespace marlevo::test {

class MiPageTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        dbPath_ = openDemoCatalogue();

        view_ = std::make_unique<mi_pageMilling>();
        Ui::mi_pageMilling& p = page();
        addListEntry(p.lstPosition, GetText(25).toString(), 0);
        addListEntry(p.lstPosition, GetText(26).toString(), 1);
        p.lstPosition->setCurrentIndex(0);
        for (int g = 1; g <= 20; ++g) addListEntry(p.lstMatGroup, QString::number(g));
        p.lstMatGroup->setCurrentIndex(0);
        p.dataOper->setDatabaseName(dbPath_);
        p.dataOper->refresh();
        p.oleOper->bind(p.dataOper, QStringLiteral("Pic"));
        MiAttachPage(view_.get());
    }

    void TearDown() override {
        MiAttachPage(nullptr);
        view_.reset();
        AppTest::TearDown();
    }

    Ui::mi_pageMilling& page() { return *view_->ui; }

    // The operation as the picker or a host command hands it over.
    void runOperation(long id) {
        glOperationID = id;
        MiUpdateOperation(id);
        MiUpdateLstCutter(id);
    }

    QStringList shown() { return takeMessages(); }

    void setGroup(const QString& group) {
        page().lstMatGroup->setCurrentIndex(page().lstMatGroup->findText(group));
    }

    QString dbPath_;
    std::unique_ptr<mi_pageMilling> view_;
};

}  // namespace marlevo::test
