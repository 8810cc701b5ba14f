#include "background_job.h"

#include "resources.h"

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

bool BackgroundJob::run(const Work& work, const QString& label)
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
    QTimer poll;
    poll.setInterval(kProgressPoll);
    connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!progress)
            return;
        if (progress->wasCanceled()) // Cancel, Esc, or the dialog closed
            cancelFlag = true;
        progress->setValue(static_cast<int>(1000 * std::clamp(share.covered.load(), 0.0, 1.0)));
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
        showProgress(*progress);
    });
    if (!watcher.isFinished())
        loop.exec();
    watcher.waitForFinished();
    poll.stop();
    progress.reset();

    const bool done = !cancelFlag.load() && watcher.result();
    running = false;
    emit ended();
    return done;
}
