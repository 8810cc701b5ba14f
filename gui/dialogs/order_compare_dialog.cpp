#include "order_compare_dialog.h"

#include "command_table.h"
#include "resources.h"
#include "search_order.h"
#include "settings_store.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QHorizontalBarSeries>
#include <QLogValueAxis>
#include <QPushButton>
#include <QTableWidget>
#include <QThreadPool>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrent>

#include <cmath>

namespace {

// The one thread every comparison counts from: OpenMP keeps a team of
// threads for each thread that starts one, and the allocator memory for
// each of those, so counts started from ever new threads would leave both
// behind.
QThreadPool& countingThread()
{
    static QThreadPool* const pool = [] {
        auto* one = new QThreadPool;
        one->setMaxThreadCount(1);
        one->setExpiryTimeout(-1); // never ends, so neither does its team
        return one;
    }();
    return *pool;
}

constexpr int kPollInterval = 100; // ms between looks at the running order's progress

QString orderText(int row) { return res::orderText(nonagrid::kSearchOrders[row]); }

} // namespace

OrderCompareDialog::OrderCompareDialog(const nonagrid::CellValues& puzzle, const nonagrid::EmptyList& cells,
                                       QWidget* parent, long long cap)
    : QDialog(parent), values(puzzle), list(cells), stepCap(cap)
{
    setWindowTitle(res::translated(res::kCompareCaption));
    const int orders = int(nonagrid::kSearchOrders.size());

    table = new QTableWidget(orders, ColumnCount, this);
    table->setHorizontalHeaderLabels({res::translated(res::kCompareOrder), res::translated(res::kCompareSteps),
                                      res::translated(res::kCompareFirstSolution),
                                      res::translated(res::kCompareSolutions), res::translated(res::kCompareTime)});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStretchLastSection(true);

    bars = new QBarSet(res::translated(res::kCompareSteps));
    QStringList names;
    for (int row = 0; row < orders; ++row) {
        setCell(row, OrderColumn, orderText(row));
        setCell(row, StepsColumn, res::translated(res::kCompareWaiting));
        names.prepend(orderText(row)); // the first category is the bottom bar
        bars->append(1); // the axis's start: no bar until the figure is known
    }
    auto* series = new QHorizontalBarSeries;
    series->append(bars);
    series->setLabelsVisible(true);
    series->setLabelsFormat(QStringLiteral("@value"));
    series->setLabelsPrecision(16); // every digit of the figure
    series->setLabelsPosition(QAbstractBarSeries::LabelsInsideEnd);
    bars->setLabelColor(Qt::white);

    chart = new QChart;
    chart->addSeries(series);
    chart->legend()->hide();
    auto* orderAxis = new QBarCategoryAxis;
    orderAxis->append(names);
    // Reversed, as Qt needs it for each label to stand by its bar.
    orderAxis->setReverse(true);
    chart->addAxis(orderAxis, Qt::AlignLeft);
    series->attachAxis(orderAxis);
    stepAxis = new QLogValueAxis;
    stepAxis->setBase(10);
    stepAxis->setLabelFormat(QStringLiteral("%.0e"));
    stepAxis->setTitleText(res::translated(res::kCompareAxis));
    stepAxis->setRange(1, 10);
    chart->addAxis(stepAxis, Qt::AlignBottom);
    series->attachAxis(stepAxis);
    auto* view = new QChartView(chart, this);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(560, 260);

    button = new QPushButton(res::translated(res::kCompareCancel), this);
    connect(button, &QPushButton::clicked, this, [this] {
        if (working)
            cancel();
        else
            close();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table);
    layout->addWidget(view, 1);
    layout->addWidget(button, 0, Qt::AlignRight);
    resize(fittedToPrimaryScreen(QSize(860, 540), QSize(860, 540)));

    poll.setInterval(kPollInterval);
    connect(&poll, &QTimer::timeout, this, &OrderCompareDialog::showProgress);
}

OrderCompareDialog::~OrderCompareDialog()
{
    cancelFlag = true;
    work.waitForFinished();
}

void OrderCompareDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    start();
}

void OrderCompareDialog::start()
{
    if (started)
        return;
    started = true;
    working = true;
    button->setText(res::translated(res::kCompareCancel));
    poll.start();
    // One order after another, each on the puzzle's own copy and on every
    // core. The figures come back to the UI thread queued
    // to this dialog, which waits for the worker before it goes.
    work = QtConcurrent::run(&countingThread(), [this] {
        for (int row = 0; row < int(nonagrid::kSearchOrders.size()) && !cancelFlag; ++row) {
            running = row;
            QElapsedTimer clock;
            clock.start();
            const nonagrid::SearchOrder order = nonagrid::kSearchOrders[row];
            const nonagrid::OrderFigures figures =
                nonagrid::countOrder(order, values, list, 0, stepCap,
                                     &progress[row], &cancelFlag);
            const double seconds = clock.nsecsElapsed() / 1e9;
            if (figures.interrupted || cancelFlag)
                break;
            QMetaObject::invokeMethod(this, [this, row, figures, seconds] { orderDone(row, figures, seconds); },
                                      Qt::QueuedConnection);
        }
        running = -1;
        QMetaObject::invokeMethod(this, [this] { ended(); }, Qt::QueuedConnection);
    });
}

void OrderCompareDialog::cancel()
{
    if (!working)
        return;
    // The worker sees the flag within moments and drops what it was
    // counting; the dialog does not wait for it here, only when it goes.
    cancelFlag = true;
    ended();
}

void OrderCompareDialog::orderDone(int row, const nonagrid::OrderFigures& figures, double seconds)
{
    if (!working)
        return; // cancelled meanwhile
    done[row] = true;
    const QString exceeded = QStringLiteral("> ") + grouped(stepCap);
    setCell(row, StepsColumn, figures.exceeded ? exceeded : grouped(figures.steps));
    // The first solution's step is known whenever the search reached it,
    // the cap passed or not.
    setCell(row, FirstSolutionColumn, figures.firstSolutionStep >= 0 ? grouped(figures.firstSolutionStep)
                                      : figures.exceeded            ? exceeded
                                                                    : res::translated(res::kCompareNone));
    setCell(row, SolutionsColumn,
            figures.solutionsTimed ? res::translated(res::kComparePartialSolutions).arg(grouped(figures.solutions))
                                   : grouped(figures.solutions) + (figures.exceeded ? QStringLiteral("+") : QString()));
    setCell(row, TimeColumn, res::translated(res::kCompareSeconds).arg(seconds, 0, 'f', 2));
    const double steps = double(std::max(1LL, figures.exceeded ? stepCap : figures.steps));
    bars->replace(barOf(row), steps);
    double most = 1;
    for (int i = 0; i < bars->count(); ++i)
        most = std::max(most, bars->at(i));
    stepAxis->setRange(1, std::pow(10.0, std::ceil(std::log10(most)) + 0.5));
}

void OrderCompareDialog::ended()
{
    if (!working)
        return;
    working = false;
    poll.stop();
    for (int row = 0; row < int(done.size()); ++row)
        if (!done[row])
            setCell(row, StepsColumn, res::translated(res::kCompareCancelled));
    button->setText(res::translated(res::kCompareClose));
    emit workEnded();
}

void OrderCompareDialog::showProgress()
{
    const int row = running;
    if (row < 0 || done[row])
        return;
    setCell(row, StepsColumn,
            res::translated(res::kCompareRunning)
                .arg(grouped(std::min(progress[row].steps.load(), stepCap)),
                     QString::number(int(progress[row].covered * 100))));
}

void OrderCompareDialog::closeEvent(QCloseEvent* event)
{
    cancel();
    QDialog::closeEvent(event);
}

void OrderCompareDialog::reject()
{
    cancel();
    QDialog::reject();
}

QString OrderCompareDialog::cellText(int row, int column) const
{
    const QTableWidgetItem* item = table->item(row, column);
    return item ? item->text() : QString();
}

int OrderCompareDialog::barOf(int row) const { return bars->count() - 1 - row; }

double OrderCompareDialog::barValue(int row) const { return bars->at(barOf(row)); }

void OrderCompareDialog::setCell(int row, int column, const QString& text)
{
    QTableWidgetItem* item = table->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        if (column != OrderColumn)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        table->setItem(row, column, item);
    }
    item->setText(text);
}

QString OrderCompareDialog::grouped(long long value)
{
    const QString digits = QString::number(value < 0 ? -value : value);
    QString text;
    for (int i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += u',';
        text += digits[i];
    }
    return value < 0 ? u'-' + text : text;
}
