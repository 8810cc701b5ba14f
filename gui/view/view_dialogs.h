#pragma once

// The board view's dialogs, as a seam: the view asks through ViewDialogs,
// so that tests can answer in place of a person.

#include "puzzle_writers.h"

#include <QFont>
#include <QPoint>
#include <QString>

#include <optional>

class CGenerateDlg;
class ExportAnimationDialog;
class CGoToStepDlg;
class CSimParamDlg;
class QDialog;
class QMenu;
class QProgressDialog;
class QWidget;

// The modal windows that the view's commands show. The view asks through
// this, so that tests can answer in place of a person.
class ViewDialogs {
public:
    struct ChosenFile {
        QString name; // with its extension, without its folder
        QString path; // full path
    };

    virtual ~ViewDialogs() = default;
    // The puzzle file the user picked, or nothing on cancel.
    virtual std::optional<ChosenFile> openPuzzleFile() = 0;
    // Opens on font; true, with font replaced, on OK.
    virtual bool chooseFont(QFont& font) = 0;
    // Runs the dialog modally: QDialog::Accepted, QDialog::Rejected, or -1
    // when it cannot be shown.
    virtual int runSimOptions(CSimParamDlg& dialog) = 0;
    // Shows the menu at a screen position until an item is chosen or it is
    // dismissed.
    virtual void popupMenu(QMenu& menu, const QPoint& globalPos) = 0;
    // A message box captioned with the program's name, until it is closed.
    enum class Message { Error, Warning };
    virtual void showMessage(Message kind, const QString& text) = 0;
    // Runs the go-to-step dialog modally: QDialog::Accepted or Rejected.
    virtual int runGoToStep(CGoToStepDlg& dialog) = 0;
    // Shows the progress of a long jump; it stays up, over the main window,
    // until the jump ends or its Cancel is pressed.
    virtual void showProgress(QProgressDialog& progress) = 0;
    // Shows the comparison of the search orders, modeless over the main
    // window; it deletes itself once closed.
    virtual void showCompare(QDialog& dialog);

    struct SaveChoice {
        QString path;
        nonagrid::WriteFormat format;
    };
    // What the save dialog opens on: the folder and the file name it offers
    // (path), and the format first chosen.
    struct SaveOffer {
        QString path;
        nonagrid::WriteFormat format = nonagrid::WriteFormat::Line;
    };
    // Where and in which format to save the puzzle, or nothing on cancel. A
    // name typed without an extension gets the chosen format's before the
    // dialog asks whether to replace a file of that name.
    virtual std::optional<SaveChoice> savePuzzleFile(const SaveOffer& offer) = 0;
    // Asked before a save writes over a file in a way the user should know
    // of first: text says why.
    enum class ReplaceAnswer { Replace, SaveAs, Cancel };
    virtual ReplaceAnswer askBeforeReplacing(const QString& text) = 0;
    // Whether to save the edited puzzle named name before it is left.
    enum class SaveAnswer { Save, Discard, Cancel };
    virtual SaveAnswer askToSave(const QString& name) = 0;
    // Runs the generator's dialog modally: QDialog::Accepted or Rejected.
    virtual int runGenerate(CGenerateDlg& dialog) = 0;
    // Runs the export animation dialog modally: QDialog::Accepted or Rejected.
    virtual int runExportAnimation(ExportAnimationDialog& dialog) = 0;
    // The file to export a GIF animation or a PNG picture to, offered as
    // name, or nothing on cancel.
    enum class ExportKind { Animation, Picture };
    virtual std::optional<QString> exportFile(ExportKind kind, const QString& name) = 0;
};

// The platform's own dialogs, owned by the main window once it is shown, so
// that they stand centred over it.
class StandardViewDialogs : public ViewDialogs {
public:
    QWidget* owner = nullptr; // any widget of the main window

    std::optional<ChosenFile> openPuzzleFile() override;
    bool chooseFont(QFont& font) override;
    int runSimOptions(CSimParamDlg& dialog) override;
    void popupMenu(QMenu& menu, const QPoint& globalPos) override;
    void showMessage(Message kind, const QString& text) override;
    int runGoToStep(CGoToStepDlg& dialog) override;
    void showProgress(QProgressDialog& progress) override;
    std::optional<SaveChoice> savePuzzleFile(const SaveOffer& offer) override;
    ReplaceAnswer askBeforeReplacing(const QString& text) override;
    SaveAnswer askToSave(const QString& name) override;
    int runGenerate(CGenerateDlg& dialog) override;
    int runExportAnimation(ExportAnimationDialog& dialog) override;
    std::optional<QString> exportFile(ExportKind kind, const QString& name) override;

private:
    QWidget* ownerWindow() const;
};

