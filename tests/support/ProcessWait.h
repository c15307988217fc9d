#pragma once
#include <QDeadlineTimer>
#include <QThread>

#include <algorithm>

namespace zorva::test {

// Looks at the condition every 50 ms until it holds or ms have passed; true when it held. It only
// sleeps between looks, running none of this process's events: it is for what other processes do
// (their locks, files, the shared chip). A wait on this process's own windows or timers needs
// QTest::qWaitFor instead.
template <class Condition>
bool WaitFor(Condition condition, int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(static_cast<unsigned long>(std::clamp<qint64>(deadline.remainingTime(), 1, 50)));
    }
    return true;
}

} // namespace zorva::test
