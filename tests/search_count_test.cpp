/*
 * Compares the figures of the counting search with those of the desktop program's run over the
 * same puzzles, on one thread and on several. Each test builds SearchEngine objects from puzzle
 * text or a grid, hands them to countSearch or countSearches, and looks at the SearchCount that
 * comes back for each. The last two tests also pass a CountReceiver, whose callbacks get solutions
 * and figures while the count runs, and check what is handed over and in which order.
 */
#include "search_count.h"

#include "grids.h"
#include "puzzle_file.h"
#include "searches.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

namespace nonagrid {
namespace {

using testing::DesktopRun;
using testing::runDesktop;

// EXPECT is used because gtest's ASSERT macros return without a value and so need a void function.
SearchEngine engineFor(const std::string& text)
{
    ValueBoard board{};
    EmptyList list;
    EXPECT_TRUE(readConsolePuzzle(text, board, list));
    return SearchEngine(board, list);
}

std::string sample(const char* name) { return *readPuzzleText(std::string(NONAGRID_DATA_DIR) + "/" + name); }

// The figures on any number of threads are the desktop program's counters:
// at the end, and when the first solution appeared.
TEST(CountSearch, FiguresAreTheSteppers)
{
    for (const char* name : {"data4_6.txt", "four-solutions.txt", "no-solution.txt", "easy-one-solution.txt"}) {
        const std::string text = sample(name);
        const DesktopRun desktop = runDesktop(text);
        // -1 stands for no solution, in the desktop's expected value as in firstSolutionStep.
        const long long first = desktop.atSolution.empty() ? -1 : desktop.atSolution[0];
        for (int jobs : {1, 3, 15}) {
            const SearchCount split = countSearch(engineFor(text), jobs);
            EXPECT_EQ(split.steps, desktop.atEnd) << name << " on " << jobs;
            EXPECT_EQ(split.solutions, static_cast<long long>(desktop.atSolution.size())) << name;
            EXPECT_EQ(split.firstSolutionStep, first) << name << " on " << jobs;
            EXPECT_FALSE(split.interrupted);
        }
        // A limit of 2 ends the search at its second solution, so the steps are the desktop's
        // counter there, atSolution[1]. With fewer than two solutions the search runs out and the
        // steps are atEnd.
        CountRequest inOrder;
        inOrder.limit = 2;
        const SearchCount limited = countSearches({engineFor(text)}, inOrder).front();
        EXPECT_EQ(limited.firstSolutionStep, first) << name;
        EXPECT_EQ(limited.steps, desktop.atSolution.size() >= 2 ? desktop.atSolution[1] : desktop.atEnd) << name;
    }
}

TEST(CountSearch, ACompleteBoardIsItsOwnSolution)
{
    // With an empty list there is no cell to fill, so the solution is there at step 0, which is
    // not the same as the -1 of a search without any.
    const SearchEngine complete(testing::valueBoardFrom(testing::kCompleteGrid), EmptyList{});
    for (bool solutions : {false, true}) {
        CountRequest request;
        request.solutions = solutions;
        std::vector<std::string> handed;
        CountReceiver receiver;
        receiver.solution = [&](std::size_t, const CellValues& values) { handed.push_back(digitLine(values)); };
        const SearchCount figures = countSearches({complete}, request, receiver).front();
        EXPECT_EQ(figures.steps, 0);
        EXPECT_EQ(figures.solutions, 1);
        EXPECT_EQ(figures.firstSolutionStep, 0);
        EXPECT_EQ(handed, solutions ? std::vector<std::string>{testing::kCompleteGrid} : std::vector<std::string>{});
    }
}

// With solutions wanted on several threads, everything comes in the order
// of the searches, however many solutions later searches find while an
// earlier one is slow to take its own.
TEST(CountSearch, SolutionsComeInTheSearchesOrder)
{
    // Emptying the first 40 cells leaves a search with thousands of solutions. Four of these come
    // before a short one, on four threads, so later searches have solutions ready before their
    // turn.
    std::string many = testing::kCompleteGrid;
    many.replace(0, 40, std::string(40, '.'));
    const SearchEngine wide = engineFor(many);
    const std::vector<SearchEngine> engines{wide, wide, wide, wide, engineFor(sample("four-solutions.txt"))};
    CountRequest request;
    request.solutions = true;
    request.jobs = 4;
    std::vector<std::pair<std::size_t, long long>> seen; // search, solutions handed over so far
    std::mutex order;
    CountReceiver receiver;
    receiver.solution = [&](std::size_t search, const CellValues&) {
        if (seen.empty())
            std::this_thread::sleep_for(std::chrono::milliseconds(300)); // the others run on meanwhile
        std::lock_guard lock(order);
        // A new pair starts whenever the search number changes. Solutions arriving as 0, 1, 0
        // would leave three pairs, so five pairs numbered 0 to 4 at the end prove that no two
        // searches were mixed.
        if (seen.empty() || seen.back().first != search)
            seen.push_back({search, 0});
        ++seen.back().second;
    };
    std::vector<std::size_t> figuresOf;
    receiver.figures = [&](std::size_t search, const SearchCount& f) {
        std::lock_guard lock(order);
        figuresOf.push_back(search);
        // Must come before seen.back(), which is undefined on an empty vector. A failure here
        // leaves just the callback, not the test.
        ASSERT_FALSE(seen.empty());
        // The figures of a search have to follow its last solution and precede the first of the
        // next: the latest pair is then its own, with its full number of solutions.
        EXPECT_EQ(seen.back().first, search);
        EXPECT_EQ(seen.back().second, f.solutions);
    };
    const std::vector<SearchCount> figures = countSearches(engines, request, receiver);
    EXPECT_EQ(figuresOf, (std::vector<std::size_t>{0, 1, 2, 3, 4}));
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_GT(figures[0].solutions, 2000) << "more than a search may hold";
    for (std::size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i].first, i);
}

} // namespace
} // namespace nonagrid
