#pragma once

// The board view's step timer: whether it runs, at what interval, and the
// bounds of that interval.

#include <QBasicTimer>

class QObject;
class QTimerEvent;

class StepTimer {
public:
    static constexpr int STEP_TIMER_ID = 2001;
    // The interval the options dialog accepts, in ms.
    static constexpr int kMinInterval = 0;
    static constexpr int kMaxInterval = 10000;
    // Faster and slower halve and double it within these; the platform's
    // timers go no faster than the lower one either.
    static constexpr int kFastest = 10;
    static constexpr int kSlowest = 10000;

    // STEP_TIMER_ID while the timer runs (or is held for a job), else 0.
    int timerId = 0;

    // Starts it, or starts it anew at interval ms (raised to kFastest).
    void start(int interval, QObject* receiver);
    // Stops it: timerId 0.
    void stop();
    // Holds it during a job without changing timerId; resume() goes on.
    void hold();
    void resume(QObject* receiver) { start(interval, receiver); }
    bool isRunning() const { return timerId == STEP_TIMER_ID; }
    // The id a tick event carries for the view: STEP_TIMER_ID for this
    // timer's ticks, -1 for anything else (a timer already stopped).
    int tickId(const QTimerEvent& event) const;
    // The interval it was last started with.
    int startedInterval() const { return interval; }

private:
    QBasicTimer timer;
    int interval = 0;
};
