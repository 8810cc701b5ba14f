#include "interactive_mode.h"
#include "grids.h"
#include "ordered_search.h"
#include "puzzle_file.h"
#include "utilwin32.h"

#include <gtest/gtest.h>

#include <sstream>

#include <deque>
#include <filesystem>
#include <fstream>
#include <regex>

namespace nonagrid::console {
namespace {

// Runs the enumeration with scripted keys and captured terminal output.
class Enumerating : public ::testing::Test {
protected:
    void SetUp() override
    {
        setConsole(&screen);
        setOutputSink([this](std::string_view bytes) {
            output += bytes;
            ++writes;
        });
        setKeyReader([this] {
            ++keysRead;
            if (keys.empty())
                return kEndOfInput;
            const int key = keys.front();
            keys.pop_front();
            return key;
        });
    }
    void TearDown() override
    {
        setConsole(nullptr);
        setOutputSink(nullptr);
        setKeyReader(nullptr);
    }

    bool run(const std::string& digits, int presses)
    {
        for (int i = 0; i < presses; ++i)
            keys.push_back('n');
        board = testing::valueBoardFrom(digits);
        list.rebuild(board);
        const bool finished = enumeration.countUp(list.count, list.entries.data(), board, 0);
        flushOutput();
        return finished;
    }

    Screen screen{true};
    std::string output;
    int writes = 0;
    int keysRead = 0;
    std::deque<int> keys;
    ValueBoard board{};
    EmptyList list;
    TerminalDisplay display;
    Enumeration enumeration{display};
};

int occurrences(const std::string& text, const std::string& part)
{
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

const std::string kHighlightOn = "\x1b[0;92m";

TEST_F(Enumerating, CompleteGridIsItsOwnSolutionAfterOneKey)
{
    ASSERT_TRUE(run(testing::kCompleteGrid, 1));
    EXPECT_EQ(keysRead, 1);
    EXPECT_EQ(enumeration.nCalls, 1);
    EXPECT_EQ(enumeration.solCount, 1);
    const std::string frame =
        "\x1b[1;1Hstep: 0"
        "\x1b[2;1H"
        "    | 0 | 1 | 2 | 3 | 4 | 5 | 6 | 7 | 8 |\n"
        " ===+===+===+===+===+===+===+===+===+===+\n"
        "  0 | 4 | 2 | 7 | 5 | 6 | 9 | 3 | 8 | 1 |\n"
        " ---+---+---+---+---+---+---+---+---+---+\n";
    EXPECT_EQ(output.substr(0, frame.size()), frame);
    EXPECT_NE(output.find("  8 | 6 | 7 | 3 | 9 | 1 | 5 | 8 | 2 | 4 |\n ---+"), std::string::npos);
    // The solution is named under its board before the key is awaited, and
    // the board is drawn once.
    EXPECT_NE(output.find("---+\n\nSolution:   1\n\x1b[22;1H"), std::string::npos);
    EXPECT_EQ(occurrences(output, "    | 0 |"), 1);
    EXPECT_EQ(occurrences(output, kHighlightOn), 0) << "givens are never highlighted";
}

// The complete grid less an unavoidable rectangle: two solutions, 9 calls.
const std::string kTwoSolutions = testing::withHoles({5, 8, 23, 26});

TEST_F(Enumerating, TwoSolutionsAnnouncedWithTheFilledDigitsHighlighted)
{
    ASSERT_TRUE(run(kTwoSolutions, 9));
    EXPECT_EQ(enumeration.nCalls, 9);
    EXPECT_EQ(enumeration.solCount, 2);
    EXPECT_EQ(keysRead, 9);
    EXPECT_EQ(writes, 9) << "one write per key wait";

    // Split into the frames that each call drew.
    std::vector<std::string> frames;
    for (std::size_t at = output.find("\x1b[1;1Hstep: "); at != std::string::npos;) {
        const std::size_t next = output.find("\x1b[1;1Hstep: ", at + 1);
        frames.push_back(output.substr(at, next == std::string::npos ? next : next - at));
        at = next;
    }
    ASSERT_EQ(frames.size(), 9u);
    // Depth of each call: 0,1,2,3,4 (solution), then back to 1,2,3,4.
    const std::vector<int> depth{0, 1, 2, 3, 4, 1, 2, 3, 4};
    const std::string clearsTheSolutionLine = "\x1b[23;1H\x1b[2K";
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].rfind("\x1b[1;1Hstep: " + std::to_string(i), 0), 0u);
        EXPECT_EQ(occurrences(frames[i], kHighlightOn), depth[i]) << "frame " << i;
        EXPECT_EQ(occurrences(frames[i], "Solution:"), i == 4 || i == 8 ? 1 : 0) << "frame " << i;
        // Only the board after a solution's board takes the line away.
        EXPECT_EQ(occurrences(frames[i], clearsTheSolutionLine), i == 5 ? 1 : 0) << "frame " << i;
    }
    EXPECT_NE(frames[4].find("\nSolution:   1\n"), std::string::npos);
    EXPECT_NE(frames[8].find("\nSolution:   2\n"), std::string::npos);
    // First solution: (0, 5) = 1, (0, 8) = 9; the second swaps them.
    EXPECT_NE(frames[4].find("| 3 | 8 |" + kHighlightOn + " 9\x1b[0m |\n"), std::string::npos);
    EXPECT_NE(frames[8].find("| 3 | 8 |" + kHighlightOn + " 1\x1b[0m |\n"), std::string::npos);
}

TEST_F(Enumerating, EscAtTheFirstStepEndsAtOnce)
{
    keys.push_back(kEscKey);
    EXPECT_FALSE(run(kTwoSolutions, 0));
    EXPECT_EQ(enumeration.nCalls, 1);
    EXPECT_EQ(occurrences(output, "step: "), 1);
    EXPECT_EQ(output.find("Solution"), std::string::npos);
}

TEST_F(Enumerating, EndOfInputEndsLikeEsc)
{
    EXPECT_FALSE(run(kTwoSolutions, 3));
    EXPECT_EQ(enumeration.nCalls, 4);
}

// A placement as the recursion makes it: the cell, the digit it held in its
// loop until then (0 when the loop starts), the digit placed.
struct Placement {
    int cell, before, after;
    bool operator==(const Placement&) const = default;
};

// The recursion of the terminal program written plainly, noting each
// placement in the order the calls come.
void literalPlacements(const EmptyList& list, ValueBoard& board, int depth, std::vector<Placement>& placements)
{
    if (depth == list.count)
        return;
    const int cell = list.entries[depth];
    int held = 0;
    for (int digit = 1; digit <= 9; ++digit) {
        board[cell / 9][cell % 9] = 0;
        if (isValid(board, cell / 9, cell % 9, digit)) {
            placements.push_back({cell, held, digit});
            held = digit;
            board[cell / 9][cell % 9] = digit;
            literalPlacements(list, board, depth + 1, placements);
        }
    }
    board[cell / 9][cell % 9] = 0;
}

// Every board of a whole search, in the order of the calls.
class BoardRecorder : public EnumerationVisitor {
public:
    std::vector<ValueBoard> boards;
    std::vector<std::array<bool, kCells>> forced; // before each board, in the propagating order
    bool visit(int, const ValueBoard& board, int, const int*, int) override
    {
        boards.push_back(board);
        return true;
    }
    void forcedCells(const std::array<bool, kCells>& cells) override { forced.push_back(cells); }
};

// Between two boards the one placement the recursion made is found, from
// the digit the cell held, also when the search came back to it after
// emptying the cells below it; the first board has none.
TEST(StepUnderTheBoard, IsTheRecursionsPlacement)
{
    bool resumed = false;
    for (const char* sample : {"data4_6.txt", "four-solutions.txt", "no-solution.txt", "easy-one-solution.txt"}) {
        ValueBoard board{};
        EmptyList list;
        ASSERT_TRUE(readConsolePuzzle(*readPuzzleText(std::string(NONAGRID_DATA_DIR) + "/" + sample), board, list));
        std::vector<Placement> expected;
        ValueBoard scratch = board;
        literalPlacements(list, scratch, 0, expected);

        BoardRecorder recorder;
        Enumeration(recorder).countUp(list.count, list.entries.data(), board, 0);
        ASSERT_EQ(recorder.boards.size(), expected.size() + 1);
        EXPECT_FALSE(explainPlacement(recorder.boards[0], recorder.boards[0]).has_value());
        for (std::size_t k = 1; k < recorder.boards.size(); ++k) {
            const std::optional<StepExplanation> step = explainPlacement(recorder.boards[k - 1], recorder.boards[k]);
            ASSERT_TRUE(step.has_value()) << k;
            EXPECT_EQ((Placement{step->cell, step->before, step->after}), expected[k - 1]) << "call " << k;
            // Each digit skipped is one the rule refuses on the board before.
            ValueBoard before = recorder.boards[k];
            before[step->cell / 9][step->cell % 9] = step->before;
            for (const Refusal& r : step->refused)
                EXPECT_EQ(isValid(before, step->cell / 9, step->cell % 9, r.digit), 0) << "call " << k;
            resumed = resumed || step->before != 0;
        }
    }
    EXPECT_TRUE(resumed) << "the search came back to a cell it had filled";
}

// In every order the placements between the recursion's boards are the
// placements of that order's search, step by step (its withdrawals come
// between them), and a digit skipped is one the rule refuses or, looking
// ahead, one that leaves another cell without a digit.
class StepUnderTheBoardInEachOrder : public ::testing::TestWithParam<SearchOrder> {};

TEST_P(StepUnderTheBoardInEachOrder, IsThatOrdersPlacement)
{
    const SearchOrder order = GetParam();
    bool lookedAhead = false;
    for (const char* sample : {"data4_6.txt", "four-solutions.txt", "no-solution.txt"}) {
        ValueBoard board{};
        EmptyList list;
        ASSERT_TRUE(readConsolePuzzle(*readPuzzleText(std::string(NONAGRID_DATA_DIR) + "/" + sample), board, list));
        std::vector<Placement> expected;
        const std::unique_ptr<OrderedSearch> search = makeOrderedSearch(order, board, list);
        while (!search->exhausted()) {
            const StepChange change = search->stepShowingChange();
            if (change.after != 0)
                expected.push_back({change.cell, change.before, change.after});
        }
        BoardRecorder recorder;
        Enumeration(recorder, order).countUp(list.count, list.entries.data(), board, 0);
        ASSERT_EQ(recorder.boards.size(), expected.size() + 1) << sample;
        for (std::size_t k = 1; k < recorder.boards.size(); ++k) {
            const std::optional<StepExplanation> step = explainPlacement(recorder.boards[k - 1], recorder.boards[k]);
            ASSERT_TRUE(step.has_value());
            EXPECT_EQ((Placement{step->cell, step->before, step->after}), expected[k - 1]) << sample << " " << k;
            ValueBoard before = recorder.boards[k];
            before[step->cell / 9][step->cell % 9] = step->before;
            for (const Refusal& r : step->refused) {
                const bool lookAhead = r.unit == RefusingUnit::LeavesNoDigit;
                EXPECT_TRUE(!lookAhead || order == SearchOrder::ForwardCheck) << sample << " " << k;
                EXPECT_EQ(isValid(before, step->cell / 9, step->cell % 9, r.digit), lookAhead ? 1 : 0)
                    << sample << " " << k;
                lookedAhead = lookedAhead || lookAhead;
            }
        }
    }
    EXPECT_EQ(lookedAhead, order == SearchOrder::ForwardCheck) << "a digit refused for the cell it would empty";
}

INSTANTIATE_TEST_SUITE_P(Orders, StepUnderTheBoardInEachOrder, ::testing::ValuesIn(kSearchOrders),
                         [](const auto& info) { return std::string(orderName(info.param)); });

// With --explain the line under each board is that placement in words;
// on a terminal it is cut to the width, so that it never wraps onto the
// solution line, and in a log it is whole.
TEST_F(Enumerating, ExplanationStandsUnderEachBoard)
{
    const std::string digits = testing::withHoles({0, 1, 2, 9, 10, 11, 40, 41, 50, 80});
    for (const int width : {0, 30}) {
        output.clear();
        for (int i = 0; i < 6; ++i)
            keys.push_back('n');
        ValueBoard grid = testing::valueBoardFrom(digits);
        EmptyList holes;
        holes.rebuild(grid);
        TerminalDisplay explaining(true, [width] { return width; });
        Enumeration(explaining).countUp(holes.count, holes.entries.data(), grid, 0);
        flushOutput();

        BoardRecorder recorder;
        ValueBoard again = testing::valueBoardFrom(digits);
        Enumeration(recorder).countUp(holes.count, holes.entries.data(), again, 0);
        std::vector<std::string> lines{""};
        for (int k = 1; k < 6; ++k)
            lines.push_back(describeStep(*explainPlacement(recorder.boards[k - 1], recorder.boards[k])));
        ASSERT_NE(lines[1].find("placed"), std::string::npos);
        std::size_t at = 0;
        for (int k = 0; k < 6; ++k) {
            at = output.find("\x1b[1;1Hstep: " + std::to_string(k), at);
            ASSERT_NE(at, std::string::npos) << k;
            std::string line = lines[k];
            if (width > 0 && static_cast<int>(line.size()) >= width)
                line = line.substr(0, width - 4) + "...";
            const std::string under = "\x1b[22;1H\x1b[2K\x1b[22;1H" + line + "\x1b[22;1H";
            EXPECT_NE(output.find(under, at), std::string::npos) << "step " << k << " width " << width;
        }
    }
    EXPECT_EQ(output.find("Solution"), std::string::npos);
}

// Propagation's board: a forced digit has a highlight of its own, apart
// from the chosen digits', and without colours (--no-color, NO_COLOR, a
// log) it is plain text marked by a "*" after it, so that it still stands
// apart. Frame by frame, every row is drawn with each digit's own mark.
struct ForcedLook {
    const char* name;
    bool escapes;
    bool colour;
    // What comes before and after a forced digit, and a chosen one.
    std::string forcedOn, forcedOff, chosenOn, chosenOff;
};

void PrintTo(const ForcedLook& look, std::ostream* out) { *out << look.name; }

class ForcedDigitsOnTheBoard : public Enumerating, public ::testing::WithParamInterface<ForcedLook> {};

TEST_P(ForcedDigitsOnTheBoard, StandApartFromChosenOnes)
{
    const ForcedLook& look = GetParam();
    Screen shown(look.escapes, look.colour);
    setConsole(&shown);
    // Choices with dead ends under them, and forced digits after each.
    const std::string digits = "0075090810318000000054010790897000320060000000000000070046009000002430106030008200";
    board = testing::valueBoardFrom(digits);
    list.rebuild(board);
    BoardRecorder recorder;
    ValueBoard again = board;
    Enumeration(recorder, SearchOrder::Propagate).countUp(list.count, list.entries.data(), again, 0);
    ASSERT_EQ(recorder.forced.size(), recorder.boards.size());

    keys.assign(recorder.boards.size(), 'n');
    Enumeration propagating(display, SearchOrder::Propagate);
    ASSERT_TRUE(propagating.countUp(list.count, list.entries.data(), board, 0));
    flushOutput();

    const std::string frameStart = look.escapes ? "\x1b[1;1Hstep: " : "step: ";
    std::vector<std::string> frames;
    for (std::size_t at = output.find(frameStart); at != std::string::npos;) {
        const std::size_t next = output.find(frameStart, at + 1);
        frames.push_back(output.substr(at, next == std::string::npos ? next : next - at));
        at = next;
    }
    ASSERT_EQ(frames.size(), recorder.boards.size());
    const ValueBoard loaded = testing::valueBoardFrom(digits);
    bool bothShown = false;
    for (std::size_t k = 0; k < frames.size(); ++k) {
        bool forcedShown = false;
        bool chosenShown = false;
        for (int r = 0; r < kSize; ++r) {
            std::string row = "\n  " + std::to_string(r) + " |";
            for (int c = 0; c < kSize; ++c) {
                const std::string v = " " + std::to_string(recorder.boards[k][r][c]);
                if (recorder.boards[k][r][c] == 0)
                    row += "   |";
                else if (loaded[r][c] != 0)
                    row += v + " |";
                else if (recorder.forced[k][r * kSize + c])
                    row += look.forcedOn + v + look.forcedOff, forcedShown = true;
                else
                    row += look.chosenOn + v + look.chosenOff, chosenShown = true;
            }
            EXPECT_NE(frames[k].find(row + "\n"), std::string::npos) << "frame " << k << ", row " << r;
        }
        bothShown = bothShown || (forcedShown && chosenShown);
    }
    EXPECT_TRUE(bothShown);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ForcedDigitsOnTheBoard,
    ::testing::Values(ForcedLook{"colour", true, true, "\x1b[0;95m", "\x1b[0m |", "\x1b[0;92m", "\x1b[0m |"},
                      ForcedLook{"no_color", true, false, "", "*|", "\x1b[0;1;7m", "\x1b[0m |"},
                      ForcedLook{"log", false, true, "", "*|", "", " |"}),
    [](const auto& info) { return std::string(info.param.name); });

// With --explain a forced digit is explained by why it was forced: the one
// digit its cell allows, or the one cell of a unit that allows it.
TEST_F(Enumerating, ExplanationOfAForcedDigitSaysWhy)
{
    for (int i = 0; i < 3; ++i)
        keys.push_back('n');
    // One hole: its digit is the only one its cell allows.
    ValueBoard grid = testing::valueBoardFrom(testing::withHoles({3 * kSize + 6}));
    EmptyList holes;
    holes.rebuild(grid);
    TerminalDisplay explaining(true);
    Enumeration(explaining, SearchOrder::Propagate).countUp(holes.count, holes.entries.data(), grid, 0);
    flushOutput();
    const std::string digit(1, testing::kCompleteGrid[3 * kSize + 6]);
    EXPECT_NE(output.find("(4,7) " + digit + ": the only digit row 4, column 7 allows"), std::string::npos) << output;
}

TEST_F(Enumerating, ExplanationIsOffUnlessAskedFor)
{
    ASSERT_TRUE(run(kTwoSolutions, 9));
    EXPECT_EQ(output.find("placed"), std::string::npos);
    EXPECT_EQ(output.find("\x1b[22;1H\x1b[2K"), std::string::npos);
}

// The whole program in a directory of its own.
class ConsoleProgram : public Enumerating {
protected:
    void SetUp() override
    {
        Enumerating::SetUp();
        dir = std::filesystem::temp_directory_path() /
              ("nonagrid-console-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override
    {
        std::filesystem::remove_all(dir);
        Enumerating::TearDown();
    }
    std::string puzzle(const std::string& text)
    {
        std::ofstream((dir / kPuzzleFileName).string(), std::ios::binary) << text;
        return (dir / kPuzzleFileName).string();
    }

    std::filesystem::path dir;
};

TEST_F(ConsoleProgram, SummaryAfterTheLastStepThenAnyKeyEnds)
{
    const std::string path = puzzle(testing::puzzleText(kTwoSolutions));
    for (int i = 0; i < 9; ++i)
        keys.push_back('n');
    keys.push_back(kEscKey); // at the final prompt even Esc ends normally
    EXPECT_EQ(runConsole(path), 0);
    EXPECT_TRUE(keys.empty());
    EXPECT_TRUE(std::regex_search(output, std::regex("\nTotal 2 solutions found in [0-9]+\\.[0-9] seconds\n"
                                                     "Press any key to continue...$")))
        << output.substr(output.size() > 200 ? output.size() - 200 : 0);
}

// -o: the board takes its steps in that order; one key for each of its
// placements and the first, then the summary in its usual form.
TEST_F(ConsoleProgram, EachOrderHasItsOwnStepsAndTheSameSummary)
{
    struct Case {
        SearchOrder order;
        int boards; // one for each placement, and the first: (steps + 1 + solutions) / 2
    };
    const std::string path = std::string(NONAGRID_DATA_DIR) + "/data4_6.txt";
    for (const Case& c : {Case{SearchOrder::Row, (93 + 3) / 2}, Case{SearchOrder::ForwardCheck, (65 + 3) / 2},
                          Case{SearchOrder::FewestCandidates, (43 + 3) / 2}}) {
        output.clear();
        keys.clear();
        keysRead = 0;
        for (int i = 0; i < c.boards; ++i)
            keys.push_back('n');
        keys.push_back('n'); // at the final prompt
        ConsoleOptions options;
        options.file = path;
        options.order = c.order;
        EXPECT_EQ(runConsole(options), 0) << orderName(c.order);
        EXPECT_EQ(keysRead, c.boards + 1) << orderName(c.order);
        EXPECT_NE(output.find("step: " + std::to_string(c.boards - 1)), std::string::npos);
        EXPECT_EQ(output.find("step: " + std::to_string(c.boards)), std::string::npos);
        EXPECT_NE(output.find("\nTotal 2 solutions found in "), std::string::npos) << orderName(c.order);
        EXPECT_EQ(occurrences(output, "Solution:"), 2);
    }
}

TEST_F(ConsoleProgram, ErrorsGiveTheirMessageAndStatusOne)
{
    struct Case {
        const char* name;
        std::optional<std::string> file;
        const char* message;
    };
    const std::string broken = "2\n0,0,5\n0,8,5\n";
    for (const Case& c : {Case{"missing", std::nullopt, "cannot open the file "},
                          Case{"broken rule", broken, "The input configuration is invalid!\n"},
                          Case{"no count", std::string("x"), "The input configuration is invalid!\n"}}) {
        output.clear();
        std::filesystem::remove(dir / kPuzzleFileName);
        const std::string path = c.file ? puzzle(*c.file) : (dir / kPuzzleFileName).string();
        EXPECT_EQ(runConsole(path), 1) << c.name;
        EXPECT_EQ(output, std::string("\x1b[0m\x1b[2J\x1b[H") + c.message + (c.file ? "" : path + "!!\n")) << c.name;
        EXPECT_EQ(keysRead, 0) << c.name;
    }
}

// A file that cannot be opened keeps its line on the screen, and the error
// stream says why; a name from outside reaches the terminal with its
// control characters escaped.
TEST_F(ConsoleProgram, CannotOpenSaysWhyOnTheErrorStream)
{
    struct Case {
        const char* name;
        std::string path;
        std::string shown; // the path as the messages show it
        const char* reason;
    };
    std::filesystem::create_directories(dir / "a directory");
    const std::string missing = (dir / "missing.txt").string();
    const std::string folder = (dir / "a directory").string();
    const std::string hostile = (dir / "x\x1b[2J\x07.txt").string();
    for (const Case& c : {Case{"missing", missing, missing, "No such file or directory"},
                          Case{"directory", folder, folder, "Is a directory"},
                          Case{"escapes in the name", hostile, (dir / "x\\033[2J\\007.txt").string(),
                               "No such file or directory"}}) {
        output.clear();
        std::ostringstream errors;
        EXPECT_EQ(runConsole(c.path, errors), 1) << c.name;
        EXPECT_EQ(output, "\x1b[0m\x1b[2J\x1b[Hcannot open the file " + c.shown + "!!\n") << c.name;
        EXPECT_EQ(errors.str(), "nonagrid_console: " + c.shown + ": " + c.reason + "\n") << c.name;
    }
}

// The name in a message about a file's text shows its control characters
// escaped too.
TEST_F(ConsoleProgram, NamesInProblemsAreEscaped)
{
    const std::string path = (dir / "\x1b]0;owned\x07.txt").string();
    std::ofstream(path, std::ios::binary) << "x";
    std::ostringstream errors;
    EXPECT_EQ(runConsole(path, errors), 1);
    EXPECT_EQ(errors.str(), (dir / "\\033]0;owned\\007.txt").string() +
                                ":1:1: 'x' stands where the count of givens should\n");
}

// Where a file is wrong goes to the error stream, in the GNU form, beside
// the message on the screen; the screen's text stays as it is.
TEST_F(ConsoleProgram, ProblemsAreLocatedOnTheErrorStream)
{
    struct Case {
        const char* name;
        std::string file;
        std::string problem;
    };
    std::string grid;
    for (int r = 0; r < kSize; ++r)
        grid += std::string(testing::kCompleteGrid).substr(r * kSize, kSize) + "\n";
    grid[4 * 10 + 6] = 'x';
    for (const Case& c : {Case{"malformed grid", grid, ":5:7: 'x' is not a digit, '.' or '0'\n"},
                          Case{"clash", "2\n0,0,5\n0,8,5\n", ":3:1: a 5 already stands in row 1\n"},
                          Case{"no count", "x", ":1:1: 'x' stands where the count of givens should\n"}}) {
        output.clear();
        const std::string path = puzzle(c.file);
        std::ostringstream errors;
        EXPECT_EQ(runConsole(path, errors), 1) << c.name;
        EXPECT_EQ(output, std::string("\x1b[0m\x1b[2J\x1b[H") + "The input configuration is invalid!\n") << c.name;
        EXPECT_EQ(errors.str(), path + c.problem) << c.name;
    }
}

// Every format reads as the puzzle it holds.
TEST_F(ConsoleProgram, ReadsEveryFormat)
{
    const std::string cells = testing::withHoles({0, 1});
    std::string grid, line = cells + "  two holes\n";
    for (int r = 0; r < kSize; ++r)
        grid += cells.substr(r * kSize, kSize) + "\n";
    for (const std::string& text : {testing::puzzleText(cells), line, grid}) {
        output.clear();
        const std::string path = puzzle(text);
        for (int i = 0; i < 4; ++i)
            keys.push_back('n');
        keys.push_back('n');
        EXPECT_EQ(runConsole(path), 0) << text;
        EXPECT_NE(output.find("Total 1 solutions found in"), std::string::npos) << text;
    }
}

} // namespace
} // namespace nonagrid::console
