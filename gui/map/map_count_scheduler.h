#pragma once

// The search map's counting: one count at a time on a worker thread, the
// whole tree of a puzzle or one node's children, with its share done and
// Cancel; and the trees already counted, a few puzzles' worth.

#include "board.h"
#include "search_order.h"
#include "search_tree.h"

#include <QFutureWatcher>
#include <QObject>

#include <list>
#include <memory>
#include <string>
#include <utility>

// The trees counted for the last few puzzles and orders, the least recently
// used one given up first once there are more.
class TreeCache {
public:
    static constexpr std::size_t kTrees = 8;

    explicit TreeCache(std::size_t capacity = kTrees) : capacity(capacity) {}
    // The tree under key, now the most recently used; nullptr for none.
    std::shared_ptr<nonagrid::SearchTree> find(const std::string& key);
    void put(const std::string& key, std::shared_ptr<nonagrid::SearchTree> tree);
    std::size_t size() const { return trees.size(); }

private:
    std::size_t capacity;
    std::list<std::pair<std::string, std::shared_ptr<nonagrid::SearchTree>>> trees; // the most recent first
};

// The key of a puzzle and order's tree.
std::string puzzleKey(nonagrid::SearchOrder order, const nonagrid::CellValues& givens,
                      const nonagrid::EmptyList& list);

class MapCountScheduler : public QObject {
    Q_OBJECT

public:
    // Outside the orders counted on every core the tree is taken by stepping
    // the search, each choice down to this depth, as long as it ends within
    // steppedSteps steps; past them it is counted subtree by subtree.
    static constexpr int kSteppedDepth = 16;

    explicit MapCountScheduler(long long steppedSteps, QObject* parent = nullptr);
    // Cancels the count under way and waits for it.
    ~MapCountScheduler() override;

    // The tree counted for key, or nullptr.
    std::shared_ptr<nonagrid::SearchTree> cached(const std::string& key) { return cache.find(key); }
    // Starts counting the whole tree of givens over list in order; false
    // while another count runs. busy: a count that tells no share.
    bool countWhole(nonagrid::SearchOrder order, const nonagrid::CellValues& givens, const nonagrid::EmptyList& list,
                    bool* busy = nullptr);
    // Starts counting the children of node in tree; false while another
    // count runs.
    bool countChildren(std::shared_ptr<nonagrid::SearchTree> tree, int node);
    bool isCounting() const { return job != nullptr; }
    // The share of the count under way done, 0..1.
    double share() const;
    // Stops the count under way; what it counted is dropped.
    void cancel();

signals:
    // A count ended. whole: it was a whole tree's, now cached under key
    // (unless cancelled); else the node's children were added to its tree.
    void counted(bool whole, bool cancelled, const std::string& key);

private:
    struct Job;
    void finished();

    long long steppedSteps;
    QFutureWatcher<void> watcher;
    std::shared_ptr<Job> job;
    TreeCache cache;
};
