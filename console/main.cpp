#include "console_main.h"
#include "utilwin32.h"

#include <csignal>

#include <unistd.h>

int main()
{
    using namespace nonagrid::console;
    std::signal(SIGPIPE, SIG_IGN); // a closed output pipe ends the output, not the program
    int status = 0;
    {
        RawTerminal terminal(STDIN_FILENO);
        status = runConsole(kPuzzleFileName);
        // Leave the terminal in its own colours, the prompt on a new line.
        if (currentScreen().usesEscapes())
            currentScreen().setTextColor(kDefaultAttribute);
        putText("\n");
        flushOutput();
    }
    return status;
}
