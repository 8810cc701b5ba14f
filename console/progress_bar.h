#pragma once

// The progress of a count on the terminal: one line on standard error,
// redrawn in place, and off the screen whenever a result is written.

#include <functional>
#include <memory>
#include <string>

namespace nonagrid::console {

// How a count is getting on: the share of the work under way done (0..1)
// and the steps counted so far. Over a collection also the puzzles under
// way (first to last) and how many puzzles are done.
struct CountStatus {
    double covered = 0.0;
    long long steps = 0;
    int first = 0; // 0: one puzzle, not a collection
    int last = 0;
    long long done = 0;
};
using StatusSource = std::function<CountStatus()>;

// Shows a count's progress while it runs; begin and end come from the
// thread that counts, the source is read from any thread.
class ProgressDisplay {
public:
    virtual ~ProgressDisplay() = default;
    virtual void begin(StatusSource source) = 0;
    // Erases the display for good.
    virtual void end() = 0;
    // Runs write (which writes results) with the display off the screen;
    // from any thread.
    virtual void withoutBar(const std::function<void()>& write) { write(); }
};

// The progress bar on a terminal: shown once a count has taken a second,
// redrawn a few times a second, erased before every result and at the end.
class TerminalProgress : public ProgressDisplay {
public:
    explicit TerminalProgress(int fd);
    ~TerminalProgress() override;
    void begin(StatusSource source) override;
    void end() override;
    void withoutBar(const std::function<void()>& write) override;

    // The bar for a status after some seconds, as one line shorter than
    // width: the time left, the rate and the puzzles are left out in turn
    // where it would not fit; empty on a terminal too narrow for any bar.
    static std::string line(const CountStatus& status, double seconds, int width);

private:
    struct Running;
    int fd;
    std::unique_ptr<Running> running;
};

} // namespace nonagrid::console
