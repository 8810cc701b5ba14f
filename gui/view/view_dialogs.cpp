#include "view_dialogs.h"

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
    if (auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = details->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString path = dialog.selectedFiles().constFirst();
    return ChosenFile{QFileInfo(path).fileName(), path};
}

bool StandardViewDialogs::chooseFont(QFont& font)
{
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, font, ownerWindow());
    if (ok)
        font = chosen;
    return ok;
}

int StandardViewDialogs::runSimOptions(CSimParamDlg& dialog)
{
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
    if (kind == Message::Error)
        QMessageBox::critical(ownerWindow(), res::kAppName, text);
    else
        QMessageBox::warning(ownerWindow(), res::kAppName, text);
}


void ViewDialogs::showCompare(QDialog& dialog) { dialog.show(); }
std::optional<ViewDialogs::SaveChoice> StandardViewDialogs::savePuzzleFile(const QString& name)
{
    QStringList filters;
    for (const SaveFormat& format : saveFormats())
        filters << res::translated(*format.filter);
    QFileDialog dialog(ownerWindow(), QString(), QDir::current().filePath(name), filters.join(QStringLiteral(";;")));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.resize(900, 560);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const SaveFormat* format = saveFormatOfFilter(dialog.selectedNameFilter());
    if (!format)
        format = &saveFormats().front();
    QString path = dialog.selectedFiles().constFirst();
    if (QFileInfo(path).suffix().isEmpty())
        path += u'.' + QLatin1String(format->suffix);
    return SaveChoice{path, format->format};
}

ViewDialogs::SaveAnswer StandardViewDialogs::askToSave(const QString& name)
{
    QMessageBox box(QMessageBox::Warning, res::kAppName, res::translated(res::kAskToSave).arg(name),
                    QMessageBox::NoButton, ownerWindow());
    QPushButton* save = box.addButton(res::translated(res::kSave), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(res::translated(res::kDontSave), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(res::translated(res::kCancel), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save)
        return SaveAnswer::Save;
    return box.clickedButton() == discard ? SaveAnswer::Discard : SaveAnswer::Cancel;
}

int StandardViewDialogs::runGenerate(CGenerateDlg& dialog)
{
    if (QWidget* window = ownerWindow())
        dialog.setParent(window, dialog.windowFlags());
    return dialog.exec();
}
