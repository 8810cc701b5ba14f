#pragma once

#include <QDialog>

#include <functional>

class QLineEdit;
class QPushButton;

// Asks for the step to go to. The caller sets step to the current one, runs
// the dialog, and reads step back only after it was accepted.
class CGoToStepDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int kMaxStep = 2147483647;

    explicit CGoToStepDlg(QWidget* parent = nullptr);

    long long step = 0;

    // Shows a refused value's message; a message box captioned "Nonagrid"
    // unless replaced.
    std::function<void(const QString& message)> showWarning;

    QLineEdit* stepBox() const { return box; }
    QPushButton* okButton() const { return ok; }
    QPushButton* cancelButton() const { return cancel; }

    // Reads the box as the options dialog reads its interval: an integer
    // from 0 to kMaxStep. False, after the message and with the text
    // selected, when it is refused.
    bool readStep();
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* box;
    QPushButton* ok;
    QPushButton* cancel;
};
