/*
 * Steps a puzzle search and keeps the board, the counters and the last change in agreement with
 * it. One object behind a small interface holds the running search: either a stepper working on
 * the board's own cells, or a search with cells of its own that are copied across. A forward step
 * goes straight to that object. Restarting, stepping back and jumping change a copy instead and
 * pass it to adopt(), which writes the cells and then hands over the rest, so a copy that comes to
 * nothing is simply dropped. Listeners hear changed() only once the new state is in place.
 */
#include "view_search.h"

using nonagrid::OrderedSearch;
using nonagrid::RowOrderSearch;
using nonagrid::StepChange;

// One order's search as the view drives it.
class ViewSearch::Order {
public:
    virtual ~Order() = default;
    virtual nonagrid::SearchOrder order() const = 0;
    // One step on the board, the host told what to repaint.
    virtual StepChange step() = 0;
    virtual long long stepCount() const = 0;
    virtual long long solutionCount() const = 0;
    virtual bool exhausted() const = 0;
    virtual int currentCell() const = 0;
    virtual std::unique_ptr<OrderedSearch> copy() const = 0;
    // The counters and position of copy, from copy(), as the search's own;
    // the board's cells are taken by the caller.
    virtual void adopt(std::unique_ptr<OrderedSearch> copy) = 0;
};

// The row order: the stepper on the board itself, its copies the engine.
class ViewSearch::StepperOrder final : public Order {
public:
    StepperOrder(nonagrid::Board& board, const nonagrid::EmptyList& list, nonagrid::StepperHost& host)
        : board(board), list(list), stepper(board, list, host)
    {
    }
    nonagrid::SearchOrder order() const override { return nonagrid::SearchOrder::Row; }
    StepChange step() override
    {
        // The cell is noted before stepping because the step may move the position on; both values
        // are then read from that same cell. With no current cell the index is negative, the board
        // is not read and both values are 0.
        StepChange change{stepper.currentCell(), 0, 0};
        change.before = change.cell < 0 ? 0 : board[change.cell].getValue();
        stepper.step();
        change.after = change.cell < 0 ? 0 : board[change.cell].getValue();
        return change;
    }
    long long stepCount() const override { return stepper.stepCount; }
    long long solutionCount() const override { return stepper.solutionCount; }
    bool exhausted() const override { return stepper.position < 0; }
    int currentCell() const override { return stepper.currentCell(); }
    std::unique_ptr<OrderedSearch> copy() const override
    {
        // The blank values are only a start: resume() gives the engine the board's cells with the
        // stepper's position and counters.
        auto search = std::make_unique<RowOrderSearch>(nonagrid::CellValues{}, list);
        search->engine().resume(board, list, stepper.position, stepper.stepCount, stepper.solutionCount);
        return search;
    }
    void adopt(std::unique_ptr<OrderedSearch> copy) override
    {
        // The cast is unchecked, so copy must be a RowOrderSearch, which is what this class's
        // copy() makes.
        const nonagrid::SearchEngine& engine = static_cast<const RowOrderSearch&>(*copy).engine();
        stepper.position = engine.position();
        stepper.stepCount = engine.stepCount();
        stepper.solutionCount = engine.solutionCount();
    }

private:
    nonagrid::Board& board;
    const nonagrid::EmptyList& list;
    nonagrid::SearchStepper stepper;
};

// Any other order: the core's search, each step's cell copied onto the board.
class ViewSearch::CoreOrder final : public Order {
public:
    CoreOrder(std::unique_ptr<OrderedSearch> search, nonagrid::Board& board, nonagrid::StepperHost& host)
        : search(std::move(search)), board(board), host(host)
    {
    }
    nonagrid::SearchOrder order() const override { return search->order(); }
    StepChange step() override
    {
        const StepChange change = search->stepShowingChange();
        if (search->exhausted())
            host.stopStepTimer(); // as the row order's step that ends the search
        // The cell and the counters apart: the cell may stand anywhere.
        host.invalidateArea(nonagrid::SearchStepper::kCounterArea);
        // The step's cell, and in prop the forced digits a step takes back
        // when it goes on from a chosen cell.
        const nonagrid::EmptyList& list = search->list();
        for (int p = 0; p < list.count; ++p) {
            const int index = list.entries[p];
            // Digit and forced mark are both compared, since a difference in either alone leaves
            // the board's cell out of date.
            if (board[index].getValue() == search->value(index) && board[index].isForced() == search->forcedAt(index))
                continue;
            board[index].setValue(search->value(index), search->forcedAt(index));
            host.invalidateArea(board[index].getRect());
        }
        return change;
    }
    long long stepCount() const override { return search->stepCount(); }
    long long solutionCount() const override { return search->solutionCount(); }
    bool exhausted() const override { return search->exhausted(); }
    int currentCell() const override { return search->currentCell(); }
    std::unique_ptr<OrderedSearch> copy() const override { return search->clone(); }
    // The counters and the position live in the search itself, so replacing it takes them over
    // too.
    void adopt(std::unique_ptr<OrderedSearch> copy) override { search = std::move(copy); }

private:
    std::unique_ptr<OrderedSearch> search;
    nonagrid::Board& board;
    nonagrid::StepperHost& host;
};

ViewSearch::ViewSearch(nonagrid::Board& board, const nonagrid::EmptyList& list, nonagrid::StepperHost& host)
    : board(board), emptyList(list), host(host), current(std::make_unique<StepperOrder>(board, list, host))
{
}

// Defined here, where Order is complete, as unique_ptr needs the whole type to delete it.
ViewSearch::~ViewSearch() = default;

void ViewSearch::start(nonagrid::SearchOrder order)
{
    // The cells are emptied first because the row order's stepper works on the board itself and
    // would otherwise start among old digits.
    for (int p = 0; p < emptyList.count; ++p)
        board[emptyList.entries[p]].setValue(0);
    if (order == nonagrid::SearchOrder::Row)
        current = std::make_unique<StepperOrder>(board, emptyList, host);
    else
        current = std::make_unique<CoreOrder>(nonagrid::makeOrderedSearch(order, puzzleValues(), emptyList), board,
                                              host);
    last = {};
    emit changed();
}

void ViewSearch::restart()
{
    // Going through a copy lets adopt() write just the cells that differ, the same way for either
    // kind of search.
    std::unique_ptr<OrderedSearch> copy = current->copy();
    copy->reset();
    adopt(std::move(copy));
}

nonagrid::SearchOrder ViewSearch::order() const { return current->order(); }

void ViewSearch::step()
{
    last = current->step();
    emit changed();
}

bool ViewSearch::stepBack()
{
    std::unique_ptr<OrderedSearch> copy = current->copy();
    if (!copy->stepBack())
        return false;
    adopt(std::move(copy));
    return true;
}

bool ViewSearch::jump(const JumpWork& work, const JumpRunner& run)
{
    std::unique_ptr<OrderedSearch> copy = current->copy();
    // The row order's jumps run on its engine, which counts on every core.
    auto* row = dynamic_cast<RowOrderSearch*>(copy.get());
    // The lambda holds copy, row and work by reference, so run must not return while the work is
    // still going. The order must not be switched meanwhile either, since the copy is handed back
    // to whatever current then is.
    const bool done = run([&](const std::atomic<bool>& cancel, nonagrid::CountProgress& progress) {
        return row ? work.onEngine(row->engine(), cancel, progress) : work.onOrdered(*copy, cancel, progress);
    });
    if (done)
        adopt(std::move(copy));
    return done;
}

void ViewSearch::adopt(std::unique_ptr<OrderedSearch> copy)
{
    // One cell changed, as by a step back, is named; more are not.
    last = {};
    // Counts changed digits, not changed forced marks. A step back that takes a 5 off cell 40
    // leaves last as {40, 5, 0}; a jump that changes three cells names the first, then blanks last
    // at the second and the third.
    int changedCells = 0;
    for (int p = 0; p < emptyList.count; ++p) {
        const int index = emptyList.entries[p];
        const int before = board[index].getValue();
        const int after = copy->value(index);
        const bool forced = copy->forcedAt(index);
        if (before == after && board[index].isForced() == forced)
            continue;
        board[index].setValue(after, forced);
        if (before != after)
            last = ++changedCells == 1 ? StepChange{index, before, after} : StepChange{};
    }
    // This comes after the loop because the loop still reads copy, and because the row order's
    // adopt() takes no cells and relies on the board already holding them.
    current->adopt(std::move(copy));
    emit changed();
}

long long ViewSearch::stepCount() const { return current->stepCount(); }

long long ViewSearch::solutionCount() const { return current->solutionCount(); }

bool ViewSearch::exhausted() const { return current->exhausted(); }

int ViewSearch::currentCell() const { return current->currentCell(); }

nonagrid::CellValues ViewSearch::puzzleValues() const
{
    nonagrid::CellValues values = nonagrid::valuesOf(board);
    // Only the copied values are cleared, so the board keeps its digits and this can be asked at
    // any step.
    for (int p = 0; p < emptyList.count; ++p)
        values[emptyList.entries[p]] = 0;
    return values;
}

std::unique_ptr<OrderedSearch> ViewSearch::snapshot() const { return current->copy(); }
