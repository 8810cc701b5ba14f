#include "utilwin32.h"

#include "fd_write.h"

#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <thread>

#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace nonagrid::console {

std::string sgrFor(Attribute attribute, bool colour)
{
    if (attribute == kDefaultAttribute)
        return "\x1b[0m";
    if (!colour)
        return "\x1b[0;1;7m";
    // The console's bit order is blue, green, red; ANSI's is red, green, blue.
    auto ansiIndex = [](int bits) { return ((bits & 4) ? 1 : 0) | ((bits & 2) ? 2 : 0) | ((bits & 1) ? 4 : 0); };
    const int text = attribute & 0x0F;
    const int back = (attribute >> 4) & 0x0F;
    std::string sgr = "\x1b[0;" + std::to_string(((text & 8) ? 90 : 30) + ansiIndex(text));
    if (back != 0)
        sgr += ";" + std::to_string(((back & 8) ? 100 : 40) + ansiIndex(back));
    return sgr + "m";
}

void Screen::gotoxy(int x, int y)
{
    if (escapes) {
        buffer += "\x1b[" + std::to_string(y) + ";" + std::to_string(x) + "H";
    } else if (!atLineStart) {
        buffer += '\n';
        atLineStart = true;
    }
}

void Screen::clrscr()
{
    if (escapes)
        buffer += sgrFor(current, colour) + "\x1b[2J\x1b[H";
}

void Screen::clearLine(int y)
{
    if (escapes)
        buffer += "\x1b[" + std::to_string(y) + ";1H\x1b[2K";
}

Attribute Screen::setTextColor(Attribute attribute)
{
    const Attribute previous = current;
    current = attribute == 0 ? kFallback : attribute;
    if (escapes)
        buffer += sgrFor(current, colour);
    return previous;
}

void Screen::write(std::string_view text)
{
    if (text.empty())
        return;
    buffer += text;
    atLineStart = text.back() == '\n';
}

std::string Screen::takePending()
{
    std::string out;
    out.swap(buffer);
    return out;
}

int KeyDecoder::nextByte(int waitMs)
{
    if (pushedBack != kNoByte) {
        const int b = pushedBack;
        pushedBack = kNoByte;
        return b;
    }
    return source(waitMs);
}

int KeyDecoder::next()
{
    int b = nextByte(-1);
    while (b == kNoByte)
        b = nextByte(-1);
    if (b != kEscKey)
        return b;

    const int second = nextByte(kSequenceWaitMs);
    if (second == kNoByte || second == kEndOfInput)
        return kEscKey;
    if (second == kEscKey) {
        pushedBack = second; // Esc pressed twice: this one is Esc
        return kEscKey;
    }
    if (second == '[') {
        // CSI: parameter and intermediate bytes, then one final byte.
        for (;;) {
            const int c = nextByte(kSequenceWaitMs);
            if (c == kNoByte || c == kEndOfInput || (c >= 0x40 && c <= 0x7E))
                return kSequenceKey;
        }
    }
    if (second == 'O') {
        nextByte(kSequenceWaitMs); // SS3: one more byte (F1..F4, keypad arrows)
        return kSequenceKey;
    }
    return kSequenceKey; // Alt with a key
}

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
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void onStop(int)
{
    const int savedErrno = errno;
    putBack();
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

namespace {

std::unique_ptr<Screen> ownScreen;
Screen* hConsole = nullptr;
int instanceCount = 0;
OutputSink outputSink;
KeyReader keyReader;
std::string lastFrame; // what a terminal gets again after a stop

int outputFailure = 0; // errno of the frame write that failed

void writeToStdout(std::string_view bytes)
{
    if (outputFailure == 0)
        outputFailure = writeAll(STDOUT_FILENO, bytes); // after a failure the rest goes nowhere
}

int keyFd = STDIN_FILENO;

int readKeyByte(int waitMs)
{
    for (;;) {
        pollfd p{keyFd, POLLIN, 0};
        const int ready = ::poll(&p, 1, waitMs);
        if (ready < 0 && errno == EINTR) {
            // Back from a stop, or a new size: the whole frame again, on a
            // screen cleared of what the stop or the reflow left.
            const bool resumed = RawTerminal::takeResumed();
            const bool resized = RawTerminal::takeResized();
            if ((resumed || resized) && isatty(STDOUT_FILENO))
                writeToStdout("\x1b[2J" + lastFrame);
            continue;
        }
        if (ready == 0)
            return kNoByte;
        unsigned char byte = 0;
        const ssize_t n = ::read(keyFd, &byte, 1);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n <= 0)
            return kEndOfInput;
        return byte;
    }
}

} // namespace

void setConsole(Screen* screen)
{
    hConsole = screen;
    instanceCount = screen ? 1 : 0;
}

Screen& currentScreen()
{
    if (instanceCount == 0) {
        ownScreen = std::make_unique<Screen>(isatty(STDOUT_FILENO) != 0);
        setConsole(ownScreen.get());
    }
    return *hConsole;
}

void gotoxy(int x, int y) { currentScreen().gotoxy(x, y); }
void clrscr() { currentScreen().clrscr(); }
void clearLine(int y) { currentScreen().clearLine(y); }
void delay(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }
Attribute setTextColor(Attribute attribute) { return currentScreen().setTextColor(attribute); }
void putText(std::string_view text) { currentScreen().write(text); }

void printText(const char* format, ...)
{
    char small[256];
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    if (length < 0) {
        va_end(again);
        return;
    }
    if (static_cast<std::size_t>(length) < sizeof small) {
        putText(std::string_view(small, static_cast<std::size_t>(length)));
    } else {
        std::string large(static_cast<std::size_t>(length) + 1, '\0');
        std::vsnprintf(large.data(), large.size(), format, again);
        large.resize(static_cast<std::size_t>(length));
        putText(large);
    }
    va_end(again);
}

void setOutputSink(OutputSink sink) { outputSink = std::move(sink); }

void flushOutput()
{
    const std::string bytes = currentScreen().takePending();
    if (bytes.empty())
        return;
    if (outputSink) {
        outputSink(bytes);
    } else {
        writeToStdout(bytes);
        lastFrame = bytes;
    }
}

int outputError() { return outputFailure; }

void setKeyReader(KeyReader reader) { keyReader = std::move(reader); }

void setKeyInput(int fd) { keyFd = fd; }

int getKey()
{
    flushOutput();
    if (outputFailure != 0)
        return kEndOfInput; // nobody sees the board any more: end quietly
    if (!keyReader) {
        auto decoder = std::make_shared<KeyDecoder>(readKeyByte);
        keyReader = [decoder] { return decoder->next(); };
    }
    return keyReader();
}

} // namespace nonagrid::console
