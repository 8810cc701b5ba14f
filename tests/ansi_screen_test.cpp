/*
 * Compares the exact text a screen gathers with what is expected, for single colours and for short
 * runs of calls with terminal control on and off.
 */
#include "ansi_screen.h"

#include <gtest/gtest.h>

namespace nonagrid::console {
namespace {

TEST(Sgr, MapsConsoleAttributesToTerminalColours)
{
    struct Case {
        Attribute attribute;
        const char* sequence;
    };
    // The high hex digit is the background and the low one the foreground, with red and blue
    // numbered the other way round: 0x4E is background 4, red, so 41, and foreground 14, bright
    // yellow, so 93.
    for (const Case& c : {Case{kDefaultAttribute, "\x1b[0m"}, Case{kHighlight, "\x1b[0;92m"},
                          Case{kFallback, "\x1b[0;97m"}, Case{0x1F, "\x1b[0;97;44m"},
                          Case{0x4E, "\x1b[0;93;41m"}, Case{0x0C, "\x1b[0;91m"}, Case{0x01, "\x1b[0;34m"}})
        EXPECT_EQ(sgrFor(c.attribute), c.sequence) << c.attribute;
}

TEST(ScreenTest, TerminalOutputMovesTheCursorAndColours)
{
    Screen screen(true);
    screen.clrscr();
    screen.gotoxy(1, 22);
    EXPECT_EQ(screen.setTextColor(kHighlight), kDefaultAttribute);
    screen.write(" 5");
    EXPECT_EQ(screen.setTextColor(0), kHighlight) << "0 is taken as 15";
    EXPECT_EQ(screen.attribute(), kFallback);
    // gotoxy(1, 22) takes the column first, while the sequence puts the row first.
    EXPECT_EQ(screen.takePending(), "\x1b[0m\x1b[2J\x1b[H\x1b[22;1H\x1b[0;92m 5\x1b[0;97m");
    EXPECT_EQ(screen.pending(), "");
}

TEST(ScreenTest, PlainOutputStartsEachMoveOnANewLine)
{
    Screen screen(false);
    screen.clrscr();
    screen.gotoxy(1, 1);
    screen.write("step: 0");
    screen.gotoxy(1, 2);
    screen.setTextColor(kHighlight);
    screen.write("board\n");
    screen.gotoxy(1, 1);
    screen.write("step: 1");
    // A move adds a line break after "step: 0" but not after "board\n", whose line has already
    // ended, nor before the first text.
    EXPECT_EQ(screen.takePending(), "step: 0\nboard\nstep: 1");
}

} // namespace
} // namespace nonagrid::console
