#pragma once

// The terminal program's --count: the figures of the search, without board
// or keys, for one puzzle or every puzzle of a collection.

#include "command_line.h"

#include <atomic>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace nonagrid::console {

// How the count is getting on, for a progress display: the share of the
// work done (0..1) and the steps counted so far.
struct CountStatus {
    double covered = 0.0;
    long long steps = 0;
};
using StatusSource = std::function<CountStatus()>;

// Shows a count's progress while it runs; begin and end come from the
// thread that counts, the source is read from any thread.
class ProgressDisplay {
public:
    virtual ~ProgressDisplay() = default;
    virtual void begin(StatusSource source) = 0;
    virtual void end() = 0;
};

// "1 solution, 26382 steps".
std::string countLine(long long solutions, long long steps);

// Counts the puzzle or puzzles of options.file (data4_6.txt when empty,
// standard input for "-"). Results go to out, problems to err. A set
// interrupt stops the count: what was counted so far is printed, marked as
// partial, and the status is 130. Otherwise the status is 0, or 1 when a
// file cannot be opened or a puzzle cannot be counted.
int runCount(const ConsoleOptions& options, std::ostream& out, std::ostream& err,
             const std::atomic<bool>& interrupt, ProgressDisplay* progress = nullptr);

// The progress bar on a terminal's standard error: shown once a count has
// taken a second, redrawn a few times a second, cleared at the end.
class TerminalProgress : public ProgressDisplay {
public:
    explicit TerminalProgress(int fd);
    ~TerminalProgress() override;
    void begin(StatusSource source) override;
    void end() override;

    // The bar for a status after some seconds, as one line of text.
    static std::string line(const CountStatus& status, double seconds, int width);

private:
    struct Running;
    int fd;
    std::unique_ptr<Running> running;
};

} // namespace nonagrid::console
