#include "childview.h"

// The board view's pictures: a stretch of its search as an animated GIF,
// the board as shown as a PNG file or on the clipboard.

#include "animation_export.h"
#include "export_dialog.h"
#include "puzzle_saving.h"
#include "resources.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QPainter>

std::unique_ptr<nonagrid::OrderedSearch> CChildView::searchCopy() const { return search.snapshot(); }

ExportSource CChildView::exportSource() const
{
    return ExportSource{picture(), searchCopy(), QApplication::font()};
}

QImage CChildView::clientImage()
{
    QImage image(clientSize(), QImage::Format_RGB32);
    image.fill(palette().color(backgroundRole()));
    QPainter painter(&image);
    paintClient(painter);
    return image;
}

namespace {

// The name an export is offered under: the puzzle's file with the kind's
// extension.
QString exportName(const QString& file, const char* suffix)
{
    const QString stem = QFileInfo(file).completeBaseName();
    return (stem.isEmpty() ? QStringLiteral("nonagrid") : stem) + u'.' + QLatin1String(suffix);
}

} // namespace

void CChildView::OnExportAnimation()
{
    // The search drawn is the one of the puzzle shown: edit mode ends first.
    if (!leaveEditMode())
        return;
    ExportSource source = exportSource();
    // The stretch starts at the step shown and ends 100 steps later, or
    // where the search ends if that is nearer.
    const long long shown = source.search->stepCount();
    ExportAnimationDialog dialog(this);
    dialog.settings =
        ExportAnimationDialog::defaults(shown, endsBefore(*source.search, shown + AnimationSettings::kDefaultLength));
    dialog.shownWidth = clientSize().width();
    if (dialogs->runExportAnimation(dialog) != QDialog::Accepted)
        return;
    const AnimationSettings settings = dialog.settings;
    const std::optional<QString> path = dialogs->exportFile(ViewDialogs::ExportKind::Animation,
                                                            exportName(shownFile, "gif"));
    if (!path)
        return;
    ExportResult result;
    const bool done = job.run(
        [&](const std::atomic<bool>& cancel, nonagrid::CountProgress& progress) {
            result = renderAnimation(source, settings, cancel, progress);
            return !cancel;
        },
        res::translated(res::kExportProgress));
    if (!done)
        return; // cancelled: nothing written
    if (const auto* refusal = std::get_if<ExportRefusal>(&result)) {
        dialogs->showMessage(ViewDialogs::Message::Error, refusalText(*refusal));
        return;
    }
    if (const std::optional<QString> failed = writeWholeFile(*path, std::get<QByteArray>(result)))
        dialogs->showMessage(ViewDialogs::Message::Error,
                             res::translated(res::kCannotExport).arg(QFileInfo(*path).fileName(), *failed));
}

void CChildView::OnExportPicture()
{
    const QByteArray bytes = pngBytes(clientImage());
    const std::optional<QString> path = dialogs->exportFile(ViewDialogs::ExportKind::Picture,
                                                            exportName(shownFile, "png"));
    if (!path)
        return;
    if (const std::optional<QString> failed = writeWholeFile(*path, bytes))
        dialogs->showMessage(ViewDialogs::Message::Error,
                             res::translated(res::kCannotExport).arg(QFileInfo(*path).fileName(), *failed));
}

void CChildView::OnCopyPicture() { QApplication::clipboard()->setImage(clientImage()); }
