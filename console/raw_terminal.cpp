/*
 * Switches a terminal to raw input and puts its settings back on destruction or on a signal.
 * Signal handlers get no object, so the descriptor, both sets of settings and the flags are kept
 * at file level, which leaves room for one RawTerminal at a time. A stop or a resize leaves a flag
 * that takeResumed() or takeResized() clears as it reads it.
 */
#include "raw_terminal.h"

#include <cerrno>
#include <csignal>
#include <initializer_list>

#include <termios.h>
#include <unistd.h>

namespace nonagrid::console {

namespace {

volatile std::sig_atomic_t resumedFlag = 0;
volatile std::sig_atomic_t resizedFlag = 0;
int rawFd = -1;
termios savedSettings{};
termios rawSettings{};
volatile std::sig_atomic_t haveSaved = 0;

void putBack()
{
    if (haveSaved)
        tcsetattr(rawFd, TCSANOW, &savedSettings);
}

void onEndingSignal(int sig)
{
    putBack();
    static const char reset[] = "\x1b[0m\r\n";
    if (isatty(STDOUT_FILENO)) {
        ssize_t ignored = ::write(STDOUT_FILENO, reset, sizeof reset - 1);
        (void)ignored;
    }
    // With the default action back, the signal is raised again, so that the process ends by it and
    // its parent sees which.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void onStop(int)
{
    const int savedErrno = errno;
    putBack();
    // A signal is blocked while its handler runs, so it is unblocked for raise() to stop the
    // process right here; the lines below run after SIGCONT.
    std::signal(SIGTSTP, SIG_DFL);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    std::raise(SIGTSTP);
    // Continued.
    std::signal(SIGTSTP, onStop);
    if (haveSaved)
        tcsetattr(rawFd, TCSANOW, &rawSettings);
    resumedFlag = 1;
    errno = savedErrno;
}

void onResize(int) { resizedFlag = 1; }

} // namespace

RawTerminal::RawTerminal(int f) : fd(f)
{
    if (!isatty(fd) || tcgetattr(fd, &savedSettings) != 0)
        return;
    rawSettings = savedSettings;
    // ISIG is left as it was, so Ctrl+C can still raise SIGINT; without IXON and ICRNL, Ctrl+S and
    // the carriage return of Enter come through as bytes.
    rawSettings.c_lflag &= ~(ICANON | ECHO | IEXTEN);
    rawSettings.c_iflag &= ~(IXON | ICRNL);
    rawSettings.c_cc[VMIN] = 1;
    rawSettings.c_cc[VTIME] = 0;
    rawFd = fd;
    haveSaved = 1;
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
        std::signal(sig, onEndingSignal);
    std::signal(SIGTSTP, onStop);
    std::signal(SIGWINCH, onResize);
    isRaw = tcsetattr(fd, TCSANOW, &rawSettings) == 0;
}

RawTerminal::~RawTerminal()
{
    if (!haveSaved || rawFd != fd)
        return;
    std::signal(SIGTSTP, SIG_DFL);
    std::signal(SIGWINCH, SIG_DFL);
    putBack();
    haveSaved = 0;
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
        std::signal(sig, SIG_DFL);
}

bool RawTerminal::takeResumed()
{
    const bool was = resumedFlag != 0;
    resumedFlag = 0;
    return was;
}

bool RawTerminal::takeResized()
{
    const bool was = resizedFlag != 0;
    resizedFlag = 0;
    return was;
}

} // namespace nonagrid::console
