#pragma once

// The bytes of a frame on an ANSI/VT terminal: cursor moves, colour changes
// and text, held until the next key wait writes them at once.

#include <cstdint>
#include <string>
#include <string_view>

namespace nonagrid::console {

// A console attribute: low four bits the text colour (bit 0 blue, bit 1
// green, bit 2 red, bit 3 intensity), next four the background.
using Attribute = std::uint16_t;

inline constexpr Attribute kDefaultAttribute = 7; // the terminal's own colours
inline constexpr Attribute kHighlight = 10;       // bright green on black
inline constexpr Attribute kForcedHighlight = 13; // bright magenta on black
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
    // Whether colours reach the terminal: escapes on and colour not turned off.
    bool showsColour() const { return escapes && colour; }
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

} // namespace nonagrid::console
