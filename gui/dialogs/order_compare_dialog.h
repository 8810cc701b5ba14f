#pragma once

// The comparison of the search orders: the puzzle searched to the end in
// each order, off the UI thread, one order after another, the figures and
// the statistics of each search filled in as each finishes, in a table, a
// bar chart of the steps and a chart of the placements at each depth; the
// table copied or saved as the terminal program's --stats writes it.

#include "board.h"
#include "order_count.h"
#include "progress_text.h"
#include "search_count.h"
#include "search_statistics.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QFuture>
#include <QList>
#include <QPointF>
#include <QTimer>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QBarSet;
class QChart;
class QLineSeries;
class QPushButton;
class QTableWidget;
class QValueAxis;

namespace nonagrid {
class GlanceLogAxis;
}

class OrderCompareDialog : public QDialog {
    Q_OBJECT

public:
    // The columns of the table, one row per order in the order of
    // nonagrid::kSearchOrders.
    enum Column {
        OrderColumn,
        StepsColumn,
        FirstSolutionColumn,
        SolutionsColumn,
        PlacementsColumn,
        BacksColumn,
        ForcedColumn,
        DeadEndsColumn,
        DeepestColumn,
        TimeColumn,
        ColumnCount
    };

    // values: the puzzle as loaded; an order not ended by stepCap steps is
    // shown as exceeding it. The work starts when the dialog is shown.
    OrderCompareDialog(const nonagrid::CellValues& values, const nonagrid::EmptyList& list, QWidget* parent = nullptr,
                       long long stepCap = nonagrid::kOrderStepCap);
    // Stops the work and waits for it.
    ~OrderCompareDialog() override;

    // The puzzle's number in its file (from 1), for the table's puzzle
    // field, and its file, beside which the table is offered to be saved.
    void setSource(int puzzleNumber, const QString& puzzlePath);

    // Starts the work, once; showing the dialog does it.
    void start();
    bool isWorking() const { return working; }
    // Stops the work at once; the orders not finished say so.
    void cancel();

    QString cellText(int row, int column) const;
    // The bar of an order: its steps, 1 (the axis's start) until known.
    double barValue(int row) const;
    // The curve of an order: its placements at each depth, from depth 1;
    // none until known.
    QList<QPointF> depthCurve(int row) const;
    // The labels of the steps' and of the placements' axes, lowest first.
    QStringList stepAxisLabels() const;
    QStringList depthAxisLabels() const;

    // The table as --stats writes it: its header, then a row for each
    // order counted, a search cut short marked as such.
    QString csvText() const;
    // Puts csvText() on the clipboard (the Copy button).
    void copyCsv();
    // Writes csvText() to path whole or not at all; nothing when written,
    // else why not.
    std::optional<QString> saveCsv(const QString& path) const;
    // The Save button's file: asked of the user, suggested the name beside
    // the puzzle; empty when the user gives none. A test sets its own.
    std::function<QString(const QString& suggested)> chooseCsvFile;
    std::function<void(const QString& message)> showWarning;
    // Counts an order on the worker thread, keeping progress up to date:
    // nonagrid::countOrderStatistics on the puzzle to the cap. A test can
    // drive the progress its own way.
    std::function<nonagrid::OrderStatistics(nonagrid::SearchOrder order, nonagrid::CountProgress& progress,
                                            const std::atomic<bool>& cancel)>
        countOrder;

    // A count with its thousands grouped by commas, in every language.
    static QString grouped(long long value);

signals:
    // The work is over: every order finished, or the rest cancelled.
    void workEnded();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void orderDone(int row, const nonagrid::OrderStatistics& figures, double seconds);
    // A row's figures so far, cut short by Cancel: kept for the CSV.
    void orderCut(int row, const nonagrid::OrderStatistics& figures);
    void saveCsvAsked();
    // A count past the cap is a lower bound, and says so.
    QString statisticText(std::uint64_t value, bool exceeded) const;
    // The steps of an order past the cap, and the solutions of the steps up
    // to it, marked as a part.
    QString exceededText() const;
    static QString partialSolutionsText(long long solutions);
    // Past the cap, what the walk to it has found so far.
    void showWalkToCap(int row, const nonagrid::CountProgress& shown, double seconds);
    QString suggestedCsvPath() const;
    void ended();
    void showProgress();
    void setCell(int row, int column, const QString& text);
    // The bar of a row: the first order on top, as in the table.
    int barOf(int row) const;

    const nonagrid::CellValues values;
    const nonagrid::EmptyList list;
    const long long stepCap;
    QTableWidget* table;
    QChart* chart;
    QBarSet* bars;
    std::unique_ptr<nonagrid::GlanceLogAxis> stepAxis;
    QChart* depthChart;
    std::array<QLineSeries*, nonagrid::kSearchOrders.size()> depthSeries{};
    QValueAxis* depthAxis;
    std::unique_ptr<nonagrid::GlanceLogAxis> placementAxis;
    QPushButton* button;
    QPushButton* copyButton;
    QPushButton* saveButton;
    int puzzleNumber = 1;
    QString puzzlePath;
    QElapsedTimer runningClock; // since the running order was first seen running
    int clockedRow = -1;
    nonagrid::ShownShare shownShare; // the running order's
    QTimer poll;
    QFuture<void> work;
    bool started = false;
    bool working = false;
    std::atomic<bool> cancelFlag{false};
    std::atomic<int> running{-1}; // the row being counted, -1 for none
    std::array<nonagrid::CountProgress, nonagrid::kSearchOrders.size()> progress;
    std::array<bool, nonagrid::kSearchOrders.size()> done{};
    std::array<std::optional<nonagrid::OrderStatistics>, nonagrid::kSearchOrders.size()> counted;
};
