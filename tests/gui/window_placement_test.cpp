// Where the search map opens beside the main frame: right, left, narrowed
// to the side with more room, below, else where it was.

#include "window_placement.h"

#include <QtTest>

// Table-driven test of nonagrid::placeBeside: each row holds a frame, a window size, a screen and
// the exact rectangle expected back. The expected places leave 8 pixels between frame and window,
// so a side's room is the distance from frame to screen edge less 8.
class WindowPlacementTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this slot before the test of the same name without _data, then runs that test
    // once for each row.
    void besideTheFrameWhereTheScreenHasRoom_data()
    {
        // Names and types here must match the QFETCH lines in the test, and every row streams its
        // values in this order.
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("narrowest");
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<bool>("shownBefore");
        QTest::addColumn<QPoint>("last");
        QTest::addColumn<QRect>("place");
        const QRect wide(0, 0, 1600, 900);
        // The frame as the program centres it on a 1600 x 900 screen.
        const QRect centred(500, 116, 600, 700);
        // Only fills the column: rows that use it have shownBefore false, so the test passes
        // nullopt instead.
        const QPoint none;
        // The narrowest the window may be made beside the frame; a window
        // that may be no narrower than itself is never narrowed.
        const int half = 360;
        // Equals the width of the windows it is used with, which rules out narrowing and leads on
        // to the later choices.
        const int itsOwn = 720;
        QTest::newRow("right of a centred frame")
            << centred << QSize(480, 420) << half << wide << false << none << QRect(1108, 116, 480, 420);
        // 500 + 600 + 8 = 1108, and 1108 + 492 = 1600, so one pixel more would not fit.
        QTest::newRow("right, to the screen's last pixel")
            << centred << QSize(492, 420) << half << wide << false << none << QRect(1108, 116, 492, 420);
        // The right has 1600 - 1200 - 8 = 392 pixels, short of 400; on the left the window starts
        // at 600 - 8 - 400 = 192.
        QTest::newRow("too wide for the right: left")
            << QRect(600, 116, 600, 700) << QSize(400, 420) << half << QRect(0, 0, 1600, 900) << false << none
            << QRect(192, 116, 400, 420);
        QTest::newRow("left, from the screen's first pixel")
            << QRect(1000, 50, 500, 500) << QSize(992, 300) << half << wide << false << none << QRect(0, 50, 992, 300);
        // Each side has 292 pixels, less than the narrowest 360, so the window keeps its width and
        // goes to y = 300 + 8.
        QTest::newRow("below when neither side has room") << QRect(300, 0, 1000, 300) << QSize(720, 420) << half << wide
                                                          << false << none << QRect(300, 308, 720, 420);
        // Starting at the frame's x of 500 it would end at 1220, so x becomes 1000 - 720 = 280.
        QTest::newRow("below, moved in from the screen's right edge")
            << QRect(500, 0, 490, 300) << QSize(720, 420) << itsOwn << QRect(0, 0, 1000, 900) << false << none
            << QRect(280, 308, 720, 420);
        // 472 + 8 + 420 = 900, the screen's full height.
        QTest::newRow("below, to the screen's last row") << QRect(300, 0, 1000, 472) << QSize(720, 420) << half << wide
                                                         << false << none << QRect(300, 480, 720, 420);
        // Both sides have 492 pixels and below would need 824 + 420 rows of 900, so the last
        // position is used although it overlaps the frame.
        QTest::newRow("no side has room: where it was")
            << centred << QSize(720, 420) << itsOwn << wide << true << QPoint(37, 41) << QRect(37, 41, 720, 420);
        // Without a last position the window covers part of the frame; the tie at 492 goes to the
        // right, x = 1600 - 720 = 880.
        QTest::newRow("no side, never shown, as much room on each side: the screen's right edge")
            << centred << QSize(720, 420) << itsOwn << wide << false << none << QRect(880, 116, 720, 420);
        QTest::newRow("no side, never shown, more room on the left: the screen's left edge")
            << QRect(700, 116, 600, 700) << QSize(720, 420) << itsOwn << wide << false << none
            << QRect(0, 116, 720, 420);
        // Neither side has room for the window's width: as wide as the side
        // with more room allows, down to the narrowest.
        const QRect fullHd(0, 0, 1920, 1080);
        // Both sides have 592 pixels, and the right wins the tie.
        QTest::newRow("1920 x 1080, the centred frame: as wide as the right's room")
            << QRect(600, 136, 720, 820) << QSize(720, 420) << half << fullHd << false << none
            << QRect(1328, 136, 592, 420);
        // The last position counts only when no side, even narrowed, and no place below will do.
        QTest::newRow("narrowed where it was shown before, too")
            << QRect(600, 136, 720, 820) << QSize(720, 420) << half << fullHd << true << QPoint(37, 41)
            << QRect(1328, 136, 592, 420);
        QTest::newRow("more room on the left: narrowed there, from the screen's first pixel")
            << QRect(700, 116, 600, 700) << QSize(720, 420) << half << wide << false << none << QRect(0, 116, 692, 420);
        QTest::newRow("the side's room just the narrowest")
            << centred << QSize(720, 420) << 492 << wide << false << none << QRect(1108, 116, 492, 420);
        // Each side has 292 pixels against a narrowest of 293.
        QTest::newRow("a pixel short of the narrowest: below")
            << QRect(300, 0, 1000, 300) << QSize(720, 420) << 293 << wide << false << none << QRect(300, 308, 720, 420);
        QTest::newRow("a pixel short, no room below: where it was, at its own width")
            << centred << QSize(720, 420) << 493 << wide << true << QPoint(37, 41) << QRect(37, 41, 720, 420);
        // Level with the frame it would end at 600 + 420 = 1020, so y becomes 900 - 420 = 480.
        QTest::newRow("narrowed, level with the frame moved up to stay on the screen")
            << QRect(500, 600, 600, 250) << QSize(720, 420) << half << wide << false << none
            << QRect(1108, 480, 492, 420);
        // The room is measured to 1920 + 1280 = 3200, not to the width alone: 3200 - 2808 = 392.
        QTest::newRow("a second screen: narrowed to its own right edge")
            << QRect(2200, 100, 600, 700) << QSize(720, 300) << half << QRect(1920, 0, 1280, 1024) << false << none
            << QRect(2808, 100, 392, 300);
        // The room on both sides is -108, which must fail even against a narrowest of 0.
        QTest::newRow("a frame as wide as the screen leaves no side, however narrow the window may be")
            << QRect(-100, 116, 1800, 700) << QSize(720, 420) << 0 << wide << false << none
            << QRect(880, 116, 720, 420);
        QTest::newRow("level with the frame, moved up to stay on the screen")
            << QRect(100, 600, 400, 250) << QSize(300, 420) << half << wide << false << none
            << QRect(508, 480, 300, 420);
        QTest::newRow("a frame above the screen's top: the screen's top")
            << QRect(100, -20, 400, 500) << QSize(300, 420) << half << wide << false << none << QRect(508, 0, 300, 420);
        // Fitting the bottom would put y at -300; the top edge takes precedence.
        QTest::newRow("taller than the screen: its top") << QRect(100, 100, 400, 500) << QSize(300, 1200) << half
                                                         << wide << false << none << QRect(508, 0, 300, 1200);
        // The right's 392 pixels are short of 400 and below does not fit, so the window ends at
        // the screen's right edge, 3200 - 400 = 2800.
        QTest::newRow("a second screen right of the first: its own edges")
            << QRect(2200, 100, 600, 700) << QSize(400, 300) << 400 << QRect(1920, 0, 1280, 1024) << false << none
            << QRect(2800, 100, 400, 300);
        QTest::newRow("a second screen, room on its right")
            << QRect(2000, 100, 600, 700) << QSize(400, 300) << half << QRect(1920, 0, 1280, 1024) << false << none
            << QRect(2608, 100, 400, 300);
        QTest::newRow("a screen whose available part starts below a panel")
            << QRect(100, 10, 400, 500) << QSize(300, 420) << half << QRect(0, 32, 1600, 868) << false << none
            << QRect(508, 32, 300, 420);
    }
    void besideTheFrameWhereTheScreenHasRoom()
    {
        QFETCH(QRect, frame);
        QFETCH(QSize, window);
        QFETCH(int, narrowest);
        QFETCH(QRect, screen);
        QFETCH(bool, shownBefore);
        QFETCH(QPoint, last);
        QFETCH(QRect, place);
        const QRect got = nonagrid::placeBeside(frame, window, screen, narrowest,
                                                shownBefore ? std::optional<QPoint>(last) : std::nullopt);
        QCOMPARE(got, place);
        // Wherever a side had room, the window stands on the screen, clear
        // of the frame.
        const bool sideHadRoom = !got.intersects(frame);
        // Judged from the result, so places below the frame are checked too; a window taller than
        // the screen cannot be contained and is exempt.
        if (sideHadRoom && window.height() <= screen.height())
            QVERIFY2(screen.contains(got), "beside the frame, on the screen");
    }
};

QTEST_MAIN(WindowPlacementTest)
#include "window_placement_test.moc"
