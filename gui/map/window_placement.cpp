/*
 * Tries the places in a fixed order and returns the first that will do, so each test relies on
 * those above it having failed. QRect's right() and bottom() are the last pixels inside, hence the
 * + 1 and - 1.
 */
#include "window_placement.h"

#include <algorithm>

namespace nonagrid {

namespace {

// from moved as far toward the screen as lets length fit in [low, high];
// low where it cannot.
int fitted(int from, int length, int low, int high) { return std::max(low, std::min(from, high - length + 1)); }

} // namespace

QRect placeBeside(const QRect& frame, const QSize& window, const QRect& screen, int narrowest,
                  const std::optional<QPoint>& last, int gap)
{
    const int besideY = fitted(frame.top(), window.height(), screen.top(), screen.bottom());
    // A frame at left 100 and 800 wide has right() 899, so with a gap of 8 right is 908; a screen
    // ending at 1919 leaves roomRight = 1012.
    const int right = frame.right() + 1 + gap;
    const int roomRight = screen.right() + 1 - right;
    const int roomLeft = frame.left() - gap - screen.left();
    const auto beside = [&](bool onTheRight, int width) {
        return QRect(onTheRight ? right : frame.left() - gap - width, besideY, width, window.height());
    };
    if (window.width() <= roomRight)
        return beside(true, window.width());
    if (window.width() <= roomLeft)
        return beside(false, window.width());
    const bool moreOnTheRight = roomRight >= roomLeft;
    const int room = std::max(roomRight, roomLeft);
    // The window is wider than either room here, so this can only narrow it. The floor of 1 rules
    // out an empty or negative width.
    if (room >= std::max(narrowest, 1))
        return beside(moreOnTheRight, room);
    const int below = frame.bottom() + 1 + gap;
    if (below + window.height() - 1 <= screen.bottom())
        return {QPoint(fitted(frame.left(), window.width(), screen.left(), screen.right()), below), window};
    if (last)
        return {*last, window};
    // Starting from the screen's last pixel makes fitted put the window flush right, or at the
    // left edge if it is wider than the screen.
    const int edge =
        moreOnTheRight ? fitted(screen.right(), window.width(), screen.left(), screen.right()) : screen.left();
    return {QPoint(edge, besideY), window};
}

} // namespace nonagrid
