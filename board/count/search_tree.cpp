#include "search_tree.h"

#include "digit_masks.h"
#include "order_count.h"
#include "propagate_search.h"
#include "random_source.h"
#include "search_facts.h"

#include <bit>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>

namespace nonagrid {

namespace {

std::uint64_t boardSeed(const CellValues& board, const EmptyList& list)
{
    std::uint64_t seed = 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(list.count);
    for (int i = 0; i < kCells; ++i)
        seed = seed * 31 + static_cast<std::uint64_t>(board[i]);
    return seed;
}

} // namespace

namespace {

// A probe's way down the row order: the listed cells one after another, the
// rule's digits from the unit masks.
class RowProbe {
public:
    RowProbe(const CellValues& board, const EmptyList& list) : start(board), list(list) {}
    void restart()
    {
        masks = start;
        p = 0;
    }
    bool done() const { return p == list.count; }
    std::pair<int, unsigned> choice() const { return {list.entries[p], masks.allowed(list.entries[p])}; }
    void place(int cell, int digit)
    {
        masks.flip(cell, digitBit(digit));
        ++p;
    }

private:
    UnitMasks start;
    UnitMasks masks = start;
    const EmptyList& list;
    int p = 0;
};

// The list with cell taken out, the rest in their order.
EmptyList without(const EmptyList& list, int cell)
{
    EmptyList left;
    for (int p = 0; p < list.count; ++p)
        if (list.entries[p] != cell)
            left.entries[left.count++] = list.entries[p];
    return left;
}

// A probe's way down any order: each choice as that order's search makes it
// at the start of the search of the board so far.
class OrderProbe {
public:
    OrderProbe(SearchOrder order, const CellValues& board, const EmptyList& list)
        : order(order), startBoard(board), startRest(list)
    {
    }
    void restart()
    {
        board = startBoard;
        rest = startRest;
    }
    bool done() const { return rest.count == 0; }
    std::pair<int, unsigned> choice() const
    {
        const std::unique_ptr<OrderedSearch> search = makeOrderedSearch(order, board, rest);
        return {search->currentCell(), search->nextDigits()};
    }
    void place(int cell, int digit)
    {
        board[cell] = digit;
        rest = without(rest, cell);
    }

private:
    SearchOrder order;
    CellValues startBoard;
    EmptyList startRest;
    CellValues board{};
    EmptyList rest;
};

// Knuth's estimate over the probe's way down: each probe multiplies the
// branching on its way.
template <typename Probe>
double probedSteps(Probe& probe, std::uint64_t seed, int probes)
{
    RandomSource random(seed);
    double prefixes = 0; // consistent proper prefixes (the empty one included)
    double solutions = 0;
    for (int n = 0; n < probes; ++n) {
        probe.restart();
        double weight = 1;
        for (; !probe.done();) {
            prefixes += weight;
            auto [cell, allowed] = probe.choice();
            const int choices = std::popcount(allowed);
            if (choices == 0)
                break;
            weight *= choices;
            for (std::uint32_t skip = random.below(static_cast<std::uint32_t>(choices)); skip > 0; --skip)
                allowed &= allowed - 1;
            probe.place(cell, std::countr_zero(allowed));
        }
        if (probe.done())
            solutions += weight;
    }
    return stepsFromPrefixes(prefixes / probes, solutions / probes);
}

SubtreeFigures estimatedFigures(double estimate)
{
    constexpr double kMost = static_cast<double>(std::numeric_limits<long long>::max() / 4);
    SubtreeFigures figures;
    figures.steps = static_cast<long long>(std::min(estimate, kMost));
    figures.estimated = true;
    return figures;
}

// A count's figures; one that was interrupted is no more than an estimate.
SubtreeFigures countedFigures(const SearchCount& counted)
{
    SubtreeFigures figures;
    figures.steps = counted.steps;
    figures.solutions = counted.solutions;
    figures.firstSolutionStep = counted.firstSolutionStep;
    figures.estimated = counted.interrupted;
    return figures;
}

// A board after propagation has placed its forced digits: whether it still
// calls for a choice (else it is full or blocked), and how many it placed.
struct Propagated {
    CellValues board{};
    EmptyList rest;
    int forced = 0;
    bool open = false;
    bool full = false;
};

Propagated propagated(const CellValues& board, const EmptyList& list)
{
    PropagateSearch search(board, list);
    Propagated out;
    while (search.nextForcing()) {
        search.step();
        ++out.forced;
    }
    out.full = search.filledCount() == list.count;
    out.open = !out.full && !search.blocked();
    out.board = search.values();
    for (int p = 0; p < list.count; ++p)
        if (out.board[list.entries[p]] == 0)
            out.rest.entries[out.rest.count++] = list.entries[p];
    return out;
}

} // namespace

double estimateSteps(const CellValues& board, const EmptyList& list, int probes)
{
    if (list.count == 0)
        return 0;
    RowProbe probe(board, list);
    return probedSteps(probe, boardSeed(board, list), probes);
}

double estimateSteps(SearchOrder order, const CellValues& board, const EmptyList& list, int probes)
{
    if (order == SearchOrder::Row)
        return estimateSteps(board, list, probes);
    if (list.count == 0)
        return 0;
    OrderProbe probe(order, board, list);
    return probedSteps(probe, boardSeed(board, list), probes);
}

long long exactStepLimit(SearchOrder order) { return orderRow(order).exactStepLimit; }

SearchCount countOnAllCores(const SearchEngine& below, const std::atomic<bool>* cancel)
{
    return countSearch(below, 0, nullptr, cancel);
}

SubtreeFigures measureSubtree(const CellValues& board, const EmptyList& list, const SubtreeCounter& count,
                              const std::atomic<bool>* cancel, long long exactLimit)
{
    if (list.count == 0)
        return countedFigures(kCompleteBoardCount);
    const double estimate = estimateSteps(board, list);
    if (estimate > static_cast<double>(exactLimit))
        return estimatedFigures(estimate);
    return countedFigures(count(SearchEngine(board, list), cancel));
}

SubtreeFigures measureSubtree(SearchOrder order, const CellValues& board, const EmptyList& list,
                              const SubtreeCounter& count, const std::atomic<bool>* cancel, long long exactLimit)
{
    if (exactLimit < 0)
        exactLimit = exactStepLimit(order);
    if (order == SearchOrder::Row)
        return measureSubtree(board, list, count, cancel, exactLimit);
    if (list.count == 0)
        return countedFigures(kCompleteBoardCount);
    // Fewer probes than the row order's: each choice of a probe sets up a
    // search of its own.
    const double estimate = estimateSteps(order, board, list, 100);
    if (estimate > static_cast<double>(exactLimit))
        return estimatedFigures(estimate);
    const OrderFigures counted = countOrder(order, board, list, 1, exactLimit, nullptr, cancel);
    if (counted.exceeded)
        return estimatedFigures(std::max(estimate, static_cast<double>(exactLimit)));
    return countedFigures(counted);
}

std::vector<ChildFigures> countChildren(const ChildQuery& query, const SubtreeCounter& count,
                                        const std::atomic<bool>* cancel, const std::function<void(double)>& progress,
                                        bool* cancelled, long long exactLimit)
{
    std::vector<ChildFigures> children;
    if (cancelled)
        *cancelled = false;
    if (query.rest.count == 0)
        return children;
    // The board so far, in the propagating order with its forced digits
    // filled in: its children are the choices that follow them.
    CellValues board = query.board;
    EmptyList open = query.rest;
    if (query.order == SearchOrder::Propagate) {
        const Propagated settled = propagated(board, open);
        if (!settled.open)
            return children;
        board = settled.board;
        open = settled.rest;
    }
    // The cell the order fills next, and its digits, as the search of the
    // board so far begins.
    const std::unique_ptr<OrderedSearch> search = makeOrderedSearch(query.order, board, open);
    const int cell = search->currentCell();
    const unsigned allowed = search->nextDigits();
    const int total = std::popcount(allowed);
    const EmptyList rest = without(open, cell);
    const long long limit =
        query.exactParent ? std::numeric_limits<long long>::max()
                          : (exactLimit < 0 ? exactStepLimit(query.order) : exactLimit);
    for (int digit = 1; digit <= kSize; ++digit) {
        if (!(allowed & (1u << digit)))
            continue;
        board[cell] = digit;
        ChildFigures child{cell, digit, {}};
        bool choicesBelow = true;
        if (query.order == SearchOrder::Propagate) {
            // Its forced digits are its own; when they fill or block the
            // board, the next step goes on from the choice (its search alone
            // would take one more, the back that ends it).
            const Propagated after = propagated(board, rest);
            child.forced = after.forced;
            choicesBelow = after.open;
            child.below.steps = after.forced;
            child.below.solutions = after.full ? 1 : 0;
            child.below.firstSolutionStep = after.full ? after.forced : -1;
        }
        if (choicesBelow)
            child.below = measureSubtree(query.order, board, rest, count, cancel, limit);
        if (cancel && cancel->load()) {
            if (cancelled)
                *cancelled = true;
            return {};
        }
        children.push_back(child);
        if (progress)
            progress(static_cast<double>(children.size()) / total);
    }
    return children;
}

SearchTree::SearchTree(const CellValues& givens, const EmptyList& list, const SubtreeFigures& whole,
                       SearchOrder order)
    : loaded(givens), cells(list), searchOrder(order)
{
    TreeNode root;
    root.width = whole.steps;
    root.solutions = whole.solutions;
    root.firstSolution = whole.firstSolutionStep;
    root.estimated = whole.estimated;
    // The forced digits before the first choice are the root's.
    if (order == SearchOrder::Propagate && list.count > 0)
        root.forced = propagated(givens, list).forced;
    nodes.push_back(root);
}

ChildQuery SearchTree::childQuery(int i) const
{
    ChildQuery query;
    query.board = loaded;
    query.order = searchOrder;
    query.rest = cells;
    for (int n = i; n > 0; n = node(n).parent) {
        query.board[node(n).cell] = node(n).digit;
        query.rest = without(query.rest, node(n).cell);
    }
    query.exactParent = !node(i).estimated;
    return query;
}

void SearchTree::adopt(int i, const std::vector<ChildFigures>& children)
{
    if (node(i).expanded())
        return;
    const TreeNode parent = node(i);
    // Estimates can be near the range of long long; their sums are taken
    // in double. Exact counts add up exactly.
    bool anyEstimated = false;
    double sum = 0;
    for (const ChildFigures& child : children) {
        sum += 1.0 + static_cast<double>(child.below.steps);
        anyEstimated = anyEstimated || child.below.estimated;
    }
    long long exactSum = 0;
    if (!anyEstimated)
        for (const ChildFigures& child : children)
            exactSum += 1 + child.below.steps;
    // The root has no step of its own; every node ends with the withdrawal
    // of the position below it.
    // In the propagating order the forced digits after the parent's own
    // step come before its children.
    const long long room = parent.width - (parent.depth < 0 ? 1 : 2) - parent.forced;
    const bool scaled = parent.estimated || anyEstimated || exactSum != room;
    const double scale = scaled && sum > 0 ? static_cast<double>(room) / sum : 1.0;
    nodes[static_cast<std::size_t>(i)].firstChild = size();
    nodes[static_cast<std::size_t>(i)].childCount = static_cast<int>(children.size());
    long long before = 0;
    double beforeScaled = 0;
    for (const ChildFigures& child : children) {
        TreeNode n;
        n.parent = i;
        n.depth = parent.depth + 1;
        n.cell = child.cell;
        n.digit = child.digit;
        n.forced = child.forced;
        const long long width = 1 + child.below.steps;
        if (scaled) {
            // Each ends where the next begins, whatever the rounding.
            const long long from = std::llround(beforeScaled * scale);
            const long long to = std::llround((beforeScaled + 1.0 + static_cast<double>(child.below.steps)) * scale);
            n.start = parent.start + 1 + parent.forced + from;
            n.width = std::max(1LL, to - from);
        } else {
            n.start = parent.start + 1 + parent.forced + before;
            n.width = width;
        }
        n.solutions = child.below.solutions;
        n.estimated = scaled || child.below.estimated;
        if (!n.estimated && child.below.firstSolutionStep >= 0)
            n.firstSolution = n.start + child.below.firstSolutionStep;
        if (scaled)
            beforeScaled += 1.0 + static_cast<double>(child.below.steps);
        else
            before += width;
        nodes.push_back(n);
    }
}

std::optional<SearchTree> SearchTree::byStepping(const OrderedSearch& search, int maxDepth, long long maxSteps,
                                                 const std::atomic<bool>* cancel)
{
    // The choices as the steps make them, each with its children in order;
    // laid out level by level at the end, so that children are contiguous.
    struct Open {
        TreeNode node;
        std::vector<int> children;
    };
    std::vector<Open> made(1);
    std::vector<int> path; // the open choices, root not included; -1 beyond maxDepth
    const std::unique_ptr<OrderedSearch> copy = search.clone();
    copy->reset();
    CellValues givens = copy->values();
    long long solutions = 0;
    long long firstSolution = -1;
    while (!copy->exhausted()) {
        if (copy->stepCount() >= maxSteps ||
            (cancelCheckDue(static_cast<unsigned long long>(copy->stepCount()), kCancelCheckSteps) && isCancelled(cancel)))
            return std::nullopt;
        const StepChange change = copy->stepShowingChange();
        const long long step = copy->stepCount();
        if (change.cell < 0)
            break; // nothing to fill
        const auto close = [&] {
            if (path.back() >= 0)
                made[static_cast<std::size_t>(path.back())].node.width = step - made[static_cast<std::size_t>(path.back())].node.start;
            path.pop_back();
        };
        // The deepest open choice that is kept, or the root.
        const auto deepestKept = [&] {
            for (auto it = path.rbegin(); it != path.rend(); ++it)
                if (*it >= 0)
                    return *it;
            return 0;
        };
        const auto open = [&] {
            const int depth = static_cast<int>(path.size());
            int index = -1;
            const int parent = deepestKept();
            if (depth < maxDepth) {
                index = static_cast<int>(made.size());
                Open o;
                o.node.parent = parent;
                o.node.depth = depth;
                o.node.cell = change.cell;
                o.node.digit = change.after;
                o.node.start = step;
                made.push_back(o);
                made[static_cast<std::size_t>(parent)].children.push_back(index);
            }
            path.push_back(index);
        };
        if (change.before != 0 && !path.empty())
            close();
        if (change.after != 0 && copy->forcedAt(change.cell)) {
            // Inside the choice it follows, unless that one is too deep to keep.
            if (path.empty() || path.back() >= 0)
                ++made[static_cast<std::size_t>(deepestKept())].node.forced;
        } else if (change.after != 0) {
            open();
        }
        if (copy->solutionCount() > solutions) {
            solutions = copy->solutionCount();
            if (firstSolution < 0)
                firstSolution = step;
            for (int i : path)
                if (i >= 0) {
                    ++made[static_cast<std::size_t>(i)].node.solutions;
                    if (made[static_cast<std::size_t>(i)].node.firstSolution < 0)
                        made[static_cast<std::size_t>(i)].node.firstSolution = step;
                }
        }
    }
    while (!path.empty()) {
        const long long step = copy->stepCount();
        if (path.back() >= 0)
            made[static_cast<std::size_t>(path.back())].node.width = step - made[static_cast<std::size_t>(path.back())].node.start;
        path.pop_back();
    }
    for (int p = 0; p < copy->list().count; ++p)
        givens[copy->list().entries[p]] = 0;
    SubtreeFigures whole;
    whole.steps = copy->stepCount();
    whole.solutions = copy->solutionCount();
    SearchTree tree(givens, copy->list(), whole, copy->order());
    tree.stepped = true;
    tree.nodes.front().firstSolution = firstSolution;
    tree.nodes.front().forced = made.front().node.forced;
    // Level by level: every node's children placed together.
    std::vector<int> madeAs{0}; // the made choice each placed node is
    for (std::size_t at = 0; at < tree.nodes.size(); ++at) {
        const std::vector<int>& children = made[static_cast<std::size_t>(madeAs[at])].children;
        tree.nodes[at].firstChild = children.empty() ? -1 : tree.size();
        tree.nodes[at].childCount = static_cast<int>(children.size());
        for (int c : children) {
            TreeNode n = made[static_cast<std::size_t>(c)].node;
            n.parent = static_cast<int>(at);
            madeAs.push_back(c);
            tree.nodes.push_back(n);
        }
    }
    return tree;
}

std::vector<int> SearchTree::pathAt(long long step) const
{
    std::vector<int> path;
    int at = 0;
    while (node(at).expanded()) {
        const TreeNode& n = node(at);
        int found = -1;
        for (int c = n.firstChild; c < n.firstChild + n.childCount; ++c)
            if (node(c).holds(step)) {
                found = c;
                break;
            }
        if (found < 0)
            break;
        path.push_back(found);
        at = found;
    }
    return path;
}

bool SearchTree::exactAt(long long step) const
{
    if (node(0).estimated)
        return false;
    for (int n : pathAt(step))
        if (node(n).estimated)
            return false;
    return true;
}

std::optional<long long> SearchTree::solutionStep(long long n) const
{
    int at = 0;
    if (n < 1 || node(at).estimated || n > node(at).solutions)
        return std::nullopt;
    // n counts the solutions of the subtree at: its own first, then its
    // children's in order.
    while (true) {
        const TreeNode& here = node(at);
        if (n == 1 && here.firstSolution >= 0)
            return here.firstSolution;
        if (!here.expanded())
            return std::nullopt;
        int holder = -1;
        for (int c = here.firstChild; c < here.firstChild + here.childCount && holder < 0; ++c) {
            if (node(c).estimated)
                return std::nullopt;
            if (n <= node(c).solutions)
                holder = c;
            else
                n -= node(c).solutions;
        }
        if (holder < 0)
            return std::nullopt;
        at = holder;
    }
}

} // namespace nonagrid
