/*
 * Puts up the real dialogs behind the view's requests and turns what the user did into plain
 * answers: a path, a format, an enum value or a dialog code. Each dialog takes its parent from
 * ownerWindow(). The file dialogs are built here, run modally and read afterwards, with an empty
 * result on cancel; the program's own dialogs arrive ready made and are only given a parent and
 * run. Saving leans on the format table, which maps between filter texts, formats and suffixes.
 */
#include "view_dialogs.h"

#include "export_dialog.h"
#include "generatedlg.h"
#include "gotostepdlg.h"
#include "puzzle_saving.h"
#include "resources.h"
#include "simparamdlg.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QHeaderView>
#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTreeView>

QWidget* StandardViewDialogs::ownerWindow() const
{
    // Before the frame is shown (the file dialog at start) there is no owner.
    QWidget* window = owner ? owner->window() : nullptr;
    return window && window->isVisible() ? window : nullptr;
}

std::optional<ViewDialogs::ChosenFile> StandardViewDialogs::openPuzzleFile()
{
    QFileDialog dialog(ownerWindow(), QString(), QDir::current().filePath(QStringLiteral("data")),
                       res::translatedFilters(res::kPuzzleFilters));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.selectNameFilter(res::translated(res::kSudokuFilter));
    // Big enough, and its columns wide enough, that name, size, type and
    // date read whole (Qt's own dialog; a platform's native one sizes itself).
    dialog.resize(900, 560);
    // Found by the object name of the detail view in Qt's own dialog. Where there is no such
    // child, the columns are left alone.
    if (auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = details->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        // Must follow the call for all sections, which would otherwise undo it. The name column
        // takes the spare width, and the last column no longer does.
        header->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    // The list is tested as well, because constFirst() needs at least one entry.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString path = dialog.selectedFiles().constFirst();
    return ChosenFile{QFileInfo(path).fileName(), path};
}

bool StandardViewDialogs::chooseFont(QFont& font)
{
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, font, ownerWindow());
    // On cancel the caller's font stays untouched.
    if (ok)
        font = chosen;
    return ok;
}

int StandardViewDialogs::runSimOptions(CSimParamDlg& dialog)
{
    // The window flags are passed along because setParent() with a parent alone resets them, and
    // the dialog would become a plain child inside the window.
    if (QWidget* window = ownerWindow())
        dialog.setParent(window, dialog.windowFlags());
    return dialog.exec();
}

// The result of exec() is not needed: the chosen action sends its own triggered signal.
void StandardViewDialogs::popupMenu(QMenu& menu, const QPoint& globalPos) { menu.exec(globalPos); }

int StandardViewDialogs::runGoToStep(CGoToStepDlg& dialog)
{
    if (QWidget* window = ownerWindow())
        dialog.setParent(window, dialog.windowFlags());
    return dialog.exec();
}

// Unlike the exec() calls here, show() returns at once, so the caller can go on with the work
// being shown.
void StandardViewDialogs::showProgress(QProgressDialog& progress) { progress.show(); }

void StandardViewDialogs::showMessage(Message kind, const QString& text)
{
    if (kind == Message::Error)
        QMessageBox::critical(ownerWindow(), res::kAppName, text);
    else
        QMessageBox::warning(ownerWindow(), res::kAppName, text);
}


// StandardViewDialogs does not override this, so it shows the comparison through this body. The
// dialog has to outlive the call, as show() does not wait.
void ViewDialogs::showCompare(QDialog& dialog) { dialog.show(); }
std::optional<ViewDialogs::SaveChoice> StandardViewDialogs::savePuzzleFile(const SaveOffer& offer)
{
    QStringList filters;
    // Starting from the first format keeps chosen valid even if the offered one is not in the
    // table.
    const SaveFormat* chosen = &saveFormats().front();
    for (const SaveFormat& format : saveFormats()) {
        filters << res::translated(*format.filter);
        if (format.format == offer.format)
            chosen = &format;
    }
    QFileDialog dialog(ownerWindow(), QString(), offer.path, filters.join(QStringLiteral(";;")));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.selectNameFilter(res::translated(*chosen->filter));
    // The dialog puts the extension on a name typed without one itself, so
    // that its question before replacing a file asks about the file that
    // will be written.
    dialog.setDefaultSuffix(QLatin1String(chosen->suffix));
    // Keeps the suffix in step when the user picks another filter; the call above covers the
    // filter first shown. A filter that matches no format leaves the suffix as it was.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        if (const SaveFormat* format = saveFormatOfFilter(filter))
            dialog.setDefaultSuffix(QLatin1String(format->suffix));
    });
    dialog.selectFile(QFileInfo(offer.path).fileName());
    dialog.resize(900, 560);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // The dialog gives back only the filter's text, so the format is looked up from it, with the
    // one first offered as the fallback.
    const SaveFormat* format = saveFormatOfFilter(dialog.selectedNameFilter());
    if (!format)
        format = chosen;
    QString path = dialog.selectedFiles().constFirst();
    // Only the part after the last dot counts as the extension: "easy" gets one added, while
    // "my.puzzle" is left as typed.
    if (QFileInfo(path).suffix().isEmpty()) {
        // A platform's own dialog that left the name bare: the extension is
        // put on here, and a file of that name is not replaced unasked.
        path += u'.' + QLatin1String(format->suffix);
        // The dialog asked about the bare name, if at all, so the question is put again for the
        // name now formed. Any answer but Yes gives up the save.
        if (QFileInfo::exists(path) &&
            QMessageBox::question(ownerWindow(), res::kAppName,
                                  res::translated(res::kReplaceNamed).arg(QFileInfo(path).fileName())) !=
                QMessageBox::Yes)
            return std::nullopt;
    }
    return SaveChoice{path, format->format};
}

namespace {

// A warning with a default answer, a destructive one and Cancel (Esc): 0,
// 1 or 2 for the one clicked.
int askWithThreeAnswers(QWidget* owner, const QString& text, const QString& preferred, const QString& destructive)
{
    QMessageBox box(QMessageBox::Warning, res::kAppName, text, QMessageBox::NoButton, owner);
    QPushButton* first = box.addButton(preferred, QMessageBox::AcceptRole);
    QPushButton* second = box.addButton(destructive, QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(res::translated(res::kCancel), QMessageBox::RejectRole);
    box.setDefaultButton(first);
    // Esc and closing the box then count as a click on Cancel, so both end up as 2 below.
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == first ? 0 : box.clickedButton() == second ? 1 : 2;
}

} // namespace

ViewDialogs::ReplaceAnswer StandardViewDialogs::askBeforeReplacing(const QString& text)
{
    // Listed in button order, which differs from the order of the enum: the preferred button, 0,
    // is SaveAs and the destructive one, 1, is Replace. Casting the number to the enum would swap
    // the two.
    constexpr ReplaceAnswer answers[] = {ReplaceAnswer::SaveAs, ReplaceAnswer::Replace, ReplaceAnswer::Cancel};
    return answers[askWithThreeAnswers(ownerWindow(), text, res::translated(res::kSaveAsButton),
                                       res::translated(res::kReplace))];
}

ViewDialogs::SaveAnswer StandardViewDialogs::askToSave(const QString& name)
{
    // The same button order: 0 saves, 1 discards, 2 cancels.
    constexpr SaveAnswer answers[] = {SaveAnswer::Save, SaveAnswer::Discard, SaveAnswer::Cancel};
    return answers[askWithThreeAnswers(ownerWindow(), res::translated(res::kAskToSave).arg(name),
                                       res::translated(res::kSave), res::translated(res::kDontSave))];
}

int StandardViewDialogs::runGenerate(CGenerateDlg& dialog)
{
    if (QWidget* window = ownerWindow())
        dialog.setParent(window, dialog.windowFlags());
    return dialog.exec();
}

int StandardViewDialogs::runExportAnimation(ExportAnimationDialog& dialog)
{
    if (QWidget* window = ownerWindow())
        dialog.setParent(window, dialog.windowFlags());
    return dialog.exec();
}

std::optional<QString> StandardViewDialogs::exportFile(ExportKind kind, const QString& name)
{
    const bool animation = kind == ExportKind::Animation;
    const QString filter = res::translated(animation ? res::kGifFilter : res::kPngFilter);
    QFileDialog dialog(ownerWindow(), QString(), QDir::current().filePath(name), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // With the suffix known to the dialog, a bare name such as "steps" comes back as "steps.gif"
    // for an animation or "steps.png" for a picture.
    dialog.setDefaultSuffix(QLatin1String(animation ? "gif" : "png"));
    dialog.resize(900, 560);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}
