/*
 * Gathers a frame's bytes in one string: the drawing calls append escape codes or text, and
 * takePending hands the string over and leaves it empty. The colour in force and the line-start
 * flag outlive a take, so the next frame carries on from them.
 */
#include "ansi_screen.h"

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
    // Attribute 10 has the intensity bit (90) and green (2), which gives ESC[0;92m. The leading 0
    // clears an earlier background, since a black one is not written.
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
        // Moves in a row add one newline at most, so they leave no blank lines.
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

} // namespace nonagrid::console
