/*
 * Counts one puzzle's search under each search order in turn and shows the figures in a table, two
 * charts and CSV text. The first show starts a worker, which writes to progress and posts
 * orderDone, orderCut and ended back to the UI thread; a timer meanwhile reads progress for the
 * row at work. The widgets, done and counted are touched on the UI thread only, so the worker must
 * go on posting its results instead of storing them. working tells whether the run still counts
 * for the display, while cancelFlag tells the worker to stop.
 */
#include "order_compare_dialog.h"

#include "command_table.h"
#include "glance_axis.h"
#include "progress_text.h"
#include "puzzle_saving.h"
#include "resources.h"
#include "search_order.h"
#include "settings_store.h"
#include "statistics_rows.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHorizontalBarSeries>
#include <QLineSeries>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QThreadPool>
#include <QVBoxLayout>
#include <QValueAxis>
#include <QtConcurrent/QtConcurrent>

#include <algorithm>
#include <cmath>

namespace {

// The one thread every comparison counts from: OpenMP keeps a team of
// threads for each thread that starts one, and the allocator memory for
// each of those, so counts started from ever new threads would leave both
// behind.
QThreadPool& countingThread()
{
    // Made on first use and never deleted, so no destructor waits for the thread when the program
    // exits.
    static QThreadPool* const pool = [] {
        auto* one = new QThreadPool;
        // With a single thread, a comparison started while another is still counting waits for its
        // turn.
        one->setMaxThreadCount(1);
        one->setExpiryTimeout(-1); // never ends, so neither does its team
        return one;
    }();
    return *pool;
}

constexpr int kPollInterval = 100; // ms between looks at the running order's progress
constexpr double kEstimateFrom = 0.01; // the share of a count counted before its time left is told

QString orderText(int row) { return res::orderText(nonagrid::kSearchOrders[row]); }

} // namespace

OrderCompareDialog::OrderCompareDialog(const nonagrid::CellValues& puzzle, const nonagrid::EmptyList& cells,
                                       QWidget* parent, long long cap)
    : QDialog(parent), values(puzzle), list(cells), stepCap(cap)
{
    setWindowTitle(res::translated(res::kCompareCaption));
    const int orders = int(nonagrid::kSearchOrders.size());

    table = new QTableWidget(orders, ColumnCount, this);
    // Labels go to columns by position, so their order must follow the column constants.
    table->setHorizontalHeaderLabels(
        {res::translated(res::kCompareOrder), res::translated(res::kCompareSteps),
         res::translated(res::kCompareFirstSolution), res::translated(res::kCompareSolutions),
         res::translated(res::kComparePlacements), res::translated(res::kCompareBacks),
         res::translated(res::kCompareForced), res::translated(res::kCompareDeadEnds),
         res::translated(res::kCompareDeepest), res::translated(res::kCompareTime)});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStretchLastSection(true);
    // As tall as its rows: the charts take the rest.
    table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);

    bars = new QBarSet(res::translated(res::kCompareSteps));
    QStringList names;
    for (int row = 0; row < orders; ++row) {
        setCell(row, OrderColumn, orderText(row));
        setCell(row, StepsColumn, res::translated(res::kCompareWaiting));
        // Names and bars run from the bottom up while table rows run from the top down; barOf
        // turns a row into its bar.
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
    nonagrid::groupChartNumbers(*chart);
    // A series must be in the chart before an axis can be attached to it, so addSeries and addAxis
    // come before attachAxis here and for the curves below.
    chart->addSeries(series);
    chart->legend()->hide();
    auto* orderAxis = new QBarCategoryAxis;
    orderAxis->append(names);
    // Reversed, as Qt needs it for each label to stand by its bar.
    orderAxis->setReverse(true);
    chart->addAxis(orderAxis, Qt::AlignLeft);
    series->attachAxis(orderAxis);
    stepAxis = std::make_unique<nonagrid::GlanceLogAxis>(*chart, Qt::AlignBottom, res::translated(res::kCompareAxis));
    stepAxis->attach(*series);
    auto* view = new QChartView(chart, this);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(420, 260);

    // How each order's tree grows: the placements that left the search at
    // each depth, a curve an order, drawn once the order is counted.
    depthChart = new QChart;
    nonagrid::groupChartNumbers(*depthChart);
    depthAxis = new QValueAxis;
    depthAxis->setTitleText(res::translated(res::kCompareDepthAxis));
    depthAxis->setLabelFormat(QStringLiteral("%.0f"));
    depthAxis->setTickType(QValueAxis::TicksDynamic);
    depthAxis->setTickAnchor(0);
    depthAxis->setTickInterval(10);
    depthAxis->setRange(1, nonagrid::kCells);
    depthChart->addAxis(depthAxis, Qt::AlignBottom);
    placementAxis = std::make_unique<nonagrid::GlanceLogAxis>(*depthChart, Qt::AlignLeft,
                                                              res::translated(res::kCompareDepthCountAxis));
    for (int row = 0; row < orders; ++row) {
        // The curves start empty but named, so the legend lists all the orders before any is
        // counted.
        auto* curve = new QLineSeries;
        curve->setName(orderText(row));
        depthChart->addSeries(curve);
        curve->attachAxis(depthAxis);
        placementAxis->attach(*curve);
        depthSeries[row] = curve;
    }
    depthChart->legend()->setAlignment(Qt::AlignRight); // the orders' names in full
    auto* depthView = new QChartView(depthChart, this);
    depthView->setRenderHint(QPainter::Antialiasing);
    depthView->setMinimumSize(420, 260);

    button = new QPushButton(res::translated(res::kCompareCancel), this);
    // One button serves as Cancel during the work and as Close after it; ended() changes its text
    // when working turns false.
    connect(button, &QPushButton::clicked, this, [this] {
        if (working)
            cancel();
        else
            close();
    });
    copyButton = new QPushButton(res::translated(res::kCompareCopyCsv), this);
    copyButton->setEnabled(false);
    connect(copyButton, &QPushButton::clicked, this, &OrderCompareDialog::copyCsv);
    saveButton = new QPushButton(res::translated(res::kCompareSaveCsv), this);
    saveButton->setEnabled(false);
    connect(saveButton, &QPushButton::clicked, this, &OrderCompareDialog::saveCsvAsked);
    // This function, showWarning and countOrder are members that can be replaced after
    // construction; countOrder has to be in place before the first show, which starts the worker.
    chooseCsvFile = [this](const QString& suggested) {
        return QFileDialog::getSaveFileName(this, res::translated(res::kCompareSaveCaption), suggested,
                                            res::translated(res::kCsvFilter));
    };
    showWarning = [this](const QString& message) { QMessageBox::warning(this, res::kAppName, message); };
    // Runs on the worker thread, so a replacement must not touch widgets. It should return soon
    // after cancel turns true, because the destructor waits for it.
    countOrder = [this](nonagrid::SearchOrder order, nonagrid::CountProgress& shown, const std::atomic<bool>& cancel) {
        return nonagrid::countOrderStatistics(order, this->values, this->list, 0, this->stepCap, &shown, &cancel);
    };

    auto* charts = new QHBoxLayout;
    charts->addWidget(view, 2);
    charts->addWidget(depthView, 3); // room for its legend
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(copyButton);
    buttons->addWidget(saveButton);
    buttons->addStretch(1);
    buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table);
    layout->addLayout(charts, 1);
    layout->addLayout(buttons);
    resize(fittedToPrimaryScreen(QSize(1280, 640), QSize(1280, 640)));

    poll.setInterval(kPollInterval);
    connect(&poll, &QTimer::timeout, this, &OrderCompareDialog::showProgress);
}

OrderCompareDialog::~OrderCompareDialog()
{
    // The worker uses this dialog's members, so it must finish before they go. The flag is raised
    // first, or the wait could last for all the remaining orders. Calls still queued to the dialog
    // are dropped with it.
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
    // A dialog can be shown more than once; a second worker would write to the same progress
    // entries as the first.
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
        // The flag is looked at between orders as well, so no further order starts after a cancel.
        for (int row = 0; row < int(nonagrid::kSearchOrders.size()) && !cancelFlag; ++row) {
            // Tells showProgress which row to read; set before the count begins.
            running = row;
            QElapsedTimer clock;
            clock.start();
            const nonagrid::SearchOrder order = nonagrid::kSearchOrders[row];
            const nonagrid::OrderStatistics figures = countOrder(order, progress[row], cancelFlag);
            const double seconds = clock.nsecsElapsed() / 1e9;
            // A count that finishes just as the flag goes up is treated as cut: its row is not
            // filled in, but its figures still reach the CSV.
            if (figures.interrupted || cancelFlag) {
                // The figures are captured by value, since the loop's own variable is gone by the
                // time the UI thread runs the call.
                QMetaObject::invokeMethod(this, [this, row, figures] { orderCut(row, figures); },
                                          Qt::QueuedConnection);
                break;
            }
            QMetaObject::invokeMethod(this, [this, row, figures, seconds] { orderDone(row, figures, seconds); },
                                      Qt::QueuedConnection);
        }
        running = -1;
        // Queued calls arrive in the order they were posted, so this one comes after the last
        // orderDone. After a cancel, ended() has already run and this call does nothing.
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
    // Updates the dialog at once; the worker may still be counting at this point.
    ended();
}

void OrderCompareDialog::orderDone(int row, const nonagrid::OrderStatistics& figures, double seconds)
{
    if (!working)
        return; // cancelled meanwhile
    done[row] = true;
    counted[row] = figures;
    // One counted order is enough for a CSV, so the buttons need not wait for the rest.
    copyButton->setEnabled(true);
    saveButton->setEnabled(true);
    const QString exceeded = exceededText();
    setCell(row, StepsColumn, figures.exceeded ? exceeded : grouped(figures.steps));
    // The first solution's step is known whenever the search reached it,
    // the cap passed or not.
    setCell(row, FirstSolutionColumn, figures.firstSolutionStep >= 0 ? grouped(figures.firstSolutionStep)
                                      : figures.exceeded            ? exceeded
                                                                    : res::translated(res::kCompareNone));
    // Past the cap, those of the steps up to it, marked as a part.
    setCell(row, SolutionsColumn,
            figures.exceeded ? partialSolutionsText(figures.solutions) : grouped(figures.solutions));
    const nonagrid::SearchStatistics& statistics = figures.statistics;
    setCell(row, PlacementsColumn, statisticText(statistics.placements, figures.exceeded));
    setCell(row, BacksColumn, statisticText(statistics.backs, figures.exceeded));
    setCell(row, ForcedColumn, statisticText(statistics.forced, figures.exceeded));
    setCell(row, DeadEndsColumn, statisticText(statistics.deadEnds, figures.exceeded));
    setCell(row, DeepestColumn, statisticText(std::uint64_t(statistics.deepest), figures.exceeded));
    setCell(row, TimeColumn, res::translated(res::kCompareSeconds).arg(seconds, 0, 'f', 2));
    // An order past the cap is drawn at the cap, the least its length can be. The floor of 1 is
    // there because a logarithmic axis has no place for 0.
    const double steps = double(std::max(1LL, figures.exceeded ? stepCap : figures.steps));
    bars->replace(barOf(row), steps);
    // The largest bar is looked for among all the rows, as the axis must fit the earlier orders
    // too. With 250,000 steps as the most, the axis runs a little past 1M, the next power of ten.
    double most = 1;
    for (int i = 0; i < bars->count(); ++i)
        most = std::max(most, bars->at(i));
    stepAxis->showUpTo(most);

    QList<QPointF> curve;
    for (int depth = 1; depth <= statistics.deepest; ++depth)
        if (const std::uint64_t placed = statistics.placementsByDepth[depth]; placed > 0) // none has no logarithm
            curve.append(QPointF(depth, double(placed)));
    // Replaces the whole curve; depths without placements have no point, so the line runs straight
    // across them.
    depthSeries[row]->replace(curve);
    // Both depth axes are fitted to all the orders known so far, so that a shallow order counted
    // later does not push a deeper curve out of view.
    int deepest = 1;
    double mostPlaced = 1;
    for (const std::optional<nonagrid::OrderStatistics>& known : counted)
        if (known) {
            deepest = std::max(deepest, known->statistics.deepest);
            for (int depth = 1; depth <= known->statistics.deepest; ++depth)
                mostPlaced = std::max(mostPlaced, double(known->statistics.placementsByDepth[depth]));
        }
    // At least 2, since a range from 1 to 1 would have no length.
    depthAxis->setRange(1, std::max(deepest, 2));
    // Keeps the ticks apart: a depth of 45 gets one every 10, 25 one every 5, and 8 one at each
    // depth.
    depthAxis->setTickInterval(deepest > 40 ? 10 : deepest > 10 ? 5 : 1);
    placementAxis->showUpTo(mostPlaced);
}

// Keeps the figures of an order stopped partway for the CSV alone; its table row reads as
// cancelled. After cancel() this arrives with working already false, so working is not tested here
// as it is in orderDone.
void OrderCompareDialog::orderCut(int row, const nonagrid::OrderStatistics& figures)
{
    if (done[row])
        return;
    counted[row] = figures;
    copyButton->setEnabled(true);
    saveButton->setEnabled(true);
}

QString OrderCompareDialog::exceededText() const { return QStringLiteral("> ") + grouped(stepCap); }

QString OrderCompareDialog::partialSolutionsText(long long solutions)
{
    return res::translated(res::kComparePartialSolutions).arg(grouped(solutions));
}

// A plus sign marks a count that covers just the steps up to the cap: 1234567 reads 1,234,567+.
QString OrderCompareDialog::statisticText(std::uint64_t value, bool exceeded) const
{
    return grouped(static_cast<long long>(value)) + (exceeded ? QStringLiteral("+") : QString());
}

// Reached from cancel() and from the worker's last call; whichever comes first does the work, so
// workEnded is emitted once.
void OrderCompareDialog::ended()
{
    if (!working)
        return;
    working = false;
    poll.stop();
    // After a full run each row is done and the loop changes nothing; after a cancel it marks the
    // order at work and those still waiting.
    for (int row = 0; row < int(done.size()); ++row)
        if (!done[row]) {
            setCell(row, StepsColumn, res::translated(res::kCompareCancelled));
            if (!cellText(row, TimeColumn).isEmpty())
                setCell(row, TimeColumn, QString()); // no longer at work
        }
    button->setText(res::translated(res::kCompareClose));
    emit workEnded();
}

void OrderCompareDialog::showProgress()
{
    const int row = running;
    // A negative row means that no order is at work. A done row can still be the running one for a
    // moment, until the worker moves on, and its final figures must not be overwritten.
    if (row < 0 || done[row])
        return;
    // A new order gets a fresh clock and a fresh share, or its rate and time left would carry over
    // from the order before. This clock starts at the first look, so it can run slightly behind
    // the worker's, which gives the final time.
    if (row != clockedRow) {
        clockedRow = row;
        runningClock.start();
        shownShare.reset();
    }
    const double seconds = double(runningClock.nsecsElapsed()) / 1e9;
    // Past the cap, a step count and time left no longer apply, so the row changes to the cap and
    // the figures still growing.
    if (progress[row].pastCap.load(std::memory_order_relaxed)) {
        showWalkToCap(row, progress[row], seconds);
        return;
    }
    // Never past the cap, where the count stops.
    const long long steps = std::clamp(progress[row].steps.load(), 0LL, stepCap);
    QString text = nonagrid::stepsAndRateText(steps, seconds);
    // The share of the tree counted tells the steps to come once it is
    // more than a glimpse of the start.
    const double share = shownShare.next(progress[row].covered.load());
    // The total is the steps divided by the share: 2,000,000 steps at a share of 0.04 make
    // 50,000,000 in all. The lower bound also keeps a share of 0 out of the division.
    if (share >= kEstimateFrom)
        if (const std::optional<double> left =
                nonagrid::secondsLeft(steps, seconds, static_cast<long long>(double(steps) / share)))
            text = res::translated(res::kCompareProgressParts).arg(text, nonagrid::timeLeftText(*left));
    setCell(row, StepsColumn, res::translated(res::kCompareRunning).arg(text));
}

void OrderCompareDialog::showWalkToCap(int row, const nonagrid::CountProgress& shown, double seconds)
{
    // The steps are past the cap; the first solution's step shows once the
    // walk has reached it, the solutions as a part that grows. The
    // statistics wait for the walk's end, the time says it goes on.
    setCell(row, StepsColumn, exceededText());
    const long long first = shown.firstSolutionStep.load(std::memory_order_relaxed);
    // Negative until the first solution is found, and the cell stays empty meanwhile; step 0 would
    // count as found.
    setCell(row, FirstSolutionColumn, first >= 0 ? grouped(first) : QString());
    setCell(row, SolutionsColumn, partialSolutionsText(shown.solutions.load(std::memory_order_relaxed)));
    setCell(row, TimeColumn,
            res::translated(res::kCompareRunning).arg(res::translated(res::kCompareSeconds).arg(seconds, 0, 'f', 2)));
}

void OrderCompareDialog::closeEvent(QCloseEvent* event)
{
    cancel();
    QDialog::closeEvent(event);
}

// Escape reaches a dialog as reject(), so the work is cancelled here too. If closeEvent has done
// so already, cancel() finds working false and returns.
void OrderCompareDialog::reject()
{
    cancel();
    QDialog::reject();
}

QString OrderCompareDialog::cellText(int row, int column) const
{
    // A cell that was never written has no item, which reads as empty text.
    const QTableWidgetItem* item = table->item(row, column);
    return item ? item->text() : QString();
}

// With four orders, row 0 is bar 3 and row 3 is bar 0.
int OrderCompareDialog::barOf(int row) const { return bars->count() - 1 - row; }

double OrderCompareDialog::barValue(int row) const { return bars->at(barOf(row)); }

QList<QPointF> OrderCompareDialog::depthCurve(int row) const { return depthSeries[row]->points(); }

QStringList OrderCompareDialog::stepAxisLabels() const { return stepAxis->labels(); }

QStringList OrderCompareDialog::depthAxisLabels() const { return placementAxis->labels(); }

// Used only for the CSV rows and the suggested file name; the counts do not depend on it.
void OrderCompareDialog::setSource(int number, const QString& path)
{
    puzzleNumber = number;
    puzzlePath = path;
}

// Orders without figures get no line, so a CSV taken during the run holds just the orders finished
// by then. An order that was cut is written with the figures it reached.
QString OrderCompareDialog::csvText() const
{
    std::string text = std::string(nonagrid::kStatsHeader) + "\n";
    for (int row = 0; row < int(counted.size()); ++row)
        if (counted[row])
            text += nonagrid::statsCsvRow(puzzleNumber, nonagrid::kSearchOrders[row], *counted[row]) + "\n";
    return QString::fromStdString(text);
}

void OrderCompareDialog::copyCsv() { QGuiApplication::clipboard()->setText(csvText()); }

// Returns nothing on success, otherwise the reason, which saveCsvAsked puts into its warning.
std::optional<QString> OrderCompareDialog::saveCsv(const QString& path) const
{
    return writeWholeFile(path, csvText().toUtf8());
}

QString OrderCompareDialog::suggestedCsvPath() const
{
    const QFileInfo puzzle(puzzlePath);
    // For puzzle 3 of a file day.txt the base is day-3, for puzzle 1 just day. Only the last
    // suffix is dropped, so a.b.txt gives a.b.
    QString base = puzzlePath.isEmpty() ? QStringLiteral("nonagrid") : puzzle.completeBaseName();
    if (puzzleNumber > 1)
        base += u'-' + QString::number(puzzleNumber);
    const QDir folder = puzzlePath.isEmpty() ? QDir::current() : puzzle.absoluteDir();
    return folder.filePath(res::translated(res::kCompareCsvName).arg(base));
}

void OrderCompareDialog::saveCsvAsked()
{
    const QString path = chooseCsvFile(suggestedCsvPath());
    // An empty path means that the file dialog was cancelled, which is no failure and gets no
    // message.
    if (path.isEmpty())
        return;
    if (const std::optional<QString> failed = saveCsv(path))
        showWarning(res::translated(res::kCannotSave).arg(QDir::toNativeSeparators(path), *failed));
}

// Creates the item at the first write and reuses it afterwards, so the alignment is set once. The
// table owns the item from setItem on.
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

QString OrderCompareDialog::grouped(long long value) { return nonagrid::groupedCount(value); }
