#include "animation_export.h"

#include "resources.h"
#include "step_explanation_text.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QPainter>

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// Shades between white and each of the board's colours; the few of each
// that anti-aliased text takes are the ones that matter.
constexpr int kShades = 48;
// The index past the palette that stands for a pixel as the frame before
// left it.
constexpr int kUnchanged = 255;

// A GIF being written into memory, one frame at a time, through giflib.
class GifWriter {
public:
    GifWriter(QSize size, const QList<QRgb>& palette) : width(size.width()), height(size.height())
    {
        int error = 0;
        gif = EGifOpen(&bytes, &GifWriter::output, &error);
        if (!gif) {
            fail(error);
            return;
        }
        EGifSetGifVersion(gif, true);
        // The map's size is a power of two; the entries past the palette
        // are never used.
        std::array<GifColorType, 256> colours{};
        for (int i = 0; i < std::min<int>(256, int(palette.size())); ++i)
            colours[i] = GifColorType{GifByteType(qRed(palette[i])), GifByteType(qGreen(palette[i])),
                                      GifByteType(qBlue(palette[i]))};
        ColorMapObject* map = GifMakeMapObject(256, colours.data());
        if (!map || EGifPutScreenDesc(gif, width, height, 8, 0, map) == GIF_ERROR) {
            GifFreeMapObject(map);
            fail(gif->Error);
            return;
        }
        GifFreeMapObject(map);
        // Played over and over, as a slide shows it.
        static const unsigned char loop[] = {1, 0, 0};
        if (EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
            EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") == GIF_ERROR ||
            EGifPutExtensionBlock(gif, 3, loop) == GIF_ERROR || EGifPutExtensionTrailer(gif) == GIF_ERROR)
            fail(gif->Error);
    }
    ~GifWriter()
    {
        if (gif) {
            int error = 0;
            EGifCloseFile(gif, &error);
        }
    }
    GifWriter(const GifWriter&) = delete;
    GifWriter& operator=(const GifWriter&) = delete;

    // The rectangle at of the picture, its pixels indexed into the palette,
    // shown for delay hundredths of a second over what the frames before
    // left.
    // Pixels of index transparent leave what was there.
    void addFrame(const QImage& indexed, QPoint at, int delay, int transparent)
    {
        if (!ok())
            return;
        GraphicsControlBlock control{};
        control.DisposalMode = DISPOSE_DO_NOT;
        control.DelayTime = delay;
        control.TransparentColor = transparent;
        GifByteType extension[4];
        const std::size_t length = EGifGCBToExtension(&control, extension);
        if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(length), extension) == GIF_ERROR ||
            EGifPutImageDesc(gif, at.x(), at.y(), indexed.width(), indexed.height(), false, nullptr) == GIF_ERROR) {
            fail(gif->Error);
            return;
        }
        for (int y = 0; y < indexed.height(); ++y) {
            // giflib takes the line as not const, but only reads it.
            auto* line = const_cast<GifPixelType*>(indexed.constScanLine(y));
            if (EGifPutLine(gif, line, indexed.width()) == GIF_ERROR) {
                fail(gif->Error);
                return;
            }
        }
    }
    // The whole file, or nothing when a write failed (why in reason).
    std::optional<QByteArray> finish()
    {
        if (gif) {
            int error = 0;
            const int closed = EGifCloseFile(gif, &error);
            gif = nullptr;
            if (closed == GIF_ERROR && reason.isEmpty())
                fail(error);
        }
        if (!reason.isEmpty())
            return std::nullopt;
        return bytes;
    }
    bool ok() const { return gif && reason.isEmpty(); }
    QString reason;

private:
    static int output(GifFileType* file, const GifByteType* data, int length)
    {
        static_cast<QByteArray*>(file->UserData)->append(reinterpret_cast<const char*>(data), length);
        return length;
    }
    void fail(int error)
    {
        const char* text = GifErrorString(error);
        reason = QString::fromUtf8(text ? text : "GIF error");
    }

    QByteArray bytes;
    GifFileType* gif = nullptr;
    int width;
    int height;
};

// The smallest rectangle holding every pixel that differs between two
// pictures of one size and format; empty when they are the same.
QRect changedRect(const QImage& before, const QImage& after)
{
    const int width = after.width();
    int top = -1;
    int bottom = -1;
    int left = width;
    int right = -1;
    for (int y = 0; y < after.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(before.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(after.constScanLine(y));
        if (std::equal(a, a + width, b))
            continue;
        if (top < 0)
            top = y;
        bottom = y;
        int x = 0;
        while (x < left && a[x] == b[x])
            ++x;
        left = std::min(left, x);
        x = width - 1;
        while (x > right && a[x] == b[x])
            --x;
        right = std::max(right, x);
    }
    return top < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

int frameDelay(int fps)
{
    const int clamped = std::clamp(fps, AnimationSettings::kMinFps, AnimationSettings::kMaxFps);
    return (100 + clamped / 2) / clamped;
}

const QList<QRgb>& boardPalette()
{
    static const QList<QRgb> palette = [] {
        QList<QRgb> colours{qRgb(255, 255, 255)};
        const std::array<QRgb, 5> inks{qRgb(0, 0, 0), qRgb(nonagrid::kGivenColour.red, nonagrid::kGivenColour.green,
                                                             nonagrid::kGivenColour.blue),
                                       qRgb(nonagrid::kPlacedColour.red, nonagrid::kPlacedColour.green,
                                            nonagrid::kPlacedColour.blue),
                                       qRgb(nonagrid::kForcedColour.red, nonagrid::kForcedColour.green,
                                            nonagrid::kForcedColour.blue),
                                       qRgb(220, 40, 40)};
        for (QRgb ink : inks) {
            for (int s = 1; s <= kShades; ++s) {
                const auto mix = [s](int full, int white) { return white + (full - white) * s / kShades; };
                colours << qRgb(mix(qRed(ink), 255), mix(qGreen(ink), 255), mix(qBlue(ink), 255));
            }
        }
        return colours;
    }();
    return palette;
}

QImage toBoardPalette(const QImage& image)
{
    return image.convertToFormat(QImage::Format_Indexed8, boardPalette(), Qt::ThresholdDither);
}

FrameRenderer::FrameRenderer(const ExportSource& source, const PictureLook& chosen)
    : picture(source.picture), explanationFont(source.explanationFont), look(chosen)
{
    if (look.explain) {
        // Two lines, for a long explanation in a narrow picture.
        const QFontMetrics metrics(explanationFont);
        bandHeight = 2 * metrics.lineSpacing() + 12;
    }
}

QSize FrameRenderer::size() const
{
    const QSize shown(picture.size.width(), picture.size.height() + bandHeight);
    if (look.width <= 0 || look.width == shown.width() || shown.width() <= 0)
        return shown;
    return QSize(look.width, std::max(1, int(std::lround(double(shown.height()) * look.width / shown.width()))));
}

QImage FrameRenderer::render(const nonagrid::OrderedSearch& search) const
{
    BoardPicture now = picture;
    const nonagrid::EmptyList& list = search.list();
    for (int p = 0; p < list.count; ++p) {
        const int index = list.entries[p];
        now.board[index].setValue(search.value(index), search.forcedAt(index));
    }
    now.steps = search.stepCount();
    now.solutions = search.solutionCount();
    now.currentCell = search.currentCell();

    QImage image(picture.size.width(), picture.size.height() + bandHeight, QImage::Format_RGB32);
    image.fill(picture.background);
    {
        QPainter painter(&image);
        paintBoardPicture(painter, now, nullptr);
        if (bandHeight > 0) {
            const QRect band(0, picture.size.height(), image.width(), bandHeight);
            painter.fillRect(band, Qt::white);
            painter.setPen(Qt::black);
            painter.setBackgroundMode(Qt::TransparentMode);
            painter.setFont(explanationFont);
            painter.drawText(band.adjusted(10, 6, -10, -6), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                             lastStepText(search));
        }
    }
    const QSize wanted = size();
    if (wanted != image.size())
        return image.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
    return image;
}

std::optional<long long> endsBefore(const nonagrid::OrderedSearch& search, long long step,
                                    const std::atomic<bool>* cancel)
{
    const std::unique_ptr<nonagrid::OrderedSearch> probe = search.clone();
    if (!probe->goToStep(step, cancel))
        return std::nullopt;
    if (probe->stepCount() == step)
        return std::nullopt;
    return probe->stepCount();
}

ExportResult renderAnimation(const ExportSource& source, const AnimationSettings& settings,
                             const std::atomic<bool>& cancel, nonagrid::CountProgress& progress)
{
    const std::unique_ptr<nonagrid::OrderedSearch> search = source.search->clone();
    if (const std::optional<long long> last = endsBefore(*search, settings.to, &cancel))
        return ExportRefusal{ExportRefusal::Kind::PastEnd, *last, {}};
    if (cancel)
        return QByteArray();

    const FrameRenderer renderer(source, settings.look);
    GifWriter gif(renderer.size(), boardPalette());
    const int delay = frameDelay(settings.fps);
    const int pause = std::clamp(settings.pauseMs, 0, AnimationSettings::kMaxPauseMs) / 10;
    const long long frames = settings.frameCount();
    QImage before;
    for (long long i = 0; i < frames && gif.ok(); ++i) {
        if (cancel || !search->goToStep(settings.frameStep(i), &cancel))
            return QByteArray();
        const QImage frame = renderer.render(*search);
        // Only what changed since the frame before; a frame that changed
        // nothing keeps its time with one pixel as it was.
        QRect changed = before.isNull() ? frame.rect() : changedRect(before, frame);
        if (changed.isEmpty())
            changed = QRect(0, 0, 1, 1);
        QImage indexed = toBoardPalette(frame.copy(changed));
        int transparent = NO_TRANSPARENT_COLOR;
        if (!before.isNull()) {
            // Within the rectangle, what did not change is left as it was:
            // long runs of one index, which the GIF's compression shrinks.
            transparent = kUnchanged;
            for (int y = 0; y < changed.height(); ++y) {
                const auto* a = reinterpret_cast<const QRgb*>(before.constScanLine(changed.top() + y)) + changed.left();
                const auto* b = reinterpret_cast<const QRgb*>(frame.constScanLine(changed.top() + y)) + changed.left();
                uchar* line = indexed.scanLine(y);
                for (int x = 0; x < changed.width(); ++x)
                    if (a[x] == b[x])
                        line[x] = uchar(kUnchanged);
            }
        }
        gif.addFrame(indexed, changed.topLeft(), delay + (i + 1 == frames ? pause : 0), transparent);
        before = frame;
        progress.covered = double(i + 1) / double(frames);
    }
    std::optional<QByteArray> bytes = gif.finish();
    if (!bytes)
        return ExportRefusal{ExportRefusal::Kind::Failed, 0, gif.reason};
    return *bytes;
}

QByteArray pngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

ExportResult renderPicture(const ExportSource& source, long long step, const PictureLook& look,
                           const std::atomic<bool>& cancel)
{
    const std::unique_ptr<nonagrid::OrderedSearch> search = source.search->clone();
    if (!search->goToStep(step, &cancel))
        return QByteArray();
    if (search->stepCount() != step)
        return ExportRefusal{ExportRefusal::Kind::PastEnd, search->stepCount(), {}};
    return pngBytes(FrameRenderer(source, look).render(*search));
}

QString refusalText(const ExportRefusal& refusal)
{
    if (refusal.kind == ExportRefusal::Kind::PastEnd)
        return res::translated(res::kExportPastEnd).arg(refusal.lastStep);
    return refusal.reason;
}
