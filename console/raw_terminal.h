#pragma once

// Raw, no-echo input on a terminal, with the signal handling that puts the
// terminal back on every way out.

namespace nonagrid::console {

// Raw mode for as long as the object lives; the settings before it are put
// back on destruction and, through signal handlers, when the process is
// ended by SIGINT, SIGTERM, SIGHUP or SIGQUIT. On SIGTSTP the settings are
// put back before the stop and raw mode is entered again on SIGCONT. A
// change of the terminal's size is noted.
class RawTerminal {
public:
    explicit RawTerminal(int fd);
    ~RawTerminal();
    RawTerminal(const RawTerminal&) = delete;
    RawTerminal& operator=(const RawTerminal&) = delete;

    bool active() const { return isRaw; }
    // True once after the program was continued from a stop.
    static bool takeResumed();
    // True once after the terminal changed its size.
    static bool takeResized();

private:
    int fd;
    bool isRaw = false;
};

} // namespace nonagrid::console
