// The main window's fixture for the tests that need a real X server: without one (no DISPLAY,
// or another Qt platform) the test is skipped.
#pragma once

#include <QGuiApplication>
#include <QLocale>
#include <QTest>

#include "../app/gui_fixture.h"

namespace marlevo::test {

class X11Test : public MainWindowTest {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("DISPLAY") ||
            QGuiApplication::platformName() != QLatin1String("xcb")) {
            GTEST_SKIP() << "needs an X server (DISPLAY) and the xcb platform";
        }
        MainWindowTest::SetUp();
    }
};

// The started program in the language of the test's parameter ("83", "44"), its main window
// shown; German texts come with German numbers, as on a German desktop.
class X11LanguageTest : public X11Test, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        X11Test::SetUp();
        if (IsSkipped())
            return;
        if (language() == QLatin1String("44"))
            QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        start(language());
        frmMain().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frmMain()));
    }
    void TearDown() override {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        X11Test::TearDown();
    }

    QString language() const { return QString::fromLatin1(GetParam()); }
};

}  // namespace marlevo::test
