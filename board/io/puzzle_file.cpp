#include "puzzle_file.h"

#include "desktop_board.h"
#include "messages.h"

#include <array>
#include <fstream>
#include <iterator>

namespace nonagrid {

namespace {

bool namesCell(const PuzzleEntry& e) { return e.row >= 0 && e.row < kSize && e.column >= 0 && e.column < kSize; }

bool holdsDigit(const PuzzleEntry& e) { return e.value >= 1 && e.value <= 9; }

std::string notDigit(const PuzzleEntry& e) { return "value " + std::to_string(e.value) + " is not a digit 1..9"; }

// Lines about entries, the first few named and the rest only counted.
class EntryNotes {
public:
    static constexpr int kShown = 5;

    void add(std::string line)
    {
        if (++count <= kShown)
            lines.push_back(std::move(line));
    }
    // The lines, then "name: N more <what>" for the rest.
    std::vector<std::string> take(std::string_view name, std::string_view what)
    {
        if (count > kShown)
            lines.push_back(std::string(name) + ": " + std::to_string(count - kShown) + " more " + std::string(what));
        return std::move(lines);
    }

private:
    std::vector<std::string> lines;
    int count = 0;
};

std::string noCell(const PuzzleEntry& e)
{
    const bool rowOff = e.row < 0 || e.row >= kSize;
    return "the entry names no cell: its " + std::string(rowOff ? "row " : "column ") +
           std::to_string(rowOff ? e.row : e.column) + " is outside 0..8";
}

// The desktop program's store, on a copy of the board that replaces it only
// once the whole text has been read as a puzzle.
class UncheckedStore : public EntrySink {
public:
    UncheckedStore(const Board& board, std::string_view name) : loaded(board), name(name)
    {
        for (int index = 0; index < kCells; ++index) {
            loaded[index].setValue(0);
            loaded[index].setGiven(false);
        }
    }

    bool entry(const PuzzleEntry& e, SourcePosition at) override
    {
        if (!namesCell(e)) {
            skipped.add(describe(name, at, noCell(e) + "; skipped"));
            return true;
        }
        if (!holdsDigit(e))
            notDigits.add(describe(name, at, notDigit(e)));
        Cell& cell = loaded.at(e.row, e.column);
        cell.setValue(e.value);
        cell.setGiven(true);
        placedAt[e.row * kSize + e.column] = at;
        return true;
    }
    // Storing the last entry again changes nothing.
    void repeatLast(int, SourcePosition) override {}

    Board loaded;
    std::array<SourcePosition, kCells> placedAt{};
    EntryNotes skipped;
    EntryNotes notDigits;

private:
    std::string_view name;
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
    UncheckedStore store(board, name);
    ParseResult result;
    if (!skipPuzzles(reader, puzzle - 1) || !reader.next(store, result))
        result = ReadError{reader.input().position(),
                           puzzle > 1 ? noSuchPuzzleMessage(puzzle) : std::string(kNoPuzzleInText)};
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
    UncheckedStore store(board, name);
    const ParseResult result = index.read(puzzle, reopen, store);
    takeLoad(report, store, result, name, board, list);
    return report;
}

namespace {

void takeLoad(LoadReport& report, UncheckedStore& store, const ParseResult& result, std::string_view name,
              Board& board, EmptyList& list)
{
    if (result) {
        report.status = LoadStatus::NotAPuzzle;
        report.error = describe(name, *result);
        return;
    }
    board = store.loaded;
    list.rebuild(board);
    report.skipped = store.skipped.take(name, "entries name no cell; skipped");
    report.notDigits = store.notDigits.take(name, "entries hold a value that is not a digit 1..9");
    if (const std::optional<Clash> clash = firstClash(board))
        report.clash = describe(name, store.placedAt[clash->cell], clash->what);
}

} // namespace

LoadReport loadUnchecked(const std::string& path, std::string_view name, Board& board, EmptyList& list, int puzzle)
{
    std::optional<TextInput> input = TextInput::openFile(path);
    if (!input) {
        LoadReport report;
        report.status = LoadStatus::CannotOpen;
        report.error = cannotOpenMessage(path);
        return report;
    }
    return loadUnchecked(*input, name, board, list, puzzle);
}

namespace {

bool writeReport(const LoadReport& report, std::ostream& diagnostics)
{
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
std::string refusal(int row, int column, int digit, const UnitClash& clash)
{
    const std::string d = std::to_string(digit);
    if (clash.row == row && clash.column == column)
        return "row " + std::to_string(row + 1) + ", column " + std::to_string(column + 1) + " already holds " + d;
    return "a " + d + " already stands in " + unitName(clash.unit, row, column);
}

} // namespace

std::string unitName(Unit unit, int row, int column)
{
    switch (unit) {
    case Unit::Column:
        return "column " + std::to_string(column + 1);
    case Unit::Row:
        return "row " + std::to_string(row + 1);
    case Unit::Box:
        break;
    }
    return "box " + std::to_string(boxOf(row, column) + 1);
}

bool CheckedPlacement::entry(const PuzzleEntry& e, SourcePosition at)
{
    ++delivered;
    if (!namesCell(e)) {
        problem = ReadError{at, noCell(e)};
        return false;
    }
    if (!holdsDigit(e)) {
        problem = ReadError{at, notDigit(e)};
        return false;
    }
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
    if (times > 0 && !problem)
        problem = ReadError{at, "the text holds " + std::to_string(delivered) + " of its " +
                                    std::to_string(delivered + times) +
                                    " entries; the last one, repeated for the rest, breaks the rule"};
}

ConsoleRead readConsolePuzzle(PuzzleReader& reader, std::string_view name, ValueBoard& board, EmptyList& list,
                              std::string& problem)
{
    CheckedPlacement placement(board);
    ParseResult result;
    const bool found = reader.next(placement, result);
    if (!found)
        result = ReadError{reader.input().position(), std::string(kNoPuzzleInText)};
    if (!result && placement.firstProblem())
        result = placement.firstProblem();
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
