#pragma once

// A long job of the desktop program, run off the UI thread.

#include "search_count.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <functional>

class QProgressDialog;
class QWidget;

// Runs work on a worker thread while the UI goes on, and hands back on the
// UI thread whether it was done. The work runs on a copy of what it changes
// (its lambda's own), so nothing the UI shows is touched until run returns
// and the caller takes the result. Past kProgressDelay a progress dialog
// over the owner's window shows how far it is; its Cancel (or closing it)
// stops the work, and so does cancel().
class BackgroundJob : public QObject {
    Q_OBJECT

public:
    static constexpr int kProgressDelay = 300; // ms before the dialog shows
    static constexpr int kProgressPoll = 100;  // ms between looks at the share

    // Work is told to stop by cancel and says how far it is in progress.
    using Work = std::function<bool(const std::atomic<bool>& cancel, nonagrid::CountProgress& progress)>;

    explicit BackgroundJob(QWidget* owner);
    ~BackgroundJob() override;

    // Runs work and waits for it, the UI's events running meanwhile. True
    // when the work returned true and nobody cancelled it. Not reentrant: a
    // second run while one runs returns false at once. The dialog says the
    // steps the work has counted so far and their rate, and, where the work
    // is expected to count expectedSteps (counted or estimated; -1 for not
    // known), the time left at that rate.
    bool run(const Work& work, const QString& label, long long expectedSteps = -1);
    // The progress dialog's label as it stands now, for tests; empty while
    // none shows.
    QString progressText() const;
    bool isRunning() const { return running; }
    // Asks the running work to stop; run then returns false, after the
    // worker has finished.
    void cancel();

    // Shows the progress dialog, made ready by the job; show() unless
    // replaced (tests answer it).
    std::function<void(QProgressDialog&)> showProgress;

signals:
    // After run has cleaned up, the worker gone: a close that waited for the
    // job can go ahead.
    void ended();

private:
    QWidget* owner;
    QProgressDialog* shown = nullptr;
    bool running = false;
    std::atomic<bool> cancelFlag{false};
};
