// Waiting in a test for something the event loop brings about (a socket's answer, another
// program's window), with a time limit.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

namespace marlevo::test {

// Runs the event loop until done() or the time is up; returns done().
template <typename F>
bool waitFor(F done, int ms = 5000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

}  // namespace marlevo::test
