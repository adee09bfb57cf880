// A started program on its own copy of the demo catalogue, for the tests of the main window and
// its dialogs. The page procedures are replaced by counting ones where a test watches them.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <functional>
#include <map>

#include "globals.h"
#include "mi_frmMain.h"
#include "pagehooks.h"
#include "settings.h"
#include "tabcontrol.h"
#include "testenv.h"

namespace marlevo::test {

class MainWindowTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        pageHooks() = PageHooks{};
        dbPath_ = env().catalogueCopy();
        SaveSetting(QStringLiteral("DBPath"), dbPath_);
    }
    void TearDown() override {
        AppTest::TearDown();
        pageHooks() = PageHooks{};
    }

    // Runs the SQL on the test's database before the start.
    void prepareDatabase(const QString& sql) { execSql(dbPath_, sql); }

    // Starts the program without a host command; the main window is loaded afterwards.
    void start(const QString& language = QStringLiteral("83")) {
        SaveSetting(QStringLiteral("Language"), language);
        const MainRun run = runMain();
        ASSERT_FALSE(run.ended) << ui().messageTexts().join(u'|').toStdString();
        ASSERT_TRUE(frmMainLoaded()) << ui().messageTexts().join(u'|').toStdString();
    }

    // The operation `id` as the picker hands it to page 0, 1 or 2 (milling, turning, drilling),
    // with that page on screen: the operation shown, then the page's chain from its first list.
    static void runOperation(int page, long id) {
        frmMain().tabMarlevo()->setCurrentIndex(page);
        glOperationID = id;
        PageHooks& h = pageHooks();
        if (page == 0) {
            callHook(h.miUpdateOperation, id);
            callHook(h.miUpdateLstCutter, id);
        } else if (page == 1) {
            callHook(h.tuUpdateOperation, id);
            callHook(h.tuUpdateLstHolder, id);
        } else {
            callHook(h.drUpdateOperation, id);
            callHook(h.drUpdateLstDrill, id);
        }
    }

    // Replaces the page procedures by recorders: every call appends "name(argument)".
    void recordHooks() {
        PageHooks& h = pageHooks();
        h.miCalculate = [this] { calls << QStringLiteral("miCalculate"); };
        h.tuCalculate = [this] { calls << QStringLiteral("tuCalculate"); };
        h.drCalculate = [this] { calls << QStringLiteral("drCalculate"); };
        h.miUpdateLstSort = [this](const QString& c) { calls << "miUpdateLstSort(" + c + ")"; };
        h.tuUpdateLstSort = [this](const QString& c) { calls << "tuUpdateLstSort(" + c + ")"; };
        h.updateThreadSortMarks = [this] { calls << QStringLiteral("updateThreadSortMarks"); };
        const auto withId = [this](const char* name) {
            return [this, name](long id) { calls << QStringLiteral("%1(%2)").arg(name).arg(id); };
        };
        h.miUpdateOperation = withId("miUpdateOperation");
        h.miUpdateLstCutter = withId("miUpdateLstCutter");
        h.tuUpdateOperation = withId("tuUpdateOperation");
        h.tuUpdateLstHolder = withId("tuUpdateLstHolder");
        h.drUpdateOperation = withId("drUpdateOperation");
        h.drUpdateLstDrill = withId("drUpdateLstDrill");
        h.thrFlexInit = [this](QWidget*, const QString& grid) {
            calls << "thrFlexInit(" + grid + ")";
        };
        h.renumberPartIds = [this] { calls << QStringLiteral("renumberPartIds"); };
    }

    QString dbPath_;
    QStringList calls;
};

}  // namespace marlevo::test
