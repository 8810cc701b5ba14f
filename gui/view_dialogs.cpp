/*
 * Puts the view's questions and messages on the screen with Qt's dialogs. Those built here take
 * ownerWindow() as their parent, while the two that callers pass in are first moved under it if
 * there is one. The progress window is only shown and control returns at once; the others hold the
 * caller until the user has closed them.
 */
#include "view_dialogs.h"

#include "gotostepdlg.h"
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
    if (auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = details->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        // Must follow the call for all columns, which would undo it; the first column then takes
        // the spare width.
        header->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    // An accepted dialog without a file counts as cancelled, so constFirst() below has an element
    // to return.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString path = dialog.selectedFiles().constFirst();
    return ChosenFile{QFileInfo(path).fileName(), path};
}

bool StandardViewDialogs::chooseFont(QFont& font)
{
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, font, ownerWindow());
    // On cancel the caller's font stays as it was.
    if (ok)
        font = chosen;
    return ok;
}

int StandardViewDialogs::runSimOptions(CSimParamDlg& dialog)
{
    // The flags are passed along because setParent() with a parent alone clears the window flags,
    // and the dialog would then be embedded in the window instead of standing as its own.
    if (QWidget* window = ownerWindow())
        dialog.setParent(window, dialog.windowFlags());
    return dialog.exec();
}

void StandardViewDialogs::popupMenu(QMenu& menu, const QPoint& globalPos) { menu.exec(globalPos); }

int StandardViewDialogs::runGoToStep(CGoToStepDlg& dialog)
{
    if (QWidget* window = ownerWindow())
        dialog.setParent(window, dialog.windowFlags());
    return dialog.exec();
}

void StandardViewDialogs::showProgress(QProgressDialog& progress) { progress.show(); }

void StandardViewDialogs::showMessage(Message kind, const QString& text)
{
    // Any kind other than Error is shown as a warning.
    if (kind == Message::Error)
        QMessageBox::critical(ownerWindow(), res::kAppName, text);
    else
        QMessageBox::warning(ownerWindow(), res::kAppName, text);
}

