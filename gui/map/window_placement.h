#pragma once

// Where a window of the program's own opens beside the main frame, so that
// it leaves the board in sight.

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

namespace nonagrid {

// The space kept between the frame and a window beside it.
inline constexpr int kBesideGap = 8;

// The outer rectangle of a window of outer size window beside frame on a
// screen whose available part is screen: on the frame's right where the
// screen has room for it, else on its left, level with the frame's edge as
// far as the screen allows. Where neither side has room for its width but
// the side with more room (the right one of two alike) has room for
// narrowest (at least 1), it stands there, as wide as that room. Else
// below the frame. Where no side has room: last, the window's place when
// it was last shown; the first time, at the edge of the screen on the side
// with more room, so that it covers as little of the frame as it can. Only
// the width is ever made smaller, and only beside the frame.
QRect placeBeside(const QRect& frame, const QSize& window, const QRect& screen, int narrowest,
                  const std::optional<QPoint>& last = std::nullopt, int gap = kBesideGap);

} // namespace nonagrid
