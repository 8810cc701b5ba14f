/*
 * Runs counts of a search tree on a worker thread, one at a time, and keeps finished whole trees
 * in a small cache ordered by use. A count packs its inputs into a shared Job, the worker writes
 * its results there, and the watcher brings control back to the scheduler's own thread, where they
 * go into the cache or the tree before counted is emitted. A new count is refused while job is
 * set. During a count the two threads share only the atomics cancel and share; the other results
 * are read after the worker has ended.
 */
#include "map_count_scheduler.h"

#include "ordered_search.h"

#include <QtConcurrent>

#include <atomic>
#include <optional>
#include <vector>

using nonagrid::SearchTree;

std::shared_ptr<SearchTree> TreeCache::find(const std::string& key)
{
    for (auto it = trees.begin(); it != trees.end(); ++it) {
        if (it->first != key)
            continue;
        // Relinks the entry at the front without copying it, so the list's order is the order of
        // use that put evicts by.
        trees.splice(trees.begin(), trees, it);
        return trees.front().second;
    }
    return nullptr;
}

void TreeCache::put(const std::string& key, std::shared_ptr<SearchTree> tree)
{
    // An old entry under the key goes first, so a key is in the list at most once and find can
    // stop at its first match.
    for (auto it = trees.begin(); it != trees.end(); ++it)
        if (it->first == key) {
            trees.erase(it);
            break;
        }
    trees.emplace_front(key, std::move(tree));
    // At the default capacity of 8 a ninth key drops the back entry; a tree still held elsewhere
    // lives on through its shared_ptr.
    while (trees.size() > capacity)
        trees.pop_back();
}

std::string puzzleKey(nonagrid::SearchOrder order, const nonagrid::CellValues& givens,
                      const nonagrid::EmptyList& list)
{
    std::string key(nonagrid::orderName(order));
    key += ':';
    for (int v : givens)
        key += static_cast<char>('0' + v);
    for (int p = 0; p < list.count; ++p)
        key += static_cast<char>(' ' + list.entries[p]);
    return key;
}

// A count on the worker thread: the whole search, or one node's children.
struct MapCountScheduler::Job {
    // Set only for a children count, whose result finished hands to this tree.
    std::shared_ptr<SearchTree> tree;
    int node = -1; // -1: the whole search
    nonagrid::ChildQuery query;
    nonagrid::CellValues givens{};
    nonagrid::EmptyList list;
    std::atomic<bool> cancel{false};
    std::atomic<double> share{0};
    std::vector<nonagrid::ChildFigures> children;
    nonagrid::SubtreeFigures whole;
    // Outside the orders counted on every core: the tree taken by stepping
    // the order's search, none when the search passed the cap (whole is
    // then measured instead).
    nonagrid::SearchOrder order = nonagrid::SearchOrder::Row;
    std::optional<SearchTree> stepped;
    // Written by the worker at its end, so a cancel that comes too late does not throw away a
    // complete result.
    bool cancelled = false;
};

MapCountScheduler::MapCountScheduler(long long steppedSteps, QObject* parent)
    : QObject(parent), steppedSteps(steppedSteps)
{
    connect(&watcher, &QFutureWatcher<void>::finished, this, &MapCountScheduler::finished);
}

MapCountScheduler::~MapCountScheduler()
{
    cancel();
    watcher.waitForFinished();
}

double MapCountScheduler::share() const { return job ? job->share.load() : 0.0; }

void MapCountScheduler::cancel()
{
    // Only asks the worker to stop: job stays set, and new counts are refused, until finished
    // runs.
    if (job)
        job->cancel = true;
}

bool MapCountScheduler::countWhole(nonagrid::SearchOrder order, const nonagrid::CellValues& givens,
                                   const nonagrid::EmptyList& list, bool* busy)
{
    if (job)
        return false;
    job = std::make_shared<Job>();
    job->givens = givens;
    job->list = list;
    job->order = order;
    std::shared_ptr<Job> work = job;
    const bool stepping = !nonagrid::orderRow(order).countsOnEveryCore;
    if (busy)
        *busy = stepping;
    if (stepping) {
        // A short search is taken whole at once by stepping it to its end;
        // a longer one is measured like the row order's, its subtrees
        // counted or estimated as they are looked at.
        std::shared_ptr<const nonagrid::OrderedSearch> fresh = nonagrid::makeOrderedSearch(order, givens, list);
        watcher.setFuture(QtConcurrent::run([work, fresh, limit = steppedSteps] {
            work->stepped = SearchTree::byStepping(*fresh, kSteppedDepth, limit, &work->cancel);
            // An uncancelled count therefore ends with either stepped or whole filled in, and
            // finished builds the tree from whichever it is.
            if (!work->stepped && !work->cancel.load())
                work->whole = nonagrid::measureSubtree(work->order, work->givens, work->list,
                                                       nonagrid::countOnAllCores, &work->cancel);
            work->cancelled = work->cancel.load();
        }));
        return true;
    }
    watcher.setFuture(QtConcurrent::run([work] {
        work->whole = nonagrid::measureSubtree(work->givens, work->list, nonagrid::countOnAllCores, &work->cancel);
        work->cancelled = work->cancel.load();
    }));
    return true;
}

bool MapCountScheduler::countChildren(std::shared_ptr<SearchTree> tree, int node)
{
    if (job)
        return false;
    job = std::make_shared<Job>();
    job->node = node;
    // Taken before the tree is moved into the job, which empties the parameter. The worker then
    // uses the query and leaves the tree itself alone.
    job->query = tree->childQuery(node);
    job->tree = std::move(tree);
    std::shared_ptr<Job> work = job;
    watcher.setFuture(QtConcurrent::run([work] {
        bool cancelled = false;
        work->children = nonagrid::countChildren(
            work->query, nonagrid::countOnAllCores, &work->cancel, [&](double share) { work->share = share; },
            &cancelled);
        work->cancelled = cancelled;
    }));
    return true;
}

void MapCountScheduler::finished()
{
    // Moving job out clears it before counted is emitted, so a slot can start the next count from
    // within the signal.
    const std::shared_ptr<Job> done = std::move(job);
    if (!done)
        return;
    const bool whole = done->node < 0;
    std::string key;
    if (whole)
        key = puzzleKey(done->order, done->givens, done->list);
    if (!done->cancelled) {
        if (whole)
            cache.put(key, done->stepped ? std::make_shared<SearchTree>(std::move(*done->stepped))
                                         : std::make_shared<SearchTree>(done->givens, done->list, done->whole,
                                                                        done->order));
        else
            done->tree->adopt(done->node, done->children);
    }
    emit counted(whole, done->cancelled, key);
}
