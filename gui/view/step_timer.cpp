/*
 * Drives a Qt timer while timerId records whether stepping is on: hold() stops the ticks alone,
 * stop() ends both.
 */
#include "step_timer.h"

#include <QTimerEvent>

#include <algorithm>

void StepTimer::start(int ms, QObject* receiver)
{
    interval = std::max(kFastest, ms);
    timer.start(interval, Qt::PreciseTimer, receiver);
    // A timer that failed to start leaves timerId at 0.
    timerId = timer.isActive() ? STEP_TIMER_ID : 0;
}

void StepTimer::stop()
{
    timer.stop();
    timerId = 0;
}

void StepTimer::hold() { timer.stop(); }

int StepTimer::tickId(const QTimerEvent& event) const
{
    return timer.isActive() && event.timerId() == timer.timerId() ? STEP_TIMER_ID : -1;
}
