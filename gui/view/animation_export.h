#pragma once

// Pictures of a search for slides: a stretch of its steps as an animated
// GIF, one frame a chosen step, each drawn just as the board view paints
// it; or one step as a PNG. The work runs on a copy of the view's search,
// off the UI thread, and gives the file's bytes, which are written whole or
// not at all.

#include "board_picture.h"
#include "ordered_search.h"
#include "search_count.h"

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QList>
#include <QRgb>
#include <QString>

#include <atomic>
#include <memory>
#include <optional>
#include <variant>

// What a picture is drawn from: the view as it stands (its layout, font,
// name line and aids) and a copy of its search, in its order.
struct ExportSource {
    BoardPicture picture;
    std::shared_ptr<const nonagrid::OrderedSearch> search;
    QFont explanationFont; // for the line under the board
};

// How a picture is drawn: the width in pixels (0: as the board is shown)
// and whether the line that says why the step did what it did goes under
// the board, in the program's language.
struct PictureLook {
    int width = 0;
    bool explain = false;
};

struct AnimationSettings {
    static constexpr int kMinFps = 1;
    static constexpr int kMaxFps = 50;
    static constexpr int kDefaultFps = 5;
    static constexpr int kDefaultLength = 100; // steps after the one shown
    static constexpr int kMaxPauseMs = 60000;

    long long from = 0;  // the first frame's step
    long long to = 0;    // the last frame's step, from or later
    long long every = 1; // steps per frame
    int fps = kDefaultFps;
    int pauseMs = 0;     // added to the last frame's time
    PictureLook look;

    // How many frames: from, from + every, ... up to to, and to itself.
    long long frameCount() const { return (to - from) / every + ((to - from) % every != 0 ? 1 : 0) + 1; }
    // The step frame i shows, from 0.
    long long frameStep(long long i) const { return i + 1 >= frameCount() ? to : from + i * every; }
};

// The frame's time in hundredths of a second, as GIF keeps it.
int frameDelay(int fps);

// The board's own colours, each with the shades its anti-aliased edges take
// on the white cells: the palette of every GIF frame.
const QList<QRgb>& boardPalette();
// image in the board's palette, by Qt's conversion to an indexed image.
QImage toBoardPalette(const QImage& image);

// Draws search's state as the view would show it from source.
class FrameRenderer {
public:
    FrameRenderer(const ExportSource& source, const PictureLook& look);
    // The size of every picture drawn.
    QSize size() const;
    // The picture of search as it stands, 32-bit.
    QImage render(const nonagrid::OrderedSearch& search) const;

private:
    BoardPicture picture;
    QFont explanationFont;
    PictureLook look;
    int bandHeight = 0; // of the explanation's band; 0 without it
};

// The step the search ends at, when it ends before step; nothing when it
// reaches step (or when cancelled).
std::optional<long long> endsBefore(const nonagrid::OrderedSearch& search, long long step,
                                    const std::atomic<bool>* cancel = nullptr);

// Why an export could not be made.
struct ExportRefusal {
    enum class Kind { PastEnd, Failed };
    Kind kind;
    long long lastStep = 0; // for PastEnd
    QString reason;         // for Failed
};

using ExportResult = std::variant<QByteArray, ExportRefusal>;

// The GIF of settings' stretch of source's search. Cancelled: an empty
// array and cancel set. Progress goes from 0 to 1 over the frames.
ExportResult renderAnimation(const ExportSource& source, const AnimationSettings& settings,
                             const std::atomic<bool>& cancel, nonagrid::CountProgress& progress);
// The PNG of source's search at step.
ExportResult renderPicture(const ExportSource& source, long long step, const PictureLook& look,
                           const std::atomic<bool>& cancel);
// The PNG of an image.
QByteArray pngBytes(const QImage& image);

// The text of a refusal in the program's language.
QString refusalText(const ExportRefusal& refusal);
