#include "gui_fixtures.h"
#include "command_table.h"
#include "glance_axis.h"
#include "order_compare_dialog.h"
#include "order_count.h"
#include "ordered_search.h"
#include "resources.h"
#include "search_statistics.h"
#include "statistics_rows.h"

#include <QChart>
#include <QChartView>
#include <QGraphicsTextItem>
#include <QPushButton>
#include <QTemporaryDir>

#include <QActionGroup>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QtTest>

#include <atomic>
#include <limits>
#include <random>

// The search orders in the desktop program: every command of the search
// menu in each order against the core's own search, the orders' submenu,
// --order, and the comparison dialog against the core's figures.
class OrdersTest : public QObject {
    Q_OBJECT

private slots:
    void stepsAndStepsBackAreTheCores_data();
    void stepsAndStepsBackAreTheCores();
    void jumpsAreTheCores_data();
    void jumpsAreTheCores();
    void timerPausesAtEachSolution_data();
    void timerPausesAtEachSolution();
    void aCancelledJumpLeavesTheSearchAsItWas();
    void orderSubmenuIsRadioAndRestarts();
    void commandLineOrder_data();
    void commandLineOrder();
    void comparisonFiguresAreTheCores();
    void anOrderPastTheCapShowsIt();
    void pastTheCapTheFirstSolutionShows();
    void theWalkToTheCapShowsWhatItHasFound();
    void cancelAndCloseStopTheWork();
    void theComparisonTakesThePuzzleOpen_data();
    void theComparisonTakesThePuzzleOpen();
    void comparisonStatisticsAreTheTerminals_data();
    void comparisonStatisticsAreTheTerminals();
    void statisticsPastTheCapAreMarked();
    void aCancelledComparisonKeepsItsRowSoFar();
    void aLongOrderShowsItsStepsAndRate();
    void chartCountsReadAtAGlance_data();
    void chartCountsReadAtAGlance();
    void barLabelsGroupTheirDigits();
    void axisLabelsStandWhole();
};

namespace {

using nonagrid::SearchOrder;

// What the view shows of its search, and the same of the core's.
struct Shown {
    std::string digits;
    int cell;
    long long steps;
    long long solutions;
    bool operator==(const Shown&) const = default;
};

Shown shown(const CChildView& view)
{
    return {boardDigits(view.board), view.currentCell(), view.search.stepCount(), view.search.solutionCount()};
}

Shown shown(const nonagrid::OrderedSearch& search)
{
    std::string digits;
    for (int i = 0; i < nonagrid::kCells; ++i)
        digits += char('0' + search.value(i));
    return {digits, search.currentCell(), search.stepCount(), search.solutionCount()};
}

QString describe(const Shown& s)
{
    return QStringLiteral("%1 cell %2 step %3 sols %4")
        .arg(QString::fromStdString(s.digits))
        .arg(s.cell)
        .arg(s.steps)
        .arg(s.solutions);
}

#define COMPARE_SHOWN(actual, expected)                                                                               \
    QVERIFY2((actual) == (expected), qPrintable(describe(actual) + QStringLiteral(" != ") + describe(expected)))

// The list of an empty board: every cell.
nonagrid::EmptyList everyCell()
{
    nonagrid::EmptyList all;
    for (int i = 0; i < nonagrid::kCells; ++i)
        all.entries[all.count++] = i;
    return all;
}

struct OpenView {
    ScriptedDialogs dialogs;
    CChildView view;
    OpenView(const char* file, SearchOrder order)
    {
        view.setDialogs(&dialogs);
        dialogs.files.push_back(chosen(file));
        view.OnOpenPuzzle();
        view.OnCmdMsg(res::ID_ORDER_FIRST + int(order));
    }
    std::unique_ptr<nonagrid::OrderedSearch> core() const
    {
        return nonagrid::makeOrderedSearch(view.searchOrder(), view.puzzleValues(), view.emptyList);
    }
};

// The comparison of a puzzle whose row and fc searches are long, each order
// cut at cap.
struct HardComparison {
    OpenView v{"hard-one-solution.txt", SearchOrder::Row};
    OrderCompareDialog dialog;
    explicit HardComparison(long long cap) : dialog(v.view.puzzleValues(), v.view.emptyList, nullptr, cap) {}
    // Starts the work, with the dialog shown or not, and waits for its end.
    bool run(bool shown, int timeoutMs)
    {
        QSignalSpy ended(&dialog, &OrderCompareDialog::workEnded);
        shown ? dialog.show() : dialog.start();
        return ended.wait(timeoutMs);
    }
};

// The comparison the view opens on its puzzle, once its work has ended;
// nullptr when it does not open or does not end.
OrderCompareDialog* comparedInView(CChildView& view)
{
    view.OnCmdMsg(res::ID_COMPARE_ORDERS);
    auto* dialog = view.findChild<OrderCompareDialog*>();
    if (!dialog || !QTest::qWaitFor([&] { return !dialog->isWorking(); }, 60000))
        return nullptr;
    return dialog;
}

void addOrderRows(const std::vector<const char*>& files)
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<SearchOrder>("order");
    for (const char* file : files)
        for (SearchOrder order : nonagrid::kSearchOrders)
            QTest::addRow("%s %s", file, nonagrid::orderName(order).data()) << QString::fromUtf8(file) << order;
}

} // namespace

void OrdersTest::stepsAndStepsBackAreTheCores_data()
{
    addOrderRows({"four-solutions.txt", "no-solution.txt", "broken-rule.txt"});
}

// Step K in the view is the core's state after K steps, all the way to the
// end and through the restart, and back down to step 0.
void OrdersTest::stepsAndStepsBackAreTheCores()
{
    QFETCH(QString, file);
    QFETCH(SearchOrder, order);
    OpenView v(file.toUtf8().constData(), order);
    QCOMPARE(v.view.searchOrder(), order);
    auto core = v.core();
    std::vector<Shown> states{shown(*core)};
    COMPARE_SHOWN(shown(v.view), states.back());
    constexpr long long kMostSteps = 200000;
    while (!core->exhausted() && core->stepCount() < kMostSteps) {
        v.view.OnStepForward();
        core->step();
        states.push_back(shown(*core));
        COMPARE_SHOWN(shown(v.view), states.back());
    }
    // prop finds the broken rule's board blocked as loaded: one step.
    QVERIFY(states.size() > (order == SearchOrder::Propagate ? 1u : 2u));
    // Back down to 0, each state as it was on the way up.
    for (auto it = states.rbegin() + 1; it != states.rend(); ++it) {
        v.view.OnStepBack();
        COMPARE_SHOWN(shown(v.view), *it);
    }
    v.view.OnStepBack(); // at step 0 nothing happens
    COMPARE_SHOWN(shown(v.view), states.front());
}

void OrdersTest::jumpsAreTheCores_data() { addOrderRows({"four-solutions.txt", "easy-one-solution.txt", "no-solution.txt"}); }

// Next solution, to the end, go to step (forward and back) and restart, each
// as the core's own search gets there.
void OrdersTest::jumpsAreTheCores()
{
    QFETCH(QString, file);
    QFETCH(SearchOrder, order);
    OpenView v(file.toUtf8().constData(), order);
    auto core = v.core();
    const bool small = !file.startsWith(QStringLiteral("hard"));

    for (int k = 0; k < 2; ++k) {
        v.view.OnCmdMsg(res::ID_NEXT_SOLUTION);
        core->nextSolution();
        COMPARE_SHOWN(shown(v.view), shown(*core));
    }
    const long long cap = 200'000;
    std::mt19937_64 random(7);
    for (long long target : {5LL, 1234LL, 987LL, 0LL, cap, (long long)(random() % cap), 17LL}) {
        v.dialogs.goToStepAnswer = [target](CGoToStepDlg& dialog) {
            dialog.step = target;
            return int(QDialog::Accepted);
        };
        v.view.OnCmdMsg(res::ID_GO_TO_STEP);
        core->goToStep(target);
        COMPARE_SHOWN(shown(v.view), shown(*core));
    }
    if (small || order == SearchOrder::FewestCandidates) {
        v.view.OnCmdMsg(res::ID_TO_END);
        core->toEnd();
        COMPARE_SHOWN(shown(v.view), shown(*core));
        QVERIFY(core->exhausted());
        QCOMPARE(listPosition(v.view), -1);
    }
    v.view.OnCmdMsg(res::ID_RESTART);
    core->reset();
    COMPARE_SHOWN(shown(v.view), shown(*core));
    QCOMPARE(v.view.search.stepCount(), 0);
}

void OrdersTest::timerPausesAtEachSolution_data() { addOrderRows({"four-solutions.txt"}); }

// The timer steps in the order, and with pause at each solution stops on
// each, where the core finds it.
void OrdersTest::timerPausesAtEachSolution()
{
    QFETCH(QString, file);
    QFETCH(SearchOrder, order);
    OpenView v(file.toUtf8().constData(), order);
    v.view.isFrameActive = [] { return true; };
    v.view.OnCmdMsg(res::ID_PAUSE_AT_SOLUTION);
    auto core = v.core();
    for (int solution = 0; solution < 2; ++solution) {
        v.view.OnStartStop();
        QCOMPARE(v.view.timerId, CChildView::STEP_TIMER_ID);
        while (v.view.timerId != 0)
            v.view.OnTimer(CChildView::STEP_TIMER_ID);
        core->nextSolution();
        COMPARE_SHOWN(shown(v.view), shown(*core));
    }
    // The space key steps too, in manual mode.
    v.view.manualMode = 1;
    v.view.OnChar(' ');
    core->step();
    COMPARE_SHOWN(shown(v.view), shown(*core));
}

// Cancelling a long jump in another order leaves the search as it stood.
void OrdersTest::aCancelledJumpLeavesTheSearchAsItWas()
{
    // On an empty board no jump ends before the progress shows.
    OpenView v("four-solutions.txt", SearchOrder::ForwardCheck);
    loadText(v.view, std::string(81, '.'));
    v.view.OnCmdMsg(res::ID_ORDER_FC);
    QCOMPARE(v.view.search.snapshot()->list().count, 81);
    for (int i = 0; i < 40; ++i)
        v.view.OnStepForward();
    const Shown before = shown(v.view);
    v.dialogs.onProgress = [&v](QProgressDialog&) { v.view.cancelJump(); };
    v.view.OnCmdMsg(res::ID_TO_END);
    COMPARE_SHOWN(shown(v.view), before);
    v.dialogs.goToStepAnswer = [](CGoToStepDlg& dialog) {
        dialog.step = 1'000'000'000'000;
        return int(QDialog::Accepted);
    };
    v.view.OnCmdMsg(res::ID_GO_TO_STEP);
    COMPARE_SHOWN(shown(v.view), before);
    QVERIFY(v.dialogs.progressShown > 0);
    // So does the comparison, which works on its own copy.
    v.view.OnCmdMsg(res::ID_COMPARE_ORDERS);
    auto* dialog = v.view.findChild<OrderCompareDialog*>();
    QVERIFY(dialog);
    QTest::qWait(50);
    dialog->close();
    COMPARE_SHOWN(shown(v.view), before);
}

// The submenu: three radio items, row checked at start; choosing one starts
// the search again at step 0 in that order, stopped.
void OrdersTest::orderSubmenuIsRadioAndRestarts()
{
    TestFrame t;
    t.dialogs.files.push_back(chosen("four-solutions.txt"));
    t.frame.childView().OnOpenPuzzle();
    CChildView& view = t.frame.childView();
    view.isFrameActive = [] { return true; };
    const std::string loaded = boardDigits(view.board);

    QMenu* search = t.frame.menuBar()->actions()[3]->menu();
    QMenu* orders = nullptr;
    QAction* compare = nullptr;
    for (QAction* action : search->actions()) {
        if (action->menu())
            orders = action->menu();
        if (action->data().toInt() == res::ID_COMPARE_ORDERS)
            compare = action;
    }
    QVERIFY(orders);
    // The orders close the search menu: a separator, the submenu, the comparison.
    const QList<QAction*> all = search->actions();
    QVERIFY(all.size() > 3);
    QVERIFY(all[all.size() - 3]->isSeparator());
    QCOMPARE(all[all.size() - 2]->menu(), orders);
    QCOMPARE(all.last(), compare);
    QVERIFY(compare);
    QCOMPARE(compare->shortcut(), QKeySequence(Qt::ControlModifier | Qt::Key_K));
    QCOMPARE(res::commandForKey(Qt::Key_K, Qt::ControlModifier), res::ID_COMPARE_ORDERS);
    const QList<QAction*> items = orders->actions();
    QCOMPARE(items.size(), 4);
    QVERIFY(items[0]->actionGroup() && items[0]->actionGroup()->isExclusive());
    const auto checks = [&items] {
        QList<bool> checked;
        for (QAction* a : items)
            checked << a->isChecked();
        return checked;
    };
    QCOMPARE(checks(), (QList<bool>{true, false, false, false}));

    for (int i : {2, 1, 0, 3, 2}) {
        for (int k = 0; k < 25; ++k)
            view.OnStepForward();
        view.OnStartStop();
        QCOMPARE(view.timerId, CChildView::STEP_TIMER_ID);
        items[i]->trigger();
        QCOMPARE(view.searchOrder(), nonagrid::kSearchOrders[i]);
        QCOMPARE(view.search.stepCount(), 0);
        QCOMPARE(view.search.solutionCount(), 0);
        QCOMPARE(view.timerId, 0);
        QCOMPARE(boardDigits(view.board), loaded);
        QList<bool> expected{false, false, false, false};
        expected[i] = true;
        QCOMPARE(checks(), expected);
        emit orders->aboutToShow(); // as the frame shows the settings
        QCOMPARE(checks(), expected);
        // Outside the row order the name line says which order it is.
        QCOMPARE(view.puzzleName.contains(res::orderText(nonagrid::kSearchOrders[i])), i != 0);
    }
    // A new puzzle keeps the order.
    t.dialogs.files.push_back(chosen("no-solution.txt"));
    view.OnOpenPuzzle();
    QCOMPARE(view.searchOrder(), SearchOrder::FewestCandidates);
    QCOMPARE(view.search.snapshot()->order(), SearchOrder::FewestCandidates);
    QCOMPARE(view.search.snapshot()->list().count, view.emptyList.count);
    // The name line says so for a new puzzle, and once it is saved.
    const QString mrv = res::orderText(SearchOrder::FewestCandidates);
    view.OnCmdMsg(res::ID_NEW_PUZZLE);
    QVERIFY2(view.puzzleName.contains(mrv), qPrintable(view.puzzleName));
    press(view, Qt::Key_5);
    const QTemporaryDir dir;
    t.dialogs.saveAnswers.push_back(ViewDialogs::SaveChoice{dir.filePath(QStringLiteral("new.txt")), nonagrid::WriteFormat::Line});
    view.OnCmdMsg(res::ID_SAVE_PUZZLE_AS);
    QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("new.txt"))));
    QCOMPARE(view.puzzleName, QStringLiteral("new.txt · ") + mrv);
}

void OrdersTest::commandLineOrder_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("stderrHas");
    QTest::addRow("bad name") << QStringList{"--order", "dfs"} << 1 << "dfs";
    QTest::addRow("bad name with a file") << QStringList{"--order", "ROW", dataFile("four-solutions.txt")} << 1
                                          << "ROW";
    QTest::addRow("empty name, named as empty") << QStringList{"--order", ""} << 1 << "沒有「」這個搜尋順序";
    QTest::addRow("given twice") << QStringList{"--order", "row", "--order", "fc"} << 1 << "--order 只能給一次";
    QTest::addRow("language given twice") << QStringList{"--lang", "en", "--lang", "en"} << 1 << "--lang can be given only once";
}

// --order refuses a name it does not know with one line and the usage line.
void OrdersTest::commandLineOrder()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, stderrHas);
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    environment.insert(QStringLiteral("LANGUAGE"), QString());
    // No language remembered by the user's own runs.
    const QTemporaryDir config;
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(NONAGRID_PROGRAM), arguments);
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitCode(), status);
    const QString err = QString::fromUtf8(program.readAllStandardError());
    QVERIFY2(err.contains(stderrHas), qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral("Usage:")) || err.contains(QStringLiteral("用法")), qPrintable(err));

    QProcess help;
    help.setProcessEnvironment(environment);
    help.start(QStringLiteral(NONAGRID_PROGRAM), {QStringLiteral("--help")});
    QVERIFY(help.waitForFinished(60000));
    QVERIFY(QString::fromUtf8(help.readAllStandardOutput()).contains(QStringLiteral("--order <row|fc|mrv|prop>")));
}

// The table's figures are countOrder's, one order after another, and the
// bars their steps.
void OrdersTest::comparisonFiguresAreTheCores()
{
    OpenView v("four-solutions.txt", SearchOrder::Row);
    OrderCompareDialog dialog(v.view.puzzleValues(), v.view.emptyList);
    QSignalSpy ended(&dialog, &OrderCompareDialog::workEnded);
    dialog.show();
    QVERIFY(dialog.isWorking());
    QVERIFY(ended.wait(60000));
    QVERIFY(!dialog.isWorking());
    for (int row = 0; row < int(nonagrid::kSearchOrders.size()); ++row) {
        const nonagrid::OrderFigures figures =
            nonagrid::countOrder(nonagrid::kSearchOrders[row], v.view.puzzleValues(), v.view.emptyList, 1);
        QVERIFY(!figures.exceeded && figures.solutions == 4);
        QCOMPARE(dialog.cellText(row, OrderCompareDialog::StepsColumn), OrderCompareDialog::grouped(figures.steps));
        QCOMPARE(dialog.cellText(row, OrderCompareDialog::FirstSolutionColumn),
                 OrderCompareDialog::grouped(figures.firstSolutionStep));
        QCOMPARE(dialog.cellText(row, OrderCompareDialog::SolutionsColumn), QStringLiteral("4"));
        QVERIFY(!dialog.cellText(row, OrderCompareDialog::TimeColumn).isEmpty());
        QCOMPARE(dialog.barValue(row), double(figures.steps));
    }
    QCOMPARE(OrderCompareDialog::grouped(138414452), QStringLiteral("138,414,452"));
    QCOMPARE(OrderCompareDialog::grouped(999), QStringLiteral("999"));
    QCOMPARE(QStringLiteral("> ") + OrderCompareDialog::grouped(nonagrid::kOrderStepCap),
             QStringLiteral("> 1,000,000,000,000"));
}

// An order that has not ended by the cap shows the cap, not a figure.
void OrdersTest::anOrderPastTheCapShowsIt()
{
    HardComparison compared(100'000);
    QVERIFY(compared.run(false, 60000));
    const OpenView& v = compared.v;
    const OrderCompareDialog& dialog = compared.dialog;
    // Row and fc pass the cap on this puzzle; mrv ends long before it.
    for (int row = 0; row < 3; ++row) {
        const nonagrid::OrderFigures figures = nonagrid::countOrder(nonagrid::kSearchOrders[row],
                                                                    v.view.puzzleValues(), v.view.emptyList, 1, 100'000);
        QCOMPARE(figures.exceeded, row < 2);
        QCOMPARE(dialog.cellText(row, OrderCompareDialog::StepsColumn),
                 figures.exceeded ? QStringLiteral("> 100,000") : OrderCompareDialog::grouped(figures.steps));
    }
}

// An empty board passes any cap in every order, but each order's first
// solution comes early: the dialog shows its step, and the solutions of the
// steps up to the cap marked as partial, those of the search stepped there.
void OrdersTest::pastTheCapTheFirstSolutionShows()
{
    const nonagrid::EmptyList all = everyCell();
    const nonagrid::CellValues empty{};
    const long long cap = 100'000'000; // past the cap that is stepped to
    OrderCompareDialog dialog(empty, all, nullptr, cap);
    dialog.start();
    // The first three rows are enough; the fourth is cancelled. A row's
    // statistics show once it is done.
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.cellText(2, OrderCompareDialog::PlacementsColumn).isEmpty(), 280000);
    dialog.cancel();
    for (int row = 0; row < 3; ++row) {
        const auto search = nonagrid::makeOrderedSearch(nonagrid::kSearchOrders[row], empty, all);
        search->nextSolution();
        const long long first = search->stepCount();
        QVERIFY(search->advance(cap));
        QVERIFY(!search->exhausted());
        QCOMPARE(dialog.cellText(row, OrderCompareDialog::StepsColumn), QStringLiteral("> 100,000,000"));
        QCOMPARE(dialog.cellText(row, OrderCompareDialog::FirstSolutionColumn), OrderCompareDialog::grouped(first));
        QCOMPARE(dialog.cellText(row, OrderCompareDialog::SolutionsColumn),
                 res::translated(res::kComparePartialSolutions)
                     .arg(OrderCompareDialog::grouped(search->solutionCount())));
    }
}

// A stage the worker waits for and the test opens.
struct Gate {
    std::atomic<int> opened{0};
    void open(int stage)
    {
        opened = stage;
        opened.notify_all();
    }
    void waitFor(int stage)
    {
        for (int now = opened.load(); now < stage; now = opened.load())
            opened.wait(now);
    }
};

// While an order past the cap is walked to it, its row shows what the walk
// has found so far: the steps past the cap, the first solution's step once
// reached, the solutions so far as a part, no statistics yet; then the
// order's final figures. The walk's progress is driven here, stage by
// stage, before the real count.
void OrdersTest::theWalkToTheCapShowsWhatItHasFound()
{
    const nonagrid::EmptyList all = everyCell();
    const nonagrid::CellValues empty{};
    const long long cap = 100'000;
    Gate gate;
    std::atomic<int> reached{0};
    OrderCompareDialog dialog(empty, all, nullptr, cap);
    // Opened all the way before the dialog waits for its worker, so that a
    // failed check never leaves the worker waiting.
    const auto openAtTheEnd = qScopeGuard([&] { gate.open(std::numeric_limits<int>::max()); });
    const auto real = dialog.countOrder;
    dialog.countOrder = [&](nonagrid::SearchOrder order, nonagrid::CountProgress& progress,
                            const std::atomic<bool>& cancel) {
        if (order == nonagrid::kSearchOrders[0]) {
            progress.steps = cap;
            progress.pastCap = true;
            reached = 1;
            gate.waitFor(1);
            progress.firstSolutionStep = 4321;
            progress.solutions = 17;
            reached = 2;
            gate.waitFor(2);
        }
        return real(order, progress, cancel);
    };
    dialog.start();
    const QString partial = res::translated(res::kComparePartialSolutions);
    const auto cell = [&](OrderCompareDialog::Column column) { return dialog.cellText(0, column); };

    QTRY_COMPARE(reached.load(), 1);
    QTRY_COMPARE(cell(OrderCompareDialog::SolutionsColumn), partial.arg(QStringLiteral("0")));
    QCOMPARE(cell(OrderCompareDialog::StepsColumn), QStringLiteral("> 100,000"));
    QCOMPARE(cell(OrderCompareDialog::FirstSolutionColumn), QString());
    QVERIFY(cell(OrderCompareDialog::TimeColumn).startsWith(QStringLiteral("搜尋中")));

    gate.open(1);
    QTRY_COMPARE(reached.load(), 2);
    QTRY_COMPARE(cell(OrderCompareDialog::FirstSolutionColumn), QStringLiteral("4,321"));
    QCOMPARE(cell(OrderCompareDialog::SolutionsColumn), partial.arg(QStringLiteral("17")));
    QCOMPARE(cell(OrderCompareDialog::StepsColumn), QStringLiteral("> 100,000"));
    for (int column = OrderCompareDialog::PlacementsColumn; column <= OrderCompareDialog::DeepestColumn; ++column)
        QCOMPARE(dialog.cellText(0, column), QString());
    QCOMPARE(dialog.csvText().count(u'\n'), 1); // nothing counted yet

    // The walk's end: the figures of the steps up to the cap, as counted.
    gate.open(2);
    QTRY_VERIFY_WITH_TIMEOUT(!cell(OrderCompareDialog::PlacementsColumn).isEmpty(), 60000);
    dialog.cancel();
    const nonagrid::OrderStatistics figures =
        nonagrid::countOrderStatistics(nonagrid::kSearchOrders[0], empty, all, 1, cap);
    QVERIFY(figures.exceeded);
    QCOMPARE(cell(OrderCompareDialog::StepsColumn), QStringLiteral("> 100,000"));
    QCOMPARE(cell(OrderCompareDialog::FirstSolutionColumn), OrderCompareDialog::grouped(figures.firstSolutionStep));
    QCOMPARE(cell(OrderCompareDialog::SolutionsColumn), partial.arg(OrderCompareDialog::grouped(figures.solutions)));
    QCOMPARE(cell(OrderCompareDialog::PlacementsColumn),
             OrderCompareDialog::grouped(static_cast<long long>(figures.statistics.placements)) + u'+');
    QVERIFY(!cell(OrderCompareDialog::TimeColumn).startsWith(QStringLiteral("搜尋中")));
}

// On an empty board no order ends: Cancel stops the work at once, and so
// does closing the dialog, which then goes.
void OrdersTest::cancelAndCloseStopTheWork()
{
    const nonagrid::EmptyList all = everyCell();
    const nonagrid::CellValues empty{};
    {
        OrderCompareDialog dialog(empty, all);
        dialog.show();
        QTest::qWait(300);
        QVERIFY(dialog.isWorking());
        QVERIFY(dialog.cellText(0, OrderCompareDialog::StepsColumn).contains(QStringLiteral("搜尋中")));
        dialog.cancel();
        QVERIFY(!dialog.isWorking());
        for (int row = 0; row < 3; ++row)
            QCOMPARE(dialog.cellText(row, OrderCompareDialog::StepsColumn), res::kCompareCancelled);
    }
    for (int wait : {0, 200}) {
        QPointer<OrderCompareDialog> dialog = new OrderCompareDialog(empty, all);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->show();
        QTest::qWait(wait);
        dialog->close();
        QTRY_VERIFY(dialog.isNull());
    }
    // Deleted with its work running, as at the program's end.
    auto* running = new OrderCompareDialog(empty, all);
    running->start();
    QTest::qWait(100);
    delete running;
}

// The comparison searches whatever puzzle the view has open: a collection's
// current one, a pasted one; each order's figures are those of that puzzle
// read on its own.
void OrdersTest::theComparisonTakesThePuzzleOpen_data()
{
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("expected"); // the sample it must be
    QTest::addColumn<int>("solutions");
    QTest::newRow("a collection's third") << false << QStringLiteral("four-solutions.txt") << 4;
    QTest::newRow("pasted") << true << QStringLiteral("no-solution.txt") << 0;
}

void OrdersTest::theComparisonTakesThePuzzleOpen()
{
    QFETCH(bool, pasted);
    QFETCH(QString, expected);
    QFETCH(int, solutions);
    OpenView v("collection.txt", SearchOrder::Row);
    if (pasted) {
        QGuiApplication::clipboard()->setText(QStringLiteral(
            "..3.29.57....46.9.279...461.8.3.29.5.3.9.4.1.9...756...15.8....3982.7..6.2..915.3\n"));
        v.view.OnCmdMsg(res::ID_PASTE_PUZZLE);
        QCOMPARE(v.view.puzzleName, res::kClipboardName);
    } else {
        v.view.OnCmdMsg(res::ID_NEXT_PUZZLE);
        v.view.OnCmdMsg(res::ID_NEXT_PUZZLE);
        QVERIFY(v.view.puzzleName.endsWith(QStringLiteral("(3/6)")));
    }
    const OpenView alone(qPrintable(expected), SearchOrder::Row);
    QCOMPARE(boardDigits(v.view.board), boardDigits(alone.view.board));

    OrderCompareDialog* dialog = comparedInView(v.view);
    QVERIFY(dialog);
    for (int row = 0; row < int(nonagrid::kSearchOrders.size()); ++row) {
        const nonagrid::OrderFigures figures =
            nonagrid::countOrder(nonagrid::kSearchOrders[row], alone.view.puzzleValues(), alone.view.emptyList, 1);
        QCOMPARE(figures.solutions, solutions);
        QCOMPARE(dialog->cellText(row, OrderCompareDialog::StepsColumn), OrderCompareDialog::grouped(figures.steps));
        QCOMPARE(dialog->cellText(row, OrderCompareDialog::SolutionsColumn), QString::number(solutions));
    }
    dialog->close();
}

// What nonagrid_console --stats --compare prints for the puzzle-th puzzle of file.
QByteArray terminalStats(const QString& file, int puzzle)
{
    QProcess console;
    console.start(QStringLiteral(NONAGRID_CONSOLE),
                  {QStringLiteral("--stats"), QStringLiteral("--compare"), QStringLiteral("--puzzle"),
                   QString::number(puzzle), file});
    if (!console.waitForFinished(120000) || console.exitCode() != 0)
        return "the terminal program failed: " + console.readAllStandardError();
    return console.readAllStandardOutput();
}

QPushButton* buttonNamed(const QWidget& dialog, const QString& source)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == res::translated(source))
            return button;
    return nullptr;
}

// The statistics' columns, the curves of the placements at each depth and
// the table as CSV are those of the terminal program's --stats for the
// puzzle open, in every order; the Copy and Save buttons give that text
// byte for byte, saved beside the puzzle's file unless told otherwise.
void OrdersTest::comparisonStatisticsAreTheTerminals_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("puzzle"); // in the file, from 1
    QTest::newRow("four solutions") << QStringLiteral("four-solutions.txt") << 1;
    QTest::newRow("no solution") << QStringLiteral("no-solution.txt") << 1;
    QTest::newRow("a collection's third") << QStringLiteral("collection.txt") << 3;
    QTest::newRow("forced digits") << QStringLiteral("data4_6.txt") << 1;
}

void OrdersTest::comparisonStatisticsAreTheTerminals()
{
    QFETCH(QString, file);
    QFETCH(int, puzzle);
    OpenView v(qPrintable(file), SearchOrder::Row);
    for (int page = 1; page < puzzle; ++page)
        v.view.OnCmdMsg(res::ID_NEXT_PUZZLE);
    OrderCompareDialog* dialog = comparedInView(v.view);
    QVERIFY(dialog);

    for (int row = 0; row < int(nonagrid::kSearchOrders.size()); ++row) {
        const nonagrid::OrderStatistics figures =
            nonagrid::statisticsOf(nonagrid::kSearchOrders[row], v.view.puzzleValues(), v.view.emptyList);
        const nonagrid::SearchStatistics& s = figures.statistics;
        QVERIFY(!figures.exceeded && s.steps() == std::uint64_t(figures.steps));
        const std::pair<OrderCompareDialog::Column, std::uint64_t> columns[] = {
            {OrderCompareDialog::PlacementsColumn, s.placements}, {OrderCompareDialog::BacksColumn, s.backs},
            {OrderCompareDialog::ForcedColumn, s.forced},         {OrderCompareDialog::DeadEndsColumn, s.deadEnds},
            {OrderCompareDialog::DeepestColumn, std::uint64_t(s.deepest)}};
        for (const auto& [column, value] : columns)
            QCOMPARE(dialog->cellText(row, column), OrderCompareDialog::grouped((long long)value));
        QList<QPointF> curve;
        for (int depth = 1; depth <= s.deepest; ++depth)
            curve.append(QPointF(depth, double(s.placementsByDepth[depth])));
        QCOMPARE(dialog->depthCurve(row), curve);
    }

    const QByteArray terminal = terminalStats(dataFile(qPrintable(file)), puzzle);
    QVERIFY2(terminal.startsWith("puzzle,order,"), terminal.constData());
    QCOMPARE(dialog->csvText().toUtf8(), terminal);
    QPushButton* copy = buttonNamed(*dialog, res::kCompareCopyCsv);
    QPushButton* save = buttonNamed(*dialog, res::kCompareSaveCsv);
    QVERIFY(copy && save && copy->isEnabled() && save->isEnabled());
    QGuiApplication::clipboard()->clear();
    copy->click();
    QCOMPARE(QGuiApplication::clipboard()->text().toUtf8(), terminal);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QString offered;
    QString answer = folder.filePath(QStringLiteral("stats.csv"));
    dialog->chooseCsvFile = [&](const QString& suggested) {
        offered = suggested;
        return answer;
    };
    QStringList warnings;
    dialog->showWarning = [&](const QString& message) { warnings << message; };
    save->click();
    QCOMPARE(QFileInfo(offered).absolutePath(), QFileInfo(dataFile(qPrintable(file))).absolutePath());
    QVERIFY2(offered.endsWith(QStringLiteral(".csv")), qPrintable(offered));
    QVERIFY(warnings.isEmpty());
    QFile saved(answer);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), terminal);

    // A file that cannot be written is said, and the user's old file stays.
    answer = folder.filePath(QStringLiteral("no-such-folder/stats.csv"));
    save->click();
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings[0].contains(QStringLiteral("stats.csv")), qPrintable(warnings[0]));
    dialog->close();
}

// Past the cap the statistics are those of the steps so far: the table
// marks them as a lower bound and the CSV row says the search did not end,
// as the terminal program does.
void OrdersTest::statisticsPastTheCapAreMarked()
{
    HardComparison compared(100'000);
    QVERIFY(compared.run(false, 60000));
    const OrderCompareDialog& dialog = compared.dialog;
    const QStringList rows = dialog.csvText().split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(rows.size(), 1 + int(nonagrid::kSearchOrders.size()));
    for (int row = 0; row < int(nonagrid::kSearchOrders.size()); ++row) {
        const bool exceeded = row < 2; // row and fc; mrv and prop end long before the cap
        const QString order = QString::fromLatin1(nonagrid::orderName(nonagrid::kSearchOrders[row]));
        QVERIFY2(rows[1 + row].startsWith(QStringLiteral("1,") + order + (exceeded ? QStringLiteral(" (not ended),")
                                                                                  : QStringLiteral(","))),
                 qPrintable(rows[1 + row]));
        for (int column = OrderCompareDialog::PlacementsColumn; column <= OrderCompareDialog::DeepestColumn; ++column) {
            const QString text = dialog.cellText(row, column);
            QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(exceeded ? QStringLiteral("[0-9][0-9,]*\\+")
                                                                                    : QStringLiteral("[0-9][0-9,]*")))
                         .match(text)
                         .hasMatch(),
                     qPrintable(text));
        }
    }
    // The steps' axis reaches the cap, labelled as a reader says it.
    QCOMPARE(dialog.stepAxisLabels(), QStringList({"1", "10", "100", "1k", "10k", "100k"}));
}

// Cancelled, the comparison keeps the figures of the order it was counting,
// marked as partial in the CSV, as Ctrl+C does in the terminal program.
void OrdersTest::aCancelledComparisonKeepsItsRowSoFar()
{
    const nonagrid::EmptyList all = everyCell();
    const nonagrid::CellValues empty{};
    OrderCompareDialog dialog(empty, all);
    dialog.show();
    QTRY_VERIFY(dialog.cellText(0, OrderCompareDialog::StepsColumn).contains(QStringLiteral("搜尋中")));
    QCOMPARE(dialog.csvText(), QString::fromLatin1(nonagrid::kStatsHeader) + u'\n');
    dialog.cancel();
    QTRY_VERIFY(dialog.csvText().contains(QStringLiteral("\n1,row (partial),")));
    QCOMPARE(dialog.csvText().count(u'\n'), 2);
    QCOMPARE(dialog.cellText(0, OrderCompareDialog::StepsColumn), res::kCompareCancelled);
    QVERIFY(buttonNamed(dialog, res::kCompareCopyCsv)->isEnabled());
}

// An order at work shows its steps so far and their rate, never a share
// that stands still at 0 %.
void OrdersTest::aLongOrderShowsItsStepsAndRate()
{
    const QString number = QStringLiteral("NUMBER");
    const QString shown = res::translated(res::kCompareRunning)
                              .arg(res::translated(res::kProgressStepsAndRate)
                                       .arg(res::translated(res::kProgressSteps).arg(number), number));
    const QRegularExpression running(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(shown).replace(number, QStringLiteral("[1-9][0-9,]*")) + QStringLiteral(".*")));
    const nonagrid::CellValues empty{};
    OrderCompareDialog dialog(empty, everyCell());
    dialog.show();
    QTRY_VERIFY2(running.match(dialog.cellText(0, OrderCompareDialog::StepsColumn)).hasMatch(),
                 qPrintable(dialog.cellText(0, OrderCompareDialog::StepsColumn)));
    dialog.cancel();
}

// The charts' axes give counts as a reader says them; the bars' labels
// group their digits as the table does.
void OrdersTest::chartCountsReadAtAGlance_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("label");
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("one") << 1.0 << "1";
    QTest::newRow("ten") << 10.0 << "10";
    QTest::newRow("below a thousand") << 999.0 << "999";
    QTest::newRow("a thousand") << 1e3 << "1k";
    QTest::newRow("a thousand and a half") << 1500.0 << "1.5k";
    QTest::newRow("ten thousand") << 1e4 << "10k";
    QTest::newRow("a hundred thousand") << 1e5 << "100k";
    QTest::newRow("rounds up to a million") << 999'999.0 << "1M";
    QTest::newRow("a million") << 1e6 << "1M";
    QTest::newRow("three digits kept") << 1'234'567.0 << "1.23M";
    QTest::newRow("the worst case's steps") << 264'996'214.0 << "265M";
    QTest::newRow("a billion") << 1e9 << "1G";
    QTest::newRow("the cap") << 1e12 << "1T";
}

void OrdersTest::chartCountsReadAtAGlance()
{
    QFETCH(double, value);
    QFETCH(QString, label);
    QCOMPARE(nonagrid::shortCount(value), label);
}

void OrdersTest::barLabelsGroupTheirDigits()
{
    QChart chart;
    nonagrid::groupChartNumbers(chart);
    QVERIFY(chart.localizeNumbers());
    // As a bar's label is made: every digit, with the table's separators.
    QCOMPARE(chart.locale().toString(264'996'214.0, 'g', 16), OrderCompareDialog::grouped(264'996'214));
}

// Every label the steps' axis paints is whole, at the dialog's least size
// and widened: the texts the chart draws below its plot are the axis'
// labels, none cut short, from 1 to the highest power.
void OrdersTest::axisLabelsStandWhole()
{
    // The row order passes the cap: the axis reaches 100M.
    HardComparison compared(100'000'000);
    QVERIFY(compared.run(true, 240000));
    OrderCompareDialog& dialog = compared.dialog;
    QCOMPARE(dialog.stepAxisLabels().constLast(), QStringLiteral("100M"));
    QChartView* view = dialog.findChildren<QChartView*>().constFirst();
    QChart* chart = view->chart();
    const QString title = res::translated(res::kCompareAxis);
    const auto painted = [&] {
        QStringList texts;
        for (QGraphicsItem* item : view->scene()->items()) {
            auto* text = dynamic_cast<QGraphicsTextItem*>(item);
            if (text && text->isVisible() && text->sceneBoundingRect().top() >= chart->plotArea().bottom() &&
                text->toPlainText() != title)
                texts.prepend(text->toPlainText());
        }
        return texts;
    };
    qsizetype fewest = 0;
    for (const int width : {dialog.width(), 1800}) {
        dialog.resize(width, dialog.height());
        // Laid out anew: the dialog's layout, then the chart's.
        QTRY_COMPARE(chart->size().toSize(), view->viewport()->size());
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents();
        QVERIFY(chart->plotArea().right() < chart->size().width());
        const QStringList labels = dialog.stepAxisLabels();
        const QStringList texts = painted();
        const QString shown = texts.join(u' ') + QStringLiteral(" of ") + labels.join(u' ');
        for (const QString& text : texts)
            QVERIFY2(labels.contains(text), qPrintable(shown));
        QVERIFY2(texts.size() == labels.size() && labels.constFirst() == QStringLiteral("1") &&
                     labels.constLast() == QStringLiteral("100M"),
                 qPrintable(shown));
        // Widened, the axis takes more labels again.
        QVERIFY2(labels.size() > fewest, qPrintable(shown));
        fewest = labels.size();
    }
}

QTEST_MAIN(OrdersTest)
#include "orders_test.moc"
