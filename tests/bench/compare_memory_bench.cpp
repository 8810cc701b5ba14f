// The comparison dialog run again and again on an empty board: the memory
// and the threads the program holds after each of twenty comparisons.
// Each comparison counts every order that counts its tree past a cap of
// 10^9 steps on every core.

#include "order_compare_dialog.h"
#include "search_order.h"
#include "tree_count.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

namespace {

// A line of /proc/self/status, as a number ("VmRSS" in KiB, "Threads").
long long statusField(const char* name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(name) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').front().toLongLong();
    return -1;
}

} // namespace

class CompareMemoryBench : public QObject {
    Q_OBJECT

private slots:
    void twentyComparisonsOfAnEmptyBoard()
    {
        nonagrid::EmptyList all;
        for (int i = 0; i < nonagrid::kCells; ++i)
            all.entries[all.count++] = i;
        const nonagrid::CellValues empty{};
        long long first = 0;
        for (int run = 1; run <= 20; ++run) {
            OrderCompareDialog dialog(empty, all, nullptr, 1'000'000'000);
            QSignalSpy ended(&dialog, &OrderCompareDialog::workEnded);
            dialog.show();
            // Every order counts its tree; the dialog is closed once each has
            // its figures.
            const auto counted = [&] {
                for (int row = 0; row < int(nonagrid::kSearchOrders.size()); ++row)
                    if (dialog.cellText(row, OrderCompareDialog::FirstSolutionColumn).isEmpty())
                        return false;
                return true;
            };
            QTRY_VERIFY_WITH_TIMEOUT(counted() || !ended.isEmpty(), 1'800'000);
            dialog.close();
            QApplication::processEvents();
            const long long rss = statusField("VmRSS");
            if (run == 1)
                first = rss;
            qInfo("after comparison %d: RSS %lld MB, %lld threads, %.2f x the first", run, rss / 1024,
                  statusField("Threads"), double(rss) / double(first));
        }
    }
};

QTEST_MAIN(CompareMemoryBench)
#include "compare_memory_bench.moc"
