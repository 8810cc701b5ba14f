// What the board view costs on the offscreen platform: the paint a step
// asks for against a full paint, the font made anew for each paint, and how
// well the step timer keeps its interval.

#include "animation_export.h"
#include "childview.h"
#include "puzzle_file.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <benchmark/benchmark.h>

namespace {

// The client area of the main frame on a 1920 x 1080 screen, less the menu
// bar and the view's sunken edge.
constexpr QSize kClient(716, 794);

struct LoadedView {
    CChildView view;
    LoadedView()
    {
        view.resize(kClient + QSize(4, 4));
        view.setDefaultFont();
        view.puzzleName = QStringLiteral("hard-one-solution.txt");
        view.loadPuzzle(QStringLiteral(NONAGRID_DATA_DIR "/hard-one-solution.txt"));
        view.show();
        QApplication::processEvents();
    }
};

// Alternately: a step and the repaint it asks for, then a full repaint, in
// the search order of the argument (its place in the table of orders).
void StepPaintAgainstFullPaint(benchmark::State& state)
{
    LoadedView loaded;
    CChildView& view = loaded.view;
    view.OnSearchOrder(nonagrid::kSearchOrders[static_cast<std::size_t>(state.range(0))]);
    QApplication::processEvents();
    qint64 stepNs = 0, fullNs = 0;
    QElapsedTimer timer;
    // The step's own request, painted as the platform paints it.
    for (auto _ : state) {
        timer.start();
        view.search.step();
        QApplication::processEvents();
        stepNs += timer.nsecsElapsed();

        timer.start();
        view.update();
        QApplication::processEvents();
        fullNs += timer.nsecsElapsed();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["step_paint_us"] = stepNs / n / 1000.0;
    state.counters["full_paint_us"] = fullNs / n / 1000.0;
    state.counters["full/step"] = static_cast<double>(fullNs) / static_cast<double>(stepNs);
}
BENCHMARK(StepPaintAgainstFullPaint)
    ->DenseRange(0, static_cast<int>(nonagrid::kSearchOrders.size()) - 1)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2000);

// A full paint into an image, the font made from its description each time
// as the view does, against the same paint with the font made once.
void FontMadePerPaint(benchmark::State& state)
{
    LoadedView loaded;
    CChildView& view = loaded.view;
    QImage image(kClient, QImage::Format_RGB32);
    qint64 perPaintNs = 0, fontOnlyNs = 0;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        {
            QPainter painter(&image);
            view.paintClient(painter);
        }
        perPaintNs += timer.nsecsElapsed();

        timer.start();
        {
            QPainter painter(&image);
            painter.setFont(QFont(view.fontSpec));
            painter.drawText(QPoint(10, 40), QStringLiteral("S"));
        }
        fontOnlyNs += timer.nsecsElapsed();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["paint_us"] = perPaintNs / n / 1000.0;
    state.counters["font_and_one_glyph_us"] = fontOnlyNs / n / 1000.0;
    state.counters["font_share"] = static_cast<double>(fontOnlyNs) / static_cast<double>(perPaintNs);
}
BENCHMARK(FontMadePerPaint)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// A full paint whose name line needs a smaller font (seven-digit counters
// in the fc order, the name on two lines), against one whose name line
// stands in the board's font.
void NameLineInASmallerFont(benchmark::State& state)
{
    LoadedView loaded;
    CChildView& view = loaded.view;
    view.OnSearchOrder(nonagrid::SearchOrder::ForwardCheck);
    BoardPicture shrunk = view.picture();
    shrunk.steps = 3'430'796;
    shrunk.nameLine = view.puzzleName;
    shrunk.fileName = QStringLiteral("hard-one-solution.txt");
    BoardPicture plain = shrunk;
    plain.steps = 0;
    QImage image(kClient, QImage::Format_RGB32);
    qint64 shrunkNs = 0, plainNs = 0;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        {
            QPainter painter(&image);
            paintBoardPicture(painter, shrunk);
        }
        shrunkNs += timer.nsecsElapsed();

        timer.start();
        {
            QPainter painter(&image);
            paintBoardPicture(painter, plain);
        }
        plainNs += timer.nsecsElapsed();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["smaller_font_us"] = shrunkNs / n / 1000.0;
    state.counters["board_font_us"] = plainNs / n / 1000.0;
    state.counters["smaller/board"] = static_cast<double>(shrunkNs) / static_cast<double>(plainNs);
}
BENCHMARK(NameLineInASmallerFont)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// Steps the timer delivers per second against 1000 / interval.
void StepTimer(benchmark::State& state)
{
    const int interval = static_cast<int>(state.range(0));
    constexpr int kRunMs = 3000;
    LoadedView loaded;
    CChildView& view = loaded.view;
    view.stepInterval = interval;
    view.runInBackground = 1;
    // Time a whole number of ticks, so that no tick falls at the edge.
    const int ticks = kRunMs / interval;
    double delivered = 0;
    for (auto _ : state) {
        const int before = view.search.stepCount();
        QElapsedTimer clock;
        clock.start();
        view.OnLButtonDown();
        while (view.search.stepCount() - before < ticks && clock.elapsed() < 4 * kRunMs)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        const qint64 elapsedNs = clock.nsecsElapsed();
        view.OnLButtonDown();
        delivered = (view.search.stepCount() - before) * 1e9 / static_cast<double>(elapsedNs);
    }
    state.counters["steps/s"] = delivered;
    state.counters["ideal/s"] = 1000.0 / interval;
    state.counters["delivered/ideal"] = delivered / (1000.0 / interval);
}
BENCHMARK(StepTimer)->Arg(10)->Arg(100)->Arg(200)->Iterations(1)->Unit(benchmark::kMillisecond);

// A line collection of a million puzzles (82 MB) opened in the view once,
// then Page Down far into it, against reading that puzzle from the file's
// start as the view once did at every key (and counted the file again).
void PageDownInALargeCollection(benchmark::State& state)
{
    constexpr int kPuzzles = 1000000;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.txt"));
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        QByteArray line(81, '.');
        line += '\n';
        for (int i = 0; i < kPuzzles; ++i) {
            line[0] = static_cast<char>('1' + i % 9);
            line[40] = static_cast<char>('1' + i / 9 % 9);
            file.write(line);
        }
    }
    CChildView view;
    QElapsedTimer clock;
    double openMs = 0, pageUs = 0, fromStartMs = 0;
    for (auto _ : state) {
        clock.start();
        view.openPuzzle(path, QStringLiteral("large.txt"), 900000);
        openMs = clock.nsecsElapsed() / 1e6;
        clock.start();
        constexpr int kPages = 100;
        for (int k = 0; k < kPages; ++k)
            view.OnNextPuzzle(+1); // Page Down
        pageUs = clock.nsecsElapsed() / 1e3 / kPages;
        nonagrid::Board board;
        nonagrid::EmptyList list;
        clock.start();
        nonagrid::loadUnchecked(QFile::encodeName(path).toStdString(), "large.txt", board, list, 900100);
        fromStartMs = clock.nsecsElapsed() / 1e6;
        benchmark::DoNotOptimize(board);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["open_ms"] = openMs;
    state.counters["page_us"] = pageUs;
    state.counters["from_start_ms"] = fromStartMs;
    state.counters["vs_from_start"] = fromStartMs * 1e3 / pageUs;
    state.counters["peak_MB"] = usage.ru_maxrss / 1024.0;
    if (view.puzzleNumber() != 900100 || view.puzzleCount() != kPuzzles)
        state.SkipWithError("Page Down did not land on puzzle 900100 of 1000000");
}
BENCHMARK(PageDownInALargeCollection)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

// The GIF of a stretch of hard-one-solution.txt's search at the default
// size: its bytes for 200 steps, and the time 1,000 frames take.
void ExportAnimation(benchmark::State& state)
{
    LoadedView loaded;
    const ExportSource source = loaded.view.exportSource();
    AnimationSettings settings;
    settings.to = state.range(0);
    const std::atomic<bool> cancel{false};
    std::size_t bytes = 0;
    for (auto _ : state) {
        nonagrid::CountProgress progress;
        const ExportResult result = renderAnimation(source, settings, cancel, progress);
        if (!std::holds_alternative<QByteArray>(result)) {
            state.SkipWithError("the export was refused");
            return;
        }
        bytes = std::size_t(std::get<QByteArray>(result).size());
    }
    const double frames = double(settings.frameCount());
    state.counters["frames"] = frames;
    state.counters["MB"] = double(bytes) / 1e6;
    state.counters["bytes/frame"] = double(bytes) / frames;
    state.counters["frames/s"] = benchmark::Counter(frames, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(ExportAnimation)->Arg(200)->Arg(999)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
