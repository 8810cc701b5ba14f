/*
 * Runs the puzzle view without its frame and compares what it shows with a second source that took
 * the plain way. That source is a list of states recorded by stepping, a separate engine, a second
 * view driven through the menu item, or the same picture painted without the name. Dialogs are
 * scripted: a test queues file choices and sets callbacks first, then sends a key or a command,
 * then reads the step, name, timer and messages. The view's search and timer are the shared state,
 * so tests build their own views, and the clipboard and the language, which are global, are set by
 * the tests that depend on them.
 */
#include "gui_fixtures.h"
#include "command_table.h"
#include "languages.h"
#include "resources.h"

#include <QClipboard>
#include <QLineEdit>
#include <QMenuBar>
#include <QSet>
#include <QPainter>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "search_jumps.h"

#include <thread>

// The search menu's commands, the keys the view takes for them, and the
// desktop ways of opening a puzzle. Each jump is checked against stepping
// one by one.
class SearchMenuTest : public QObject {
    Q_OBJECT

private slots:
    void jumpsAgreeWithSteppingOneByOne();
    // Qt Test pairs a slot with the one of the same name ending in _data: that one adds named
    // rows, and the test then runs once per row and reads the columns with QFETCH. Column names
    // and types must match on both sides, or the fetch fails at run time.
    void keysReachTheirCommands_data();
    void keysReachTheirCommands();
    void menuKeysAreTheKeysTheViewTakes();
    void stepBackAtStepZeroDoesNothing();
    void jumpsTakeTheCheaperWay_data();
    void jumpsTakeTheCheaperWay();
    void aLongJumpBackShowsItsProgress();
    void theStepsToTheNextSolutionAreTheJumpsOwn_data();
    void theStepsToTheNextSolutionAreTheJumpsOwn();
    void goToStepDialogAnswers();
    void goToStepShowsTheLastStepWhereKnown();
    void fasterAndSlowerWithinBounds();
    void pauseAtEachSolution();
    void cancelLeavesTheSearchAsItWas();
    void viewAidsOutlineTheCurrentCell();
    void longNamesNeverCoverTheCounters();
    void fittedNamesKeepTheNumberAndTheOrder_data();
    void fittedNamesKeepTheNumberAndTheOrder();
    void theNameLineIsPaintedWhole_data();
    void theNameLineIsPaintedWhole();
    void commandLineFileOpensWithoutTheDialog();
    void droppedFileOpens();
    void collectionsPageThrough();
    void pastedPuzzleLoads();
    void pastingAnEmptyClipboardSaysSo();
    void aPastedCollectionPagesThrough();
    void aPastedByteIsNamedAsPasted();
};

namespace {

// What the view shows of its search.
struct Shown {
    // The board's digits as text, compared with what the tests read from files.
    std::string digits;
    // The place in the list of empty cells; it is below zero once the search has ended, which is
    // how the stepping helper knows when to stop.
    int position;
    // Also the index of this state in the list that steppedOneByOne returns, since that list gains
    // one entry a step.
    long long steps;
    long long solutions;
    // Defaulted, so two states are equal only if digits, position and both counters agree; a jump
    // that reaches the right board with a wrong counter still fails.
    bool operator==(const Shown&) const = default;
};

// Reads the state from the view itself, through its board and its search, so the comparison covers
// the digits on display as well as the counters.
Shown shown(const CChildView& view)
{
    return {boardDigits(view.board), listPosition(view), view.search.stepCount(), view.search.solutionCount()};
}

// The whole search of a file, one step at a time: every state in turn.
std::vector<Shown> steppedOneByOne(const char* file)
{
    // A view of its own with no scripted dialogs, so recording the states leaves the view under
    // test alone.
    CChildView view;
    view.loadPuzzle(dataFile(file));
    view.search.start(view.searchOrder());
    // The list begins with the state before the first step, so states[0] is the start and
    // states[k] is what stands after k steps.
    std::vector<Shown> states{shown(view)};
    // The state is stored before the position is tested, so the last entry is the ended search
    // itself, with position -1; the tests rely on that when they compare with states.back().
    do {
        view.OnStepForward();
        states.push_back(shown(view));
    } while (listPosition(view) >= 0);
    return states;
}

// A view with a puzzle already open through the scripted file dialog. The dialogs are declared
// before the view because the view is given a pointer to them: members are destroyed in reverse
// order, so the view goes first.
struct OpenView {
    ScriptedDialogs dialogs;
    CChildView view;
    // Counts the requests only, because no frame is there to open a window; the comparison of keys
    // with menu items reads it as the visible effect of the map command.
    int mapsAskedFor = 0; // the search map, which the frame opens
    explicit OpenView(const char* file = "four-solutions.txt")
    {
        // The scripted dialogs and the file choice must be in place before OnOpenPuzzle, which
        // asks for the file at once and takes the queued answer.
        view.setDialogs(&dialogs);
        view.showSearchMap = [this] { ++mapsAskedFor; };
        dialogs.files.push_back(chosen(file));
        view.OnOpenPuzzle();
    }
};


// A first row of givens and nothing below it, which leaves a search far too long to finish in a
// test; the cancelling test depends on that.
const char* const kLong = "123456789........................................................................";

} // namespace

void SearchMenuTest::jumpsAgreeWithSteppingOneByOne()
{
    // The yardstick for the rest of the test. The file's search ends at step 199, so the list
    // holds 200 states, 0 to 199.
    const std::vector<Shown> states = steppedOneByOne("four-solutions.txt");
    std::vector<Shown> solutions;
    // A solution is found at the step where the counter rises, so comparing each state with the
    // one before picks out the exact states that the jumps must land on.
    for (std::size_t k = 1; k < states.size(); ++k)
        if (states[k].solutions > states[k - 1].solutions)
            solutions.push_back(states[k]);
    QCOMPARE(solutions.size(), std::size_t(4));

    OpenView v;
    for (const Shown& expected : solutions) {
        // The state reached by one jump is the starting point of the next, so this also shows that
        // a jump leaves the search fit to go on from.
        v.view.OnCmdMsg(res::ID_NEXT_SOLUTION);
        QVERIFY(shown(v.view) == expected);
    }
    // A fifth jump finds no solution ahead and must run to the end of the search instead of
    // staying at the fourth.
    v.view.OnCmdMsg(res::ID_NEXT_SOLUTION);
    QVERIFY2(shown(v.view) == states.back(), "after the last solution, the end");

    v.view.OnCmdMsg(res::ID_RESTART);
    QVERIFY(shown(v.view) == states.front());
    v.view.OnCmdMsg(res::ID_TO_END);
    QVERIFY(shown(v.view) == states.back());
    QCOMPARE(listPosition(v.view), -1);

    // Back from the end, step by step, through every state.
    for (std::size_t k = states.size() - 1; k > 0; --k) {
        // The state at k is left and the one at k - 1 expected, so the loop stops at k = 1 and
        // leaves the view at step 0 for the jumps below.
        v.view.OnCmdMsg(res::ID_STEP_BACK);
        QVERIFY2(shown(v.view) == states[k - 1], qPrintable(QString::number(k - 1)));
    }
    // The targets lie in turn ahead and behind: from 0 on to 17, back to 3, on to 150, back to the
    // start, then to the last step, 199.
    for (long long k : {17LL, 3LL, 150LL, 0LL, 199LL}) {
        // Replaced on every round, with k captured by value; it fills in the step and returns
        // Accepted, as if the user had typed it and confirmed.
        v.dialogs.goToStepAnswer = [k](CGoToStepDlg& dialog) {
            dialog.step = k;
            return int(QDialog::Accepted);
        };
        v.view.OnCmdMsg(res::ID_GO_TO_STEP);
        QVERIFY2(shown(v.view) == states[k], qPrintable(QString::number(k)));
    }
    // The search stands at its last step here, so one command has to restart it and also take the
    // first step: the result is states[1], not states[0].
    v.view.OnCmdMsg(res::ID_STEP_FORWARD);
    QVERIFY2(shown(v.view) == states[1], "a step past the end starts again");
}

void SearchMenuTest::keysReachTheirCommands_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // The expected counter once the row's key follows ten steps. N gives 28, the step of the first
    // solution after step 10, and End gives 199, the last step; rows that expect 10 are keys that
    // must not move the search.
    QTest::addColumn<int>("steps"); // after 10 steps forward
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 0 << 9;
    QTest::newRow("Right") << int(Qt::Key_Right) << 0 << 11;
    QTest::newRow("N") << int(Qt::Key_N) << 0 << 28;
    QTest::newRow("End") << int(Qt::Key_End) << 0 << 199;
    QTest::newRow("Home") << int(Qt::Key_Home) << 0 << 0;
    QTest::newRow("Alt+Backspace does nothing") << int(Qt::Key_Backspace) << int(Qt::AltModifier) << 10;
    QTest::newRow("Ctrl+V does nothing") << int(Qt::Key_V) << int(Qt::ControlModifier) << 10;
    QTest::newRow("Ctrl+B does nothing") << int(Qt::Key_B) << int(Qt::ControlModifier) << 10;
    QTest::newRow("Return does nothing") << int(Qt::Key_Return) << 0 << 10;
}

void SearchMenuTest::keysReachTheirCommands()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, steps);
    OpenView v;
    // Ten steps leave room on both sides, so that a step back, a restart and a jump ahead each
    // give a different number.
    for (int i = 0; i < 10; ++i)
        press(v.view, Qt::Key_Right);
    QCOMPARE(v.view.search.stepCount(), 10);
    press(v.view, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(v.view.search.stepCount(), steps);
    // None of the keys in the rows may start the timer, and the checks of S below need it stopped
    // to begin with.
    QCOMPARE(v.view.timerId, 0);

    // S starts and stops the timer, as a click does.
    press(v.view, Qt::Key_S);
    QCOMPARE(v.view.timerId, CChildView::STEP_TIMER_ID);
    press(v.view, Qt::Key_S);
    QCOMPARE(v.view.timerId, 0);
}

// Each key a menu shows does, pressed on the view, what its item does.
void SearchMenuTest::menuKeysAreTheKeysTheViewTakes()
{
    // Pasting from an empty clipboard only brings up a message, which the comparison below does
    // not look at; with a puzzle on the clipboard a paste shows as a new name and a new board.
    QGuiApplication::clipboard()->setText(QString::fromLatin1(kLong));
    // What a command leaves to be seen.
    const auto seen = [](OpenView& v) {
        // One value that gathers the different kinds of trace: search state, timer, pace, puzzle
        // name, dialogs opened, the two switches and requests for the map. A command whose only
        // effect lay outside this tuple would look as if it had done nothing.
        return std::make_tuple(shown(v.view), v.view.timerId, v.view.stepInterval, v.view.puzzleName,
                               v.dialogs.goToStepDialogs, v.view.viewAids, v.view.pauseAtSolution, v.mapsAskedFor);
    };
    const auto ready = [](OpenView& v) {
        v.view.OnNextPuzzle(+1); // puzzle 2 of 6, so both directions move
        // Away from step 0, so that a step back or a restart has something to change.
        for (int i = 0; i < 10; ++i)
            v.view.OnStepForward();
    };
    QMenu menu;
    res::buildContextMenu(menu);
    int keyed = 0;
    for (QAction* action : menu.actions()) {
        if (action->shortcut().isEmpty())
            continue;
        // Counted so that a menu without keys, over which the loop would pass without a single
        // check, fails at the total below.
        ++keyed;
        const QKeyCombination key = action->shortcut()[0];
        const int id = action->data().toInt();
        // The lookup from key to command is checked apart from the effect, so that a failure tells
        // a wrong mapping from a command that behaves wrongly.
        QCOMPARE(res::commandForKey(key.key(), key.keyboardModifiers()), id);
        // Two fresh views for each item, brought to the same state: one gets the key, the other
        // the command, and nothing is carried over from the item before.
        OpenView byKey("collection.txt");
        OpenView byItem("collection.txt");
        ready(byKey);
        ready(byItem);
        press(byKey.view, key.key(), key.keyboardModifiers());
        byItem.view.OnCmdMsg(id);
        QVERIFY2(seen(byKey) == seen(byItem), qPrintable(action->text()));
        // Without this third, untouched view the test would also pass if both the key and the item
        // did nothing.
        QVERIFY2(seen(byKey) != [&] {
            OpenView untouched("collection.txt");
            ready(untouched);
            return seen(untouched);
        }(), qPrintable(action->text() + QStringLiteral(": the key did something")));
    }
    QCOMPARE(keyed, 13);
    // The frame's own keys are not the view's.
    for (int id : {res::ID_OPEN_PUZZLE, res::ID_APP_EXIT}) {
        // For keys that belong to the frame the lookup gives 0, which means the view has no
        // command for them.
        const QKeyCombination key = res::findCommand(id)->shownKey()[0];
        QCOMPARE(res::commandForKey(key.key(), key.keyboardModifiers()), 0);
    }
    // Every key the menu bar shows, in every menu and submenu: the view takes
    // it for the item's own command, or leaves it to the frame.
    QMenuBar bar;
    res::buildMainMenu(bar);
    // A work list in place of recursion: whenever an entry opens a menu its actions are added at
    // the end, so submenus at any depth are reached, and the loop ends when the list is empty.
    QList<QAction*> items = bar.actions();
    QSet<int> barKeyed;
    while (!items.isEmpty()) {
        QAction* action = items.takeFirst();
        if (action->menu())
            items += action->menu()->actions();
        if (action->shortcut().isEmpty())
            continue;
        const int id = action->data().toInt();
        const res::CommandRow* row = res::findCommand(id);
        // The check returns from the test on failure, which keeps the row from being used below
        // when the identifier is unknown.
        QVERIFY2(row, qPrintable(action->text()));
        const QKeyCombination key = action->shortcut()[0];
        // The command table decides which answer is right: 0 for a key marked as the frame's,
        // otherwise the item's own identifier.
        QCOMPARE(res::commandForKey(key.key(), key.keyboardModifiers()), row->frameKey ? 0 : id);
        barKeyed.insert(id);
    }
    // These must have been met on the walk. That catches a command that lost its key or its menu
    // entry, which the loop alone would skip without a word.
    for (int id : {res::ID_NEW_PUZZLE, res::ID_EDIT_PUZZLE, res::ID_SAVE_PUZZLE, res::ID_SAVE_PUZZLE_AS,
                   res::ID_COMPARE_ORDERS, res::ID_OPEN_PUZZLE, res::ID_APP_EXIT, res::ID_STEP_BACK})
        QVERIFY2(barKeyed.contains(id), qPrintable(QString::number(id)));
}

// The rows compare two distances: the steps back from the current step, and the steps from the
// start to the target. From 300 to 200 it is 100 against 200, so back is cheaper; from 100 to 10
// it is 90 against 10, so starting over is. A target at or after the current step goes forward.
void SearchMenuTest::jumpsTakeTheCheaperWay_data()
{
    QTest::addColumn<qlonglong>("current");
    QTest::addColumn<qlonglong>("target");
    QTest::addColumn<int>("route");
    const int forward = int(nonagrid::JumpRoute::Forward);
    const int back = int(nonagrid::JumpRoute::Back);
    const int fromStart = int(nonagrid::JumpRoute::FromStart);
    QTest::newRow("on") << 100LL << 150LL << forward;
    QTest::newRow("where it stands") << 100LL << 100LL << forward;
    QTest::newRow("a little back") << 100LL << 90LL << back;
    QTest::newRow("back a third") << 300LL << 200LL << back;
    QTest::newRow("near the start") << 100LL << 10LL << fromStart;
    QTest::newRow("to 0") << 100LL << 0LL << fromStart;
    // The case: step 10^9 after the end of a 9.9*10^9-step search.
    QTest::newRow("from the end, far back") << 9'900'000'000LL << 1'000'000'000LL << fromStart;
    // 900 million steps back against 9 billion from the start. These numbers do not fit in 32
    // bits, so the rows also need 64-bit arithmetic in the choice of route.
    QTest::newRow("from the end, a little back") << 9'900'000'000LL << 9'000'000'000LL << back;
}

void SearchMenuTest::jumpsTakeTheCheaperWay()
{
    QFETCH(qlonglong, current);
    QFETCH(qlonglong, target);
    QFETCH(int, route);
    QCOMPARE(int(nonagrid::cheaperRoute(current, target)), route);
}

// Going back from the end, the share moves from the first stretch on, while
// the search is still between the two steps.
void SearchMenuTest::aLongJumpBackShowsItsProgress()
{
    CChildView view;
    view.loadPuzzle(dataFile("hard-one-solution.txt"));
    nonagrid::SearchEngine engine(view.board, view.emptyList);
    std::atomic<bool> never{false};
    nonagrid::CountProgress progress;
    // First run to the end without cancelling, only to learn the number of the last step; the jump
    // under test then starts from there.
    QVERIFY(nonagrid::jumpToEnd(engine, never, progress));
    const long long end = engine.stepCount();
    // Far enough back that the jump takes a while and its progress can be seen before it is over;
    // the search must be longer than this for the target to exist.
    const long long target = end - 30'000'000;

    std::atomic<bool> cancel{false};
    nonagrid::CountProgress share;
    // A second thread waits for the share to leave zero and then cancels the jump. It yields
    // instead of sleeping so that it reacts quickly, and it reads only atomics, which both threads
    // may touch.
    std::thread watch([&] {
        while (!cancel && share.covered.load() == 0.0)
            std::this_thread::yield();
        cancel = true;
    });
    const bool done = nonagrid::jumpToStep(engine, target, cancel, share);
    // If the jump ended without ever reporting a share, the watcher would still be spinning;
    // setting the flag here lets it leave its loop, so the join cannot hang.
    cancel = true;
    watch.join();
    // A jump that was not finished can only have been stopped by the watcher, which acts on a
    // share above zero, so this proves that progress came while the jump was still under way.
    QVERIFY2(!done, "the share moved before the jump was done");
    QVERIFY(share.covered.load() > 0.0 && share.covered.load() < 1.0);
    // The engine is expected to stay where the cancelled jump left it, strictly between target and
    // end. A jump that started over from step 0 would be found below the target.
    QVERIFY2(engine.stepCount() > target && engine.stepCount() < end, "on its way back");
}

void SearchMenuTest::theStepsToTheNextSolutionAreTheJumpsOwn_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("file");
    // Every order is combined with the three files, which cover several solutions and none. The
    // temporary string made from the order's name lives until the end of the statement, long
    // enough for addRow to format it.
    for (nonagrid::SearchOrder order : nonagrid::kSearchOrders)
        for (const char* file : {"four-solutions.txt", "data4_6.txt", "no-solution.txt"})
            QTest::addRow("%s, %s", std::string(nonagrid::orderName(order)).c_str(), file)
                << int(order) << QString::fromUtf8(file);
}

// N's progress expects, from the map's tree, the steps its jump then takes:
// to each solution in turn, past the last to the end, and from the end to
// the first again. The tree stepped whole tells every one; one stepped a
// level deep, or the root alone, tells fewer, and never a wrong one.
void SearchMenuTest::theStepsToTheNextSolutionAreTheJumpsOwn()
{
    QFETCH(int, order);
    QFETCH(QString, file);
    CChildView view;
    view.loadPuzzle(dataFile(file.toUtf8().constData()));
    const nonagrid::SearchOrder chosen(static_cast<nonagrid::SearchOrder>(order));
    const nonagrid::CellValues givens = view.puzzleValues();
    const auto search = nonagrid::makeOrderedSearch(chosen, givens, view.emptyList);
    // Counted on a clone, so that the search the test goes on with stays at its start.
    const long long solutions = [&] {
        const auto copy = search->clone();
        copy->toEnd();
        return copy->solutionCount();
    }();
    // The root's figures come from counting the whole puzzle, but nothing below it has been worked
    // out: this tree knows totals and not where the solutions lie.
    const nonagrid::SearchTree rootAlone(
        givens, view.emptyList,
        nonagrid::measureSubtree(chosen, givens, view.emptyList, nonagrid::countOnAllCores, nullptr), chosen);
    // The depth is the difference between the two: kCells lets the tree go down as far as the
    // search can, while 1 stops it after the first level.
    const auto whole = nonagrid::SearchTree::byStepping(*search, nonagrid::kCells, 1'000'000);
    const auto aLevel = nonagrid::SearchTree::byStepping(*search, 1, 1'000'000);
    // Either result can be empty, and both are dereferenced in the loop below, so this has to come
    // first.
    QVERIFY(whole && aLevel);
    const std::atomic<bool> never{false};
    for (const nonagrid::SearchTree* tree : {&*whole, &*aLevel, &rootAlone}) {
        // The same search serves all three trees, so it has to go back to step 0 before each of
        // them.
        search->reset();
        long long told = 0;
        // Two jumps more than there are solutions: with four, jumps 1 to 4 reach them, the fifth
        // runs to the end and the sixth starts over. Without a solution both jumps run to the end.
        for (long long jump = 0; jump < solutions + 2; ++jump) {
            // Asked before the jump, because the answer depends on where the search stands now:
            // its step, its solutions so far and whether it has ended.
            const long long expected = nonagrid::stepsCountedToNextSolution(
                *tree, search->stepCount(), search->solutionCount(), search->exhausted());
            nonagrid::CountProgress progress;
            QVERIFY(nonagrid::jumpToNextSolution(*search, never, progress));
            // A negative answer means the tree cannot tell, which is allowed; any other answer
            // must match the steps the jump reports, exactly.
            if (expected >= 0) {
                QCOMPARE(progress.steps.load(), expected);
                ++told;
            }
        }
        // Knowing every step, this tree has no excuse for not answering, so each of the jumps must
        // have been told.
        if (tree == &*whole)
            QCOMPARE(told, solutions + 2);
        // With one solution or none the totals may be enough to answer everything, so the root's
        // limit is checked only where there are more.
        if (tree == &rootAlone && solutions > 1)
            QVERIFY2(told < solutions + 2, "the root alone cannot tell the second solution");
    }
}

void SearchMenuTest::stepBackAtStepZeroDoesNothing()
{
    OpenView v;
    const Shown start = shown(v.view);
    press(v.view, Qt::Key_Backspace);
    QVERIFY(shown(v.view) == start);

    CChildView empty; // nothing loaded: every command passes quietly
    // The commands must still report themselves as handled, by returning true, although there is
    // no puzzle for them to act on.
    for (int command : {res::ID_STEP_BACK, res::ID_NEXT_SOLUTION, res::ID_TO_END, res::ID_RESTART,
                        res::ID_NEXT_PUZZLE, res::ID_PREVIOUS_PUZZLE})
        QVERIFY(empty.OnCmdMsg(command));
    QCOMPARE(empty.search.stepCount(), 0);
}

void SearchMenuTest::goToStepDialogAnswers()
{
    CGoToStepDlg dialog;
    QStringList warnings;
    // Warnings are collected instead of shown, since a real message box would wait for a click.
    dialog.showWarning = [&](const QString& m) { warnings << m; };
    struct Case {
        const char* text;
        bool accepted;
        long long step;
        QString warning;
    };
    // The upper bound belongs to the text, so a refused number must name the same limit as the
    // dialog itself keeps.
    const QString range = res::kEnterIntegerBetween.arg(0).arg(CGoToStepDlg::kMaxStep);
    // The cases fall into three groups. Text that begins with a number is taken, with blanks
    // before it and words after it ignored, so " 7 steps" gives 7. A number outside the range is
    // refused with the range: 9223372036854775807, the largest 64-bit value, passes and one more
    // does not. Text without a number is refused with a request for an integer.
    for (const Case& c : {Case{"120", true, 120, {}}, Case{" 7 steps", true, 7, {}}, Case{"0", true, 0, {}},
                          Case{"2147483647", true, 2147483647, {}}, Case{"-1", false, 0, range},
                          Case{"66575347173", true, 66575347173LL, {}},
                          Case{"9223372036854775807", true, 9223372036854775807LL, {}},
                          Case{"9223372036854775808", false, 0, range},
                          Case{"99999999999999999999999", false, 0, range}, Case{"", false, 0, res::kEnterInteger},
                          Case{"x", false, 0, res::kEnterInteger}}) {
        warnings.clear();
        // Put back to 0 before each case, so that a refused text is seen to leave the step alone
        // and no value is left from the case before.
        dialog.step = 0;
        dialog.stepBox()->setText(QString::fromUtf8(c.text));
        QCOMPARE(dialog.readStep(), c.accepted);
        QCOMPARE(dialog.step, c.step);
        QCOMPARE(warnings, c.warning.isEmpty() ? QStringList{} : QStringList{c.warning});
    }

    // Prefilled with the step the search stands at, which it takes back.
    for (long long step : {0LL, 2147483648LL, 66575347173LL}) {
        CGoToStepDlg prefilled;
        prefilled.showWarning = [&](const QString& m) { warnings << m; };
        warnings.clear();
        // Set before the dialog is shown and then read back from the box as text; the two larger
        // values would be cut short if the step passed through a 32-bit integer.
        prefilled.step = step;
        prefilled.show();
        QCOMPARE(prefilled.stepBox()->text(), QString::number(step));
        QVERIFY(prefilled.readStep());
        QCOMPARE(prefilled.step, step);
        QCOMPARE(warnings, QStringList{});
    }

    OpenView v; // cancelled: nothing moves
    v.view.OnCmdMsg(res::ID_GO_TO_STEP);
    QCOMPARE(v.dialogs.goToStepDialogs, 1);
    QCOMPARE(v.view.search.stepCount(), 0);
}

void SearchMenuTest::goToStepShowsTheLastStepWhereKnown()
{
    OpenView v;
    QString label;
    // Starts at a value the view is not expected to offer, so the -1 checked below must really
    // have come from the view.
    long long offeredLast = 0;
    v.dialogs.goToStepAnswer = [&](CGoToStepDlg& dialog) {
        // The dialog is shown, so that its label can be read as the user would see it, and then
        // rejected, so that the search stays where it is.
        dialog.show();
        label = dialog.labelText();
        offeredLast = dialog.lastStep;
        return int(QDialog::Rejected);
    };
    // Not known yet: a plain bound, never the counter's limit.
    v.view.OnCmdMsg(res::ID_GO_TO_STEP);
    // -1 stands for a last step that is not known.
    QCOMPARE(offeredLast, -1LL);
    QCOMPARE(label, res::translated(res::kGoToStepFrom));
    QVERIFY(!label.contains(QString::number(CGoToStepDlg::kMaxStep)));

    // Once the search has been to its end, its last step, even after the
    // search is back at step 0.
    v.view.OnToEnd();
    const long long last = v.view.search.stepCount();
    QVERIFY(last > 0);
    // Going back to step 0 separates the two ideas: the last step offered must be the one
    // remembered, not the counter's present value.
    v.view.OnRestart();
    v.view.OnCmdMsg(res::ID_GO_TO_STEP);
    QCOMPARE(offeredLast, last);
    QCOMPARE(label, res::translated(res::kGoToStepLabel).arg(last));

    // The box then takes no step past it.
    CGoToStepDlg dialog;
    QStringList warnings;
    dialog.showWarning = [&](const QString& m) { warnings << m; };
    // The bound is included: the last step itself is accepted and the next one refused, which is
    // why exactly one warning is expected after both tries.
    dialog.lastStep = last;
    for (const long long step : {last, last + 1}) {
        dialog.stepBox()->setText(QString::number(step));
        QCOMPARE(dialog.readStep(), step == last);
    }
    QCOMPARE(warnings, QStringList{res::translated(res::kEnterIntegerBetween).arg(0).arg(last)});

    // Another order is another search: not known again.
    v.view.OnSearchOrder(nonagrid::SearchOrder::ForwardCheck);
    // What was learned about the row order's search must be dropped here, because the other order
    // may end after a different number of steps.
    v.view.OnCmdMsg(res::ID_GO_TO_STEP);
    QCOMPARE(offeredLast, -1LL);
    // Stepped to its end one step at a time, as the timer goes.
    while (!v.view.search.exhausted())
        v.view.OnStepForward();
    v.view.OnCmdMsg(res::ID_GO_TO_STEP);
    // The end has to be noticed when plain stepping reaches it, not just when the command for the
    // end does.
    QCOMPARE(offeredLast, v.view.search.stepCount());
}

void SearchMenuTest::fasterAndSlowerWithinBounds()
{
    OpenView v;
    QCOMPARE(v.view.stepInterval, 200);
    // Each press halves the interval in whole milliseconds: 200, 100, 50, 25, then 12 from 12.5.
    // The next half would be 6, so the lower bound of 10 takes over, and one more press stays
    // there.
    const QList<int> faster{100, 50, 25, 12, 10, 10};
    for (int expected : faster) {
        press(v.view, Qt::Key_Plus);
        QCOMPARE(v.view.stepInterval, expected);
    }
    press(v.view, Qt::Key_Minus);
    // Slower doubles the present value and does not retrace the way down: from 10 it goes to 20,
    // not to 12.
    QCOMPARE(v.view.stepInterval, 20);
    // The equals key without Shift counts as plus, and below the keypad's keys count as well, so
    // the pace does not depend on which of them is pressed.
    press(v.view, Qt::Key_Equal, Qt::NoModifier);
    QCOMPARE(v.view.stepInterval, 10);
    press(v.view, Qt::Key_Minus, Qt::KeypadModifier);
    QCOMPARE(v.view.stepInterval, 20);
    // Set directly near the upper bound: doubled it would be 12000, which is cut to 10000.
    v.view.stepInterval = 6000;
    press(v.view, Qt::Key_Minus);
    QCOMPARE(v.view.stepInterval, 10000);

    // A running timer takes the new pace at once.
    v.view.OnLButtonDown();
    QCOMPARE(v.view.stepTimerInterval(), 10000);
    press(v.view, Qt::Key_Plus, Qt::KeypadModifier);
    QCOMPARE(v.view.timerId, CChildView::STEP_TIMER_ID);
    // The same timer is still running, but at half of 10000; changing the stored interval alone
    // would have left it at the old pace.
    QCOMPARE(v.view.stepTimerInterval(), 5000);
}

void SearchMenuTest::pauseAtEachSolution()
{
    const std::vector<Shown> states = steppedOneByOne("four-solutions.txt");
    OpenView v;
    // No frame exists in this test, so the callback answers for it and says that it is active.
    v.view.isFrameActive = [] { return true; };
    v.view.OnCmdMsg(res::ID_PAUSE_AT_SOLUTION);
    QVERIFY(v.view.isChecked(res::ID_PAUSE_AT_SOLUTION));
    for (int solution = 1; solution <= 4; ++solution) {
        // A click starts the timer again after every pause; the search goes on from the solution
        // it stopped at.
        v.view.OnLButtonDown();
        // The ticks are delivered by hand, without waiting for real time. The limit of 1000 is
        // well above the 199 steps of the whole search, so a timer that never stops fails the
        // checks below instead of hanging the test.
        int ticks = 0;
        while (v.view.timerId != 0 && ticks++ < 1000)
            v.view.OnTimer(CChildView::STEP_TIMER_ID);
        QCOMPARE(v.view.search.solutionCount(), solution);
        const Shown now = shown(v.view);
        // The counter serves as an index into the recorded states, so the whole state is compared
        // and not just the number of solutions.
        QVERIFY2(now == states[now.steps], "stopped on the solution's own step");
        // One step earlier there was one solution less, so the pause came on the very step that
        // found it and not some ticks later.
        QVERIFY(states[now.steps - 1].solutions == solution - 1);
    }
}

void SearchMenuTest::cancelLeavesTheSearchAsItWas()
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("long.txt"), kLong);
    ScriptedDialogs dialogs;
    CChildView view;
    view.setDialogs(&dialogs);
    QVERIFY(view.openPuzzle(path, QStringLiteral("long.txt")));
    // A few steps in, so that going back to where the search stood differs from simply starting it
    // again.
    for (int i = 0; i < 5; ++i)
        view.OnStepForward();
    const Shown before = shown(view);

    // Far beyond what the search reaches in the time the dialog needs.
    dialogs.goToStepAnswer = [](CGoToStepDlg& dialog) {
        dialog.step = CGoToStepDlg::kMaxStep;
        return int(QDialog::Accepted);
    };
    // While it runs, clicks, keys and commands wait; Cancel is pressed a
    // little after the dialog came up.
    view.manualMode = 1;
    // Called when the progress dialog comes up, that is, in the middle of the jump, when input
    // could still reach the view. The checks after the jump show that none of it was acted on: no
    // step, no timer, no file dialog.
    dialogs.onProgress = [&view](QProgressDialog& progress) {
        view.OnLButtonDown();
        view.OnChar(' ');
        view.OnCmdMsg(res::ID_STEP_FORWARD);
        view.OnCmdMsg(res::ID_OPEN_PUZZLE);
        // Bound to the dialog, so the call is dropped if the dialog is gone before the 200 ms are
        // over. The delay lets the jump move the search first, which gives the cancelling
        // something to undo.
        QTimer::singleShot(200, &progress, [&progress] {
            QPushButton* cancel = progress.findChild<QPushButton*>();
            QVERIFY(cancel);
            cancel->click();
        });
    };
    view.OnCmdMsg(res::ID_GO_TO_STEP);
    QCOMPARE(dialogs.progressShown, 1);
    // Whatever the jump had covered by then is given up: digits, position and both counters are
    // those from before the command.
    QVERIFY(shown(view) == before);
    QVERIFY(!view.isJumping());
    QCOMPARE(view.timerId, 0);
    QCOMPARE(dialogs.fileDialogs, 0);

    // The same for the end of a search that has no end in sight.
    view.OnCmdMsg(res::ID_TO_END);
    // The callback is still set, so this second dialog gets the same stray input and is cancelled
    // in the same way.
    QCOMPARE(dialogs.progressShown, 2);
    QVERIFY(shown(view) == before);
    view.OnStepForward(); // and the search goes on from there
    QCOMPARE(view.search.stepCount(), before.steps + 1);
}

void SearchMenuTest::viewAidsOutlineTheCurrentCell()
{
    OpenView v;
    // The widget is made four pixels larger each way than the client area handed to OnSize, and
    // the images below have the size of the client area.
    v.view.resize(704, 764);
    v.view.setDefaultFont();
    v.view.OnSize(700, 760);
    // Paints into an image instead of a window, so that single pixels can be compared without a
    // screen in between.
    auto paint = [&] {
        QImage image(700, 760, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        v.view.paintClient(painter);
        return image;
    };
    const QRgb red = qRgb(220, 40, 40);
    // Counts pixels of exactly this colour, both corners of the rectangle included; blended shades
    // do not count.
    auto redIn = [&](const QImage& image, const QRect& r) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += image.pixel(x, y) == red;
        return n;
    };
    // The cell's right and bottom edges lie just outside it, while a QRect built from two points
    // includes both. Without the subtraction the area would take in one row and one column too
    // many: edges 10 and 60 stand for the pixels 10 to 59.
    auto cellRect = [&](int index) {
        const nonagrid::Rect r = v.view.board[index].getRect();
        return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
    };

    // Taken with the aids off and at step 0; it is the baseline both for the lines below and for
    // the last check.
    const QImage plain = paint();
    QCOMPARE(redIn(plain, plain.rect()), 0);

    v.view.OnCmdMsg(res::ID_VIEW_AIDS);
    QVERIFY(v.view.isChecked(res::ID_VIEW_AIDS));
    // A separate engine for the same puzzle, so that the view's idea of the current cell is
    // checked against something other than the view.
    nonagrid::SearchEngine reference(v.view.puzzleValues(), v.view.emptyList);
    for (int i = 0; i < 3; ++i) {
        const int cell = v.view.search.currentCell();
        QCOMPARE(cell, reference.currentCell());
        // The engine moves on first and the view follows at the end of the round, so both stand at
        // the same step when the next round compares them.
        reference.step();
        const QImage aided = paint();
        const int inside = redIn(aided, cellRect(cell));
        // Enough pixels for an outline and not for a stray mark; the number is printed on failure.
        QVERIFY2(inside > 100, qPrintable(QString::number(inside)));
        QCOMPARE(redIn(aided, aided.rect()), inside); // nowhere else
        // The line between the first two bands fills the gap between the
        // cells and reaches into both.
        const nonagrid::Rect above = v.view.board.at(2, 0).getRect();
        // The bottom edge of the third row is the first pixel below its cells, where the gap
        // begins; x lies a little way into the cell, clear of its corner.
        const int gap = above.bottom, x = above.left + 5;
        // Two pixels above, on and below the edge, which covers both the cells and the gap. The
        // same pixels are white in the plain picture, so the black can only come from the aids.
        for (int dy : {-2, 0, 2}) {
            QCOMPARE(aided.pixel(x, gap + dy), qRgb(0, 0, 0));
            QCOMPARE(plain.pixel(x, gap + dy), qRgb(255, 255, 255));
        }
        v.view.OnStepForward();
    }
    v.view.OnCmdMsg(res::ID_VIEW_AIDS);
    // The baseline was painted at step 0, so the search must go back there before the pictures can
    // be equal.
    v.view.OnCmdMsg(res::ID_RESTART);
    QCOMPARE(paint(), plain); // off: exactly as before
}

void SearchMenuTest::longNamesNeverCoverTheCounters()
{
    CChildView view;
    view.resize(454, 564);
    view.setDefaultFont();
    view.OnSize(450, 560);
    auto paint = [&](const QString& name) {
        // Set directly, with no puzzle loaded, so the name is the only thing in which the two
        // pictures differ.
        view.puzzleName = name;
        QImage image(450, 560, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        view.paintClient(painter);
        return image;
    };
    const QImage none = paint(QString());
    const QImage named = paint(QStringLiteral("an-exceedingly-long-puzzle-file-name-from-somewhere.sdk"));
    const QRect counters = view.counterTextRect();
    // Compared pixel by pixel: a single dot of the name within the counters' rectangle would make
    // the copies differ.
    QCOMPARE(named.copy(counters), none.copy(counters));
    // Something of the name is drawn right of them.
    QVERIFY(named.copy(QRect(counters.right() + 1, 0, 450 - counters.right() - 1, 60)) !=
            none.copy(QRect(counters.right() + 1, 0, 450 - counters.right() - 1, 60)));
}

// A name line too long for its room gives way in the file name's middle;
// what follows the file name stands whole.
void SearchMenuTest::fittedNamesKeepTheNumberAndTheOrder_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("kept"); // the end that stands whole
    const QString file = QStringLiteral("an-exceedingly-long-collection-file-name-from-somewhere.txt");
    // The order's part as it follows a name: a separator, then the order's own text in the present
    // language.
    const QString fc = QStringLiteral(" · ") + res::orderText(nonagrid::SearchOrder::ForwardCheck);
    QTest::newRow("a large collection's number") << file + " (150001/200000)" << file << 420 << " (150001/200000)";
    QTest::newRow("the order") << file + fc << file << 420 << fc;
    QTest::newRow("number, order and the unsaved mark") << file + " (5/6)" + fc + " *" << file << 480
                                                        << " (5/6)" + fc + " *";
    // A width of 10 is less than the number alone needs. The number is still expected whole, so
    // here the line is allowed to be wider than its room.
    QTest::newRow("no room for the file at all") << file + " (150001/200000)" << file << 10 << " (150001/200000)";
}

void SearchMenuTest::fittedNamesKeepTheNumberAndTheOrder()
{
    QFETCH(QString, line);
    QFETCH(QString, file);
    QFETCH(int, width);
    QFETCH(QString, kept);
    CChildView view;
    view.setDefaultFont();
    const QFontMetrics metrics(view.fontSpec);
    const QString fitted = fitNameLine(line, file, metrics, width);
    QVERIFY2(fitted.endsWith(kept), qPrintable(fitted));
    QVERIFY2(fitted.size() < line.size(), qPrintable(fitted));
    // What remains of the file name once the part that must stay whole is taken off the end.
    const QString stem = fitted.left(fitted.size() - kept.size());
    // The cut is checked only where about four of the font's widest characters fit beside the kept
    // part; with less room the file name may vanish altogether. Its first letter is the a of "an"
    // and its last the t of ".txt", so both ends must have survived around the ellipsis.
    if (metrics.horizontalAdvance(kept) + 4 * metrics.maxWidth() < width) { // the file's ends, cut in the middle
        QVERIFY2(stem.startsWith(u'a') && stem.contains(QChar(0x2026)) && stem.endsWith(u't'), qPrintable(fitted));
        QVERIFY(metrics.horizontalAdvance(fitted) <= width);
    }
}

// However narrow the room the counters leave, what is painted of the name
// line is whole, clear of the counters and above the cells: the number and
// the order as they are, the file name cut in its middle or left out, or no
// line at all where not even the rest fits. Measured on the painted pixels.
void SearchMenuTest::theNameLineIsPaintedWhole_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("file"); // empty: a long file name
    QTest::addColumn<int>("width");
    // Counters with more digits take more room and leave less for the name, which is why most rows
    // use a seven-digit step.
    QTest::addColumn<qlonglong>("steps");
    QTest::addColumn<QString>("number"); // the puzzle's place in its collection, if any
    QTest::addColumn<int>("order");
    QTest::addColumn<bool>("smaller"); // in a font smaller than the board's
    // False for the one row where not even the number and the order fit, and nothing at all may be
    // painted.
    QTest::addColumn<bool>("shown");
    const int fc = int(nonagrid::SearchOrder::ForwardCheck);
    const int mrv = int(nonagrid::SearchOrder::FewestCandidates);
    const int row = int(nonagrid::SearchOrder::Row);
    QTest::newRow("fc, seven digits, the usual width") << "zh_TW" << "" << 716 << 3430796LL << "" << fc << true << true;
    QTest::newRow("fc, seven digits, the usual width, English") << "en" << "" << 716 << 3430796LL << "" << fc << true << true;
    QTest::newRow("mrv in a large collection, English") << "en" << "" << 716 << 3430796LL << " (150001/200000)" << mrv << true
                                                        << true;
    QTest::newRow("the start's narrow export") << "en" << "" << 529 << 3430796LL << "" << fc << true << true;
    QTest::newRow("room for the order in the board's font") << "zh_TW" << "" << 1000 << 3430796LL << "" << fc << false << true;
    QTest::newRow("wide: the whole line centred") << "en" << "" << 1600 << 0LL << " (5/6)" << fc << false << true;
    QTest::newRow("the row order, a long name") << "zh_TW" << "" << 716 << 3430796LL << "" << row << false << true;
    QTest::newRow("no room at all") << "en" << "" << 470 << 3430796LL << " (5/6)" << fc << false << false;
    // A name with no file behind it is short: it shows whole, in a smaller
    // font if need be, never as "(…)".
    const QString untitled = QStringLiteral("untitled"); // the new puzzle's name in the row's language
    QTest::newRow("a new puzzle in mrv, the start's width") << "zh_TW" << untitled << 666 << 0LL << "" << mrv << true
                                                             << true;
    QTest::newRow("a new puzzle in fc, the usual width") << "zh_TW" << untitled << 716 << 0LL << "" << fc << false << true;
    QTest::newRow("a new puzzle in mrv, English") << "en" << untitled << 666 << 0LL << "" << mrv << true << true;
}

void SearchMenuTest::theNameLineIsPaintedWhole()
{
    QFETCH(QString, language);
    QFETCH(QString, file);
    QFETCH(int, width);
    QFETCH(qlonglong, steps);
    QFETCH(QString, number);
    QFETCH(int, order);
    QFETCH(bool, smaller);
    QFETCH(bool, shown);
    nonagrid::useLanguage(*nonagrid::findLanguage(language));
    // A failed check returns from the function at once, so the language is restored by a guard;
    // otherwise the rows and tests that follow would run in this row's language.
    const auto restore = qScopeGuard([] { nonagrid::useLanguage(nonagrid::languages().front()); });

    // The special word is resolved only now, after the language has been switched, because the new
    // puzzle's name depends on it.
    if (file.isEmpty())
        file = QStringLiteral("hard-one-solution-of-a-long-collection.txt");
    else if (file == QStringLiteral("untitled"))
        file = res::translated(res::kUntitledName);
    // The row order adds no text of its own, so for it the part to be kept is the number alone, or
    // nothing where the puzzle has no number.
    const auto searched = nonagrid::SearchOrder(order);
    const QString kept =
        number + (searched == nonagrid::SearchOrder::Row ? QString() : QStringLiteral(" · ") + res::orderText(searched));
    // In whole numbers a little taller than wide: a width of 716 gives 823.
    const int height = width * 115 / 100;
    CChildView view;
    view.setDefaultFont();
    view.resize(width + 4, height + 4);
    view.OnSize(width, height);
    BoardPicture picture = view.picture();
    picture.steps = steps;
    picture.solutions = 1;
    picture.fileName = file;
    // Copied after steps and solutions are set and before the name line is, so the two pictures
    // are alike in everything but that line.
    BoardPicture unnamed = picture;
    unnamed.nameLine.clear();
    picture.nameLine = file + kept;

    // Painted wider than the picture, so that a line running past its edge
    // would show.
    QImage named(width + 400, height, QImage::Format_RGB32);
    QImage plain = named;
    named.fill(Qt::white);
    plain.fill(Qt::white);
    // Filled inside the block and read after it; the block ends both painters before the images
    // are looked at.
    PaintedMarks marks;
    {
        QPainter painter(&named);
        marks = paintBoardPicture(painter, picture);
        QPainter bare(&plain);
        paintBoardPicture(bare, unnamed);
    }
    // Grows to the smallest rectangle around the pixels that differ between the pictures, which is
    // where the name line left its marks. It stays empty if nothing was painted.
    QRect ink;
    for (int y = 0; y < named.height(); ++y)
        for (int x = 0; x < named.width(); ++x)
            if (named.pixel(x, y) != plain.pixel(x, y))
                ink |= QRect(x, y, 1, 1);

    // The layout is worked out again from the same picture, the counters' place and the same paint
    // device, so its text, font and rectangle can be held against the painted pixels.
    const NameLineLayout layout = layoutNameLine(picture, marks.counters, &named);
    QCOMPARE(!ink.isEmpty(), shown);
    QCOMPARE(!layout.text.isEmpty(), shown);
    if (!shown)
        return;
    const QString where = QStringLiteral("ink %1,%2 %3x%4 text '%5'")
                              .arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height()).arg(layout.text);
    const int cellsTop = picture.board.at(0, 0).getRect().top;
    QVERIFY2(ink.left() > marks.counters.right(), qPrintable(where));
    // The picture ends at width, although the image goes on for 400 pixels more, so a line that
    // runs over the edge is caught here instead of being clipped unseen.
    QVERIFY2(ink.right() < width && ink.bottom() < cellsTop, qPrintable(where));
    // All of the text the layout holds is painted: its ink spans what the
    // text needs, less the glyphs' side bearings.
    const QFontMetrics metrics(layout.font, &named);
    const QRect needed = metrics.boundingRect(layout.rect, layout.flags, layout.text);
    // Checked from both sides: the marks may be narrower than the text's box by two average
    // characters at most, so nothing was cut off, and they may not leave the box by more than two
    // pixels.
    QVERIFY2(ink.width() >= needed.width() - 2 * metrics.averageCharWidth() &&
                 needed.adjusted(-2, -2, 2, 2).contains(ink),
             qPrintable(where));
    // The number and the order stand whole at its end; before them what
    // shows of the file is all of it, or its two ends, enough of each to
    // tell the file by.
    static const QRegularExpression blanks(QStringLiteral("\\s"), QRegularExpression::UseUnicodePropertiesOption);
    // Blanks are taken out of both texts before comparing, so a line break or another kind of
    // space chosen by the layout makes no difference.
    const QString text = QString(layout.text).remove(blanks);
    const QString whole = QString(kept).remove(blanks);
    QVERIFY2(text.endsWith(whole), qPrintable(where));
    const QString stem = text.left(text.size() - whole.size());
    // Is -1 when there is no ellipsis, and then only an empty or complete file name passes.
    // Otherwise three characters must stand on each side: in "har…txt" the cut is at 3 and 7 - 3 -
    // 1 = 3 remain after it.
    const qsizetype cut = stem.indexOf(QChar(0x2026));
    QVERIFY2(stem.isEmpty() || stem == file ||
                 (cut >= 3 && stem.size() - cut - 1 >= 3 && file.startsWith(stem.left(cut)) &&
                  file.endsWith(stem.mid(cut + 1))),
             qPrintable(where + QStringLiteral(" stem '%1'").arg(stem)));
    QCOMPARE(layout.font.pixelSize() < view.fontSpec.pixelSize(), smaller);
}

void SearchMenuTest::commandLineFileOpensWithoutTheDialog()
{
    {
        ScriptedDialogs dialogs;
        CChildView view;
        view.setDialogs(&dialogs);
        // Must be set before OnCreate, which opens the file if one is named and otherwise asks for
        // one.
        view.startFile = dataFile("easy-one-solution.sdk");
        view.OnCreate();
        QCOMPARE(dialogs.fileDialogs, 0);
        QCOMPARE(view.puzzleName, QStringLiteral("easy-one-solution.sdk"));
        QCOMPARE(view.emptyList.count, 32);
    }
    {
        // A new view and new dialogs, so that the counts below belong to the missing file alone.
        ScriptedDialogs dialogs;
        CChildView view;
        view.setDialogs(&dialogs);
        view.startFile = dataFile("no-such-file.txt");
        // Queued as the answer to the file dialog that has to follow the message.
        dialogs.files.push_back(chosen("data4_6.txt"));
        view.OnCreate();
        QCOMPARE(dialogs.messages.size(), 1); // told, then asked as at every start
        QCOMPARE(dialogs.fileDialogs, 1);
        QCOMPARE(view.puzzleName, QStringLiteral("data4_6.txt"));
    }
}

void SearchMenuTest::droppedFileOpens()
{
    OpenView v("data4_6.txt");
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(dataFile("four-solutions.ss"))});
    // The events are built and sent by hand, so no real drag is needed; entering comes first, as
    // it would on a desktop, and must be accepted before a drop makes sense.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&v.view, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&v.view, &drop);
    QCOMPARE(v.view.puzzleName, QStringLiteral("four-solutions.ss"));
    // The dropped file holds the same puzzle in another format, so the digits can be compared with
    // the text file's.
    QCOMPARE(boardDigits(v.view.board), fileDigits("four-solutions.txt"));

    QMimeData text;
    text.setText(QStringLiteral("not a file"));
    QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&v.view, &refused);
    // A drag that carries only text has no file to open and must be turned down on entering.
    QVERIFY(!refused.isAccepted());
}

void SearchMenuTest::collectionsPageThrough()
{
    OpenView v("collection.txt");
    QCOMPARE(v.view.puzzleName, QStringLiteral("collection.txt (1/6)"));
    QCOMPARE(boardDigits(v.view.board), fileDigits("data4_6.txt"));
    press(v.view, Qt::Key_PageUp); // nothing before the first
    QCOMPARE(v.view.puzzleNumber(), 1);
    press(v.view, Qt::Key_PageDown);
    QCOMPARE(v.view.puzzleName, QStringLiteral("collection.txt (2/6)"));
    QCOMPARE(boardDigits(v.view.board), fileDigits("easy-one-solution.txt"));
    // One step into the second puzzle, so that the 0 expected after paging on shows a fresh search
    // and not one that had never moved.
    press(v.view, Qt::Key_Right);
    v.view.OnCmdMsg(res::ID_NEXT_PUZZLE);
    QCOMPARE(v.view.puzzleName, QStringLiteral("collection.txt (3/6)"));
    QCOMPARE(v.view.search.stepCount(), 0); // each puzzle starts its own search
    // From the third puzzle three presses reach the sixth; the last two find nothing after it and
    // must leave the number alone.
    for (int i = 0; i < 5; ++i)
        press(v.view, Qt::Key_PageDown);
    QCOMPARE(v.view.puzzleNumber(), 6);
    QCOMPARE(v.view.puzzleCount(), 6);
    // The two extra presses must not load the last puzzle again, or its message would have come
    // more than once.
    QCOMPARE(v.dialogs.messages.size(), 1); // the last one's clash, told once
    v.view.OnCmdMsg(res::ID_PREVIOUS_PUZZLE);
    QCOMPARE(v.view.puzzleName, QStringLiteral("collection.txt (5/6)"));
}

void SearchMenuTest::pastedPuzzleLoads()
{
    OpenView v("data4_6.txt");
    QClipboard* clipboard = QGuiApplication::clipboard();
    // The text after the digits and the line end are part of the test: they must be passed over,
    // as when a puzzle is copied along with some of its surroundings.
    clipboard->setText(QString::fromUtf8(
        "36.78.4.9.41326..57.8...6.327..58.3..1.2.796.6.31947.2.56.123.....96528.1.28.354.  copied\n"));
    press(v.view, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(v.view.puzzleName, QStringLiteral("data4_6.txt")); // Ctrl+V stays an edit key nobody answers
    press(v.view, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(v.view.puzzleName, res::kClipboardName);
    QCOMPARE(boardDigits(v.view.board), fileDigits("easy-one-solution.txt"));

    clipboard->setText(QStringLiteral("no puzzle here"));
    v.view.OnCmdMsg(res::ID_PASTE_PUZZLE);
    // Pasting text without a puzzle brings up one error, and the puzzle pasted before stays open.
    QCOMPARE(v.dialogs.messages.size(), 1);
    QCOMPARE(v.dialogs.messages.constFirst().kind, ViewDialogs::Message::Error);
    QCOMPARE(v.view.puzzleName, res::kClipboardName); // nothing changed
}

void SearchMenuTest::pastingAnEmptyClipboardSaysSo()
{
    OpenView v("data4_6.txt");
    QGuiApplication::clipboard()->clear();
    press(v.view, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(v.dialogs.messages.size(), 1);
    // An empty clipboard has a message of its own, apart from the one for text in which no puzzle
    // is found.
    QCOMPARE(v.dialogs.messages.constFirst().text, res::kClipboardEmpty);
    QCOMPARE(v.view.puzzleName, QStringLiteral("data4_6.txt"));
}

void SearchMenuTest::aPastedCollectionPagesThrough()
{
    QFile file(dataFile("collection.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QGuiApplication::clipboard()->setText(QString::fromUtf8(file.readAll()));
    OpenView v("data4_6.txt");
    v.view.OnCmdMsg(res::ID_PASTE_PUZZLE);
    QCOMPARE(v.view.puzzleName, res::kClipboardName + QStringLiteral(" (1/6)"));
    QCOMPARE(v.view.puzzleCount(), 6);
    press(v.view, Qt::Key_PageDown);
    QCOMPARE(v.view.puzzleName, res::kClipboardName + QStringLiteral(" (2/6)"));
    // The same collection opened from disk and moved to its second puzzle, as the yardstick for
    // the pasted one.
    OpenView second("collection.txt");
    second.view.OnNextPuzzle(+1);
    QCOMPARE(boardDigits(v.view.board), boardDigits(second.view.board)); // the file's own second puzzle
    press(v.view, Qt::Key_PageUp);
    QCOMPARE(v.view.puzzleName, res::kClipboardName + QStringLiteral(" (1/6)"));
    press(v.view, Qt::Key_PageUp);
    QCOMPARE(v.view.puzzleNumber(), 1);
    // Changed meanwhile, the clipboard does not change the puzzles paged through.
    QGuiApplication::clipboard()->setText(QStringLiteral("no puzzle here"));
    press(v.view, Qt::Key_PageDown);
    QCOMPARE(v.view.puzzleName, res::kClipboardName + QStringLiteral(" (2/6)"));
}

void SearchMenuTest::aPastedByteIsNamedAsPasted()
{
    // The clipboard takes ownership of the data object, so it is made with new and not deleted
    // here.
    auto* mime = new QMimeData;
    // One byte that is not valid UTF-8, followed by 80 dots, so 81 characters in all and only the
    // first one wrong.
    mime->setData(QStringLiteral("text/plain"), QByteArray("\xff") + QByteArray(80, '.'));
    QGuiApplication::clipboard()->setMimeData(mime);
    OpenView v("data4_6.txt");
    v.view.OnCmdMsg(res::ID_PASTE_PUZZLE);
    QCOMPARE(v.dialogs.messages.size(), 1);
    const QString text = v.dialogs.messages.constFirst().text;
    // Decoded as UTF-8 the byte would become the replacement character, whose own encoding begins
    // with 0xEF. Finding 0xFF and no 0xEF shows that the message names the byte as it was on the
    // clipboard.
    QVERIFY2(text.contains(QStringLiteral("0xFF")) && !text.contains(QStringLiteral("0xEF")), qPrintable(text));
}

// Provides the main function with the application object that widgets need. The generated code is
// included after it because the class with Q_OBJECT is defined in a source file and not in a
// header.
QTEST_MAIN(SearchMenuTest)
#include "search_menu_test.moc"
