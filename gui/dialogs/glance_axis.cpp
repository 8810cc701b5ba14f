#include "glance_axis.h"

#include <QAbstractSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QLocale>
#include <QLogValueAxis>

#include <array>
#include <cmath>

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

GlanceLogAxis::GlanceLogAxis(QChart& chart, Qt::Alignment alignment, const QString& title)
    : scale(new QLogValueAxis), shown(new QCategoryAxis)
{
    scale->setBase(10);
    scale->setVisible(false);
    chart.addAxis(scale, alignment);
    shown->setTitleText(title);
    shown->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    chart.addAxis(shown, alignment);
    showUpTo(1);
}

void GlanceLogAxis::attach(QAbstractSeries& series) { series.attachAxis(scale); }

void GlanceLogAxis::showUpTo(double most)
{
    // The shown axis is linear in the exponent: 10^k stands at k.
    const int top = int(std::ceil(std::log10(std::max(most, 10.0))));
    const double end = top + 0.5;
    scale->setRange(1, std::pow(10.0, end));
    for (const QString& label : shown->categoriesLabels())
        shown->remove(label);
    shown->setStartValue(-1);
    for (int k = 0; k <= top; ++k)
        shown->append(shortCount(std::pow(10.0, k)), k);
    shown->setRange(0, end);
}

QStringList GlanceLogAxis::labels() const { return shown->categoriesLabels(); }

} // namespace nonagrid
