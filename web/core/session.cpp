// The page's search: the puzzle core as it is, behind a small interface
// for the Web Worker that runs it. Long work is driven from the worker in
// bounded advances, so that the worker can look at its messages between
// them; the figures cross to the page as plain objects.

#include "desktop_board.h"
#include "order_count.h"
#include "ordered_search.h"
#include "puzzle_edit.h"
#include "puzzle_file.h"
#include "puzzle_generator.h"
#include "puzzle_writers.h"
#include "reason_sources.h"
#include "search_tree.h"
#include "search_count.h"
#include "search_order.h"
#include "step_explanation.h"
#include "text_input.h"

#include <emscripten.h>
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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

// The share done of the job under way (Module.jobId), told to the page
// from within a long call, which the worker's messages cannot interrupt.
EM_JS(void, postJobProgress, (double share), {
    postMessage({id : Module.jobId, progress : share, steps : 0});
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

val sourceText(const SourceText& text)
{
    val v = val::object();
    v.set("source", std::string(text.source));
    v.set("comment", std::string(text.comment));
    return v;
}

// A reason for the page to put in its language: its code, numbers and
// character, its English, and its wording (reason_sources.h), whose texts
// the page looks up in the desktop program's translations.
val reasonObject(const Reason& reason)
{
    val v = val::object();
    v.set("code", static_cast<int>(reason.code));
    val numbers = val::array();
    for (const long long n : reason.numbers)
        numbers.call<void>("push", static_cast<double>(n));
    v.set("numbers", numbers);
    v.set("character", reason.character);
    v.set("english", englishText(reason));
    const ReasonWording wording = reasonWording(reason);
    v.set("text", sourceText(wording.text));
    v.set("characterName", wording.characterName ? sourceText(*wording.characterName) : val::null());
    v.set("args", stringList(wording.args));
    return v;
}

// Where in the text, and why.
val placedObject(const ReadError& error)
{
    val v = val::object();
    v.set("line", static_cast<double>(error.at.line));
    v.set("column", static_cast<double>(error.at.column));
    v.set("reason", reasonObject(error.reason));
    return v;
}

val placedOrNull(const std::optional<ReadError>& error) { return error ? placedObject(*error) : val::null(); }

val notesObject(const EntryNotes& notes)
{
    val shown = val::array();
    for (const ReadError& error : notes.shown)
        shown.call<void>("push", placedObject(error));
    val v = val::object();
    v.set("shown", shown);
    v.set("more", notes.more);
    return v;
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

// The fields of one node of the search map's tree, as the page reads them.
constexpr int kNodeFields = 12;

void pushNode(std::vector<double>& into, const TreeNode& n)
{
    const double fields[kNodeFields] = {double(n.parent), double(n.depth), double(n.cell), double(n.digit),
                                        double(n.start), double(n.width), double(n.solutions),
                                        double(n.firstSolution), n.estimated ? 1.0 : 0.0, double(n.firstChild),
                                        double(n.childCount), double(n.forced)};
    into.insert(into.end(), fields, fields + kNodeFields);
}

// Nodes first..first+count of tree, kNodeFields numbers each.
val nodeArray(const SearchTree& tree, int first, int count)
{
    std::vector<double> fields;
    fields.reserve(static_cast<std::size_t>(count) * kNodeFields);
    for (int i = first; i < first + count; ++i)
        pushNode(fields, tree.node(i));
    return val(emscripten::typed_memory_view(fields.size(), fields.data())).call<val>("slice");
}

val subtreeObject(const SubtreeFigures& figures)
{
    val o = val::object();
    o.set("steps", static_cast<double>(figures.steps));
    o.set("solutions", static_cast<double>(figures.solutions));
    o.set("firstSolutionStep", static_cast<double>(figures.firstSolutionStep));
    o.set("estimated", figures.estimated);
    return o;
}

SubtreeFigures subtreeFrom(const val& o)
{
    SubtreeFigures figures;
    figures.steps = static_cast<long long>(o["steps"].as<double>());
    figures.solutions = static_cast<long long>(o["solutions"].as<double>());
    figures.firstSolutionStep = static_cast<long long>(o["firstSolutionStep"].as<double>());
    figures.estimated = o["estimated"].as<bool>();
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
    colours.set("forced", css(kForcedColour));
    return colours;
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

// The givens in a format the programs write ("line", "grid", "ss",
// "native"), as the terminal program's --convert writes them; "" for a
// name the writers do not know.
std::string writtenPuzzle(const val& givens, const std::string& format)
{
    const std::optional<WriteFormat> named = writeFormatNamed(format);
    return named ? writePuzzle(cellsFrom(givens), *named) : std::string();
}

// The lengths of search the generator offers in the order named, each with
// its steps and whether the order reaches it.
val lengthBands(const std::string& orderName)
{
    const SearchOrder order = orderNamed(orderName).value_or(SearchOrder::Row);
    val bands = val::array();
    for (int band = 0; band < kLengthBands; ++band) {
        const StepRange range = lengthBand(band);
        val item = val::object();
        item.set("min", static_cast<double>(range.min));
        item.set("max", range.max == StepRange::kOpen ? -1.0 : static_cast<double>(range.max));
        item.set("reached", orderReaches(order, band));
        bands.call<void>("push", item);
    }
    return bands;
}

// The puzzle of seed (decimal, 0 to 2^64-1) whose search to the end in the
// order named takes the band's steps, measured with that order's budget,
// as both programs generate; the share of the budget spent is told on the
// way. outcome: "found", "budget" (none turned up) or "seed" (no seed).
val generatePuzzle(const std::string& seedText, int band, const std::string& orderName)
{
    val result = val::object();
    std::uint64_t seed = 0;
    const bool digits = !seedText.empty() && seedText.size() <= 20 &&
                        seedText.find_first_not_of("0123456789") == std::string::npos;
    try {
        if (digits)
            seed = std::stoull(seedText);
    } catch (...) {
        result.set("outcome", std::string("seed"));
        return result;
    }
    if (!digits) {
        result.set("outcome", std::string("seed"));
        return result;
    }
    const SearchOrder order = orderNamed(orderName).value_or(SearchOrder::Row);
    const std::unique_ptr<SearchLength> length = orderRow(order).makeLength();
    PuzzleGenerator generator(seed, lengthBand(band), *length, generationBudget(order));
    double told = -1;
    const GeneratedPuzzle made = generator.next([&](const GenerationProgress& p) {
        if (p.spent >= told + 0.005) {
            told = p.spent;
            postJobProgress(p.spent);
        }
    });
    const bool found = made.outcome == GeneratedPuzzle::Outcome::Found;
    result.set("outcome", std::string(found ? "found" : "budget"));
    result.set("givens", cellList(made.givens));
    result.set("steps", static_cast<double>(made.steps));
    result.set("attempts", made.attempts);
    return result;
}

class Session {
public:
    Session() = default;
    Session(const Session& other)
        : givens(other.givens), list(other.list), order(other.order), search(other.search->clone()),
          editor(other.editor), tree(other.tree)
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
        // The same, for the page to say in its language.
        result.set("failure", placedOrNull(report.failure));
        result.set("skippedEntries", notesObject(report.skippedEntries));
        result.set("notDigitEntries", notesObject(report.notDigitEntries));
        result.set("clashAt", placedOrNull(report.clashAt));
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
        // The digits propagation forced, 1 a cell, as the desktop paints them apart.
        CellValues forced{};
        for (int cell = 0; cell < kCells; ++cell)
            forced[cell] = search->forcedAt(cell) ? 1 : 0;
        s.set("forced", cellList(forced));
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
        const std::optional<StepExplanation> last = explainLastStep(*search);
        if (!last)
            return val::null();
        const StepExplanation& step = *last;
        val record = val::object();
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
        if (step.forcing) {
            val forcing = val::object();
            forcing.set("kind", static_cast<int>(step.forcing->kind));
            forcing.set("unit", step.forcing->unit);
            record.set("forcing", forcing);
        }
        return record;
    }

    // --- The editor: the givens typed in, with undo and redo ---

    // Starts editing from the givens shown, the cursor at cell.
    val editStart(const val& cells, int cell)
    {
        editor.emplace(cellsFrom(cells));
        editor->setCursor(cell);
        return editState();
    }
    // One action of the editor: "set" (value), "cursor" (a cell), "move"
    // (rows, columns), "undo", "redo".
    val edit(const std::string& action, int a, int b)
    {
        if (!editor)
            editor.emplace(givens);
        if (action == "set") {
            editor->set(a);
        } else if (action == "cursor") {
            editor->setCursor(a);
        } else if (action == "move") {
            editor->moveCursor(a, b);
        } else if (action == "undo") {
            editor->undo();
        } else if (action == "redo") {
            editor->redo();
        }
        return editState();
    }
    val editState() const
    {
        val s = val::object();
        if (!editor)
            return s;
        s.set("givens", cellList(editor->givens()));
        s.set("cursor", editor->cursor());
        s.set("canUndo", editor->canUndo());
        s.set("canRedo", editor->canRedo());
        const std::bitset<kCells> clashing = editor->clashing();
        val flags = val::array();
        for (int i = 0; i < kCells; ++i)
            flags.call<void>("push", static_cast<bool>(clashing[i]));
        s.set("clashing", flags);
        const std::optional<Clash> clash = editor->firstClash();
        s.set("clash", clash ? englishText(clash->what) : std::string());
        s.set("clashReason", clash ? reasonObject(clash->what) : val::null());
        return s;
    }
    void editStop() { editor.reset(); }

    // --- The search map: the tree of the puzzle's search, counted here ---

    // Counts the whole tree of the search shown: outside the row order by
    // stepping the search each choice down to steppedDepth, when it ends
    // within steppedSteps; else measured, exact within exactLimit steps,
    // its subtrees counted as they are asked for.
    val mapWhole(int steppedDepth, double steppedSteps, double exactLimit)
    {
        tree.reset();
        const bool stepping = !orderRow(order).countsOnEveryCore;
        bool stepped = false;
        if (stepping) {
            const std::unique_ptr<OrderedSearch> fresh = makeOrderedSearch(order, givens, list);
            tree = SearchTree::byStepping(*fresh, steppedDepth, asSteps(steppedSteps));
            stepped = tree.has_value();
        }
        SubtreeFigures whole;
        if (!tree) {
            whole = stepping ? measureSubtree(order, givens, list, countOnAllCores, nullptr, limitOf(exactLimit))
                             : measureSubtree(givens, list, countOnAllCores, nullptr, limitOf(exactLimit));
            tree.emplace(givens, list, whole, order);
        }
        val result = val::object();
        result.set("stepped", stepped);
        result.set("whole", subtreeObject(whole));
        result.set("nodes", nodeArray(*tree, 0, tree->size()));
        return result;
    }

    // The measured tree again from its whole figures, for a new worker.
    void mapRestore(const val& whole) { tree.emplace(givens, list, subtreeFrom(whole), order); }

    // Counts the children of node, telling the share done; returns their
    // figures (for mapAdopt in a new worker) and the nodes they became.
    val mapChildren(int node, double exactLimit)
    {
        val result = val::object();
        if (!tree || node < 0 || node >= tree->size() || !tree->canExpand(node))
            return val::null();
        const ChildQuery query = tree->childQuery(node);
        const std::vector<ChildFigures> children = countChildren(
            query, countOnAllCores, nullptr, [](double share) { postJobProgress(share); }, nullptr,
            limitOf(exactLimit));
        tree->adopt(node, children);
        val figures = val::array();
        for (const ChildFigures& c : children) {
            val item = subtreeObject(c.below);
            item.set("cell", c.cell);
            item.set("digit", c.digit);
            figures.call<void>("push", item);
        }
        const TreeNode& parent = tree->node(node);
        result.set("node", node);
        result.set("firstChild", parent.firstChild);
        result.set("figures", figures);
        result.set("nodes", nodeArray(*tree, parent.firstChild, parent.childCount));
        return result;
    }

    // Children counted by an earlier worker, taken again.
    void mapAdopt(int node, const val& figures)
    {
        if (!tree || node < 0 || node >= tree->size())
            return;
        std::vector<ChildFigures> children;
        const int n = figures["length"].as<int>();
        for (int i = 0; i < n; ++i) {
            const val item = figures[i];
            children.push_back({item["cell"].as<int>(), item["digit"].as<int>(), subtreeFrom(item)});
        }
        tree->adopt(node, children);
    }

private:
    // The page's limit of exact counts, within the order's own.
    long long limitOf(double exactLimit) const { return std::min(asSteps(exactLimit), exactStepLimit(order)); }

    void restart()
    {
        search = makeOrderedSearch(order, givens, list);
        tree.reset();
    }

    CellValues givens{};
    EmptyList list;
    SearchOrder order = SearchOrder::Row;
    std::unique_ptr<OrderedSearch> search = makeOrderedSearch(SearchOrder::Row, CellValues{}, EmptyList{});
    std::optional<PuzzleEdit> editor;
    std::optional<SearchTree> tree;
};

} // namespace nonagrid

EMSCRIPTEN_BINDINGS(nonagrid_core)
{
    using namespace emscripten;
    using nonagrid::Session;
    function("orderNames", &nonagrid::orderNames);
    function("countPuzzlesInInput", &nonagrid::countPuzzlesInInput);
    function("cellColours", &nonagrid::cellColours);
    function("compareOrder", &nonagrid::compareOrder);
    function("writtenPuzzle", &nonagrid::writtenPuzzle);
    function("lengthBands", &nonagrid::lengthBands);
    function("generatePuzzle", &nonagrid::generatePuzzle);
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
        .function("lastStep", &Session::lastStep)
        .function("editStart", &Session::editStart)
        .function("edit", &Session::edit)
        .function("editState", &Session::editState)
        .function("editStop", &Session::editStop)
        .function("mapWhole", &Session::mapWhole)
        .function("mapRestore", &Session::mapRestore)
        .function("mapChildren", &Session::mapChildren)
        .function("mapAdopt", &Session::mapAdopt);
}
