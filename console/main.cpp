#include "command_line.h"
#include "interactive_mode.h"
#include "compare_mode.h"
#include "stats_mode.h"
#include "convert_mode.h"
#include "count_mode.h"
#include "generate_mode.h"
#include "fd_write.h"
#include "utilwin32.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include <fcntl.h>
#include <unistd.h>

namespace {

std::atomic<bool> interrupted{false};
volatile std::sig_atomic_t endingSignal = 0;

void onEndingSignal(int sig)
{
    endingSignal = sig;
    interrupted = true;
}

// The status for an output that could not be written: nothing is said of
// a closed pipe, whose reader has gone; anything else is.
int outputFailed(int error)
{
    if (error == EPIPE)
        return 1;
    std::cerr << nonagrid::console::kProgramName << ": cannot write the output: " << std::strerror(error)
              << std::endl;
    return 1;
}

// A mode that writes results without board or keys: --count, --compare, --stats, --convert, --generate.
using BatchMode = int (*)(const nonagrid::console::ConsoleOptions&, std::ostream&, std::ostream&,
                          std::atomic<bool>&, nonagrid::console::ProgressDisplay*);

int batch(const nonagrid::console::ConsoleOptions& options, BatchMode run)
{
    using namespace nonagrid::console;
    // Ctrl+C, SIGTERM and SIGHUP stop the work, which then erases its bar
    // and says what it has; the last two then end the program as they would.
    struct sigaction action {};
    action.sa_handler = onEndingSignal;
    sigemptyset(&action.sa_mask);
    for (int sig : {SIGINT, SIGTERM, SIGHUP})
        sigaction(sig, &action, nullptr);
    FdOutputBuffer buffer(STDOUT_FILENO);
    std::ostream out(&buffer);
    int status = 0;
    {
        std::optional<TerminalProgress> bar;
        if (isatty(STDERR_FILENO))
            bar.emplace(STDERR_FILENO);
        status = run(options, out, std::cerr, interrupted, bar ? &*bar : nullptr);
    }
    out.flush();
    if (buffer.error() != 0)
        return outputFailed(buffer.error());
    if (endingSignal == SIGTERM || endingSignal == SIGHUP) {
        std::signal(endingSignal, SIG_DFL);
        std::raise(endingSignal);
    }
    return status;
}

int interactive(const nonagrid::console::ConsoleOptions& options)
{
    using namespace nonagrid::console;
    // With the puzzle on standard input, keys come from the terminal.
    int keys = STDIN_FILENO;
    if (options.file == "-") {
        keys = ::open("/dev/tty", O_RDWR | O_CLOEXEC);
        if (keys < 0) {
            std::cerr << kProgramName << ": no terminal to read keys from; try --count\n";
            return 1;
        }
        setKeyInput(keys);
    }
    Screen screen(isatty(STDOUT_FILENO) != 0, options.colour);
    setConsole(&screen);
    int status = 0;
    {
        RawTerminal terminal(keys);
        status = runConsole(options);
        // Leave the terminal in its own colours, the prompt on a new line.
        if (currentScreen().usesEscapes())
            currentScreen().setTextColor(kDefaultAttribute);
        putText("\n");
        flushOutput();
    }
    setConsole(nullptr);
    if (keys != STDIN_FILENO)
        ::close(keys);
    if (outputError() != 0)
        return outputFailed(outputError());
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    using namespace nonagrid::console;
    std::signal(SIGPIPE, SIG_IGN); // a closed output pipe is a failed write, seen where it happens
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // The help and the version are output like any other: a failure to
    // write them is no success.
    FdOutputBuffer helpBuffer(STDOUT_FILENO);
    std::ostream helpOut(&helpBuffer);
    const ParsedCommandLine parsed = parseCommandLine(arguments, std::getenv("NO_COLOR"), helpOut, std::cerr);
    if (!parsed.options) {
        helpOut.flush();
        if (helpBuffer.error() != 0)
            return outputFailed(helpBuffer.error());
        return parsed.status;
    }
    const ConsoleOptions& options = *parsed.options;
    if (options.stats)
        return batch(options, runStats);
    if (options.count)
        return batch(options, runCount);
    if (options.compare)
        return batch(options, runCompare);
    if (options.convert)
        return batch(options, runConvert);
    if (options.generate > 0)
        return batch(options, runGenerate);
    return interactive(options);
}
