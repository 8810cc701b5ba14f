#pragma once

// The export animation dialog: the stretch of steps, steps per frame,
// frames per second, a pause on the last frame, the size and the
// explanation line. The caller sets settings, runs the dialog, and reads
// settings back only after it was accepted.

#include "animation_export.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

class ExportAnimationDialog : public QDialog {
    Q_OBJECT

public:
    explicit ExportAnimationDialog(QWidget* parent = nullptr);

    AnimationSettings settings;
    int shownWidth = 0; // the board's width as shown, offered for the width box

    // The settings' usual start: the step shown through kDefaultLength steps
    // later, or the search's last step if that is nearer (lastStep: where
    // the search ends, when it ends that soon).
    static AnimationSettings defaults(long long shown, std::optional<long long> lastStep);

    // Shows a refused value's message; a message box unless replaced.
    std::function<void(const QString& message)> showWarning;

    QLineEdit* fromBox() const { return from; }
    QLineEdit* toBox() const { return to; }
    QLineEdit* everyBox() const { return every; }
    QSpinBox* fpsBox() const { return fps; }
    QSpinBox* pauseBox() const { return pause; }
    QRadioButton* asShownButton() const { return asShown; }
    QRadioButton* widthButton() const { return widthChosen; }
    QSpinBox* widthBox() const { return width; }
    QCheckBox* explainBox() const { return explain; }
    QPushButton* okButton() const { return ok; }

    // The boxes into settings; false, after the message and with the box
    // in question selected, when one is refused.
    bool readSettings();
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* from;
    QLineEdit* to;
    QLineEdit* every;
    QSpinBox* fps;
    QSpinBox* pause;
    QRadioButton* asShown;
    QRadioButton* widthChosen;
    QSpinBox* width;
    QCheckBox* explain;
    QPushButton* ok;
    QPushButton* cancel;
};
