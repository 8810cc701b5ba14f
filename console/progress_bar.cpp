/*
 * Draws a progress line from a thread of its own while a long count runs. begin starts the thread,
 * which asks the source for the status and redraws until end stops it and erases the line.
 * withoutBar lets other output through without mixing with the bar. One mutex guards the drawing
 * and the flags these share.
 */
#include "progress_bar.h"

#include "fd_write.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

#include <sys/ioctl.h>

namespace nonagrid::console {

namespace {

std::string duration(double seconds)
{
    // Rounded to the nearest second: 59.6 gives 1:00, and 3725 gives 1:02:05.
    const long long s = static_cast<long long>(seconds + 0.5);
    char text[32];
    if (s >= 3600)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    else
        std::snprintf(text, sizeof text, "%lld:%02lld", s / 60, s % 60);
    return text;
}

// Back to the first column, then clear to the end of the line.
constexpr const char* kErase = "\r\x1b[K";

} // namespace

std::string TerminalProgress::line(const CountStatus& status, double seconds, int width)
{
    const double share = std::clamp(status.covered, 0.0, 1.0);
    char percent[16];
    std::snprintf(percent, sizeof percent, " %5.1f%%", 100 * share);
    char rate[48];
    std::snprintf(rate, sizeof rate, "  %.1f M steps/s", (seconds > 0 ? status.steps / seconds : 0.0) / 1e6);
    // Assumes the rest goes at the pace so far: a quarter covered in 30 seconds leaves about 1:30.
    // The lower bound also keeps a share of zero out of the division.
    const std::string left =
        "  " + (share > 0.001 ? "about " + duration(seconds * (1 - share) / share) + " left" : "time left unknown");
    std::string puzzles;
    if (status.last > 0) {
        puzzles = status.first == status.last ? "puzzle " + std::to_string(status.first)
                                              : "puzzles " + std::to_string(status.first) + "-" +
                                                    std::to_string(status.last);
        puzzles += ", " + std::to_string(status.done) + " done ";
    }
    // The parts in the order they are given up where the line would not fit.
    struct Shape {
        bool puzzles, rate, left;
    };
    constexpr int kNarrowest = 10, kWidest = 40;
    for (const Shape shape : {Shape{true, true, true}, Shape{true, true, false}, Shape{true, false, false},
                              Shape{false, false, false}}) {
        const std::string before = shape.puzzles ? puzzles : "";
        const std::string after = percent + std::string(shape.rate ? rate : "") + (shape.left ? left : "");
        // The 3 is for the two brackets and one spare column. With width 79 and 39 characters of
        // text, the bar gets 37, of which a share of 0.25 fills 9.
        const int room = width - static_cast<int>(before.size() + after.size()) - 3;
        if (room < kNarrowest)
            continue;
        const int barWidth = std::min(room, kWidest);
        const int filled = static_cast<int>(share * barWidth);
        return before + "[" + std::string(filled, '#') + std::string(barWidth - filled, '.') + "]" + after;
    }
    // Too narrow even for the bar and percentage alone; begin then erases what was drawn.
    return "";
}

// What the thread shares with its owner. It lives on the heap until end has joined the thread, so
// the thread's pointer stays valid.
struct TerminalProgress::Running {
    std::mutex mutex;
    std::condition_variable wake;
    bool stop = false;
    bool drawn = false;
    std::thread thread;
};

TerminalProgress::TerminalProgress(int f) : fd(f) {}

TerminalProgress::~TerminalProgress() { end(); }

void TerminalProgress::begin(StatusSource source)
{
    end();
    running = std::make_unique<Running>();
    Running* r = running.get();
    const int out = fd;
    // The thread holds the mutex except while it waits, so source is called with it held and must
    // not call withoutBar or end.
    r->thread = std::thread([r, out, source = std::move(source)] {
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        std::unique_lock lock(r->mutex);
        // Nothing for a count that is over within about a second.
        if (r->wake.wait_for(lock, std::chrono::seconds(1), [r] { return r->stop; }))
            return;
        do {
            winsize size{};
            const int width = ::ioctl(out, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 ? size.ws_col : 80;
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            // Two columns to spare, so that the terminal's "^C" stays on the bar's line.
            const std::string text = line(source(), seconds, width - 1);
            if (!text.empty()) {
                writeAll(out, "\r" + text + "\x1b[K");
                r->drawn = true;
            } else if (r->drawn) {
                writeAll(out, kErase);
                r->drawn = false;
            }
        } while (!r->wake.wait_for(lock, std::chrono::milliseconds(250), [r] { return r->stop; }));
    });
}

// write runs with the mutex held, so no redraw can come between; it must not call back into
// withoutBar, begin or end. The bar returns at the next redraw.
void TerminalProgress::withoutBar(const std::function<void()>& write)
{
    if (!running) {
        write();
        return;
    }
    std::lock_guard lock(running->mutex);
    if (running->drawn)
        writeAll(fd, kErase);
    running->drawn = false;
    write();
}

void TerminalProgress::end()
{
    if (!running)
        return;
    {
        std::lock_guard lock(running->mutex);
        // Set under the mutex so that the thread cannot miss it between testing and waiting. The
        // lock is released before the join, as the thread needs it to wake and leave.
        running->stop = true;
    }
    running->wake.notify_all();
    running->thread.join();
    if (running->drawn)
        writeAll(fd, kErase);
    running.reset();
}

} // namespace nonagrid::console
