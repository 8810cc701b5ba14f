/*
 * Runs the main frame and its child view through start-up, mouse and key input, timer ticks,
 * loading and the font and options dialogs, and checks the board, search and timer afterwards.
 * Each test builds a Program, which queues the first file dialog's answer and then loads the
 * frame, so a puzzle is either open or declined by the time the test body starts. Most ticks are
 * handed straight to the view instead of waiting for a real timer, which makes step counts exact.
 * Ticks count only while the step timer is on, and they are skipped when the frame has lost the
 * activation, so many tests first make the window active. Further dialog answers have to be queued
 * before the command that asks for them.
 */
#include "gui_fixtures.h"
#include "resources.h"
#include "mainfrm.h"
#include "nonagrid.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QPushButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

namespace {

constexpr int kStepTimer = CChildView::STEP_TIMER_ID;

// A frame built the way the program builds it, its dialogs scripted.
struct Program {
    // Declared before frame so that it outlives it: the view inside the frame is handed its
    // address.
    ScriptedDialogs dialogs;
    CMainFrame frame;
    // Initialised from frame, so it has to stay below it.
    CChildView& view = frame.childView();
    // Starts as true so that the start-up check fails if the file dialog is never asked for.
    bool visibleDuringFileDialog = true;

    // Without an argument the queued answer is an empty one, which stands for a cancelled file
    // dialog.
    explicit Program(std::optional<ViewDialogs::ChosenFile> first = std::nullopt)
    {
        dialogs.files.push_back(first);
        dialogs.onFileDialog = [this] { visibleDuringFileDialog = frame.isVisible(); };
        // The script, its first answer and the hook must be in place before LoadFrame, because
        // loading the frame already asks for a file.
        view.setDialogs(&dialogs);
        frame.LoadFrame();
        // Removed again so that files opened later in a test do not overwrite what was seen at
        // start-up.
        dialogs.onFileDialog = nullptr;
    }
    bool showActive()
    {
        frame.show();
        frame.activateWindow();
        return QTest::qWaitForWindowActive(&frame);
    }
    void ticks(int n)
    {
        // Calls the handler directly without returning to the event loop, so no real timer event
        // can slip in between and n calls are exactly n ticks.
        for (int i = 0; i < n; ++i)
            view.OnTimer(kStepTimer);
    }
    std::string digits() const { return boardDigits(view.board); }
};

} // namespace

class CommandsTest : public QObject {
    Q_OBJECT

private slots:
    void startUpWithAChosenFile();
    void startUpCancelled();
    void clickStartsAndStopsTheTimer();
    void doubleClickTogglesOnce();
    void ticksStepOnlyForTheRunningTimer();
    void realTimerSteps();
    void exhaustionStopsTheTimerAndTheNextClickStartsAnew();
    void spaceStepsInManualModeOnly_data();
    void spaceStepsInManualModeOnly();
    void inactiveFrameSkipsTicksUnlessInBackground();
    void loadingWhileRunningRestartsOnTheNewPuzzle();
    void failedLoadKeepsTheBoardAndItsName();
    void fontChosenAndCancelled();
    void optionsShowTheViewsValuesAndCopyBackOnOk();
    void optionsThatCannotBeShownChangeNothing();
    void keyboardContextMenuOpensOverTheView();
    void steppingWithNothingLoadedTouchesNothing();
};

void CommandsTest::startUpWithAChosenFile()
{
    Program p(chosen("data4_6.txt"));
    QCOMPARE(p.dialogs.fileDialogs, 1);
    QVERIFY(!p.visibleDuringFileDialog); // asked before the main window shows
    QCOMPARE(p.view.puzzleName, QStringLiteral("data4_6.txt"));
    QCOMPARE(p.digits(), fileDigits("data4_6.txt"));
    QCOMPARE(p.view.emptyList.count, 18);
    QVERIFY(p.view.board[0].isGiven());
    QCOMPARE(p.view.search.stepCount(), 0);
    QCOMPARE(p.view.search.solutionCount(), 0);
    QCOMPARE(p.view.timerId, 0);
    QCOMPARE(p.view.fontSpec.family(), QStringLiteral("Tahoma"));
}

void CommandsTest::startUpCancelled()
{
    Program p;
    QCOMPARE(p.dialogs.fileDialogs, 1);
    QVERIFY(p.view.puzzleName.isEmpty());
    QCOMPARE(p.digits(), std::string(81, '0'));
    QCOMPARE(p.view.emptyList.count, 0);
    QCOMPARE(p.view.fontSpec.family(), QStringLiteral("Tahoma"));
}

void CommandsTest::clickStartsAndStopsTheTimer()
{
    Program p(chosen("data4_6.txt"));
    QVERIFY(p.showActive());
    // A click starts and stops the timer in automatic and in manual mode alike; the two clicks
    // fall on different places because the position does not matter.
    for (int manual : {0, 1}) {
        p.view.manualMode = manual;
        QTest::mouseClick(&p.view, Qt::LeftButton, {}, QPoint(30, 30));
        QCOMPARE(p.view.timerId, kStepTimer);
        QTest::mouseClick(&p.view, Qt::LeftButton, {}, QPoint(400, 500));
        QCOMPARE(p.view.timerId, 0);
    }
    QTest::mouseClick(&p.view, Qt::RightButton, {}, QPoint(30, 30));
    QCOMPARE(p.view.timerId, 0);
}

void CommandsTest::doubleClickTogglesOnce()
{
    Program p(chosen("data4_6.txt"));
    QVERIFY(p.showActive());
    // What a window system delivers for a double click: the second press
    // comes as a double-click event.
    auto doubleClick = [&] {
        const QPoint at(50, 50);
        QTest::mousePress(&p.view, Qt::LeftButton, {}, at);
        QTest::mouseRelease(&p.view, Qt::LeftButton, {}, at);
        QMouseEvent second(QEvent::MouseButtonDblClick, at, p.view.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                           Qt::NoModifier);
        // Sent by hand so that the view gets exactly press, release, double click, release. If the
        // press and the double click both toggled the timer, it would be off again after one
        // double click.
        QCoreApplication::sendEvent(&p.view, &second);
        QTest::mouseRelease(&p.view, Qt::LeftButton, {}, at);
    };
    doubleClick();
    QCOMPARE(p.view.timerId, kStepTimer);
    doubleClick();
    QCOMPARE(p.view.timerId, 0);
}

void CommandsTest::ticksStepOnlyForTheRunningTimer()
{
    Program p(chosen("data4_6.txt"));
    QVERIFY(p.showActive());
    p.ticks(3); // no timer runs: these are stale
    QCOMPARE(p.view.search.stepCount(), 0);
    p.view.OnLButtonDown();
    p.ticks(5);
    QCOMPARE(p.view.search.stepCount(), 5);
    // The handler has to compare the id and not only ask whether a timer is running, since the
    // step timer is on at this point.
    p.view.OnTimer(kStepTimer + 1); // somebody else's timer
    QCOMPARE(p.view.search.stepCount(), 5);
    p.view.OnLButtonDown();
    p.ticks(2);
    QCOMPARE(p.view.search.stepCount(), 5);
}

void CommandsTest::realTimerSteps()
{
    Program p(chosen("data4_6.txt"));
    QVERIFY(p.showActive());
    p.view.stepInterval = 0; // raised to the 10 ms minimum
    p.view.OnLButtonDown();
    // Waits in the event loop for real timer events. Three steps show that the timer repeats and
    // did not fire just once.
    QTRY_VERIFY_WITH_TIMEOUT(p.view.search.stepCount() >= 3, 10000);
    p.view.OnLButtonDown();
    const int stopped = p.view.search.stepCount();
    // Ten times the 10 ms interval, long enough for a timer that is still running to show up in
    // the count.
    QTest::qWait(100);
    QCOMPARE(p.view.search.stepCount(), stopped);
}

void CommandsTest::exhaustionStopsTheTimerAndTheNextClickStartsAnew()
{
    Program p(chosen("data4_6.txt"));
    QVERIFY(p.showActive());
    const std::string loaded = p.digits();
    p.view.OnLButtonDown();
    int ticks = 0;
    // The limit of 10000 ends the loop if the search fails to stop its timer; the count below
    // would then not match.
    while (p.view.timerId != 0 && ticks < 10000) {
        p.view.OnTimer(kStepTimer);
        ++ticks;
    }
    // That is 96 - 1 - 2 = 93 ticks, and the step count after the late tick is the same 93.
    QCOMPARE(ticks, 2 * 48 - 1 - 2); // the recursion makes 48 calls and finds 2 solutions
    // Position -1 is how an exhausted search shows itself; the board is then back to the loaded
    // digits, with nothing left filled in.
    QCOMPARE(listPosition(p.view), -1);
    QCOMPARE(p.view.search.solutionCount(), 2);
    QCOMPARE(p.digits(), loaded);
    p.ticks(1); // the stopped timer's late tick does nothing
    QCOMPARE(p.view.search.stepCount(), ticks);

    // A click on an exhausted search begins a new one, so the step and solution counts start from
    // 0 and the first tick makes them 1 and 0.
    p.view.OnLButtonDown();
    QCOMPARE(p.view.timerId, kStepTimer);
    p.ticks(1);
    QCOMPARE(p.view.search.stepCount(), 1);
    QCOMPARE(p.view.search.solutionCount(), 0);
}

void CommandsTest::spaceStepsInManualModeOnly_data()
{
    QTest::addColumn<int>("manualMode");
    QTest::addColumn<int>("spaces");
    QTest::addColumn<int>("steps");
    QTest::newRow("manual") << 1 << 7 << 7;
    QTest::newRow("automatic") << 0 << 7 << 0;
}

void CommandsTest::spaceStepsInManualModeOnly()
{
    QFETCH(int, manualMode);
    QFETCH(int, spaces);
    QFETCH(int, steps);
    Program p(chosen("data4_6.txt"));
    QVERIFY(p.showActive());
    p.view.manualMode = manualMode;
    // The focus may arrive a little after the activation, so this waits for it. The spaces then go
    // to whichever widget has the focus, as typed keys would.
    QTRY_COMPARE(QApplication::focusWidget(), &p.view); // the frame hands the focus on
    for (int i = 0; i < spaces; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    // Other characters and Return must neither step nor start the timer, so the count stays what
    // the spaces made it.
    QTest::keyClicks(&p.view, QStringLiteral("ab\r"));
    QCOMPARE(p.view.search.stepCount(), steps);
    QCOMPARE(p.view.timerId, 0);
}

void CommandsTest::inactiveFrameSkipsTicksUnlessInBackground()
{
    Program p(chosen("data4_6.txt"));
    QVERIFY(p.showActive());
    p.view.OnLButtonDown();
    p.ticks(2);
    QCOMPARE(p.view.search.stepCount(), 2);

    QWidget other; // another window takes the activation
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    // The frame learns of the lost activation through an event, so the ticks have to wait until it
    // has taken note.
    QTRY_COMPARE(p.frame.getIsActive(), 0);
    p.ticks(4);
    QCOMPARE(p.view.search.stepCount(), 2);
    QCOMPARE(p.view.timerId, kStepTimer); // paused, not stopped

    // With this set the activation no longer matters: the four ticks count and take the total from
    // 2 to 6.
    p.view.runInBackground = 1;
    p.ticks(4);
    QCOMPARE(p.view.search.stepCount(), 6);

    // Switched off again before the frame is reactivated, so that the seventh step is due to the
    // activation alone.
    p.view.runInBackground = 0;
    p.frame.activateWindow();
    QTRY_COMPARE(p.frame.getIsActive(), 1);
    p.ticks(1);
    QCOMPARE(p.view.search.stepCount(), 7);
}

void CommandsTest::loadingWhileRunningRestartsOnTheNewPuzzle()
{
    Program p(chosen("data4_6.txt"));
    QVERIFY(p.showActive());
    p.view.OnLButtonDown();
    p.ticks(9);
    p.dialogs.files.push_back(chosen("four-solutions.txt"));
    p.view.OnOpenPuzzle();
    QCOMPARE(p.view.puzzleName, QStringLiteral("four-solutions.txt"));
    QCOMPARE(p.digits(), fileDigits("four-solutions.txt"));
    QCOMPARE(p.view.timerId, kStepTimer); // a load leaves the timer running
    QCOMPARE(p.view.search.stepCount(), 0);
    p.ticks(1);
    QCOMPARE(p.view.search.stepCount(), 1);
    // The new search has taken one step, from the first entry of the new puzzle's empty list to
    // the second.
    QCOMPARE(listPosition(p.view), 1);
}

void CommandsTest::failedLoadKeepsTheBoardAndItsName()
{
    Program p(chosen("data4_6.txt"));
    // The search is started and moved on first, so that the test can tell an untouched search from
    // one reloaded or reset: the count must still be 4 after the failure.
    p.view.OnLButtonDown();
    p.ticks(4);
    const std::string before = p.digits();
    // The reason follows on the same line, as the system gives it, so that
    // it is out while the box waits.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("cannot open the file .*missing\\.txt!! \\(No such file or directory\\)$"));
    p.dialogs.files.push_back(ViewDialogs::ChosenFile{"missing.txt", dataFile("missing.txt")});
    p.view.OnOpenPuzzle();
    QCOMPARE(p.dialogs.messages.size(), 1);
    QCOMPARE(p.dialogs.messages.back().text, QStringLiteral("無法開啟檔案 missing.txt。（No such file or directory）"));
    QCOMPARE(p.view.puzzleName, QStringLiteral("data4_6.txt"));
    QCOMPARE(p.digits(), before);
    QCOMPARE(p.view.search.stepCount(), 4);

    p.dialogs.files.push_back(std::nullopt); // cancelled: nothing changes either
    p.view.OnOpenPuzzle();
    QCOMPARE(p.view.puzzleName, QStringLiteral("data4_6.txt"));
    QCOMPARE(p.view.search.stepCount(), 4);
}

void CommandsTest::fontChosenAndCancelled()
{
    Program p;
    QFont chosenFont(QStringLiteral("DejaVu Serif"));
    chosenFont.setPixelSize(20);
    chosenFont.setUnderline(true);
    chosenFont.setStrikeOut(true);
    // Stands in for the font dialog: it writes the choice into the font it is given and returns
    // true for OK.
    p.dialogs.fontAnswer = [&](QFont& font) {
        font = chosenFont;
        return true;
    };
    p.view.OnChooseFont();
    QCOMPARE(p.dialogs.fontOffered.family(), QStringLiteral("Tahoma"));
    QCOMPARE(p.view.fontSpec, chosenFont);

    // Cancel keeps the font chosen before; the dialog opened on it.
    p.dialogs.fontAnswer = [](QFont& font) {
        // The dialog changes the font and then reports Cancel, so the view must take the font over
        // only when the answer is true.
        font = QFont(QStringLiteral("Courier"));
        return false;
    };
    p.view.OnChooseFont();
    QCOMPARE(p.dialogs.fontOffered, chosenFont);
    QCOMPARE(p.view.fontSpec, chosenFont);
}

void CommandsTest::optionsShowTheViewsValuesAndCopyBackOnOk()
{
    Program p(chosen("data4_6.txt"));
    p.view.manualMode = 1;
    p.view.stepInterval = 350;
    // The timer is started so that the check below can show that OK leaves it running.
    p.view.OnLButtonDown();
    bool manualShown = false;
    QString intervalShown;
    // Runs in place of the modal dialog: it opens the dialog without blocking, reads and fills in
    // its widgets, clicks OK and hands back the result the view would have got.
    p.dialogs.optionsAnswer = [&](CSimParamDlg& dialog) {
        dialog.open();
        manualShown = dialog.manualButton()->isChecked();
        intervalShown = dialog.intervalBox()->text();
        dialog.intervalBox()->setText(QStringLiteral("40"));
        dialog.backgroundBox()->setChecked(true);
        dialog.okButton()->click();
        return dialog.result();
    };
    p.view.OnSimOptions();
    QVERIFY(manualShown);
    QCOMPARE(intervalShown, QStringLiteral("350"));
    QCOMPARE(p.view.manualMode, 1); // OK without touching the mode keeps it
    QCOMPARE(p.view.stepInterval, 40);
    QCOMPARE(p.view.runInBackground, 1);
    QCOMPARE(p.view.timerId, kStepTimer); // neither started nor stopped

    // The second round changes the mode alone and again finds the timer running.
    p.dialogs.optionsAnswer = [](CSimParamDlg& dialog) {
        dialog.open();
        dialog.autoButton()->click();
        dialog.okButton()->click();
        return dialog.result();
    };
    p.view.OnSimOptions();
    QCOMPARE(p.view.manualMode, 0);
    QCOMPARE(p.view.timerId, kStepTimer);
}

void CommandsTest::optionsThatCannotBeShownChangeNothing()
{
    Program p;
    p.dialogs.optionsAnswer = [](CSimParamDlg& dialog) {
        dialog.stepInterval = 1; // whatever the dialog holds is not read
        // A result of -1 stands for a dialog that could not be made. The view has to tell it from
        // OK and Cancel and log the warning expected below.
        return -1;
    };
    QTest::ignoreMessage(QtWarningMsg, "Sim Param Dialog box could not be created!");
    p.view.OnSimOptions();
    // 200 is the interval a new view starts with, not the 1 left in the dialog.
    QCOMPARE(p.view.stepInterval, 200);
}

void CommandsTest::keyboardContextMenuOpensOverTheView()
{
    Program p;
    QVERIFY(p.showActive());
    // An event from the keyboard carries no useful position, here (-1, -1), so the view has to
    // choose a point over itself.
    QContextMenuEvent fromKeyboard(QContextMenuEvent::Keyboard, QPoint(-1, -1), QPoint(-1, -1));
    QCoreApplication::sendEvent(&p.view, &fromKeyboard);
    const QRect viewOnScreen(p.view.mapToGlobal(QPoint(0, 0)), p.view.size());
    QVERIFY2(viewOnScreen.contains(p.dialogs.menuAt), qPrintable(QString("at %1,%2").arg(p.dialogs.menuAt.x()).arg(p.dialogs.menuAt.y())));

    QContextMenuEvent fromMouse(QContextMenuEvent::Mouse, QPoint(5, 6), QPoint(305, 406));
    QCoreApplication::sendEvent(&p.view, &fromMouse);
    // For the mouse the menu opens at the event's screen position, not at its position inside the
    // view (5, 6).
    QCOMPARE(p.dialogs.menuAt, QPoint(305, 406));
}

void CommandsTest::steppingWithNothingLoadedTouchesNothing()
{
    {
        Program p; // the first file dialog cancelled
        QVERIFY(p.showActive());
        p.view.manualMode = 1;
        p.view.OnLButtonDown();
        p.ticks(1);
        QCOMPARE(p.view.timerId, 0); // an empty list is exhausted at once
        QTest::keyClick(&p.view, Qt::Key_Space);
        QCOMPARE(p.view.search.stepCount(), 0);
        QCOMPARE(p.digits(), std::string(81, '0'));
    }
    Program full; // a complete grid leaves nothing to fill either
    const std::string grid = "427569381931872645865431279189756432756324198342198567214687953598243716673915824";
    // A count line, then one row,column,digit line for each cell counted from 0: i = 10 gives
    // 1,1,3.
    std::string text = "81\n";
    for (int i = 0; i < 81; ++i)
        text += std::to_string(i / 9) + "," + std::to_string(i % 9) + "," + grid[i] + "\n";
    loadText(full.view, text);
    full.view.OnLButtonDown();
    full.ticks(1);
    QCOMPARE(full.view.timerId, 0);
    QCOMPARE(full.digits(), grid);
    // It is its own one solution, found without a step; so say End and N.
    QCOMPARE(full.view.search.stepCount(), 0);
    QCOMPARE(full.view.search.solutionCount(), 1);
    // Stepping commands on a finished search must neither add a step nor count the one solution a
    // second time.
    for (int command : {res::ID_TO_END, res::ID_NEXT_SOLUTION, res::ID_STEP_FORWARD}) {
        full.view.OnCmdMsg(command);
        QCOMPARE(full.view.search.stepCount(), 0);
        QCOMPARE(full.view.search.solutionCount(), 1);
        QCOMPARE(listPosition(full.view), -1);
    }
}

QTEST_MAIN(CommandsTest)
#include "commands_test.moc"
