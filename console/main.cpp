#include "command_line.h"
#include "console_main.h"
#include "count_mode.h"
#include "utilwin32.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <iostream>

#include <fcntl.h>
#include <unistd.h>

namespace {

std::atomic<bool> interrupted{false};

void onInterrupt(int) { interrupted = true; }

int count(const nonagrid::console::ConsoleOptions& options)
{
    using namespace nonagrid::console;
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    std::optional<TerminalProgress> bar;
    if (isatty(STDERR_FILENO))
        bar.emplace(STDERR_FILENO);
    return runCount(options, std::cout, std::cerr, interrupted, bar ? &*bar : nullptr);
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
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    using namespace nonagrid::console;
    std::signal(SIGPIPE, SIG_IGN); // a closed output pipe ends the output, not the program
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const ParsedCommandLine parsed = parseCommandLine(arguments, std::getenv("NO_COLOR"), std::cout, std::cerr);
    if (!parsed.options)
        return parsed.status;
    return parsed.options->count ? count(*parsed.options) : interactive(*parsed.options);
}
