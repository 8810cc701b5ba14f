/*
 * Turns the raw figures of a running count, its steps, seconds and share, into what a progress
 * display shows. The text functions group large numbers through one helper and take their wording
 * from the translated resources. Only the share keeps state between calls, so a new count needs a
 * fresh one or a reset.
 */
#include "progress_text.h"

#include "resources.h"

#include <algorithm>
#include <cmath>

namespace nonagrid {

namespace {

// Below a tenth of a second the rate says more about the start than the work.
constexpr double kRateAfter = 0.1;
// The most a share under way shows: 100 % is for the end alone.
constexpr double kUnfinished = 0.999;

} // namespace

QString groupedCount(long long value)
{
    const QString digits = QString::number(value);
    const int sign = value < 0 ? 1 : 0;
    QString text = digits.left(sign);
    for (int i = sign; i < digits.size(); ++i) {
        // Looks at the digits still to come, so 1234567 gets commas before the 2 and the 5; the
        // test against sign keeps one from leading 123456.
        if (i > sign && (digits.size() - i) % 3 == 0)
            text += u',';
        text += digits[i];
    }
    return text;
}

QString stepsAndRateText(long long steps, double seconds)
{
    const QString counted = res::translated(res::kProgressSteps).arg(groupedCount(steps));
    // Negated so that a NaN also drops the rate.
    if (!(seconds >= kRateAfter))
        return counted;
    const auto rate = static_cast<long long>(std::llround(double(steps) / seconds));
    return res::translated(res::kProgressStepsAndRate).arg(counted, groupedCount(rate));
}

std::optional<double> secondsLeft(long long steps, double seconds, long long expected)
{
    if (steps <= 0 || !(seconds > 0) || expected <= steps)
        return std::nullopt;
    // 200 steps of 500 in 4 s leave 4 * 300 / 200 = 6 s.
    return seconds * double(expected - steps) / double(steps);
}

QString timeLeftText(double seconds)
{
    // Rounded up before the unit is chosen, so 59.2 s reads as 1 min 0 s.
    const auto whole = static_cast<long long>(std::ceil(std::max(seconds, 0.0)));
    constexpr long long kMinute = 60, kHour = 60 * kMinute, kDay = 24 * kHour;
    QString span;
    if (whole < kMinute)
        span = res::translated(res::kCompareSeconds).arg(whole);
    else if (whole < kHour)
        span = res::translated(res::kSpanMinutes).arg(whole / kMinute).arg(whole % kMinute);
    else if (whole < kDay)
        span = res::translated(res::kSpanHours).arg(whole / kHour).arg(whole % kHour / kMinute);
    else
        span = res::translated(res::kSpanDays).arg(groupedCount(whole / kDay)).arg(whole % kDay / kHour);
    return res::translated(res::kProgressTimeLeft).arg(span);
}

double ShownShare::next(double share)
{
    // A NaN or infinite share keeps the last one.
    if (std::isfinite(share))
        shown = std::max(shown, std::clamp(share, 0.0, kUnfinished));
    return shown;
}

} // namespace nonagrid
