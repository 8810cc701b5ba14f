// The search map following a running search: the step timer at 10 ms must
// keep its rate with the map open (it looks at the search at a bounded rate
// and counts subtrees off the UI thread), as it does with the map closed.

#include "childview.h"
#include "search_map_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QtTest>

class SearchMapBench : public QObject {
    Q_OBJECT

private slots:
    void timerRateWhileTheMapFollows_data()
    {
        QTest::addColumn<bool>("mapOpen");
        QTest::newRow("map closed") << false;
        QTest::newRow("map open") << true;
    }

    void timerRateWhileTheMapFollows()
    {
        QFETCH(bool, mapOpen);
        constexpr int kInterval = 10;
        constexpr int kTicks = 300; // 3 s at 10 ms
        CChildView view;
        view.resize(600, 700);
        view.setDefaultFont();
        QVERIFY(view.loadPuzzle(QStringLiteral(NONAGRID_DATA_DIR "/hard-one-solution.txt")));
        view.show();
        view.stepInterval = kInterval;
        view.runInBackground = 1;
        std::unique_ptr<SearchMapWindow> map;
        if (mapOpen) {
            map = std::make_unique<SearchMapWindow>(view);
            map->resize(900, 500);
            map->show();
        }
        QApplication::processEvents();
        double delivered = 0;
        long long repaints = 0;
        QBENCHMARK_ONCE {
            const long long before = view.search.stepCount();
            const long long repaintsBefore = map ? map->repaints() : 0;
            QElapsedTimer clock;
            clock.start();
            view.OnLButtonDown();
            while (view.search.stepCount() - before < kTicks && clock.elapsed() < 4 * kTicks * kInterval)
                QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
            const qint64 elapsedNs = clock.nsecsElapsed();
            view.OnLButtonDown();
            delivered = static_cast<double>(view.search.stepCount() - before) * 1e9 / static_cast<double>(elapsedNs);
            repaints = map ? map->repaints() - repaintsBefore : 0;
        }
        qInfo("%s: %.1f steps/s of %d (delivered/ideal %.3f), %lld map repaints", mapOpen ? "map open" : "map closed",
              delivered, 1000 / kInterval, delivered / (1000.0 / kInterval), repaints);
    }
};

QTEST_MAIN(SearchMapBench)
#include "search_map_bench.moc"
