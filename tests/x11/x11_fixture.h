// The main window's fixture for the tests that need a real X server: without one (no DISPLAY,
// or another Qt platform) the test is skipped.
#pragma once

#include <QGuiApplication>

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

}  // namespace marlevo::test
