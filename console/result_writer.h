#pragma once

#include "progress_bar.h"

#include <atomic>
#include <ostream>
#include <string>

namespace nonagrid::console {

// Writes result lines with the progress bar off the screen, and notes a
// write that fails: then the count is stopped. Lines are written at once
// while a bar may show, so that it never stands before them; otherwise
// solutions may wait in the stream's buffer.
class ResultWriter {
public:
    ResultWriter(std::ostream& out, ProgressDisplay* progress, std::atomic<bool>& stop)
        : out(out), progress(progress), stop(stop)
    {
    }
    ~ResultWriter()
    {
        if (progress)
            progress->end();
    }
    void write(const std::string& lines, bool solution = false)
    {
        if (failed)
            return;
        auto put = [&] {
            out << lines;
            if (!solution || progress)
                out.flush();
        };
        if (progress)
            progress->withoutBar(put);
        else
            put();
        if (!out) {
            failed = true;
            stop = true;
        }
    }
    bool hasFailed() const { return failed; }

private:
    std::ostream& out;
    ProgressDisplay* progress;
    std::atomic<bool>& stop;
    bool failed = false;
};

} // namespace nonagrid::console
