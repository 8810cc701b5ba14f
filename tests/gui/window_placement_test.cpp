// Where the search map opens beside the main frame: right, left, below,
// else where it was.

#include "window_placement.h"

#include <QtTest>

class WindowPlacementTest : public QObject {
    Q_OBJECT

private slots:
    void besideTheFrameWhereTheScreenHasRoom_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<bool>("shownBefore");
        QTest::addColumn<QPoint>("last");
        QTest::addColumn<QPoint>("place");
        const QRect wide(0, 0, 1600, 900);
        // The frame as the program centres it on a 1600 x 900 screen.
        const QRect centred(500, 116, 600, 700);
        const QPoint none;
        QTest::newRow("right of a centred frame") << centred << QSize(480, 420) << wide << false << none
                                                  << QPoint(1108, 116);
        QTest::newRow("right, to the screen's last pixel")
            << centred << QSize(492, 420) << wide << false << none << QPoint(1108, 116);
        QTest::newRow("too wide for the right: left")
            << QRect(600, 116, 600, 700) << QSize(400, 420) << QRect(0, 0, 1600, 900) << false << none
            << QPoint(192, 116);
        QTest::newRow("left, from the screen's first pixel")
            << QRect(1000, 50, 500, 500) << QSize(992, 300) << wide << false << none << QPoint(0, 50);
        QTest::newRow("below when neither side has room")
            << QRect(300, 0, 1000, 300) << QSize(720, 420) << wide << false << none << QPoint(300, 308);
        QTest::newRow("below, moved in from the screen's right edge")
            << QRect(500, 0, 490, 300) << QSize(720, 420) << QRect(0, 0, 1000, 900) << false << none
            << QPoint(280, 308);
        QTest::newRow("below, to the screen's last row")
            << QRect(300, 0, 1000, 472) << QSize(720, 420) << wide << false << none << QPoint(300, 480);
        QTest::newRow("no side has room: where it was")
            << centred << QSize(720, 420) << wide << true << QPoint(37, 41) << QPoint(37, 41);
        QTest::newRow("no side, never shown, as much room on each side: the screen's right edge")
            << centred << QSize(720, 420) << wide << false << none << QPoint(880, 116);
        QTest::newRow("no side, never shown, more room on the left: the screen's left edge")
            << QRect(700, 116, 600, 700) << QSize(720, 420) << wide << false << none << QPoint(0, 116);
        QTest::newRow("level with the frame, moved up to stay on the screen")
            << QRect(100, 600, 400, 250) << QSize(300, 420) << wide << false << none << QPoint(508, 480);
        QTest::newRow("a frame above the screen's top: the screen's top")
            << QRect(100, -20, 400, 500) << QSize(300, 420) << wide << false << none << QPoint(508, 0);
        QTest::newRow("taller than the screen: its top")
            << QRect(100, 100, 400, 500) << QSize(300, 1200) << wide << false << none << QPoint(508, 0);
        QTest::newRow("a second screen right of the first: its own edges")
            << QRect(2200, 100, 600, 700) << QSize(400, 300) << QRect(1920, 0, 1280, 1024) << false << none
            << QPoint(2800, 100);
        QTest::newRow("a second screen, room on its right")
            << QRect(2000, 100, 600, 700) << QSize(400, 300) << QRect(1920, 0, 1280, 1024) << false << none
            << QPoint(2608, 100);
        QTest::newRow("a screen whose available part starts below a panel")
            << QRect(100, 10, 400, 500) << QSize(300, 420) << QRect(0, 32, 1600, 868) << false << none
            << QPoint(508, 32);
    }
    void besideTheFrameWhereTheScreenHasRoom()
    {
        QFETCH(QRect, frame);
        QFETCH(QSize, window);
        QFETCH(QRect, screen);
        QFETCH(bool, shownBefore);
        QFETCH(QPoint, last);
        QFETCH(QPoint, place);
        const QPoint got =
            nonagrid::placeBeside(frame, window, screen, shownBefore ? std::optional<QPoint>(last) : std::nullopt);
        QCOMPARE(got, place);
        // Wherever a side had room, the window stands on the screen, clear of the frame.
        const QRect placed(got, window);
        const bool sideHadRoom = !placed.intersects(frame);
        if (sideHadRoom && window.height() <= screen.height())
            QVERIFY2(screen.contains(placed), "beside the frame, on the screen");
    }
};

QTEST_MAIN(WindowPlacementTest)
#include "window_placement_test.moc"
