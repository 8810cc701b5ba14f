#include "background_job.h"

#include "progress_text.h"
#include "resources.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QProgressDialog>
#include <QTimer>
#include <QWidget>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <memory>

BackgroundJob::BackgroundJob(QWidget* ownerWidget) : owner(ownerWidget)
{
    showProgress = [](QProgressDialog& progress) { progress.show(); };
}

BackgroundJob::~BackgroundJob() = default;

void BackgroundJob::cancel() { cancelFlag = true; }

QString BackgroundJob::progressText() const { return shown ? shown->labelText() : QString(); }

bool BackgroundJob::run(const Work& work, const QString& label, long long expectedSteps)
{
    if (running)
        return false;
    running = true;
    cancelFlag = false;

    nonagrid::CountProgress share;
    QFutureWatcher<bool> watcher;
    QEventLoop loop;
    connect(&watcher, &QFutureWatcher<bool>::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(QtConcurrent::run([&] { return work(cancelFlag, share); }));

    std::unique_ptr<QProgressDialog> progress;
    QElapsedTimer clock;
    clock.start();
    nonagrid::ShownShare bar;
    QTimer poll;
    poll.setInterval(kProgressPoll);
    connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!progress)
            return;
        if (progress->wasCanceled()) // Cancel, Esc, or the dialog closed
            cancelFlag = true;
        // A search outside the row order tells its share only by the steps
        // to come, where they are known: the share of its tree stays near
        // nothing for hours.
        const long long steps = share.steps.load();
        double covered = share.covered.load();
        if (expectedSteps > 0)
            covered = std::max(covered, double(steps) / double(expectedSteps));
        progress->setValue(static_cast<int>(1000 * bar.next(covered)));
        if (steps <= 0)
            return;
        const double seconds = double(clock.elapsed()) / 1000.0;
        QString text = label + u'\n' + nonagrid::stepsAndRateText(steps, seconds);
        if (const std::optional<double> left = nonagrid::secondsLeft(steps, seconds, expectedSteps))
            text += u'\n' + nonagrid::timeLeftText(*left);
        progress->setLabelText(text);
    });
    QTimer::singleShot(kProgressDelay, &loop, [&] {
        if (watcher.isFinished() || cancelFlag)
            return;
        // Modeless, so that the main window's close button and Ctrl+Q still
        // reach it: they cancel the job and close once it has ended.
        progress = std::make_unique<QProgressDialog>(label, res::translated(res::kCancel), 0, 1000, owner ? owner->window() : nullptr);
        progress->setWindowTitle(res::kAppName);
        progress->setWindowModality(Qt::NonModal);
        progress->setMinimumDuration(0);
        progress->setAutoClose(false);
        progress->setAutoReset(false);
        connect(progress.get(), &QProgressDialog::canceled, &loop, [this] { cancelFlag = true; });
        poll.start();
        shown = progress.get();
        showProgress(*progress);
    });
    if (!watcher.isFinished())
        loop.exec();
    watcher.waitForFinished();
    poll.stop();
    shown = nullptr;
    progress.reset();

    const bool done = !cancelFlag.load() && watcher.result();
    running = false;
    emit ended();
    return done;
}
