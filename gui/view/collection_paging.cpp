/*
 * Walks a collection's index to a readable puzzle, puts the reasons for the skipped ones into
 * text, and builds that index on a worker. The landing that firstReadable fills is what
 * brokenLines works from: it holds puzzle numbers alone, so each named puzzle is read again there
 * to get its error.
 */
#include "collection_paging.h"

#include "background_job.h"
#include "reason_text.h"
#include "resources.h"

#include <QStringList>

#include <algorithm>

PageLanding firstReadable(const nonagrid::CollectionIndex& index, int number, int direction)
{
    PageLanding landing;
    // Both ends are tested because direction may lead to either. A number outside the collection
    // gives an empty landing at once.
    for (int n = number; n >= 1 && n <= index.size(); n += direction) {
        if (!index.broken(n)) {
            landing.number = n;
            return landing;
        }
        // With 7 broken puzzles in a row, passed is 7 and named holds 5, so brokenLines adds a
        // line for 2 more.
        if (++landing.passed <= PageLanding::kNamed)
            landing.named.push_back(n);
    }
    return landing;
}

QString brokenLines(const nonagrid::CollectionIndex& index, const nonagrid::CollectionIndex::Reopen& reopen,
                    const PageLanding& landing, const QString& name)
{
    QStringList lines;
    nonagrid::DiscardEntries discard;
    for (const int number : landing.named)
        if (const nonagrid::ParseResult error = index.read(number, reopen, discard))
            lines << describedText(name, *error);
    if (landing.passed > static_cast<int>(landing.named.size()))
        lines << res::translated(res::kMoreBroken).arg(landing.passed - static_cast<int>(landing.named.size()));
    return lines.join(u'\n');
}

std::optional<nonagrid::CollectionIndex> indexInBackground(BackgroundJob& job, nonagrid::TextInput input,
                                                           std::uint64_t size,
                                                           const std::function<void()>& alongside)
{
    std::optional<nonagrid::CollectionIndex> index;
    const bool done = job.run(
        [&](const std::atomic<bool>& cancel, nonagrid::CountProgress& progress) {
            index = nonagrid::CollectionIndex::build(std::move(input), [&](std::uint64_t bytesRead) {
                // An empty input counts as fully covered, which avoids dividing by zero.
                progress.covered = size == 0 ? 1.0 : std::min(1.0, static_cast<double>(bytesRead) / size);
                return !cancel.load();
            });
            if (index && alongside)
                alongside();
            return index.has_value();
        },
        res::translated(res::kIndexProgress));
    // The index is set before alongside runs, so a job that ends as not done may still have left
    // one here.
    if (!done)
        index.reset();
    return index;
}
