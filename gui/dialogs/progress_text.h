#pragma once

// The texts of a long count's progress, in the language in use: the steps
// so far with their rate, and the time left where the steps to come are
// known or estimated. Shared by every dialog that shows a count at work.

#include <QString>

#include <optional>

namespace nonagrid {

// A count with its thousands grouped by commas, in every language.
QString groupedCount(long long value);

// "1,234,567 steps, 345,678 steps/s": the steps counted in seconds of work;
// the rate is left out until there is time to take it from.
QString stepsAndRateText(long long steps, double seconds);

// The seconds still to go when steps of expected took seconds, at the same
// rate; none while nothing is counted yet or once expected is reached (an
// estimate of the steps can fall short).
std::optional<double> secondsLeft(long long steps, double seconds, long long expected);

// "about 2 min 5 s left", to the two largest units.
QString timeLeftText(double seconds);

// The share to show of a count whose last figure is not known yet: never
// back from the share shown before, and short of the whole until it ends.
class ShownShare {
public:
    // The share to show now, 0..1, given the work's own: below 1 always.
    double next(double share);
    double value() const { return shown; }
    void reset() { shown = 0.0; }

private:
    double shown = 0.0;
};

} // namespace nonagrid
