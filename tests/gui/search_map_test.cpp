#include "childview.h"
#include "search_map_window.h"
#include "languages.h"
#include "resources.h"
#include "settings_store.h"
#include "ordered_search.h"
#include "propagate_search.h"
#include "step_explanation_text.h"

#include "grids.h"
#include "gui_fixtures.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

// The search map against the engine: its clicks and its timeline go to the
// steps they show, and the line under it says why the last step did what it did.
class SearchMapTest : public QObject {
    Q_OBJECT

private:
    // Choices with dead ends under them, each followed by forced digits.
    static constexpr const char* kPropagationWithChoices =
        "..75.9.81.318.......54.1.79.897...32..6..............7..46..9.....243.1.6.3...82.";

    QTemporaryDir settings;

    // A map over view, shown, its first bands counted.
    static void waitForCounts(SearchMapWindow& map, int nodes)
    {
        QTRY_VERIFY_WITH_TIMEOUT(map.tree() && map.tree()->size() >= nodes && !map.isCounting(), 20000);
    }

    static std::string boardOf(const CChildView& view) { return boardDigits(view.board); }

    static nonagrid::CellValues valuesOf(const QString& digits)
    {
        nonagrid::CellValues board{};
        for (int i = 0; i < nonagrid::kCells; ++i)
            board[i] = digits[i].digitValue();
        return board;
    }

    // The step's line in the program's language is text; in English it is
    // english, the core's own line word for word.
    static void expectLine(const nonagrid::StepExplanation& step, const QString& text, const QString& english)
    {
        QCOMPARE(explanationText(step), text);
        nonagrid::useLanguage(*nonagrid::findLanguage(QStringLiteral("en")));
        const QString translated = explanationText(step);
        nonagrid::useLanguage(nonagrid::languages().front());
        QCOMPARE(translated, english);
        QCOMPARE(translated, QString::fromStdString(nonagrid::describeStep(step)));
    }

    // Clicks every rectangle at least 6 px wide: each goes to the first step
    // of its subtree, where search (the map's order, from the map's puzzle)
    // holds the rectangle's digit and the board, and the step before does not
    // hold the digit. The number of rectangles clicked.
    static int clickEveryWideRectangle(SearchMapWindow& map, const CChildView& view, nonagrid::OrderedSearch& search)
    {
        const nonagrid::SearchTree& tree = *map.tree();
        int clicked = 0;
        for (int node = 1; node < tree.size(); ++node) {
            const QRect rect = mapNodeRect(tree, map.viewport(), map.layout(), node);
            if (rect.width() < 6)
                continue;
            QTest::mouseClick(map.canvas(), Qt::LeftButton, {}, rect.center());
            const nonagrid::TreeNode& n = tree.node(node);
            [&] {
                QCOMPARE(view.search.stepCount(), n.start);
                QCOMPARE(view.board[n.cell].getValue(), n.digit);
                QVERIFY(search.goToStep(n.start));
                QCOMPARE(boardOf(view), nonagrid::digitLine(search.values()));
                QVERIFY(search.goToStep(n.start - 1));
                QVERIFY(search.value(n.cell) != n.digit);
            }();
            if (QTest::currentTestFailed())
                return clicked;
            ++clicked;
        }
        return clicked;
    }

private slots:
    void initTestCase()
    {
        // The user's settings stay out of it.
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    }

    // A click on a rectangle goes to the first step of its subtree: the
    // engine at that step holds the rectangle's digit, the step before not.
    void aClickGoesToTheSubtreesFirstStep()
    {
        CChildView view;
        QVERIFY(view.loadPuzzle(dataFile("data4_6.txt")));
        SearchMapWindow map(view);
        map.resize(800, 400);
        map.show();
        waitForCounts(map, 10);
        const nonagrid::SearchTree& tree = *map.tree();
        auto search = nonagrid::makeOrderedSearch(nonagrid::SearchOrder::Row, tree.givens(), tree.list());
        const int clicked = clickEveryWideRectangle(map, view, *search);
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(clicked >= 5);
    }

    // On an empty board only the first choice of a band starts at a step
    // known exactly: a click on another one stays where the search stands
    // and says why, and the map's next looks at the search leave that said.
    void aClickOnAnEstimatedStartSaysSoAndStays()
    {
        CChildView view;
        loadText(view, "0\n");
        SearchMapWindow map(view);
        map.resize(800, 400);
        map.show();
        waitForCounts(map, 10);
        const nonagrid::SearchTree& tree = *map.tree();
        QVERIFY(tree.node(0).estimated);
        int estimated = -1;
        for (int node = 1; node < tree.size() && estimated < 0; ++node)
            if (tree.node(node).depth == 0 && !tree.exactAt(tree.node(node).start))
                estimated = node;
        QVERIFY(estimated > 0);
        const QString before = map.statusText();
        const QRect rect = mapNodeRect(tree, map.viewport(), map.layout(), estimated);
        QTest::mouseClick(map.canvas(), Qt::LeftButton, {}, rect.center());
        QCOMPARE(view.search.stepCount(), 0LL);
        const QString said = map.statusText();
        QVERIFY(said != before);
        for (int i = 0; i < 3; ++i) {
            map.follow();
            QTRY_VERIFY_WITH_TIMEOUT(!map.isCounting(), 20000);
        }
        QCOMPARE(map.statusText(), said);
        // The next press takes it away again (here under the bands counted).
        QTest::mouseClick(map.canvas(), Qt::LeftButton, {}, map.layout().bands.bottomLeft() + QPoint(1, -2));
        QTRY_VERIFY_WITH_TIMEOUT(!map.isCounting(), 20000);
        QCOMPARE(map.statusText(), before);
    }

    // Outside the row order the map is that order's tree: at each step its
    // path holds the order's board, and a click goes to the step of that
    // order's search that places the rectangle's digit.
    void otherOrdersMapTheirOwnSearch_data()
    {
        QTest::addColumn<nonagrid::SearchOrder>("order");
        QTest::newRow("fc") << nonagrid::SearchOrder::ForwardCheck;
        QTest::newRow("mrv") << nonagrid::SearchOrder::FewestCandidates;
    }
    void otherOrdersMapTheirOwnSearch()
    {
        QFETCH(nonagrid::SearchOrder, order);
        CChildView view;
        QVERIFY(view.loadPuzzle(dataFile("data4_6.txt")));
        view.OnSearchOrder(order);
        SearchMapWindow map(view);
        map.resize(800, 400);
        map.show();
        waitForCounts(map, 3);
        const nonagrid::SearchTree& tree = *map.tree();
        auto search = nonagrid::makeOrderedSearch(order, tree.givens(), tree.list());
        QVERIFY(search->toEnd());
        QCOMPARE(tree.total(), search->stepCount());

        for (long long step : {1LL, 5LL, tree.total() / 3, tree.total() / 2, tree.total() - 1}) {
            view.goToStep(step);
            QCOMPARE(view.search.stepCount(), step);
            QVERIFY(search->goToStep(step));
            const std::vector<int> path = tree.pathAt(step);
            int filled = 0;
            for (int p = 0; p < tree.list().count; ++p)
                filled += search->value(tree.list().entries[p]) != 0;
            QCOMPARE(static_cast<int>(path.size()), std::min(filled, SearchMapWindow::kSteppedDepth));
            for (std::size_t i = 0; i < path.size(); ++i)
                QCOMPARE(search->value(tree.node(path[i]).cell), tree.node(path[i]).digit);
        }

        const int clicked = clickEveryWideRectangle(map, view, *search);
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(clicked >= 3);
    }

    // A search outside the row order too long to step whole is counted
    // subtree by subtree, as the row order's is: the same total, deeper
    // bands counted as they are looked at, and every click goes to the
    // step of that order's search that places the rectangle's digit.
    void longSearchesOfOtherOrdersAreCountedByTheirSubtrees_data()
    {
        QTest::addColumn<nonagrid::SearchOrder>("order");
        QTest::newRow("fc") << nonagrid::SearchOrder::ForwardCheck;
        QTest::newRow("mrv") << nonagrid::SearchOrder::FewestCandidates;
        QTest::newRow("prop") << nonagrid::SearchOrder::Propagate;
    }
    void longSearchesOfOtherOrdersAreCountedByTheirSubtrees()
    {
        QFETCH(nonagrid::SearchOrder, order);
        CChildView view;
        QVERIFY(view.loadPuzzle(dataFile("four-solutions.txt")));
        view.OnSearchOrder(order);
        SearchMapWindow map(view, nullptr, 10); // stepped whole within far fewer steps than it takes
        map.resize(800, 400);
        map.show();
        waitForCounts(map, 6);
        const nonagrid::SearchTree& tree = *map.tree();
        QCOMPARE(tree.order(), order);
        QVERIFY(tree.node(0).expanded());
        QVERIFY(!tree.node(0).estimated);
        auto search = nonagrid::makeOrderedSearch(order, tree.givens(), tree.list());
        QVERIFY(search->toEnd());
        QCOMPARE(tree.total(), search->stepCount());
        QCOMPARE(tree.node(0).solutions, search->solutionCount());
        const int clicked = clickEveryWideRectangle(map, view, *search);
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(clicked >= 3);
    }

    // An empty board outside the row order: the map comes at once, its
    // widths estimated (hatched), its first choices too.
    void anEmptyBoardInEveryOrderIsEstimated_data() { longSearchesOfOtherOrdersAreCountedByTheirSubtrees_data(); }
    void anEmptyBoardInEveryOrderIsEstimated()
    {
        QFETCH(nonagrid::SearchOrder, order);
        CChildView view;
        loadText(view, "0\n");
        view.OnSearchOrder(order);
        SearchMapWindow map(view, nullptr, 1000);
        map.resize(800, 400);
        map.show();
        // Deeper bands go on being estimated while they are wide enough;
        // the first one is enough here (the sanitizer build is slow at it).
        QTRY_VERIFY_WITH_TIMEOUT(map.tree() && map.tree()->node(0).expanded(), 120000);
        const nonagrid::SearchTree& tree = *map.tree();
        QCOMPARE(tree.order(), order);
        QVERIFY(tree.node(0).estimated);
        QVERIFY(tree.total() > 1'000'000'000'000LL);
        QCOMPARE(tree.node(0).childCount, 9);
        for (int c = tree.node(0).firstChild; c < tree.node(0).firstChild + 9; ++c)
            QVERIFY(tree.node(c).estimated);
        map.cancelCount();
    }

    // Choosing another order builds the map again, in that order.
    void changingTheOrderRebuildsTheMap()
    {
        CChildView view;
        QVERIFY(view.loadPuzzle(dataFile("data4_6.txt")));
        SearchMapWindow map(view);
        map.resize(800, 400);
        map.show();
        waitForCounts(map, 3);
        for (nonagrid::SearchOrder order : {nonagrid::SearchOrder::FewestCandidates, nonagrid::SearchOrder::ForwardCheck}) {
            const nonagrid::SearchTree* before = map.tree();
            view.OnSearchOrder(order);
            QTRY_VERIFY_WITH_TIMEOUT(map.tree() && map.tree() != before && !map.isCounting(), 20000);
            auto search = nonagrid::makeOrderedSearch(order, map.tree()->givens(), map.tree()->list());
            QVERIFY(search->toEnd());
            QCOMPARE(map.tree()->total(), search->stepCount());
        }
    }

    // Dragging along the timeline shows the step under the pointer and goes
    // there on release; the board is the engine's at that step.
    void theTimelineGoesToTheStepUnderThePointer()
    {
        CChildView view;
        QVERIFY(view.loadPuzzle(dataFile("four-solutions.txt")));
        SearchMapWindow map(view);
        map.resize(700, 360);
        map.show();
        waitForCounts(map, 2);
        const nonagrid::SearchTree& tree = *map.tree();
        const MapLayout layout = map.layout();
        for (double share : {0.0, 0.25, 0.5, 0.9, 1.0}) {
            const int x = layout.timeline.left() + static_cast<int>(share * (layout.timeline.width() - 1));
            const QPoint at(x, layout.timeline.center().y());
            const QPoint from(layout.timeline.width() / 3, at.y());
            QTest::mousePress(map.canvas(), Qt::LeftButton, {}, from);
            QMouseEvent move(QEvent::MouseMove, at, map.canvas()->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(map.canvas(), &move);
            QTest::mouseRelease(map.canvas(), Qt::LeftButton, {}, at);
            const long long target = timelineStep(tree, layout, x);
            QCOMPARE(view.search.stepCount(), target);
            nonagrid::SearchEngine engine(tree.givens(), tree.list());
            QVERIFY(engine.goToStep(target));
            QCOMPARE(boardOf(view), nonagrid::digitLine(engine.values()));
        }
        QCOMPARE(timelineStep(tree, layout, layout.timeline.right()), tree.total());
        QCOMPARE(timelineStep(tree, layout, layout.timeline.left()), 0LL);
    }

    // The map follows the search at a bounded rate: many steps between two
    // looks make one repaint, not one each; and the line tells the last step.
    void itFollowsTheSearchAtABoundedRate()
    {
        CChildView view;
        QVERIFY(view.loadPuzzle(dataFile("data4_6.txt")));
        SearchMapWindow map(view);
        map.show();
        waitForCounts(map, 2);
        const long long before = map.repaints();
        for (int i = 0; i < 40; ++i)
            view.OnStepForward();
        map.follow();
        QVERIFY(map.repaints() - before <= 2);
        nonagrid::SearchEngine engine(map.tree()->givens(), map.tree()->list());
        QVERIFY(engine.goToStep(39));
        QCOMPARE(map.explanation(), explanationText(nonagrid::explainNextStep(engine)));
    }

    // The map keeps the trees of the last few puzzles: past its bound the
    // one looked at longest ago goes, a tree looked at again stays, and a
    // tree counted again replaces the one it had.
    void itKeepsTheTreesOfTheLastFewPuzzles()
    {
        auto tree = [] { return std::make_shared<nonagrid::SearchTree>(nonagrid::CellValues{}, nonagrid::EmptyList{},
                                                                       nonagrid::SubtreeFigures{}); };
        TreeCache cache(3);
        const auto a = tree(), b = tree(), c = tree(), d = tree(), again = tree();
        cache.put("a", a);
        cache.put("b", b);
        cache.put("c", c);
        QCOMPARE(cache.find("a"), a); // now the latest looked at
        cache.put("d", d);
        QCOMPARE(cache.size(), std::size_t(3));
        QCOMPARE(cache.find("b"), nullptr);
        QCOMPARE(cache.find("c"), c);
        QCOMPARE(cache.find("d"), d);
        QCOMPARE(cache.find("a"), a);
        cache.put("c", again);
        QCOMPARE(cache.size(), std::size_t(3));
        QCOMPARE(cache.find("c"), again);
        QCOMPARE(cache.find("missing"), nullptr);
    }

    // The map is told when the search changes: a step, a step back or a
    // jump shows on it with no look asked for, the view's search told by
    // its signal once a step.
    void itIsToldOfEveryChange()
    {
        CChildView view;
        QVERIFY(view.loadPuzzle(dataFile("data4_6.txt")));
        SearchMapWindow map(view);
        map.show();
        waitForCounts(map, 2);
        QSignalSpy told(&view.search, &ViewSearch::changed);
        nonagrid::SearchEngine engine(map.tree()->givens(), map.tree()->list());
        for (int i = 0; i < 3; ++i)
            view.OnStepForward();
        QCOMPARE(told.count(), 3);
        QVERIFY(engine.goToStep(2));
        QTRY_COMPARE(map.explanation(), explanationText(nonagrid::explainNextStep(engine)));
        view.OnStepBack();
        QVERIFY(engine.goToStep(1));
        QTRY_COMPARE(map.explanation(), explanationText(nonagrid::explainNextStep(engine)));
        QVERIFY(view.goToStep(30));
        QVERIFY(engine.goToStep(29));
        QTRY_COMPARE(map.explanation(), explanationText(nonagrid::explainNextStep(engine)));
    }

    // Outside the row order the line tells that order's last step, at every
    // step of a whole search: the cell it took, wherever the order took it,
    // and in fc the digits skipped because they would leave another cell
    // without a digit.
    void theLineFollowsEveryOrder_data()
    {
        QTest::addColumn<nonagrid::SearchOrder>("order");
        QTest::newRow("fc") << nonagrid::SearchOrder::ForwardCheck;
        QTest::newRow("mrv") << nonagrid::SearchOrder::FewestCandidates;
    }
    void theLineFollowsEveryOrder()
    {
        QFETCH(nonagrid::SearchOrder, order);
        CChildView view;
        QVERIFY(view.loadPuzzle(dataFile("data4_6.txt")));
        view.OnSearchOrder(order);
        SearchMapWindow map(view);
        map.show();
        waitForCounts(map, 3);
        auto reference = nonagrid::makeOrderedSearch(order, map.tree()->givens(), map.tree()->list());
        QVERIFY(reference->toEnd());
        const long long end = reference->stepCount();
        bool lookedAhead = false;
        for (long long k = 1; k <= end; ++k) {
            view.OnStepForward();
            map.follow();
            QVERIFY(reference->goToStep(k - 1));
            const nonagrid::CellValues before = reference->values();
            QVERIFY(reference->goToStep(k));
            int cell = -1;
            for (int i = 0; i < nonagrid::kCells; ++i)
                if (before[i] != reference->value(i)) {
                    QCOMPARE(cell, -1); // one cell a step
                    cell = i;
                }
            QVERIFY(cell >= 0);
            const int after = reference->value(cell);
            const int backTo = after == 0 && !reference->exhausted() ? reference->currentCell() : -1;
            const nonagrid::StepExplanation step = nonagrid::explainStep(before, cell, before[cell], after, backTo);
            QCOMPARE(map.explanation(), explanationText(step));
            for (const nonagrid::Refusal& refusal : step.refused)
                lookedAhead |= refusal.unit == nonagrid::RefusingUnit::LeavesNoDigit;
        }
        QCOMPARE(view.search.stepCount(), end);
        QCOMPARE(lookedAhead, order == nonagrid::SearchOrder::ForwardCheck);
    }

    void theLineSaysWhyEachDigitWasRefused_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<int>("cell");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::addColumn<int>("backTo");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("english");
        // Row 3 holds 1 and 4, its box 2, column 7 holds 3.
        std::string issue(81, '0');
        issue[2 * 9 + 0] = '1';
        issue[2 * 9 + 1] = '4';
        issue[1 * 9 + 7] = '2';
        issue[5 * 9 + 6] = '3';
        QTest::newRow("placed after refusals") << QString::fromStdString(issue) << 2 * 9 + 6 << 0 << 5 << -1
                                              << QStringLiteral("第 3 列第 7 行：填入 5；1 和 4 已在第 3 列，2 在同一宮，3 在第 7 行")
                                              << "row 3, column 7: 5 placed; 1 and 4 stand in row 3; 2 in the box; 3 in column 7";
        QTest::newRow("placed at once") << QString(81, '0') << 0 << 0 << 1 << -1
                                        << QStringLiteral("第 1 列第 1 行：填入 1") << "row 1, column 1: 1 placed";
        std::string column(81, '0');
        for (int r = 1; r < 9; ++r)
            column[r * 9] = static_cast<char>('1' + r);
        QTest::newRow("withdrawn at the first cell")
            << QString::fromStdString(column) << 0 << 1 << 0 << -1
            << QStringLiteral("第 1 列第 1 行：2、3、4、5、6、7、8 和 9 已在第 1 行；沒有數字可填，搜尋結束")
            << "row 1, column 1: 2, 3, 4, 5, 6, 7, 8 and 9 stand in column 1; no digit left, the search is over";
        std::string row(81, '0');
        row[4 * 9 + 0] = '9';
        QTest::newRow("withdrawn, back") << QString::fromStdString(row) << 4 * 9 + 4 << 8 << 0 << 4 * 9 + 3
                                         << QStringLiteral("第 5 列第 5 行：9 已在第 5 列；沒有數字可填，回到第 5 列第 4 行")
                                         << "row 5, column 5: 9 stands in row 5; no digit left, back to row 5, column 4";
        // One digit in its box, the next refused by the row of the cell.
        std::string box(81, '0');
        box[1 * 9 + 1] = '1';
        box[0 * 9 + 5] = '2';
        QTest::newRow("box then row") << QString::fromStdString(box) << 0 << 0 << 3 << -1
                                      << QStringLiteral("第 1 列第 1 行：填入 3；1 已在同一宮，2 在第 1 列")
                                      << "row 1, column 1: 3 placed; 1 stands in the box; 2 in row 1";
    }

    // The explanation in the program's language, from the core's record, as
    // the core's English line builds it: the first group says "已在".
    void theLineSaysWhyEachDigitWasRefused()
    {
        QFETCH(QString, digits);
        QFETCH(int, cell);
        QFETCH(int, before);
        QFETCH(int, after);
        QFETCH(int, backTo);
        QFETCH(QString, text);
        QFETCH(QString, english);
        nonagrid::CellValues board = valuesOf(digits);
        board[cell] = before;
        expectLine(nonagrid::explainStep(board, cell, before, after, backTo), text, english);
    }

    // A forced digit's line says why it was forced, in the program's
    // language; in English word for word the core's line.
    void theLineSaysWhyADigitWasForced_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<int>("cell");
        QTest::addColumn<int>("digit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("english");
        const std::string grid = nonagrid::testing::withHoles({3 * 9 + 6});
        const QString d(QChar(nonagrid::testing::kCompleteGrid[3 * 9 + 6]));
        QTest::newRow("its cell's only digit") << QString::fromStdString(grid) << 3 * 9 + 6 << d.toInt()
                                               << QStringLiteral("(4,7) %1：第 4 列第 7 行唯一可填的數字").arg(d)
                                               << QStringLiteral("(4,7) %1: the only digit row 4, column 7 allows").arg(d);
        // Around the centre: 5 shut out of the other cells of its unit.
        auto with = [](std::initializer_list<std::pair<int, char>> digits) {
            QString b(81, '0');
            for (const auto& [cell, digit] : digits)
                b[cell] = QChar(digit);
            return b;
        };
        QTest::newRow("row") << with({{3 * 9, '5'}, {5 * 9 + 8, '5'}, {3, '5'}, {8 * 9 + 5, '5'}}) << 40 << 5
                             << QStringLiteral("(5,5) 5：第 5 列中唯一可填 5 的格子")
                             << "(5,5) 5: the only cell of row 5 that allows 5";
        QTest::newRow("column") << with({{3, '5'}, {8 * 9 + 5, '5'}, {3 * 9 + 4, '1'}, {5 * 9 + 4, '2'}}) << 40 << 5
                                << QStringLiteral("(5,5) 5：第 5 行中唯一可填 5 的格子")
                                << "(5,5) 5: the only cell of column 5 that allows 5";
        QTest::newRow("box") << with({{3 * 9, '5'}, {8 * 9 + 5, '5'}, {4 * 9 + 3, '1'}, {5 * 9 + 3, '2'}, {5 * 9 + 4, '3'}})
                             << 40 << 5 << QStringLiteral("(5,5) 5：第 5 宮中唯一可填 5 的格子")
                             << "(5,5) 5: the only cell of box 5 that allows 5";
    }
    void theLineSaysWhyADigitWasForced()
    {
        QFETCH(QString, digits);
        QFETCH(int, cell);
        QFETCH(int, digit);
        QFETCH(QString, text);
        QFETCH(QString, english);
        nonagrid::CellValues board = valuesOf(digits);
        board[cell] = 0;
        const nonagrid::StepExplanation step = nonagrid::explainForcedStep(board, cell, digit);
        QVERIFY(step.forcing.has_value());
        expectLine(step, text, english);
    }

    // In the propagating order the line under the map follows the search:
    // a forced digit says why it was forced, a choice what it skipped.
    void theLineFollowsPropagation()
    {
        CChildView view;
        loadText(view, kPropagationWithChoices);
        view.OnSearchOrder(nonagrid::SearchOrder::Propagate);
        SearchMapWindow map(view);
        map.show();
        waitForCounts(map, 3);
        nonagrid::PropagateSearch reference(view.puzzleValues(), view.emptyList);
        int forced = 0;
        int chosen = 0;
        while (!reference.exhausted()) {
            const nonagrid::CellValues before = reference.values();
            const nonagrid::StepChange change = reference.stepShowingChange();
            view.OnStepForward();
            map.follow();
            QCOMPARE(view.search.stepCount(), reference.stepCount());
            if (change.after == 0)
                continue;
            if (reference.forcedAt(change.cell)) {
                ++forced;
                QCOMPARE(map.explanation(), explanationText(nonagrid::explainForcedStep(before, change.cell, change.after)));
                QVERIFY(map.explanation().contains(QStringLiteral("唯一")));
            } else if (change.before == 0) {
                ++chosen;
                QCOMPARE(map.explanation(), explanationText(nonagrid::explainStep(before, change.cell, 0, change.after)));
            }
        }
        QVERIFY(forced > 0);
        QVERIFY(chosen > 0);
    }

    // The propagating order's map: a band is a choice. At every step the path
    // is the search's chosen cells with their digits; the digits forced after
    // a choice are inside its rectangle, counted there in the forced digits'
    // colour; and a click goes to the step that made the choice.
    void propagationMapsItsChoicesWithTheForcedDigitsInside()
    {
        CChildView view;
        loadText(view, kPropagationWithChoices);
        view.OnSearchOrder(nonagrid::SearchOrder::Propagate);
        SearchMapWindow map(view);
        map.resize(1000, 400);
        map.show();
        waitForCounts(map, 3);
        const nonagrid::SearchTree& tree = *map.tree();
        QCOMPARE(tree.order(), nonagrid::SearchOrder::Propagate);
        nonagrid::PropagateSearch reference(tree.givens(), tree.list());
        for (long long step = 0; !reference.exhausted(); ++step) {
            const std::vector<int> path = tree.pathAt(step);
            QCOMPARE(static_cast<int>(path.size()), reference.choiceCount());
            for (int k = 0; k < reference.choiceCount(); ++k) {
                QCOMPARE(tree.node(path[k]).cell, reference.chosenCell(k));
                QCOMPARE(tree.node(path[k]).digit, reference.value(reference.chosenCell(k)));
            }
            reference.step();
        }
        QCOMPARE(tree.total(), reference.stepCount());

        const QImage image = map.canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QColor ink(nonagrid::kForcedColour.red, nonagrid::kForcedColour.green, nonagrid::kForcedColour.blue);
        auto inked = [&](const QRect& rect) {
            int n = 0;
            for (int y = rect.top(); y <= rect.bottom(); ++y)
                for (int x = rect.left(); x <= rect.right(); ++x) {
                    const QRgb p = image.pixel(x, y);
                    n += std::abs(qRed(p) - ink.red()) + std::abs(qGreen(p) - ink.green()) + std::abs(qBlue(p) - ink.blue()) < 60;
                }
            return n;
        };
        const QFontMetrics metrics(map.canvas()->font());
        int marked = 0;
        for (int node = 1; node < tree.size(); ++node) {
            const nonagrid::TreeNode& n = tree.node(node);
            const QRect rect = mapNodeRect(tree, map.viewport(), map.layout(), node).intersected(image.rect());
            if (rect.width() < metrics.horizontalAdvance(QStringLiteral("(9,9) 9 +99")) + 8)
                continue;
            if (n.forced > 0) {
                QVERIFY2(inked(rect) > 5, qPrintable(QString::number(node)));
                ++marked;
            } else {
                QCOMPARE(inked(rect), 0);
            }
        }
        QVERIFY(marked > 0);

        auto search = nonagrid::makeOrderedSearch(nonagrid::SearchOrder::Propagate, tree.givens(), tree.list());
        const int clicked = clickEveryWideRectangle(map, view, *search);
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(clicked >= 3);
    }

    // The size is kept for the next time; closing the map leaves the search be.
    void theSizeIsRememberedAndClosingChangesNothing()
    {
        CChildView view;
        QVERIFY(view.loadPuzzle(dataFile("data4_6.txt")));
        {
            SearchMapWindow map(view);
            map.show();
            map.resize(640, 333);
            for (int i = 0; i < 5; ++i)
                view.OnStepForward();
            const std::string board = boardOf(view);
            map.close();
            QCOMPARE(view.search.stepCount(), 5LL);
            QCOMPARE(boardOf(view), board);
        }
        SearchMapWindow again(view);
        QCOMPARE(again.size(), QSize(640, 333));
        // In the program's one store, beside the language.
        QCOMPARE(rememberedValue(QStringLiteral("searchMap/size"), QVariant()).toSize(), QSize(640, 333));
    }

    // A size an earlier version kept in a store of its own is still taken,
    // until the program's store has one.
    void aSizeKeptByAnEarlierVersionIsTaken()
    {
        const QString key = QStringLiteral("searchMap/size");
        QVERIFY(forget(key));
        QSettings(QSettings::defaultFormat(), QSettings::UserScope, res::kRegistryKey, res::kAppName)
            .setValue(key, QSize(610, 321));
        CChildView view;
        {
            SearchMapWindow map(view);
            QCOMPARE(map.size(), QSize(610, 321));
            map.show();
            map.resize(650, 340);
            map.close();
        }
        SearchMapWindow again(view);
        QCOMPARE(again.size(), QSize(650, 340));
    }
};

QTEST_MAIN(SearchMapTest)
#include "search_map_test.moc"
