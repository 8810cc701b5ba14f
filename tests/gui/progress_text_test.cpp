// The texts of a long count's progress, and the share a progress bar shows.

#include "background_job.h"
#include "languages.h"
#include "progress_text.h"

#include <QProgressDialog>
#include <QtTest>

#include <chrono>
#include <thread>

#include <cmath>
#include <limits>
#include <vector>

// Checks the texts and the bar share shown while a long count runs, first as plain functions and
// then through a real BackgroundJob with its dialog. Slots ending in _data fill a table, and Qt
// Test runs the slot of the same name once for each row. The language is state shared by the whole
// process: it is English from the start, and the test that switches to Chinese switches back
// before it compares anything.
Q_DECLARE_METATYPE(std::vector<double>)

class ProgressTextTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test, so the tables below can expect English
    // wording.
    void initTestCase() { nonagrid::useLanguage(*nonagrid::findLanguage(QStringLiteral("en"))); }
    void cleanupTestCase() { nonagrid::useLanguage(*nonagrid::findLanguage(QStringLiteral("zh_TW"))); }

    void countsAreGroupedByThousands_data()
    {
        QTest::addColumn<qlonglong>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0LL << "0";
        QTest::newRow("three digits") << 999LL << "999";
        QTest::newRow("four digits") << 1000LL << "1,000";
        QTest::newRow("the row order's end of a hard puzzle") << 264996214LL << "264,996,214";
        QTest::newRow("the cap") << 1'000'000'000'000LL << "1,000,000,000,000";
        QTest::newRow("negative") << -1234567LL << "-1,234,567";
        // Guards against a separator right after the sign, as in "-,100".
        QTest::newRow("negative, three digits") << -100LL << "-100";
        // This value has no positive counterpart in a long long, so grouping must not simply
        // negate it first.
        QTest::newRow("the lowest") << std::numeric_limits<long long>::min() << "-9,223,372,036,854,775,808";
        QTest::newRow("the highest") << std::numeric_limits<long long>::max() << "9,223,372,036,854,775,807";
    }
    void countsAreGroupedByThousands()
    {
        QFETCH(qlonglong, value);
        QFETCH(QString, text);
        QCOMPARE(nonagrid::groupedCount(value), text);
    }

    void stepsComeWithTheirRate_data()
    {
        QTest::addColumn<qlonglong>("steps");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");
        // 1234567 / 10 is 123456.7, so the rate is rounded to the nearest step, not cut off.
        QTest::newRow("ten seconds") << 1234567LL << 10.0 << "1,234,567 steps, 123,457 steps/s";
        QTest::newRow("under a second") << 1500LL << 0.5 << "1,500 steps, 3,000 steps/s";
        QTest::newRow("nothing counted yet") << 0LL << 2.0 << "0 steps, 0 steps/s";
        QTest::newRow("no time to take a rate from") << 500LL << 0.0 << "500 steps";
        // A rate could be worked out here, 500 / 0.01 = 50,000, but so short a time says little;
        // the rate is left out, as it is at zero seconds.
        QTest::newRow("the start's first moments") << 500LL << 0.01 << "500 steps";
    }
    void stepsComeWithTheirRate()
    {
        QFETCH(qlonglong, steps);
        QFETCH(double, seconds);
        QFETCH(QString, text);
        QCOMPARE(nonagrid::stepsAndRateText(steps, seconds), text);
    }

    void timeLeftAtTheSameRate_data()
    {
        QTest::addColumn<qlonglong>("steps");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<qlonglong>("expected");
        QTest::addColumn<double>("left"); // negative: none
        QTest::newRow("half way") << 500LL << 10.0 << 1000LL << 10.0;
        // 100 steps in 3 s leave 900 steps, which take 900 * 3 / 100 = 27 s.
        QTest::newRow("a tenth") << 100LL << 3.0 << 1000LL << 27.0;
        QTest::newRow("nothing counted yet") << 0LL << 3.0 << 1000LL << -1.0;
        QTest::newRow("no time yet") << 10LL << 0.0 << 1000LL << -1.0;
        // Once the expected count is reached or passed, or is negative for unknown, there is no
        // value at all, rather than zero or a negative time.
        QTest::newRow("there") << 1000LL << 3.0 << 1000LL << -1.0;
        QTest::newRow("past an estimate that fell short") << 1500LL << 3.0 << 1000LL << -1.0;
        QTest::newRow("no figure known") << 1500LL << 3.0 << -1LL << -1.0;
    }
    void timeLeftAtTheSameRate()
    {
        QFETCH(qlonglong, steps);
        QFETCH(double, seconds);
        QFETCH(qlonglong, expected);
        QFETCH(double, left);
        const std::optional<double> got = nonagrid::secondsLeft(steps, seconds, expected);
        QCOMPARE(got.has_value(), left >= 0);
        // QCOMPARE allows doubles a small relative difference, so the division need not come out
        // exact.
        if (got)
            QCOMPARE(*got, left);
    }

    void timeLeftInItsTwoLargestUnits_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("a moment, rounded up") << 0.2 << "about 1 s left";
        QTest::newRow("none") << 0.0 << "about 0 s left";
        QTest::newRow("below none") << -4.0 << "about 0 s left";
        QTest::newRow("under a minute") << 59.0 << "about 59 s left";
        QTest::newRow("a minute") << 60.0 << "about 1 min 0 s left";
        QTest::newRow("minutes") << 125.0 << "about 2 min 5 s left";
        QTest::newRow("an hour") << 3600.0 << "about 1 h 0 min left";
        // The 59 seconds are dropped, not rounded into an eighth minute.
        QTest::newRow("hours, the seconds dropped") << 5 * 3600.0 + 7 * 60 + 59 << "about 5 h 7 min left";
        QTest::newRow("days") << 3 * 86400.0 + 4 * 3600 + 1 << "about 3 d 4 h left";
        // Days are the largest unit, so they run on past a year and are grouped by thousands.
        QTest::newRow("years") << 1000 * 86400.0 << "about 1,000 d 0 h left";
    }
    void timeLeftInItsTwoLargestUnits()
    {
        QFETCH(double, seconds);
        QFETCH(QString, text);
        QCOMPARE(nonagrid::timeLeftText(seconds), text);
    }

    // A long job's dialog says the steps so far, their rate and, where the
    // steps to come are known, the time left; its bar follows those steps.
    void aLongJobSaysItsStepsTheirRateAndTheTimeLeft()
    {
        QWidget owner;
        BackgroundJob job(&owner);
        // Written by timers in the event loop and read by the work while that loop runs, hence
        // atomic.
        std::atomic<bool> release{false};
        QString seen;
        int bar = -1;
        job.showProgress = [&](QProgressDialog& progress) {
            progress.show();
            // As a child of the dialog the timer dies with it, so the lambda never reads a dialog
            // that is gone.
            auto* look = new QTimer(&progress);
            QObject::connect(look, &QTimer::timeout, &progress, [&] {
                seen = job.progressText();
                bar = progress.value();
                // The time left is the last part to appear, so the work is held until a tick has
                // seen the full text; the bar is read in that same tick.
                if (seen.contains(QStringLiteral("left")))
                    release = true;
            });
            look->start(20);
        };
        QTimer::singleShot(30000, [&] { release = true; }); // the test fails on the text then
        const bool done = job.run(
            [&](const std::atomic<bool>& cancel, nonagrid::CountProgress& progress) {
                // The count stays fixed at 2500 of the 10000 expected, so the bar's value is
                // certain while the rate falls as time passes.
                progress.steps = 2500;
                while (!release && !cancel)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                return true;
            },
            QStringLiteral("Searching..."), 10000);
        QVERIFY(done);
        const QStringList lines = seen.split(u'\n');
        // A failing QCOMPARE returns from the test, so the indexing below stays within the list.
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0], QStringLiteral("Searching..."));
        // The rate depends on the time elapsed, so just the fixed parts around it are checked.
        QVERIFY2(lines[1].startsWith(QStringLiteral("2,500 steps, ")) && lines[1].endsWith(QStringLiteral(" steps/s")),
                 qPrintable(lines[1]));
        QVERIFY2(lines[2].startsWith(QStringLiteral("about ")) && lines[2].endsWith(QStringLiteral(" left")),
                 qPrintable(lines[2]));
        QCOMPARE(bar, 250); // a quarter of the steps expected, of 1000
        QVERIFY(job.progressText().isEmpty()); // the dialog is gone
    }

    void theChineseTextsAreTheSourceTexts()
    {
        nonagrid::useLanguage(*nonagrid::findLanguage(QStringLiteral("zh_TW")));
        const QString rate = nonagrid::stepsAndRateText(2000, 2.0);
        const QString left = nonagrid::timeLeftText(125);
        // English comes back before the comparisons, because a failing one returns at once and
        // would leave Chinese set for the tests that follow.
        nonagrid::useLanguage(*nonagrid::findLanguage(QStringLiteral("en")));
        QCOMPARE(rate, QStringLiteral("2,000 步，每秒 1,000 步"));
        QCOMPARE(left, QStringLiteral("約剩 2 分 5 秒"));
    }

    // The share a bar shows never goes back and stays short of the whole
    // while the work goes on.
    void theShownShareNeverGoesBackNorPastTheEnd_data()
    {
        // A test column needs a type known to Qt's metatype system, which the declaration at the
        // top provides.
        QTest::addColumn<std::vector<double>>("shares");
        QTest::addColumn<std::vector<double>>("shown");
        QTest::newRow("rising") << std::vector<double>{0.1, 0.4, 0.7} << std::vector<double>{0.1, 0.4, 0.7};
        QTest::newRow("back from a half to a quarter")
            << std::vector<double>{0.5, 0.25, 0.6} << std::vector<double>{0.5, 0.5, 0.6};
        // Shares of 1.0 and 1.2 both show as 0.999, so the bar cannot look finished early.
        QTest::newRow("the whole before the end")
            << std::vector<double>{0.9, 1.0, 1.2} << std::vector<double>{0.9, 0.999, 0.999};
        QTest::newRow("below nothing") << std::vector<double>{-0.5, 0.2} << std::vector<double>{0.0, 0.2};
        // NaN compares false with everything, so it must neither be shown nor block later shares:
        // 0.3 stays, then 0.4 raises it.
        QTest::newRow("not a number")
            << std::vector<double>{0.3, std::nan(""), 0.4} << std::vector<double>{0.3, 0.3, 0.4};
    }
    void theShownShareNeverGoesBackNorPastTheEnd()
    {
        QFETCH(std::vector<double>, shares);
        QFETCH(std::vector<double>, shown);
        // One object takes the whole row, since each result depends on the share shown before.
        nonagrid::ShownShare bar;
        std::vector<double> got;
        for (double share : shares)
            got.push_back(bar.next(share));
        QCOMPARE(got, shown);
        bar.reset();
        // 0.1 is below the last share shown in each row, so it would come back larger if reset()
        // kept the old one.
        QCOMPARE(bar.next(0.1), 0.1); // a new count starts from nothing
    }
};

// The Q_OBJECT class is defined in a .cpp file, so the moc output has to be included here for its
// meta-object code to be built.
QTEST_MAIN(ProgressTextTest)
#include "progress_text_test.moc"
