/*
 * Drives the simulation parameter dialog by keys and clicks, and checks what it shows, what it
 * refuses and what it hands back. Most tests use an OpenDialog, which sets the caller's values,
 * opens without blocking and collects warnings; they wait on ready() first, because focus and key
 * events need an active window. They then edit the controls, leave by OK, Enter, Esc or Cancel,
 * and compare the dialog's public fields with what went in. The last test goes through CChildView
 * instead, to see that a cancelled dialog changes nothing there.
 */
#include "childview.h"
#include "gui_fixtures.h"
#include "simparamdlg.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

// Expected when the text starts with a number outside the range, even one too large for an int.
const QString kRangeMessage = QStringLiteral("輸入 0 和 10000 之間的整數。");
// Expected when no number can be read at the start: an empty box, ms250 or a sign alone.
const QString kIntegerMessage = QStringLiteral("輸入整數。");

// A dialog shown without blocking, its warnings recorded instead of shown.
struct OpenDialog {
    CSimParamDlg dialog;
    QStringList warnings;

    // The fields are filled before open(), so that the controls can be checked against them. The
    // warning handler captures this, so the object must stay where it was built and not be copied.
    explicit OpenDialog(int interval = 200, int mode = 0, int background = 0)
    {
        dialog.stepInterval = interval;
        dialog.manualMode = mode;
        dialog.runInBackground = background;
        dialog.showWarning = [this](const QString& message) { warnings << message; };
        dialog.open();
        dialog.activateWindow();
    }
    bool ready() { return QTest::qWaitForWindowActive(&dialog); }
    // Clears first, because the box opens with the caller's interval and the keys would add to it.
    // Empty text sends no key and leaves the box empty.
    void type(const QString& text)
    {
        dialog.intervalBox()->clear();
        QTest::keyClicks(dialog.intervalBox(), text);
    }
};

} // namespace

// Qt Test runs a slot once for each row that its namesake ending in _data adds.
class SimParamDlgTest : public QObject {
    Q_OBJECT

private slots:
    void captionAndTexts();
    void opensOnTheCallersValues_data();
    void opensOnTheCallersValues();
    void intervalOnOk_data();
    void intervalOnOk();
    void modeAndBackgroundReadOnOk();
    void enterInTheBoxActsAsOk();
    void escAndCancelReadNothing();
    void tabSkipsTheModeButtons();
    void cancelAfterARefusedOkLeavesTheViewAlone();
};

void SimParamDlgTest::captionAndTexts()
{
    CSimParamDlg dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("模擬參數設定"));
    QCOMPARE(dialog.autoButton()->text(), QStringLiteral("自動操作"));
    QCOMPARE(dialog.manualButton()->text(), QStringLiteral("手動操作"));
    QCOMPARE(dialog.backgroundBox()->text(), QStringLiteral("允許背景執行"));
    QCOMPARE(dialog.okButton()->text(), QStringLiteral("確定"));
    QCOMPARE(dialog.cancelButton()->text(), QStringLiteral("取消"));
    QVERIFY(dialog.okButton()->isDefault());
    QStringList labels;
    for (QLabel* label : dialog.findChildren<QLabel*>())
        labels << label->text();
    // The order of the child labels is of no interest, so both lists are sorted. Comparing whole
    // lists also catches an extra label.
    labels.sort();
    QStringList expected{"... 點選滑鼠左鍵 開始/結束", "... <space>: 下一步", "步驟間格 (ms)"};
    expected.sort();
    QCOMPARE(labels, expected);
}

void SimParamDlgTest::opensOnTheCallersValues_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("background");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("autoChecked");
    QTest::addColumn<bool>("manualChecked");
    QTest::newRow("defaults") << 200 << 0 << 0 << "200" << true << false;
    QTest::newRow("manual, background") << 35 << 1 << 1 << "35" << false << true;
    QTest::newRow("out of range shown as it is") << 20000 << 0 << 0 << "20000" << true << false;
    // A mode other than 0 and 1 leaves both radio buttons unchecked.
    QTest::newRow("no mode") << 10 << 4 << 0 << "10" << false << false;
}

void SimParamDlgTest::opensOnTheCallersValues()
{
    QFETCH(int, interval);
    QFETCH(int, mode);
    QFETCH(int, background);
    QFETCH(QString, shown);
    QFETCH(bool, autoChecked);
    QFETCH(bool, manualChecked);
    OpenDialog d(interval, mode, background);
    QVERIFY(d.ready());
    QCOMPARE(d.dialog.intervalBox()->text(), shown);
    QCOMPARE(d.dialog.autoButton()->isChecked(), autoChecked);
    QCOMPARE(d.dialog.manualButton()->isChecked(), manualChecked);
    QCOMPARE(d.dialog.backgroundBox()->isChecked(), background == 1);
    QVERIFY(d.dialog.intervalBox()->hasFocus());
    QVERIFY(d.warnings.isEmpty());
}

// The number is read from the front of the text, so 250ms gives 250. In the refused rows the
// interval is not compared and its 0 only fills the column.
void SimParamDlgTest::intervalOnOk_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("interval");
    QTest::addColumn<QString>("message");
    QTest::newRow("0") << "0" << true << 0 << QString();
    QTest::newRow("10000") << "10000" << true << 10000 << QString();
    QTest::newRow("leading blanks") << "  250" << true << 250 << QString();
    QTest::newRow("plus sign") << "+250" << true << 250 << QString();
    QTest::newRow("letters after") << "250ms" << true << 250 << QString();
    QTest::newRow("10001") << "10001" << false << 0 << kRangeMessage;
    QTest::newRow("-1") << "-1" << false << 0 << kRangeMessage;
    // Overflow counts as out of range, not as a missing integer.
    QTest::newRow("beyond int") << "99999999999" << false << 0 << kRangeMessage;
    QTest::newRow("empty") << "" << false << 0 << kIntegerMessage;
    QTest::newRow("letters first") << "ms250" << false << 0 << kIntegerMessage;
    QTest::newRow("sign alone") << "-" << false << 0 << kIntegerMessage;
}

void SimParamDlgTest::intervalOnOk()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(int, interval);
    QFETCH(QString, message);
    OpenDialog d;
    QVERIFY(d.ready());
    d.type(typed);
    d.dialog.okButton()->click();
    if (accepted) {
        QVERIFY(!d.dialog.isVisible());
        QCOMPARE(d.dialog.result(), int(QDialog::Accepted));
        QCOMPARE(d.dialog.stepInterval, interval);
        QVERIFY(d.warnings.isEmpty());
        return;
    }
    // A refusal gives exactly one warning and selects the whole text, so that the next key
    // replaces it.
    QCOMPARE(d.warnings, QStringList{message});
    QVERIFY(d.dialog.isVisible()); // still open
    QVERIFY(d.dialog.intervalBox()->hasFocus());
    QCOMPARE(d.dialog.intervalBox()->selectedText(), typed);
}

void SimParamDlgTest::modeAndBackgroundReadOnOk()
{
    struct Case {
        int initialMode;
        // The accessor of the button to click; null clicks none and leaves the buttons as the
        // initial mode set them.
        QRadioButton* (CSimParamDlg::*click)() const;
        bool checkBackground;
        int mode;
        int background;
    };
    // OK derives the mode from the buttons: starting at 7 with nothing clicked, it stores -1 and
    // does not keep the 7.
    const Case cases[] = {
        {0, &CSimParamDlg::manualButton, true, 1, 1},
        {1, &CSimParamDlg::autoButton, false, 0, 0},
        {7, nullptr, false, -1, 0}, // neither checked
    };
    for (const Case& c : cases) {
        OpenDialog d(200, c.initialMode, 0);
        QVERIFY(d.ready());
        if (c.click)
            QTest::mouseClick((d.dialog.*c.click)(), Qt::LeftButton);
        // Clicks near the left edge, because the middle of a wide check box can lie outside the
        // part that reacts.
        if (c.checkBackground)
            QTest::mouseClick(d.dialog.backgroundBox(), Qt::LeftButton, {}, QPoint(5, 5));
        d.dialog.okButton()->click();
        QCOMPARE(d.dialog.result(), int(QDialog::Accepted));
        QCOMPARE(d.dialog.manualMode, c.mode);
        QCOMPARE(d.dialog.runInBackground, c.background);
    }
}

void SimParamDlgTest::enterInTheBoxActsAsOk()
{
    OpenDialog d;
    QVERIFY(d.ready());
    d.type(QStringLiteral("75"));
    QTest::keyClick(d.dialog.intervalBox(), Qt::Key_Return);
    QTRY_VERIFY(!d.dialog.isVisible());
    QCOMPARE(d.dialog.result(), int(QDialog::Accepted));
    QCOMPARE(d.dialog.stepInterval, 75);
}

// Both ways out are tried after edits that would show if they were read: abc would raise a
// warning, and the click on the manual button would turn mode 0 into 1.
void SimParamDlgTest::escAndCancelReadNothing()
{
    for (bool useEsc : {true, false}) {
        OpenDialog d(200, 0, 0);
        QVERIFY(d.ready());
        d.type(QStringLiteral("abc")); // would be refused if it were read
        QTest::mouseClick(d.dialog.manualButton(), Qt::LeftButton);
        if (useEsc)
            QTest::keyClick(&d.dialog, Qt::Key_Escape);
        else
            d.dialog.cancelButton()->click();
        QTRY_VERIFY(!d.dialog.isVisible());
        QCOMPARE(d.dialog.result(), int(QDialog::Rejected));
        QVERIFY(d.warnings.isEmpty());
        QCOMPARE(d.dialog.stepInterval, 200);
        QCOMPARE(d.dialog.manualMode, 0);
    }
}

// Four tabs from the interval box must lead back to it. A mode button in the chain would take the
// focus at some step and fail the comparison.
void SimParamDlgTest::tabSkipsTheModeButtons()
{
    OpenDialog d;
    QVERIFY(d.ready());
    const QList<QWidget*> order{d.dialog.okButton(), d.dialog.cancelButton(), d.dialog.backgroundBox(),
                                d.dialog.intervalBox()};
    QCOMPARE(QApplication::focusWidget(), d.dialog.intervalBox());
    for (QWidget* next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
}

void SimParamDlgTest::cancelAfterARefusedOkLeavesTheViewAlone()
{
    // Declared before the view, so that it outlives the view that is given its address.
    ScriptedDialogs dialogs;
    CChildView view;
    view.setDialogs(&dialogs);
    view.stepInterval = 300;
    view.manualMode = 1;
    QStringList warnings;
    // Plays the user while OnSimOptions() runs: an out-of-range interval is refused, then the
    // dialog is cancelled, so the view receives a rejected result.
    dialogs.optionsAnswer = [&](CSimParamDlg& dialog) {
        dialog.showWarning = [&](const QString& m) { warnings << m; };
        dialog.open();
        dialog.intervalBox()->setText(QStringLiteral("10001"));
        dialog.okButton()->click(); // refused, still open
        dialog.cancelButton()->click();
        return dialog.result();
    };
    view.OnSimOptions();
    QCOMPARE(warnings, QStringList{kRangeMessage});
    // 300 and 1 differ from a new view's 200 and 0, so a reset to the defaults would be noticed
    // too.
    QCOMPARE(view.stepInterval, 300);
    QCOMPARE(view.manualMode, 1);
}

QTEST_MAIN(SimParamDlgTest)
#include "simparamdlg_test.moc"
