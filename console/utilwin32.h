#pragma once

// The console helpers of the original console module (gotoxy, clrscr,
// delay, setTextColor), over the terminal layer: an ANSI screen that holds
// a frame (ansi_screen.h), the key decoder (key_decoder.h) and raw mode
// (raw_terminal.h).

#include "ansi_screen.h"
#include "key_decoder.h"
#include "raw_terminal.h"

#include <functional>
#include <string_view>

namespace nonagrid::console {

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
