/*
 * Keeps the one screen and the one key source that the free console functions work on. Drawing
 * calls change the current screen; getKey() first flushes what is pending to the sink or to
 * standard output, then asks the key reader, which by default decodes bytes from keyFd. This state
 * is file-wide and has no lock, so the functions belong on one thread.
 */
#include "utilwin32.h"

#include "fd_write.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <thread>

#include <poll.h>
#include <unistd.h>

namespace nonagrid::console {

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
            // Both flags are taken before the test: inside the || a resume would leave the resize
            // flag set, and the frame would be drawn once more later.
            const bool resized = RawTerminal::takeResized();
            if ((resumed || resized) && isatty(STDOUT_FILENO))
                writeToStdout("\x1b[2J" + lastFrame);
            // The wait starts over with the full waitMs.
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
    // The count is also 0 after setConsole(nullptr); the next call then makes a new screen for
    // standard output.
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
    // The first vsnprintf uses up args, so a copy is kept for a second pass.
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    if (length < 0) {
        va_end(again);
        return;
    }
    // length leaves out the closing null: 255 characters fit in small, 256 need the string of 257
    // bytes.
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
    // Frames that go to a sink do not become lastFrame, which repeats only what was meant for
    // standard output.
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
        // The reader holds the decoder through a shared_ptr, so one decoder serves the later keys
        // too and keeps its state between calls.
        auto decoder = std::make_shared<KeyDecoder>(readKeyByte);
        keyReader = [decoder] { return decoder->next(); };
    }
    return keyReader();
}

} // namespace nonagrid::console
