/*
 * Checks how the board view lays out its cells, what it paints and how little it repaints. Layout
 * tests call OnSize() and read the cells' rectangles; painting tests let paintClient() draw into
 * an image and examine its pixels; repaint tests show a WatchedView, take a step and look at the
 * region of the paint events that follow. Where search orders are tested, a second search runs
 * beside the view's, and both must be stepped alike to stay comparable. Views that are never shown
 * need OnSize() called by hand, because Qt sends a hidden widget no resize event.
 */
#include "childview.h"
#include "geometry.h"
#include "gui_fixtures.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QtTest>

using nonagrid::Rect;

namespace {

// A view that remembers the regions it was asked to paint.
class WatchedView : public CChildView {
public:
    // In widget coordinates, which include the frame's edge. It only grows, so a test must empty
    // it before the action it wants to observe.
    QRegion painted;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        painted += event->region();
        CChildView::paintEvent(event);
    }
};

// Right and bottom of a Rect lie just outside it, while a QRect's right() and bottom() are its
// last pixels: (8, 63, 83, 138) becomes 75 x 75 with right() 82 and bottom() 137.
QRect clientRect(const Rect& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

// Adds up the differences of the three channels, so that the blended pixels at a digit's edge can
// count as its colour. Against pure blue, (10, 10, 250) differs by 10 + 10 + 5 = 25 and is near.
bool near(QRgb pixel, QColor colour, int tolerance = 40)
{
    return std::abs(qRed(pixel) - colour.red()) + std::abs(qGreen(pixel) - colour.green()) +
               std::abs(qBlue(pixel) - colour.blue()) <=
           tolerance;
}

// Both ends of the area are included, as QRect's right() and bottom() are its last pixels. The
// area must lie within the image.
int countPixels(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& test)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (test(image.pixel(x, y)))
                ++n;
    return n;
}

} // namespace

class ViewTest : public QObject {
    Q_OBJECT

private slots:
    void startsWithTheDocumentedState();
    void layout_data();
    void layout();
    void degenerateHeights_data();
    void degenerateHeights();
    void defaultFontIsTahomaAtTwentySixPoints();
    void paintsOutlinesDigitsCountersAndTitle();
    void paintLeavesOutCellsOutsideTheExposedRegion();
    void outlinesStayWholeUnderAFontLargerThanACell();
    void counterLineFormat_data();
    void counterLineFormat();
    void stepRepaintsTheCellAndTheCountersOnly();
    void everyOrdersStepRepaintsItsCellOnly_data();
    void everyOrdersStepRepaintsItsCellOnly();
    void forcedDigitsHaveAColourOfTheirOwn();
};

void ViewTest::startsWithTheDocumentedState()
{
    CChildView view;
    QCOMPARE(view.stepInterval, 200);
    QCOMPARE(view.manualMode, 0);
    QCOMPARE(view.runInBackground, 0);
    QCOMPARE(view.timerId, 0);
    QCOMPARE(view.emptyList.count, 0);
    QCOMPARE(listPosition(view), 0);
    QCOMPARE(view.search.stepCount(), 0);
    QCOMPARE(view.search.solutionCount(), 0);
    QVERIFY(view.puzzleName.isEmpty());
    // Before the first OnSize() the cells have no place: their rectangles are all zero.
    for (int i = 0; i < nonagrid::kCells; ++i) {
        QCOMPARE(view.board[i].getValue(), 0);
        QCOMPARE(view.board[i].isGiven(), false);
        QCOMPARE(view.board[i].getRect(), Rect{});
    }
    QCOMPARE(view.frameShape(), QFrame::Panel);
    QCOMPARE(view.frameShadow(), QFrame::Sunken);
    QCOMPARE(view.cursor().shape(), Qt::ArrowCursor);
}

// The expected pitch d agrees with (height - 70) / 9 rounded toward zero: 760 gives 690 / 9 = 76,
// and 61 gives -1. A cell starts at x0 + column * d and ends at d - 1 beyond that, which leaves a
// one-pixel gap: column 4 runs from 8 + 4 * 76 = 312 to 387.
void ViewTest::layout_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("d");
    QTest::addColumn<int>("x0");
    QTest::addColumn<int>("y0");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QRect>("cell"); // left, top, right, bottom as a QRect's x, y, w, h

    auto cell = [](int l, int t, int r, int b) { return QRect(l, t, r - l, b - t); };
    QTest::newRow("700x760 (0,0)") << 700 << 760 << 76 << 8 << 63 << 0 << 0 << cell(8, 63, 83, 138);
    QTest::newRow("700x760 (0,4)") << 700 << 760 << 76 << 8 << 63 << 0 << 4 << cell(312, 63, 387, 138);
    QTest::newRow("700x760 (4,0)") << 700 << 760 << 76 << 8 << 63 << 4 << 0 << cell(8, 367, 83, 442);
    QTest::newRow("700x760 (8,8)") << 700 << 760 << 76 << 8 << 63 << 8 << 8 << cell(616, 671, 691, 746);
    // The board is wider than the client here: nine columns of 77 need 693 pixels of 600, so it is
    // centred with a negative left edge.
    QTest::newRow("600x770 cut off") << 600 << 770 << 77 << -46 << 63 << 0 << 0 << cell(-46, 63, 30, 139);
    // With a negative pitch the right edge falls left of the left one, 154 to 152. The rectangle
    // is kept that way, not emptied.
    QTest::newRow("height 61") << 300 << 61 << -1 << 154 << 60 << 0 << 0 << cell(154, 60, 152, 58);
    QTest::newRow("height 0") << 300 << 0 << -7 << 181 << 56 << 1 << 1 << cell(174, 49, 166, 41);
}

void ViewTest::layout()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, d);
    QFETCH(int, x0);
    QFETCH(int, y0);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QRect, cell);

    const nonagrid::BoardLayout layout = nonagrid::boardLayout(width, height);
    QCOMPARE(layout.d, d);
    QCOMPARE(layout.x0, x0);
    QCOMPARE(layout.y0, y0);

    // The view stores exactly these rectangles, unclamped.
    CChildView view;
    view.OnSize(width, height);
    const Rect r = view.board.at(row, column).getRect();
    QCOMPARE(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), cell);
    // The title has the right half of the 60-pixel band above the board.
    QCOMPARE(nonagrid::titleRect(width), (Rect{width / 2, 0, width, 60}));
}

// These are the heights at which the pitch is 0, between -1 at height 61 and 1 at height 79.
void ViewTest::degenerateHeights_data()
{
    QTest::addColumn<int>("height");
    for (int h = 62; h <= 69; ++h)
        QTest::addRow("height %d", h) << h;
}

void ViewTest::degenerateHeights()
{
    QFETCH(int, height);
    CChildView view;
    view.OnSize(500, height);
    for (int i = 0; i < nonagrid::kCells; ++i) {
        const Rect r = view.board[i].getRect();
        // With pitch 0 a cell's far edge is its near edge + 0 - 1, so width and height are both
        // -1.
        QCOMPARE(r.right, r.left - 1);
        QCOMPARE(r.bottom, r.top - 1);
    }
}

void ViewTest::defaultFontIsTahomaAtTwentySixPoints()
{
    CChildView view;
    view.setDefaultFont();
    // This is the family asked for, not the one found, so the test passes on a system without
    // Tahoma.
    QCOMPARE(view.fontSpec.family(), QStringLiteral("Tahoma"));
    QCOMPARE(view.fontSpec.pixelSize(), nonagrid::mulDiv(26, view.logicalDpiY(), 72));
    QCOMPARE(view.fontSpec.underline(), false);
    QCOMPARE(view.fontSpec.strikeOut(), false);
    // mulDiv rounds to the nearest integer: 26 * 96 / 72 is 34.67 and gives 35, while 26 * 120 /
    // 72 is 43.33 and gives 43.
    QCOMPARE(nonagrid::mulDiv(26, 96, 72), 35);
    QCOMPARE(nonagrid::mulDiv(26, 120, 72), 43);
    QCOMPARE(nonagrid::mulDiv(26, 144, 72), 52);
}

void ViewTest::paintsOutlinesDigitsCountersAndTitle()
{
    CChildView view;
    view.resize(704, 764); // a 700 x 760 client inside the 2-pixel edge
    QCOMPARE(view.clientSize(), QSize(700, 760));
    view.setDefaultFont();
    // The first line is the number of entries, then each line holds row, column and digit. The
    // second entry gives cell (0, 4) the digit 0.
    loadText(view, "2\n0,0,5\n0,4,0\n");
    view.board.at(0, 1).setValue(7); // as the search would place it
    view.puzzleName = QStringLiteral("sample.txt");
    setCounters(view, 42, 0);
    view.OnSize(700, 760);

    QImage image(700, 760, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter lives in a block of its own, so that it has finished with the image before
        // the pixels are read.
        QPainter painter(&image);
        view.paintClient(painter);
    }

    const QRgb black = qRgb(0, 0, 0);
    // Cell (0, 0) = (8, 63, 83, 138): the outline covers 8..82 and 63..137.
    for (QPoint p : {QPoint(8, 63), QPoint(82, 63), QPoint(8, 137), QPoint(82, 137), QPoint(45, 63), QPoint(8, 100)})
        QCOMPARE(image.pixel(p), black);
    QCOMPARE(image.pixel(83, 100), qRgb(255, 255, 255)); // the one-pixel gap
    QCOMPARE(image.pixel(84, 100), black);               // the next outline
    QCOMPARE(image.pixel(45, 138), qRgb(255, 255, 255)); // the gap below
    QCOMPARE(image.pixel(7, 100), qRgb(255, 255, 255));  // left of the board

    // These areas stay one pixel clear of the outline: cell (0, 0) has its outline at 8 and 82,
    // and the area covers 10..80. The others follow at the pitch of 76.
    const QRect inside00(10, 65, 71, 71);
    const QRect inside01(86, 65, 71, 71);
    const QRect inside02(162, 65, 71, 71);
    const QRect inside04(314, 65, 71, 71);
    // An exact match finds the solid strokes of a digit; near() is used where even a blended trace
    // of a colour would be wrong.
    auto exactly = [](QColor c) { return [c](QRgb p) { return p == c.rgb(); }; };
    QVERIFY(countPixels(image, inside00, exactly(QColor(240, 160, 90))) > 20); // given: orange
    QCOMPARE(countPixels(image, inside00, [](QRgb p) { return near(p, QColor(0, 0, 255)); }), 0);
    QVERIFY(countPixels(image, inside01, exactly(QColor(0, 0, 255))) > 20);    // placed: blue
    QCOMPARE(countPixels(image, inside02, [](QRgb p) { return p != qRgb(255, 255, 255); }), 0); // empty
    // A given 0 draws a blank.
    QCOMPARE(countPixels(image, inside04, [](QRgb p) { return p != qRgb(255, 255, 255); }), 0);

    // Counters in black from (10, 8); title in the right half of the band.
    const QRect counters(10, 8, 290, 50);
    QVERIFY(countPixels(image, counters, exactly(Qt::black)) > 50);
    QCOMPARE(countPixels(image, QRect(0, 0, 10, 60), [](QRgb p) { return p != qRgb(255, 255, 255); }), 0);
    const int titleInk = countPixels(image, QRect(350, 0, 350, 60), exactly(Qt::black));
    QVERIFY(titleInk > 50);
    // Nothing but the cells below the band: no box lines, no marks.
    QCOMPARE(countPixels(image, QRect(0, 60, 700, 2), [](QRgb p) { return p != qRgb(255, 255, 255); }), 0);
    // Column 8 starts at 616 and its outline ends at 690, so from 693 on there must be nothing but
    // background.
    QCOMPARE(countPixels(image, QRect(693, 60, 7, 700), [](QRgb p) { return p != qRgb(255, 255, 255); }), 0);
}

// Every cell holds a digit in a font far taller than a cell: each digit
// stays inside its cell's outline, and every outline pixel stays black.
void ViewTest::outlinesStayWholeUnderAFontLargerThanACell()
{
    CChildView view;
    view.resize(704, 764);
    QFont font(QStringLiteral("DejaVu Sans"));
    // A cell is 75 pixels wide and high, so digits of this size would run over the outlines if
    // they were not clipped.
    font.setPixelSize(200);
    view.fontSpec = font;
    // Builds 81 entries, one for each cell, with the digit 1 + column: i = 40 gives 4,4,5.
    loadText(view, "81\n" + [] {
        std::string entries;
        for (int i = 0; i < 81; ++i)
            entries += std::to_string(i / 9) + "," + std::to_string(i % 9) + "," + std::to_string(1 + i % 9) + "\n";
        return entries;
    }());
    view.OnSize(700, 760);
    QImage image(700, 760, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        view.paintClient(painter);
    }
    // Counts outline pixels that are not black. Corners are counted twice, which does no harm
    // since only 0 passes.
    int broken = 0;
    for (int i = 0; i < nonagrid::kCells; ++i) {
        const QRect outline = clientRect(view.board[i].getRect()); // its last column and row are the outline's
        for (int x = outline.left(); x <= outline.right(); ++x)
            broken += (image.pixel(x, outline.top()) != qRgb(0, 0, 0)) + (image.pixel(x, outline.bottom()) != qRgb(0, 0, 0));
        for (int y = outline.top(); y <= outline.bottom(); ++y)
            broken += (image.pixel(outline.left(), y) != qRgb(0, 0, 0)) + (image.pixel(outline.right(), y) != qRgb(0, 0, 0));
    }
    QCOMPARE(broken, 0);
    // The digits are still drawn, clipped to their cells.
    const QRect inside = clientRect(view.board[40].getRect()).adjusted(1, 1, -2, -2);
    // Pixels neither white nor black can only come from the coloured digit, so clipping has not
    // removed it altogether.
    QVERIFY(countPixels(image, inside, [](QRgb p) { return p != qRgb(255, 255, 255) && p != qRgb(0, 0, 0); }) > 100);
}

void ViewTest::paintLeavesOutCellsOutsideTheExposedRegion()
{
    CChildView view;
    view.resize(704, 764);
    view.setDefaultFont();
    view.OnSize(700, 760);
    QImage image(700, 760, QImage::Format_RGB32);
    // Red is neither the background nor the outline colour, so a pixel still red was never
    // painted.
    image.fill(Qt::red);
    const QRegion exposed(QRect(0, 0, 300, 138)); // what a step on cell (0, 1) asks for
    {
        QPainter painter(&image);
        view.paintClient(painter, &exposed);
    }
    QCOMPARE(image.pixel(8, 63), qRgb(0, 0, 0));     // cell (0, 0) drawn
    // Cell (0, 3) starts at 8 + 3 * 76 = 236 and the exposed region ends at 299. A cell that is
    // only partly exposed is still drawn, and its outline begins here.
    QCOMPARE(image.pixel(236, 63), qRgb(0, 0, 0));   // cell (0, 3) reaches into it: drawn
    QCOMPARE(image.pixel(616, 671), qRgb(255, 0, 0)); // cell (8, 8) left alone
    QCOMPARE(image.pixel(8, 367), qRgb(255, 0, 0));   // cell (4, 0) left alone
}

// The step count is padded to five places and the solution count to six. A longer number is
// written in full, never cut.
void ViewTest::counterLineFormat_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("solutions");
    QTest::addColumn<QString>("text");
    QTest::newRow("small") << 42 << 3 << QStringLiteral("Step:   42 Sols:     3");
    QTest::newRow("wider than the field") << 123456 << 0 << QStringLiteral("Step:123456 Sols:     0");
    QTest::newRow("large: a blank after the label") << 264996214 << 0 << QStringLiteral("Step: 264996214 Sols:     0");
    QTest::newRow("many solutions too") << 400000000 << 12345678 << QStringLiteral("Step: 400000000 Sols: 12345678");
}

void ViewTest::counterLineFormat()
{
    QFETCH(int, steps);
    QFETCH(int, solutions);
    QFETCH(QString, text);
    CChildView view;
    view.setDefaultFont();
    setCounters(view, steps, solutions);
    // The line's extent is that of the formatted text in the board font.
    const QFontMetrics metrics(view.fontSpec, &view);
    // Measured for the view itself, so that its resolution applies. The extra pixel is part of the
    // rectangle that the view reports.
    QCOMPARE(view.counterTextRect().width(), metrics.horizontalAdvance(text) + 1);
    QCOMPARE(view.counterTextRect().topLeft(), QPoint(10, 8));
    QCOMPARE(counterText(steps, solutions), text);
}

void ViewTest::stepRepaintsTheCellAndTheCountersOnly()
{
    WatchedView view;
    view.resize(704, 764);
    view.setDefaultFont();
    loadText(view, "1\n0,0,5\n");
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Lets the first full paint finish. If it came after the region is emptied, the whole board
    // would count as repainted by the step.
    QCoreApplication::processEvents();

    view.painted = QRegion();
    view.search.step(); // works on (0, 1) = (84, 63, 159, 138)
    // The repaint is only requested by the step and arrives through the event loop, so the test
    // has to wait for it.
    QTRY_VERIFY(!view.painted.isEmpty());

    const QPoint edge(2, 2); // client coordinates are inside the sunken edge
    const QRegion region = view.painted.translated(-edge);
    QVERIFY(region.contains(QRect(84, 63, 75, 75)));
    QVERIFY(region.contains(QRect(0, 0, 300, 120)));
    QVERIFY(region.contains(view.counterTextRect()));
    // Nothing of the rest of the board.
    QVERIFY(!region.contains(QPoint(400, 400)));
    QVERIFY(!region.contains(clientRect(view.board.at(8, 8).getRect()).center()));
    // Cell (1, 0) starts at y 139, just under the row of the changed cell, so this also shows that
    // the repaint stops at that row.
    QVERIFY(!region.contains(clientRect(view.board.at(1, 0).getRect()).center()));
}

void ViewTest::everyOrdersStepRepaintsItsCellOnly_data()
{
    QTest::addColumn<nonagrid::SearchOrder>("order");
    // The std::string supplies the terminated text that newRow() takes and lives until the
    // statement ends.
    for (nonagrid::SearchOrder order : nonagrid::kSearchOrders)
        QTest::newRow(std::string(nonagrid::orderName(order)).c_str()) << order;
}

// In every order a step changes one cell, says which and how, and repaints
// that cell and the counters, not the board; the board stays the order's
// own search, step by step, forward and back.
void ViewTest::everyOrdersStepRepaintsItsCellOnly()
{
    QFETCH(nonagrid::SearchOrder, order);
    WatchedView view;
    view.resize(704, 764);
    view.setDefaultFont();
    QVERIFY(view.loadPuzzle(dataFile("data4_6.txt")));
    view.OnSearchOrder(order);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCoreApplication::processEvents();
    // Built from the view's own givens and list of empty cells, and only after the order is
    // chosen, so that both searches start from the same position.
    auto reference = nonagrid::makeOrderedSearch(order, view.puzzleValues(), view.emptyList);
    const QPoint edge(2, 2);
    for (int i = 0; i < 30; ++i) {
        const nonagrid::StepChange expected = reference->stepShowingChange();
        // Emptied at every step, so that the region checked below belongs to this step alone.
        view.painted = QRegion();
        view.search.step();
        const nonagrid::StepChange change = view.search.lastChange();
        QCOMPARE(change.cell, expected.cell);
        QCOMPARE(change.before, expected.before);
        QCOMPARE(change.after, expected.after);
        QCOMPARE(nonagrid::digitLine(view.board), nonagrid::digitLine(reference->values()));
        QCOMPARE(view.search.stepCount(), reference->stepCount());
        QTRY_VERIFY(!view.painted.isEmpty());
        const QRegion region = view.painted.translated(-edge);
        QVERIFY(region.contains(clientRect(view.board[change.cell].getRect())));
        QVERIFY(region.contains(view.counterTextRect()));
        // The centre and the last cell lie far from the counters. Either one may be the very cell
        // that the step changed, and is then left out.
        for (int far : {40, 80})
            if (far != change.cell)
                QVERIFY(!region.contains(clientRect(view.board[far].getRect()).center()));
    }
    // A step back names the cell it emptied or changed back.
    const nonagrid::CellValues before = reference->values();
    QVERIFY(reference->stepBack());
    QVERIFY(view.search.stepBack());
    QCOMPARE(nonagrid::digitLine(view.board), nonagrid::digitLine(reference->values()));
    const nonagrid::StepChange back = view.search.lastChange();
    // Must hold before the cell number is used as an index below.
    QVERIFY(back.cell >= 0);
    QCOMPARE(back.before, before[back.cell]);
    QCOMPARE(back.after, reference->value(back.cell));
}

// In the propagating order a forced digit is painted in a colour of its
// own, apart from the chosen digits' blue and the givens' orange, at every
// step, forward, back and after a jump.
void ViewTest::forcedDigitsHaveAColourOfTheirOwn()
{
    CChildView view;
    view.resize(704, 764);
    view.setDefaultFont();
    // Choices with dead ends under them: forced and chosen digits side by side.
    loadText(view, "..75.9.81.318.......54.1.79.897...32..6..............7..46..9.....243.1.6.3...82.");
    view.OnSearchOrder(nonagrid::SearchOrder::Propagate);
    view.OnSize(700, 760);
    const QColor forcedColour(nonagrid::kForcedColour.red, nonagrid::kForcedColour.green, nonagrid::kForcedColour.blue);
    const QColor chosenColour(nonagrid::kPlacedColour.red, nonagrid::kPlacedColour.green, nonagrid::kPlacedColour.blue);
    const QColor givenColour(nonagrid::kGivenColour.red, nonagrid::kGivenColour.green, nonagrid::kGivenColour.blue);
    auto reference = nonagrid::makeOrderedSearch(nonagrid::SearchOrder::Propagate, view.puzzleValues(), view.emptyList);
    // Each cell's digit in its own colour and in no other.
    int forced = 0;
    int chosen = 0;
    // Paints the view afresh and holds every filled cell against the reference. A failed check in
    // here only leaves the lambda, so each caller in a loop must ask currentTestFailed() and stop.
    auto paintedAsShown = [&](long long step) {
        QImage image(700, 760, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            view.paintClient(painter);
        }
        forced = 0;
        chosen = 0;
        for (int cell = 0; cell < nonagrid::kCells; ++cell) {
            const nonagrid::Cell& c = view.board[cell];
            if (c.getValue() == 0)
                continue;
            QCOMPARE(c.isForced(), reference->forcedAt(cell));
            // Being given comes first: a given cell is expected in the givens' colour whatever its
            // forced flag says.
            const QColor own = c.isGiven() ? givenColour : c.isForced() ? forcedColour : chosenColour;
            // Leaves out the outline and the pixel next to it, as black is none of the three
            // colours.
            const QRect inside = clientRect(c.getRect()).adjusted(2, 2, -2, -2);
            const QString where = QStringLiteral("step %1, cell %2").arg(step).arg(cell);
            QVERIFY2(countPixels(image, inside, [&](QRgb p) { return p == own.rgb(); }) > 20, qPrintable(where));
            // No pixel may come near another kind's colour, so a digit painted twice in different
            // colours would fail.
            for (const QColor& other : {givenColour, forcedColour, chosenColour})
                if (other != own)
                    QVERIFY2(countPixels(image, inside, [&](QRgb p) { return near(p, other); }) == 0, qPrintable(where));
            forced += !c.isGiven() && c.isForced();
            chosen += !c.isGiven() && !c.isForced();
        }
    };
    // Without this, a search in which forced and chosen digits never stood side by side would pass
    // while proving little.
    bool bothSeen = false;
    // Both searches take one step in each round until the reference is exhausted, and the board is
    // painted after each.
    for (long long step = 1; !reference->exhausted(); ++step) {
        reference->step();
        view.search.step();
        paintedAsShown(step);
        if (QTest::currentTestFailed())
            return;
        bothSeen = bothSeen || (forced > 0 && chosen > 0);
    }
    QVERIFY(bothSeen);
    // Back and by a jump the flags follow the search as well.
    for (long long step : {5LL, 12LL, 3LL}) {
        QVERIFY(reference->goToStep(step));
        view.goToStep(step);
        QCOMPARE(view.search.stepCount(), step);
        paintedAsShown(step);
        if (QTest::currentTestFailed())
            return;
    }
    QVERIFY(reference->stepBack());
    QVERIFY(view.search.stepBack());
    // One step back from the last jump's 3 leaves both searches at 2.
    paintedAsShown(2);
}

QTEST_MAIN(ViewTest)
#include "view_test.moc"
