#pragma once

// The console helpers of the terminal program, over an ANSI/VT terminal.
//
// Three seams, so that the first two can be tested with plain strings:
//  - Screen turns cursor moves, colour changes and text into the bytes of a
//    frame, held until the next key wait writes them at once;
//  - KeyDecoder turns input bytes into keys (an arrow or function key's
//    escape sequence is one key, a lone ESC is Esc);
//  - RawTerminal puts the terminal into raw mode and restores it on every
//    way out.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace nonagrid::console {

// A console attribute: low four bits the text colour (bit 0 blue, bit 1
// green, bit 2 red, bit 3 intensity), next four the background.
using Attribute = std::uint16_t;

inline constexpr Attribute kDefaultAttribute = 7; // the terminal's own colours
inline constexpr Attribute kHighlight = 10;       // bright green on black
inline constexpr Attribute kFallback = 15;        // bright white on black

// The SGR sequence that selects an attribute. A black background is the
// terminal's own, so that light themes show no black blocks. Without
// colour, every attribute but the default is bold reverse video, which
// keeps highlighted text apart from the rest.
std::string sgrFor(Attribute attribute, bool colour = true);

class Screen {
public:
    // With escapes off (output is not a terminal) the screen writes plain
    // text: no colours, and a cursor move only starts a new line, so that
    // every frame stands on its own lines.
    explicit Screen(bool escapes, bool colour = true) : escapes(escapes), colour(colour) {}

    void gotoxy(int x, int y);
    void clrscr();
    // Blanks line y; nothing without escapes.
    void clearLine(int y);
    // Returns the attribute that was in force; 0 is taken as 15.
    Attribute setTextColor(Attribute attribute);
    void write(std::string_view text);

    bool usesEscapes() const { return escapes; }
    Attribute attribute() const { return current; }
    // The bytes written since the last take.
    std::string takePending();
    const std::string& pending() const { return buffer; }

private:
    bool escapes;
    bool colour;
    Attribute current = kDefaultAttribute;
    bool atLineStart = true;
    std::string buffer;
};

// Key codes besides plain bytes.
inline constexpr int kEscKey = 27;
inline constexpr int kEndOfInput = -1;
inline constexpr int kSequenceKey = 0x100; // an arrow, function or other escape-sequence key

// Delivers the next input byte, kNoByte when none arrives within waitMs
// (a negative wait waits for ever), kEndOfInput at the end of the input.
inline constexpr int kNoByte = -2;
using ByteSource = std::function<int(int waitMs)>;

class KeyDecoder {
public:
    // How long the byte after an ESC may take to count as part of a sequence.
    static constexpr int kSequenceWaitMs = 50;

    explicit KeyDecoder(ByteSource source) : source(std::move(source)) {}
    // The next key: a byte value, kEscKey, kSequenceKey or kEndOfInput.
    int next();

private:
    int nextByte(int waitMs);

    ByteSource source;
    int pushedBack = kNoByte;
};

// Raw, no-echo input on a terminal for as long as the object lives; the
// settings before it are put back on destruction and, through signal
// handlers, when the process is ended by SIGINT, SIGTERM, SIGHUP or SIGQUIT.
// On SIGTSTP the settings are put back before the stop and raw mode is
// entered again on SIGCONT. A change of the terminal's size is noted.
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

// The helpers of the original console module, on the screen in use. Until
// a screen is set, the first call sets up one for standard output.
void setConsole(Screen* screen);
Screen& currentScreen();
void gotoxy(int x, int y);
void clrscr();
void clearLine(int y);
void delay(int milliseconds);
Attribute setTextColor(Attribute attribute);
void putText(std::string_view text);
// printf-style output onto the screen.
void printText(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Where a frame goes when it is written; standard output until set.
using OutputSink = std::function<void(std::string_view bytes)>;
void setOutputSink(OutputSink sink);
// Writes everything pending on the screen in one piece.
void flushOutput();
// 0, or the errno of the write to standard output that failed.
int outputError();

// Keys: the pending output is written first, then a key is awaited. Once
// the output cannot be written (a closed pipe), the input counts as ended.
using KeyReader = std::function<int()>;
void setKeyReader(KeyReader reader);
// Where keys are read from: standard input unless set (the controlling
// terminal when the puzzle comes from standard input).
void setKeyInput(int fd);
int getKey();

} // namespace nonagrid::console
