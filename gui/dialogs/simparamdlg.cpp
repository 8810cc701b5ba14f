/*
 * Runs the dialog that edits the step interval, the stepping mode and the background option, and
 * reads integers out of text boxes. The first show copies the public members into the controls;
 * accepting copies the controls back through the same exchange function, and a refused interval
 * keeps the dialog open. The integer reader works in 64 bits, and the int version narrows its
 * result.
 */
#include "simparamdlg.h"

#include "scan_number.h"
#include "dialog_frame.h"
#include "resources.h"
#include "step_timer.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <limits>

namespace {

constexpr int kMinInterval = StepTimer::kMinInterval;
constexpr int kMaxInterval = StepTimer::kMaxInterval;
constexpr int kReadLength = 63; // characters of the box that are read

} // namespace

// Reading stops at the first character that is not a digit, so "12abc" gives 12. value stays as it
// was when no digit is found or the number overflows 64 bits.
std::optional<QString> readIntegerBox(const QString& text, long long low, long long high, long long& value)
{
    // As "%d" reads, but into 64 bits: blanks, a sign, then digits.
    const QString read = text.left(kReadLength);
    const auto outOfRange = [low, high] { return res::translated(res::kEnterIntegerBetween).arg(low).arg(high); };
    qsizetype i = 0;
    while (i < read.size() && nonagrid::isSpaceChar(read[i].unicode()))
        ++i;
    bool negative = false;
    if (i < read.size() && (read[i] == u'+' || read[i] == u'-'))
        negative = read[i++] == u'-';
    if (i >= read.size() || !nonagrid::isDigitChar(read[i].unicode()))
        return res::translated(res::kEnterInteger);
    // Accumulated negatively, so that the lowest value itself can be read.
    long long n = 0;
    for (; i < read.size() && nonagrid::isDigitChar(read[i].unicode()); ++i) {
        const int digit = read[i].unicode() - '0';
        // Tests before multiplying, since signed overflow is undefined. The division truncates
        // toward zero: with n at -922337203685477580 a digit of 8 still fits and gives the lowest
        // value, while a 9 is refused.
        if (n < (std::numeric_limits<long long>::min() + digit) / 10)
            return outOfRange();
        n = n * 10 - digit;
    }
    if (!negative) {
        // The lowest value has no positive counterpart, so 9223372036854775808 without a minus
        // must be refused before the negation overflows.
        if (n == std::numeric_limits<long long>::min())
            return outOfRange();
        n = -n;
    }
    // Stored before the range check, so the caller gets an out-of-range number together with its
    // refusal.
    value = n;
    if (value < low || value > high)
        return outOfRange();
    return std::nullopt;
}

std::optional<QString> readIntegerBox(const QString& text, int low, int high, int& value)
{
    // A number past an int is refused as "%d" refuses it, value untouched.
    long long wide = value;
    // The long long argument selects the 64-bit overload. wide starts as value, so text without a
    // number writes the same value back, while 5000000000 does not fit and leaves value alone.
    const std::optional<QString> refusal = readIntegerBox(text, low, high, wide);
    if (wide >= std::numeric_limits<int>::min() && wide <= std::numeric_limits<int>::max())
        value = static_cast<int>(wide);
    return refusal;
}

CSimParamDlg::CSimParamDlg(QWidget* parent)
    : QDialog(parent),
      modeAuto(new QRadioButton(res::translated(res::kModeAuto), this)),
      modeManual(new QRadioButton(res::translated(res::kModeManual), this)),
      modeGroup(new QButtonGroup(this)),
      interval(new QLineEdit(this)),
      ok(new QPushButton(res::translated(res::kOk), this)),
      cancel(new QPushButton(res::translated(res::kCancel), this)),
      background(new QCheckBox(res::translated(res::kBackground), this))
{
    setUpDialog(*this, res::translated(res::kSimCaption));

    // The ids are the values of manualMode, which lets the exchange store checkedId() directly.
    modeGroup->addButton(modeAuto, 0);
    modeGroup->addButton(modeManual, 1);
    // The mode buttons are chosen with the mouse; Tab never stops on them.
    modeAuto->setFocusPolicy(Qt::NoFocus);
    modeManual->setFocusPolicy(Qt::NoFocus);

    ok->setAutoDefault(true);
    // Push buttons in a QDialog are auto-default unless told otherwise; cleared so that Cancel
    // does not become the Enter button on taking the focus.
    cancel->setAutoDefault(false);

    auto* grid = new QGridLayout;
    grid->addWidget(modeAuto, 0, 0);
    grid->addWidget(new QLabel(res::translated(res::kHintAuto), this), 0, 1, 1, 2);
    grid->addWidget(new QLabel(res::translated(res::kIntervalLabel), this), 1, 1, Qt::AlignRight);
    grid->addWidget(interval, 1, 2);
    grid->addWidget(modeManual, 2, 0);
    grid->addWidget(new QLabel(res::translated(res::kHintManual), this), 2, 1, 1, 2);
    grid->addWidget(background, 3, 0, 1, 3);
    frameDialog(*this, grid, ok, cancel);

    setTabOrder(interval, ok);
    setTabOrder(ok, cancel);
    setTabOrder(cancel, background);

    showWarning = warningBoxOver(this);
}

void CSimParamDlg::showEvent(QShowEvent* event)
{
    // Filled once only, so showing the dialog again keeps what was typed; members changed after
    // the first show need DoDataExchange(false) to reach the controls.
    if (!filled) {
        DoDataExchange(false);
        filled = true;
    }
    QDialog::showEvent(event);
    interval->setFocus(Qt::OtherFocusReason);
    interval->selectAll();
}

// Always returns false, so that the exchange can return its result directly.
bool CSimParamDlg::refuse(const QString& message)
{
    if (showWarning)
        showWarning(message);
    interval->setFocus(Qt::OtherFocusReason);
    interval->selectAll();
    return false;
}

bool CSimParamDlg::DoDataExchange(bool saveAndValidate)
{
    if (!saveAndValidate) {
        interval->setText(QString::number(stepInterval));
        modeAuto->setChecked(manualMode == 0);
        modeManual->setChecked(manualMode == 1);
        if (manualMode != 0 && manualMode != 1) {
            // An exclusive group will not uncheck its last button by itself.
            modeGroup->setExclusive(false);
            modeAuto->setChecked(false);
            modeManual->setChecked(false);
            modeGroup->setExclusive(true);
        }
        background->setChecked(runInBackground == 1);
        return true;
    }

    // The interval is read first, and a refusal leaves the mode and background members unchanged.
    // stepInterval may already hold the refused number, though.
    if (const std::optional<QString> refusal = readIntegerBox(interval->text(), kMinInterval, kMaxInterval, stepInterval))
        return refuse(*refusal);

    manualMode = modeGroup->checkedId(); // -1 when neither is checked
    runInBackground = background->isChecked() ? 1 : 0;
    return true;
}

void CSimParamDlg::accept()
{
    if (DoDataExchange(true))
        QDialog::accept();
}
