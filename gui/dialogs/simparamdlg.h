#pragma once

#include <QDialog>

#include <functional>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Reads the first 63 characters of a box as "%d" reads them: nothing when
// the number is from low to high, else the message that refuses it. value
// takes any number read, in range or not, as the dialog's exchange does.
std::optional<QString> readIntegerBox(const QString& text, int low, int high, int& value);
// The same over 64 bits, for step numbers.
std::optional<QString> readIntegerBox(const QString& text, long long low, long long high, long long& value);

// The simulation options: the step interval, automatic or manual stepping,
// and whether timer steps go on while the main window is inactive. The
// caller fills the three members, runs the dialog, and reads them back only
// after it was accepted.
class CSimParamDlg : public QDialog {
    Q_OBJECT

public:
    explicit CSimParamDlg(QWidget* parent = nullptr);

    int stepInterval = 0;    // milliseconds, StepTimer::kMinInterval to kMaxInterval
    int manualMode = 0;      // index of the checked mode: 0 automatic, 1 manual, -1 neither
    int runInBackground = 0; // 1 when checked

    // Shows a refused value's message; a message box captioned "Nonagrid"
    // unless replaced (tests answer it themselves).
    std::function<void(const QString& message)> showWarning;

    // Moves the members into the controls (saveAndValidate false), or reads
    // and checks the controls into the members. False, after the message and
    // with the focus back in the interval box, when a value is refused.
    bool DoDataExchange(bool saveAndValidate);

    QLineEdit* intervalBox() const { return interval; }
    QRadioButton* autoButton() const { return modeAuto; }
    QRadioButton* manualButton() const { return modeManual; }
    QCheckBox* backgroundBox() const { return background; }
    QPushButton* okButton() const { return ok; }
    QPushButton* cancelButton() const { return cancel; }

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool refuse(const QString& message);

    QRadioButton* modeAuto;
    QRadioButton* modeManual;
    QButtonGroup* modeGroup;
    QLineEdit* interval;
    QPushButton* ok;
    QPushButton* cancel;
    QCheckBox* background;
    bool filled = false;
};
