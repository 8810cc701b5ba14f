#pragma once

// What every search shares beyond its order: how far a long walk goes
// between two looks at its progress and cancel flag, how often a loop of
// steps looks at the flag, and which way to a step is the cheaper.

#include <atomic>

namespace nonagrid {

// Steps a long advance or walk back takes between two looks at its
// progress and cancel flag: a few hundredths of a second in any order.
inline constexpr long long kStretch = 1 << 22;

// How often a loop looks at its cancel flag: once in this many steps of a
// search stepping one at a time, or visits of the engine's cells (each
// visit counts many steps at once), or run starts of the prefix counter.
inline constexpr unsigned kCancelCheckSteps = 1u << 16;
inline constexpr unsigned kCancelCheckVisits = 1u << 20;
inline constexpr unsigned kCancelCheckStarts = 1u << 14;

// Whether round n of a loop that looks at its flag once a period (a power
// of two) is one that looks.
constexpr bool cancelCheckDue(unsigned long long n, unsigned period) { return (n & (period - 1)) == 0; }

// Whether a set flag says stop.
inline bool isCancelled(const std::atomic<bool>* cancel)
{
    return cancel != nullptr && cancel->load(std::memory_order_relaxed);
}

// Going to a step: on forward, back step by step, or again from the start.
enum class JumpRoute { Forward, Back, FromStart };

// A step back costs about two steps forward.
inline constexpr long long kBackCost = 2;

// The cheaper way from step current to step target.
constexpr JumpRoute cheaperRoute(long long current, long long target)
{
    if (target >= current)
        return JumpRoute::Forward;
    return (current - target) <= target / kBackCost ? JumpRoute::Back : JumpRoute::FromStart;
}

// Goes to step k of search, forward or back by the cheaper way, looking at
// cancel now and then; false when it was set. Every order's goToStep.
template <typename Search>
bool goToStepIn(Search& search, long long k, const std::atomic<bool>* cancel)
{
    if (search.list().count == 0 || k < 0)
        return true;
    if (k < search.stepCount()) {
        if (cheaperRoute(search.stepCount(), k) == JumpRoute::Back) {
            for (unsigned rounds = 1; search.stepCount() > k; ++rounds) {
                search.stepBack();
                if (cancelCheckDue(rounds, kCancelCheckSteps) && isCancelled(cancel))
                    return false;
            }
            return true;
        }
        search.reset();
    } else if (search.exhausted()) {
        return true; // at the end already, and k lies beyond it
    }
    return search.advance(k, Search::kNoLimit, cancel);
}

} // namespace nonagrid
