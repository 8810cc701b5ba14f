// The page's search: the puzzle core as it is, behind a small interface
// for the Web Worker that runs it. Long work is driven from the worker in
// bounded advances, so that the worker can look at its messages between
// them; the figures cross to the page as plain objects.

#include "desktop_board.h"
#include "order_count.h"
#include "ordered_search.h"
#include "puzzle_edit.h"
#include "puzzle_file.h"
#include "search_count.h"
#include "search_order.h"
#include "step_explanation.h"
#include "text_input.h"

#include <emscripten.h>
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <memory>
#include <string>

using emscripten::val;

namespace nonagrid {

namespace {

// The bytes of the text being read sit on the JavaScript side
// (Module.inputBytes); the readers take them a chunk at a time, so a text
// of any size costs the core no more than a chunk.
EM_JS(int, pullInputBytes, (char* into, int room, double from), {
    const bytes = Module.inputBytes;
    if (!bytes)
        return 0;
    const n = Math.min(room, bytes.length - from);
    if (n <= 0)
        return 0;
    HEAPU8.set(bytes.subarray(from, from + n), into);
    return n;
});

TextInput inputFromPage()
{
    auto offset = std::make_shared<double>(0);
    return TextInput([offset](char* into, std::size_t room) -> std::size_t {
        const int n = pullInputBytes(into, static_cast<int>(room), *offset);
        *offset += n;
        return static_cast<std::size_t>(n);
    });
}

val stringList(const std::vector<std::string>& lines)
{
    val list = val::array();
    for (const std::string& line : lines)
        list.call<void>("push", line);
    return list;
}

val cellList(const CellValues& values)
{
    val list = val::array();
    for (int v : values)
        list.call<void>("push", v);
    return list;
}

CellValues cellsFrom(const val& list)
{
    CellValues values{};
    for (int i = 0; i < kCells; ++i)
        values[i] = list[i].as<int>();
    return values;
}

val figuresObject(const SearchCount& count)
{
    val figures = val::object();
    figures.set("steps", static_cast<double>(count.steps));
    figures.set("solutions", static_cast<double>(count.solutions));
    figures.set("firstSolutionStep", static_cast<double>(count.firstSolutionStep));
    figures.set("interrupted", count.interrupted);
    return figures;
}

long long asSteps(double steps) { return steps >= 9.2e18 ? OrderedSearch::kNoLimit : static_cast<long long>(steps); }

} // namespace

// The orders, as the core's table lists them: each with its short name and
// the desktop program's text for it (and that text's English).
val orderNames()
{
    val names = val::array();
    for (const OrderRow& row : orderTable()) {
        val order = val::object();
        order.set("name", std::string(row.name));
        order.set("text", std::string(row.desktopText));
        order.set("english", std::string(row.englishText));
        names.call<void>("push", order);
    }
    return names;
}

// How many puzzles the text in Module.inputBytes holds.
int countPuzzlesInInput()
{
    TextInput input = inputFromPage();
    return countPuzzles(input);
}

// The desktop program's cell colours.
val cellColours()
{
    auto css = [](Rgb c) {
        return "rgb(" + std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue) + ")";
    };
    val colours = val::object();
    colours.set("given", css(kGivenColour));
    colours.set("placed", css(kPlacedColour));
    return colours;
}

// The clash among givens, worded as the readers word it, or "".
std::string clashOf(const val& givens)
{
    const std::optional<Clash> clash = firstClash(cellsFrom(givens));
    return clash ? englishText(clash->what) : std::string();
}

// Every cell of the givens that clashes with another, as a list of flags.
val clashingCells(const val& givens)
{
    const std::bitset<kCells> clashing = PuzzleEdit(cellsFrom(givens)).clashing();
    val list = val::array();
    for (int i = 0; i < kCells; ++i)
        list.call<void>("push", static_cast<bool>(clashing[i]));
    return list;
}

// One order's figures for the comparison: from step 0 to the end, capped.
val compareOrder(const std::string& name, const val& givens)
{
    const CellValues values = cellsFrom(givens);
    EmptyList list;
    list.rebuild(values);
    const OrderFigures figures = countOrder(orderNamed(name).value_or(SearchOrder::Row), values, list, 1);
    val result = figuresObject(figures);
    result.set("exceeded", figures.exceeded);
    result.set("cap", static_cast<double>(kOrderStepCap));
    return result;
}

class Session {
public:
    Session() = default;
    Session(const Session& other)
        : givens(other.givens), list(other.list), order(other.order), search(other.search->clone())
    {
    }
    // An independent copy, for a long job whose Cancel leaves this one as
    // it was.
    Session copy() const { return *this; }

    // Reads puzzle number (from 1) of the text in Module.inputBytes, as
    // the desktop program loads a file: the error of a text that is no
    // puzzle (nothing changes then), or the warnings of one that loaded.
    val load(const std::string& name, int number)
    {
        TextInput input = inputFromPage();
        Board read;
        EmptyList readList;
        const LoadReport report = loadUnchecked(input, name, read, readList, number);
        val result = val::object();
        result.set("loaded", report.status == LoadStatus::Loaded);
        result.set("error", report.error);
        result.set("format", std::string(report.format));
        result.set("collection", report.collection);
        result.set("skipped", stringList(report.skipped));
        result.set("notDigits", stringList(report.notDigits));
        result.set("clash", report.clash);
        if (report.status != LoadStatus::Loaded)
            return result;
        givens = valuesOf(read);
        list = readList;
        restart();
        return result;
    }

    // Givens typed in, as the editor leaves them.
    void setGivens(const val& cells)
    {
        givens = cellsFrom(cells);
        list.rebuild(givens);
        restart();
    }

    // The search again at step 0 in the order named; false for a name the
    // core does not know.
    bool setOrder(const std::string& name)
    {
        const std::optional<SearchOrder> named = orderNamed(name);
        if (!named)
            return false;
        order = *named;
        restart();
        return true;
    }

    void reset() { search->reset(); }
    void step() { search->step(); }
    bool stepBack() { return search->stepBack(); }

    // On until maxSteps steps or maxSolutions solutions or the end; one
    // stretch of the worker's long work.
    void advance(double maxSteps, double maxSolutions) { search->advance(asSteps(maxSteps), asSteps(maxSolutions)); }
    // Back to step k (below the current step), in the core's own way.
    void goBackTo(double k) { search->goToStep(asSteps(k)); }

    // The row order's end without stepping: the search counted by the
    // core's counter, then stood at. False in another order.
    bool countToEnd()
    {
        auto* row = dynamic_cast<RowOrderSearch*>(search.get());
        if (!row)
            return false;
        if (row->exhausted())
            return true;
        const SearchCount count = countSearch(row->engine(), 1);
        row->engine().standAtEnd(count.steps, count.solutions);
        return true;
    }

    // The search as the worker left it in an earlier life: the row order
    // from its cells and position at once, another order by its steps.
    bool resumeRow(const val& cells, int position, double steps, double solutions)
    {
        auto* row = dynamic_cast<RowOrderSearch*>(search.get());
        if (!row)
            return false;
        row->engine().resume(cellsFrom(cells), list, position, asSteps(steps), asSteps(solutions));
        return true;
    }

    val state() const
    {
        val s = val::object();
        s.set("values", cellList(search->values()));
        s.set("givens", cellList(givens));
        s.set("steps", static_cast<double>(search->stepCount()));
        s.set("solutions", static_cast<double>(search->solutionCount()));
        s.set("exhausted", search->exhausted());
        s.set("current", search->currentCell());
        s.set("progress", search->progress());
        s.set("order", std::string(orderName(order)));
        s.set("listCount", list.count);
        auto* row = dynamic_cast<const RowOrderSearch*>(search.get());
        s.set("position", row ? row->engine().position() : -1);
        return s;
    }

    // Why the last step did what it did, as the record the page words:
    // null before the first step; cell -1 with nothing to fill.
    val lastStep() const
    {
        val record = val::object();
        if (list.count == 0) {
            record.set("cell", -1);
            return record;
        }
        const std::unique_ptr<OrderedSearch> before = search->clone();
        if (!before->stepBack())
            return val::null();
        const CellValues board = before->values();
        const StepChange change = before->stepShowingChange();
        // A withdrawal goes back to the cell the search works on next,
        // unless it ended the search.
        const int backTo = change.after == 0 && !before->exhausted() ? before->currentCell() : -1;
        const StepExplanation step = explainStep(board, change.cell, change.before, change.after, backTo);
        record.set("cell", step.cell);
        record.set("before", step.before);
        record.set("after", step.after);
        record.set("backTo", step.backTo);
        val refused = val::array();
        for (const Refusal& r : step.refused) {
            val item = val::object();
            item.set("digit", r.digit);
            item.set("unit", static_cast<int>(r.unit));
            item.set("twin", r.twin);
            refused.call<void>("push", item);
        }
        record.set("refused", refused);
        return record;
    }

private:
    void restart() { search = makeOrderedSearch(order, givens, list); }

    CellValues givens{};
    EmptyList list;
    SearchOrder order = SearchOrder::Row;
    std::unique_ptr<OrderedSearch> search = makeOrderedSearch(SearchOrder::Row, CellValues{}, EmptyList{});
};

} // namespace nonagrid

EMSCRIPTEN_BINDINGS(nonagrid_core)
{
    using namespace emscripten;
    using nonagrid::Session;
    function("orderNames", &nonagrid::orderNames);
    function("countPuzzlesInInput", &nonagrid::countPuzzlesInInput);
    function("cellColours", &nonagrid::cellColours);
    function("clashOf", &nonagrid::clashOf);
    function("clashingCells", &nonagrid::clashingCells);
    function("compareOrder", &nonagrid::compareOrder);
    class_<Session>("Session")
        .constructor<>()
        .function("copy", &Session::copy)
        .function("load", &Session::load)
        .function("setGivens", &Session::setGivens)
        .function("setOrder", &Session::setOrder)
        .function("reset", &Session::reset)
        .function("step", &Session::step)
        .function("stepBack", &Session::stepBack)
        .function("advance", &Session::advance)
        .function("goBackTo", &Session::goBackTo)
        .function("countToEnd", &Session::countToEnd)
        .function("resumeRow", &Session::resumeRow)
        .function("state", &Session::state)
        .function("lastStep", &Session::lastStep);
}
