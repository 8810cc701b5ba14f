#pragma once

// Charts read at a glance: counts on the axes as a reader says them (1, 10,
// 100, 1k, 10k, … 1M) and on the bars with the table's separators.

#include <QMetaObject>
#include <QString>
#include <QStringList>

class QCategoryAxis;
class QChart;
class QLogValueAxis;
class QAbstractSeries;

namespace nonagrid {

// A power of ten or any count, short: below a thousand as it is, above in
// thousands (k), millions (M), billions (G) or trillions (T) to three
// significant digits at most, trailing zeros dropped: 1, 10, 999, 1k, 1.5k,
// 250k, 1M, 1T.
QString shortCount(double value);

// Makes numbers drawn by the chart itself (the labels of bars) group their
// thousands with commas, as the table does, in every language.
void groupChartNumbers(QChart& chart);

// A logarithmic axis whose labels are shortCount's: the series are drawn
// on a base-10 logarithmic axis that is hidden, and a category axis over
// the same span shows the powers of ten and their grid lines. Where the
// plot is too short for every power's label whole, it labels every second
// power (or third, ...) from 1 on, and the highest, so that no label is cut.
class GlanceLogAxis {
public:
    GlanceLogAxis(QChart& chart, Qt::Alignment alignment, const QString& title);
    ~GlanceLogAxis();
    GlanceLogAxis(const GlanceLogAxis&) = delete;
    GlanceLogAxis& operator=(const GlanceLogAxis&) = delete;
    void attach(QAbstractSeries& series);
    // Spans 1 to a little past the power of ten at or above most.
    void showUpTo(double most);
    // The labels shown, lowest first.
    QStringList labels() const;

private:
    // Every how many powers a label stands, for the plot's length.
    int strideFor(double length) const;
    void relabel();

    QChart& chart;
    QLogValueAxis* scale;
    QCategoryAxis* shown;
    bool horizontal;
    int top = 1;    // the highest power of ten
    int stride = 1; // every how many powers a label stands
    QMetaObject::Connection plotWatch;
};

} // namespace nonagrid
