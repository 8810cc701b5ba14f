#pragma once

// The board view's search, in whichever order is chosen, as one object: it
// steps, steps back, restarts and jumps, keeps the counters, and shows its
// state in the view's board. The row order steps as the desktop program
// always has, by SearchStepper on the board itself; every other order is
// the core's OrderedSearch, its cells copied onto the board as they change.

#include "background_job.h"
#include "board.h"
#include "desktop_board.h"
#include "ordered_search.h"
#include "search_count.h"
#include "search_engine.h"
#include "search_order.h"
#include "search_stepper.h"

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>

class ViewSearch : public QObject {
    Q_OBJECT

public:
    // A jump's work, on a copy of the search in its state: the row order's
    // on its engine, which can count on every core, any other order's on
    // its own search. Each is told to stop by cancel, says how far it is in
    // progress and returns false when cancelled.
    template <typename Search>
    using WorkOn = std::function<bool(Search& search, const std::atomic<bool>& cancel,
                                      nonagrid::CountProgress& progress)>;
    struct JumpWork {
        WorkOn<nonagrid::SearchEngine> onEngine;
        WorkOn<nonagrid::OrderedSearch> onOrdered;
    };
    // Runs work off the UI thread and says whether it was done.
    using JumpRunner = std::function<bool(const BackgroundJob::Work& work)>;

    // The search of board over list; host is told what to repaint and when
    // the search ends. Row order, step 0.
    ViewSearch(nonagrid::Board& board, const nonagrid::EmptyList& list, nonagrid::StepperHost& host);
    ~ViewSearch() override;

    // A new search of the puzzle on the board in order, at step 0: every
    // listed cell emptied.
    void start(nonagrid::SearchOrder order);
    // Back to step 0 in the same order.
    void restart();
    nonagrid::SearchOrder order() const;

    // One visible step: the host repaints the cell it changed and the
    // counters, and stops the timer when the search ends.
    void step();
    // Undoes one step; false at step 0. The caller repaints.
    bool stepBack();
    // Runs work on a copy of the search through run, then shows the copy's
    // state; nothing changes when run says it was not done. The caller
    // repaints.
    bool jump(const JumpWork& work, const JumpRunner& run);

    long long stepCount() const;
    long long solutionCount() const;
    // Whether the search has ended (its next step starts it again).
    bool exhausted() const;
    // The cell the next step works on, in any order; -1 for none.
    int currentCell() const;
    // What the last step or step back changed; cell -1 when none or when
    // more than one cell changed (a restart, a jump, a new puzzle).
    nonagrid::StepChange lastChange() const { return last; }

    // The puzzle as loaded: the board with every listed cell empty.
    nonagrid::CellValues puzzleValues() const;
    const nonagrid::EmptyList& list() const { return emptyList; }
    // An independent copy of the search in its state, for work elsewhere;
    // the row order's is its engine (RowOrderSearch).
    std::unique_ptr<nonagrid::OrderedSearch> snapshot() const;
    // Takes state, a search of this puzzle in the current order such as a
    // snapshot() worked on elsewhere, as the search's own: its cells onto
    // the board, its counters and its place. The caller repaints.
    void adopt(std::unique_ptr<nonagrid::OrderedSearch> state);

signals:
    // The search or its puzzle changed: a step, a step back, a jump, a
    // restart, a new puzzle or order.
    void changed();

private:
    class Order;
    class StepperOrder;
    class CoreOrder;
    nonagrid::Board& board;
    const nonagrid::EmptyList& emptyList;
    nonagrid::StepperHost& host;
    std::unique_ptr<Order> current;
    nonagrid::StepChange last;
};
