#pragma once

// The board as the view paints it, from what it shows: the cells, the
// counter line, the name line and the view aids. The view paints itself
// through this, and so does an export, from a search of its own on another
// thread, so that a picture is what the view shows at that step.

#include "desktop_board.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>

#include <string>

class QPainter;
class QRegion;

// Cells paint through this onto a painter.
class PainterSurface : public nonagrid::DrawSurface {
public:
    explicit PainterSurface(QPainter& p) : painter(p) {}

    void rectangle(const nonagrid::Rect& r) override;
    void setTextColor(nonagrid::Rgb c) override { text = QColor(c.red, c.green, c.blue); }
    void drawCentredText(const nonagrid::Rect& r, const std::string& s) override;

private:
    QPainter& painter;
    QColor text = Qt::black;
};

QRect toQRect(const nonagrid::Rect& r);

// Everything the board's picture is painted from.
struct BoardPicture {
    nonagrid::Board board; // values, givens and where each cell stands
    long long steps = 0;
    long long solutions = 0;
    QString nameLine;      // as shown, the unsaved mark included
    QString fileName;      // the part of the name line a narrow board shortens
    bool viewAids = false; // box lines and the current cell's outline
    int currentCell = -1;  // outlined with the aids; -1 for none
    QFont font;
    QSize size;            // the client area's
    QColor background = Qt::white; // what the view's client area is filled with
};

// Where a paint put the counter line and the current cell's outline.
struct PaintedMarks {
    QRect counters;
    QRect current;
};

// Paints picture onto painter, its origin at the client area's top left,
// the background already filled. Cells wholly outside exposed, when given,
// are left out.
PaintedMarks paintBoardPicture(QPainter& painter, const BoardPicture& picture, const QRegion* exposed = nullptr);

// The counter line's text, "Step:%5d Sols:%6d" with a blank kept after
// "Step:" (or "Sols:") once a count is two digits wider than its field, so
// that a large count never runs into its label; and where it stands in the
// font of metrics.
QString counterText(long long steps, long long solutions);
// The name line fitted into width pixels of metrics' font: the file name
// cut in its middle, never what follows it (the puzzle's place in its
// collection, the search order, the unsaved mark), which stands whole.
QString fitNameLine(const QString& line, const QString& fileName, const QFontMetrics& metrics, int width);
QRect counterExtent(const QFontMetrics& metrics, const QString& text);

// Where and how the name line is painted: the text as shown, in its font,
// drawn into rect with QPainter::drawText's flags.
struct NameLineLayout {
    QString text;
    QFont font;
    QRect rect;
    int flags = 0;
};

// The name line of picture beside counters (where the counter line stands),
// for a paint onto device. Centred in its band when it clears the counters;
// otherwise in the room right of them, the file name cut in its middle and,
// where the room is too narrow for the rest in the board's font, in a
// smaller font, on two lines if need be, that keeps what follows the file
// name whole (the file name left out if it must, and the whole line where
// not even that fits).
NameLineLayout layoutNameLine(const BoardPicture& picture, const QRect& counters, const QPaintDevice* device);
