#include "glance_axis.h"

#include <QAbstractSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QTextDocument>
#include <QLocale>
#include <QLogValueAxis>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace nonagrid {

QString shortCount(double value)
{
    if (value < 0)
        return u'-' + shortCount(-value);
    static constexpr std::array<const char*, 7> kUnits{"", "k", "M", "G", "T", "P", "E"};
    if (value >= 1000) {
        // Three significant digits first, so that 999,999 reads 1M.
        const double unit = std::pow(10.0, std::floor(std::log10(value)) - 2);
        value = std::round(value / unit) * unit;
    }
    std::size_t thousands = 0;
    while (value >= 1000 && thousands + 1 < kUnits.size()) {
        value /= 1000;
        ++thousands;
    }
    return QString::number(value, 'g', 3) + QLatin1String(kUnits[thousands]);
}

void groupChartNumbers(QChart& chart)
{
    chart.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    chart.setLocalizeNumbers(true);
}

namespace {

// The powers of ten labelled up to 10^top, every stride-th: 1 and 10^top
// always, the others at least stride powers apart.
std::vector<int> labelledPowers(int top, int stride)
{
    std::vector<int> powers;
    for (int k = 0; k <= top - stride; k += stride)
        powers.push_back(k);
    powers.push_back(top);
    return powers;
}

} // namespace

GlanceLogAxis::GlanceLogAxis(QChart& chart, Qt::Alignment alignment, const QString& title)
    : chart(chart), scale(new QLogValueAxis), shown(new QCategoryAxis),
      horizontal(alignment == Qt::AlignBottom || alignment == Qt::AlignTop)
{
    scale->setBase(10);
    scale->setVisible(false);
    chart.addAxis(scale, alignment);
    shown->setTitleText(title);
    shown->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    chart.addAxis(shown, alignment);
    // A label that does not fit its share of the axis is cut short by the
    // chart; a new size of the plot may take more or fewer labels.
    plotWatch = QObject::connect(&chart, &QChart::plotAreaChanged, shown, [this](const QRectF& plot) {
        const int wanted = strideFor(horizontal ? plot.width() : plot.height());
        if (wanted != stride) {
            stride = wanted;
            relabel();
        }
    });
    showUpTo(1);
}

GlanceLogAxis::~GlanceLogAxis() { QObject::disconnect(plotWatch); }

void GlanceLogAxis::attach(QAbstractSeries& series) { series.attachAxis(scale); }

int GlanceLogAxis::strideFor(double length) const
{
    // Not laid out in a view that shows it yet: every label.
    const QList<QGraphicsView*> views = chart.scene() ? chart.scene()->views() : QList<QGraphicsView*>();
    if (length <= 0 || std::none_of(views.begin(), views.end(), [](const QGraphicsView* v) { return v->isVisible(); }))
        return 1;
    // Measured as the chart measures a label: a text item of the labels'
    // font with a half-pixel margin.
    QGraphicsTextItem item;
    item.document()->setDocumentMargin(0.5);
    item.setFont(shown->labelsFont());
    double widest = 0;
    for (int k = 0; k <= top; ++k) {
        item.setPlainText(shortCount(std::pow(10.0, k)));
        const QRectF extent = item.boundingRect();
        widest = std::max(widest, horizontal ? extent.width() : extent.height());
    }
    // The chart gives each label an equal share of the axis, one share
    // more than there are labels, less a padding on either side; a
    // little more is kept for rounding.
    constexpr double kPaddings = 2 * 4.0 + 1.0;
    for (int s = 1; s < top; ++s)
        if (length / double(labelledPowers(top, s).size() + 1) - kPaddings >= widest)
            return s;
    return std::max(1, top);
}

void GlanceLogAxis::relabel()
{
    for (const QString& label : shown->categoriesLabels())
        shown->remove(label);
    shown->setStartValue(-1);
    // The shown axis is linear in the exponent: 10^k stands at k.
    for (const int k : labelledPowers(top, stride))
        shown->append(shortCount(std::pow(10.0, k)), k);
    shown->setRange(0, top + 0.5);
}

void GlanceLogAxis::showUpTo(double most)
{
    top = int(std::ceil(std::log10(std::max(most, 10.0))));
    scale->setRange(1, std::pow(10.0, top + 0.5));
    const QRectF plot = chart.plotArea();
    stride = strideFor(horizontal ? plot.width() : plot.height());
    relabel();
}

QStringList GlanceLogAxis::labels() const { return shown->categoriesLabels(); }

} // namespace nonagrid
