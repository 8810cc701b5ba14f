#include "gui_fixtures.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include <malloc.h>

// Painting again and again must not hold on to anything: the font is made
// anew for every paint, and nothing of it may stay behind.
class PaintSoakTest : public QObject {
    Q_OBJECT

private slots:
    void hundredThousandPaintsKeepMemoryFlat();
};

namespace {

std::size_t heapInUse() { return mallinfo2().uordblks; }

} // namespace

void PaintSoakTest::hundredThousandPaintsKeepMemoryFlat()
{
    CChildView view;
    view.resize(704, 764);
    view.setDefaultFont();
    view.puzzleName = QStringLiteral("data4_6.txt");
    view.loadPuzzle(dataFile("data4_6.txt"));
    view.OnSize(700, 760);
    QImage image(700, 760, QImage::Format_RGB32);

    auto paintTimes = [&](int n) {
        for (int i = 0; i < n; ++i) {
            if (i % 7 == 0)
                view.search.step(); // the digits and counters change as they do on screen
            QPainter painter(&image);
            view.paintClient(painter);
        }
    };
    paintTimes(2000); // glyph caches fill up first
    const std::size_t before = heapInUse();
    paintTimes(100'000);
    const std::size_t after = heapInUse();
    const double growth = double(after) - double(before);
    qInfo("heap in use: %zu bytes before, %zu after", before, after);
    // A font or painter left behind per paint would grow it by megabytes.
    QVERIFY2(growth < 256 * 1024, qPrintable(QString("heap grew by %1 bytes").arg(growth)));
}

QTEST_MAIN(PaintSoakTest)
#include "paint_soak_test.moc"
