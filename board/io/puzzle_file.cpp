/*
 * Turns puzzle text into a filled board under two policies, each an EntrySink that a PuzzleReader
 * or CollectionIndex feeds one entry at a time. The unchecked path gathers entries in a private
 * copy of the board, and takeLoad moves that copy into the caller's board only when parsing gave
 * no error. The checked path writes straight into the caller's board and remembers the first
 * refusal. An engaged ParseResult means failure throughout. The EmptyList is derived from the
 * board, so it is rebuilt after the board is filled.
 */
#include "puzzle_file.h"

#include "desktop_board.h"
#include "file_probe.h"
#include "messages.h"

#include <array>
#include <fstream>
#include <iterator>

namespace nonagrid {

namespace {

// Both sinks test this before they index a board with the entry, since native text can give any
// number as row or column.
bool namesCell(const PuzzleEntry& e) { return e.row >= 0 && e.row < kSize && e.column >= 0 && e.column < kSize; }

bool holdsDigit(const PuzzleEntry& e) { return e.value >= 1 && e.value <= 9; }

Reason notDigit(const PuzzleEntry& e) { return Reason{ReasonCode::NotADigit, {e.value, 0, 0}}; }

// Memory stays bounded however bad the text is: with seven notes, five are kept with their
// positions and more becomes 2.
void note(EntryNotes& notes, SourcePosition at, Reason reason)
{
    if (static_cast<int>(notes.shown.size()) < EntryNotes::kShown)
        notes.shown.push_back(ReadError{at, reason});
    else
        ++notes.more;
}

// The notes in English, one a line, then "name: N more <what>" for the rest.
std::vector<std::string> englishLines(const EntryNotes& notes, std::string_view name, std::string_view suffix,
                                      std::string_view more)
{
    std::vector<std::string> lines;
    for (const ReadError& shown : notes.shown)
        lines.push_back(describe(name, shown) + std::string(suffix));
    if (notes.more > 0)
        lines.push_back(std::string(name) + ": " + std::to_string(notes.more) + " more " + std::string(more));
    return lines;
}

Reason noCell(const PuzzleEntry& e)
{
    // Expects an entry that namesCell refused. The row is tested first, so (12, -1) is reported by
    // its row 12 and (3, 9) by its column 9, both as written in the text and not counted from 1.
    const bool rowOff = e.row < 0 || e.row >= kSize;
    return Reason{rowOff ? ReasonCode::RowNamesNoCell : ReasonCode::ColumnNamesNoCell, {rowOff ? e.row : e.column, 0, 0}};
}

// The desktop program's store, on a copy of the board that replaces it only
// once the whole text has been read as a puzzle.
class UncheckedStore : public EntrySink {
public:
    explicit UncheckedStore(const Board& board) : loaded(board)
    {
        // The copy starts with the old puzzle's values and givens, which would otherwise survive
        // in cells the new text doesn't name.
        for (int index = 0; index < kCells; ++index) {
            loaded[index].setValue(0);
            loaded[index].setGiven(false);
        }
    }

    // Returns true even for a bad entry, so the parser goes on to the end of the puzzle. When a
    // cell is named twice, the later value and position win.
    bool entry(const PuzzleEntry& e, SourcePosition at) override
    {
        if (!namesCell(e)) {
            note(skipped, at, noCell(e));
            return true;
        }
        if (!holdsDigit(e))
            note(notDigits, at, notDigit(e));
        Cell& cell = loaded.at(e.row, e.column);
        cell.setValue(e.value);
        cell.setGiven(true);
        // Row-major, the same numbering as Clash::cell, so takeLoad can look a clash up directly:
        // (2, 4) is 22.
        placedAt[e.row * kSize + e.column] = at;
        return true;
    }
    // Storing the last entry again changes nothing.
    void repeatLast(int, SourcePosition) override {}

    Board loaded;
    std::array<SourcePosition, kCells> placedAt{};
    EntryNotes skipped;
    EntryNotes notDigits;
};

// The store's board and notes into board, list and report; or why the
// text is no puzzle.
void takeLoad(LoadReport& report, UncheckedStore& store, const ParseResult& result, std::string_view name,
              Board& board, EmptyList& list);

} // namespace

std::optional<std::string> readPuzzleText(const std::string& path)
{
    std::optional<TextInput> input = TextInput::openFile(path);
    if (!input)
        return std::nullopt;
    std::string text;
    for (int c = input->get(); c != TextInput::kEnd; c = input->get())
        text += static_cast<char>(c);
    return text;
}


int countPuzzles(const std::string& path)
{
    std::optional<TextInput> input = TextInput::openFile(path);
    return input ? countPuzzles(*input) : 0;
}

int countPuzzles(TextInput& input)
{
    PuzzleReader reader(std::move(input));
    // Each pass parses one puzzle and discards it. With three puzzles the fourth attempt finds
    // none, which marks the reader done and makes size() answer 3. A format that is no collection
    // answers 1 before anything is parsed.
    while (!reader.size() && skipPuzzles(reader, 1)) {
    }
    return reader.size().value_or(reader.puzzleNumber());
}

LoadReport loadUnchecked(TextInput& input, std::string_view name, Board& board, EmptyList& list, int puzzle)
{
    LoadReport report;
    PuzzleReader reader(std::move(input));
    report.format = reader.format().name;
    report.collection = reader.format().collection;
    UncheckedStore store(board);
    ParseResult result;
    // Puzzles read past go to a discarding sink, so they leave no notes in store. Asking for
    // puzzle 4 of three fails here and gives NoSuchPuzzle with 4.
    if (!skipPuzzles(reader, puzzle - 1) || !reader.next(store, result))
        result = ReadError{reader.input().position(), puzzle > 1 ? Reason{ReasonCode::NoSuchPuzzle, {puzzle, 0, 0}}
                                                                 : Reason{ReasonCode::NoPuzzleInText}};
    // The reader took the input over by move; handing it back leaves the caller's input where
    // reading stopped. The error position above has to be taken before this.
    input = std::move(reader.input());
    takeLoad(report, store, result, name, board, list);
    return report;
}

LoadReport loadUnchecked(const CollectionIndex& index, const CollectionIndex::Reopen& reopen, std::string_view name,
                         Board& board, EmptyList& list, int puzzle)
{
    LoadReport report;
    report.format = index.format().name;
    report.collection = index.format().collection;
    UncheckedStore store(board);
    const ParseResult result = index.read(puzzle, reopen, store);
    takeLoad(report, store, result, name, board, list);
    return report;
}

namespace {

void takeLoad(LoadReport& report, UncheckedStore& store, const ParseResult& result, std::string_view name,
              Board& board, EmptyList& list)
{
    // Leaves before board and list are touched, so entries stored ahead of a parse error vanish
    // with the copy.
    if (result) {
        report.status = LoadStatus::NotAPuzzle;
        report.failure = result;
        report.error = describe(name, *result);
        return;
    }
    board = store.loaded;
    list.rebuild(board);
    report.skippedEntries = store.skipped;
    report.notDigitEntries = store.notDigits;
    report.skipped = englishLines(store.skipped, name, "; skipped", "entries name no cell; skipped");
    report.notDigits = englishLines(store.notDigits, name, "", "entries hold a value that is not a digit 1..9");
    // A clash is only a warning, and the status stays Loaded. It is placed at the later cell in
    // row-major order, not in text order: for entries 0,5,3 and then 0,1,3 the position is that of
    // the first entry, as cell 5 comes after cell 1.
    if (const std::optional<Clash> clash = firstClash(board)) {
        report.clashAt = ReadError{store.placedAt[clash->cell], clash->what};
        report.clash = describe(name, *report.clashAt);
    }
}

} // namespace

LoadReport loadUnchecked(const std::string& path, std::string_view name, Board& board, EmptyList& list, int puzzle)
{
    std::optional<TextInput> input = TextInput::openFile(path);
    if (!input) {
        LoadReport report;
        report.status = LoadStatus::CannotOpen;
        report.error = cannotOpenMessage(path);
        report.systemReason = cannotOpenReason(path);
        return report;
    }
    return loadUnchecked(*input, name, board, list, puzzle);
}

namespace {

bool writeReport(const LoadReport& report, std::ostream& diagnostics)
{
    // Notes don't affect the result: a load that skipped entries still returns true.
    if (report.status != LoadStatus::Loaded)
        diagnostics << report.error << "\n";
    for (const auto* lines : {&report.skipped, &report.notDigits})
        for (const std::string& line : *lines)
            diagnostics << line << "\n";
    return report.status == LoadStatus::Loaded;
}

} // namespace

bool applyPuzzleText(std::string_view text, Board& board, EmptyList& list, std::ostream& diagnostics,
                     std::string_view name)
{
    TextInput input = TextInput::fromText(text);
    return writeReport(loadUnchecked(input, name, board, list), diagnostics);
}

bool loadPuzzle(const std::string& path, Board& board, EmptyList& list, std::ostream& diagnostics)
{
    return writeReport(loadUnchecked(path, path, board, list), diagnostics);
}

namespace {

// Why the rule refuses digit at (row, column): the cell itself holds it,
// or the first unit the rule finds it in.
Reason refusal(int row, int column, int digit, const UnitClash& clash)
{
    // Naming a cell again with the digit it holds can make the rule find that very cell; 0,0,5
    // given twice then reads as row 1, column 1 already holding 5.
    if (clash.row == row && clash.column == column)
        return Reason{ReasonCode::CellHolds, {row + 1, column + 1, digit}};
    return unitReason(clash.unit, kStandsIn, digit, row, column);
}

} // namespace

Reason unitReason(Unit unit, const UnitCodes& codes, int digit, int row, int column)
{
    // Digit first, then the unit counted from 1: digit 3 at (4, 7) gives {3, 8} for the column and
    // {3, 5} for the row. Box leaves the switch for the shared return below.
    switch (unit) {
    case Unit::Column:
        return Reason{codes.column, {digit, column + 1, 0}};
    case Unit::Row:
        return Reason{codes.row, {digit, row + 1, 0}};
    case Unit::Box:
        break;
    }
    return Reason{codes.box, {digit, boxOf(row, column) + 1, 0}};
}

bool CheckedPlacement::entry(const PuzzleEntry& e, SourcePosition at)
{
    // Counted before the checks, so a refused entry counts as read too; repeatLast reports this
    // number.
    ++delivered;
    if (!namesCell(e)) {
        problem = ReadError{at, noCell(e)};
        return false;
    }
    if (!holdsDigit(e)) {
        problem = ReadError{at, notDigit(e)};
        return false;
    }
    // Comes after the two range checks because the rule looks at the board around this cell.
    // Returning false makes the parser stop, and the refused digit is never written.
    if (const std::optional<UnitClash> clash = findUnitClash(board, e.row, e.column, e.value)) {
        problem = ReadError{at, refusal(e.row, e.column, e.value, *clash)};
        return false;
    }
    board[e.row][e.column] = e.value;
    return true;
}

// The last entry again meets a board that already holds it (or it failed
// the rule the first time): the rule refuses it.
void CheckedPlacement::repeatLast(int times, SourcePosition at)
{
    // A count of 5 with three readable entries arrives as times 2 and gives {3, 5}. An earlier
    // problem is kept, as the first one is what gets reported.
    if (times > 0 && !problem)
        problem = ReadError{at, Reason{ReasonCode::RepeatedLastBreaksRule, {delivered, delivered + times, 0}}};
}

ConsoleRead readConsolePuzzle(PuzzleReader& reader, std::string_view name, ValueBoard& board, EmptyList& list,
                              std::string& problem)
{
    CheckedPlacement placement(board);
    ParseResult result;
    const bool found = reader.next(placement, result);
    if (!found)
        result = ReadError{reader.input().position(), Reason{ReasonCode::NoPuzzleInText}};
    // A sink's refusal stops the parser without an error of its own, so it has to be fetched from
    // placement. A parse error takes precedence.
    if (!result && placement.firstProblem())
        result = placement.firstProblem();
    // Runs on failure too, so the list matches the board, which keeps the givens placed before the
    // problem.
    list.rebuild(board);
    if (!result)
        return ConsoleRead::Valid;
    problem = describe(name, *result);
    return found ? ConsoleRead::Invalid : ConsoleRead::End;
}

bool readConsolePuzzle(std::string_view text, ValueBoard& board, EmptyList& list)
{
    PuzzleReader reader(TextInput::fromText(text));
    std::string problem;
    return readConsolePuzzle(reader, "", board, list, problem) == ConsoleRead::Valid;
}

} // namespace nonagrid
