#pragma once

#include <QDialog>

#include <functional>
#include <limits>

class QLabel;
class QLineEdit;
class QPushButton;

// Asks for the step to go to. The caller sets step to the current one, runs
// the dialog, and reads step back only after it was accepted.
class CGoToStepDlg : public QDialog {
    Q_OBJECT

public:
    // The search's counters are 64-bit, and so is the box.
    static constexpr long long kMaxStep = std::numeric_limits<long long>::max();

    explicit CGoToStepDlg(QWidget* parent = nullptr);

    long long step = 0;
    // The search's last step when it is known (the search has been to its
    // end); -1 when not. The box then takes no step past it.
    long long lastStep = -1;

    // Shows a refused value's message; a message box captioned "Nonagrid"
    // unless replaced.
    std::function<void(const QString& message)> showWarning;

    QLineEdit* stepBox() const { return box; }
    QPushButton* okButton() const { return ok; }
    QPushButton* cancelButton() const { return cancel; }

    // Reads the box as the options dialog reads its interval: an integer
    // from 0 to the last step, or where that is not known to kMaxStep,
    // which any step the search reaches fits. False, after the message and
    // with the text selected, when it is refused.
    bool readStep();
    // The label before the box: the range of steps it takes.
    QString labelText() const;
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* label;
    QLineEdit* box;
    QPushButton* ok;
    QPushButton* cancel;
};
