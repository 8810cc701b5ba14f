#pragma once

// The comparison of the search orders: the puzzle searched to the end in
// each order, off the UI thread, one order after another, the figures
// filled in as each finishes, in a table and a bar chart of the steps.

#include "board.h"
#include "order_count.h"
#include "search_count.h"

#include <QDialog>
#include <QFuture>
#include <QTimer>

#include <array>
#include <atomic>

class QBarSet;
class QChart;
class QLogValueAxis;
class QPushButton;
class QTableWidget;

class OrderCompareDialog : public QDialog {
    Q_OBJECT

public:
    // The columns of the table, one row per order in the order of
    // nonagrid::kSearchOrders.
    enum Column { OrderColumn, StepsColumn, FirstSolutionColumn, SolutionsColumn, TimeColumn, ColumnCount };

    // values: the puzzle as loaded; an order not ended by stepCap steps is
    // shown as exceeding it. The work starts when the dialog is shown.
    OrderCompareDialog(const nonagrid::CellValues& values, const nonagrid::EmptyList& list, QWidget* parent = nullptr,
                       long long stepCap = nonagrid::kOrderStepCap);
    // Stops the work and waits for it.
    ~OrderCompareDialog() override;

    // Starts the work, once; showing the dialog does it.
    void start();
    bool isWorking() const { return working; }
    // Stops the work at once; the orders not finished say so.
    void cancel();

    QString cellText(int row, int column) const;
    // The bar of an order: its steps, 1 (the axis's start) until known.
    double barValue(int row) const;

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
    void orderDone(int row, const nonagrid::OrderFigures& figures, double seconds);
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
    QLogValueAxis* stepAxis;
    QPushButton* button;
    QTimer poll;
    QFuture<void> work;
    bool started = false;
    bool working = false;
    std::atomic<bool> cancelFlag{false};
    std::atomic<int> running{-1}; // the row being counted, -1 for none
    std::array<nonagrid::CountProgress, nonagrid::kSearchOrders.size()> progress;
    std::array<bool, nonagrid::kSearchOrders.size()> done{};
};
