#include "geometry.h"
#include "gui_fixtures.h"
#include "mainfrm.h"
#include "nonagrid.h"
#include "resources.h"
#include "search_map_window.h"

#include <QLabel>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

namespace {

QStringList texts(const QList<QAction*>& actions)
{
    QStringList list;
    for (QAction* a : actions)
        list << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return list;
}

// The search menu, in the menu bar and after a separator in the context menu.
const QStringList kSearchItems{"上一步", "下一步", "下一個解", "搜尋到底", "跳至步驟...", "重新開始", "-",
                               "加快", "減慢", "開始 / 停止", "在解答處暫停", "輔助標示", "-",
                               "下一題", "上一題", "貼上題目", "-", "搜尋地圖"};

QAction* barAction(CMainFrame& frame, const QString& text)
{
    for (QAction* a : frame.menuBar()->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

} // namespace

class FrameTest : public QObject {
    Q_OBJECT

private slots:
    void geometryFromTheScreen_data();
    void geometryFromTheScreen();
    void fixedSizeCaptionAndFlags();
    void menuBarTextsAndOrder();
    void contextMenuTextsAndOrder();
    void aboutBox();
    void aboutBoxIsFixedWithACloseButtonAlone();
    void aboutBoxEndsOnEveryKey_data();
    void aboutBoxEndsOnEveryKey();
    void activeFromConstructionAndFollowsActivation();
    void theSearchMapKeepsTheSearchRunning();
    void menuCommandsReachTheViewWithoutFocus();
    void editAndPaneKeysChangeNothing();
    void exitClosesTheFrame();
    void diagnosticsStartWithTheProgramsName();
    void closingDuringAJumpStopsItThenCloses_data();
    void closingDuringAJumpStopsItThenCloses();
};

void FrameTest::geometryFromTheScreen_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QRect>("frame");
    QTest::newRow("1920x1080") << QSize(1920, 1080) << QRect(600, 136, 720, 820);
    QTest::newRow("1366x768") << QSize(1366, 768) << QRect(427, 102, 512, 612);
    QTest::newRow("1280x1024") << QSize(1280, 1024) << QRect(299, 130, 682, 782);
    QTest::newRow("portrait 1080x1920") << QSize(1080, 1920) << QRect(-100, 230, 1280, 1380);
}

void FrameTest::geometryFromTheScreen()
{
    QFETCH(QSize, screen);
    QFETCH(QRect, frame);
    const nonagrid::FrameGeometry g = nonagrid::frameGeometry(screen.width(), screen.height());
    QCOMPARE(QRect(g.x, g.y, g.width, g.height), frame);
}

void FrameTest::fixedSizeCaptionAndFlags()
{
    TestFrame t;
    QCOMPARE(t.frame.windowTitle(), QStringLiteral("Nonagrid"));
    const Qt::WindowFlags flags = t.frame.windowFlags();
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    const QRect target = CMainFrame::targetGeometry();
    QCOMPARE(t.frame.minimumSize(), t.frame.maximumSize()); // cannot be resized
    QCOMPARE(t.frame.size(), target.size());
    QCOMPARE(t.frame.pos(), target.topLeft());
    QCOMPARE(t.frame.centralWidget(), &t.frame.childView());
    QCOMPARE(t.dialogs.fileDialogs, 1); // the view asked for a puzzle while being created
}

void FrameTest::menuBarTextsAndOrder()
{
    TestFrame t;
    const QList<QAction*> bar = t.frame.menuBar()->actions();
    QCOMPARE(texts(bar), (QStringList{"檔案(&F)", "字型", "模擬選項", "搜尋", "關於 Nonagrid(&A)..."}));
    QVERIFY(bar[0]->menu());
    QCOMPARE(texts(bar[0]->menu()->actions()),
             (QStringList{"開啟舊檔(&O)", "新題目(&N)", "編輯題目(&E)", "儲存(&S)", "另存新檔(&A)...", "產生題目(&G)...", "-",
                          "匯出動畫(&M)...", "匯出圖片(&P)...", "複製圖片(&C)", "-", "結束(&X)"}));
    for (QAction* a : bar + bar[0]->menu()->actions())
        QVERIFY2(a->isEnabled(), qPrintable(a->text()));
    QCOMPARE(bar[1]->data().toInt(), res::ID_CHOOSE_FONT);
    QCOMPARE(bar[2]->data().toInt(), res::ID_SIM_OPTIONS);
    QVERIFY(bar[3]->menu());
    // The search menu's own items, then the orders and their comparison.
    QCOMPARE(texts(bar[3]->menu()->actions()).mid(0, kSearchItems.size()), kSearchItems);
    QCOMPARE(texts(bar[3]->menu()->actions()).mid(kSearchItems.size()),
             (QStringList{"-", "搜尋順序", "比較搜尋順序..."}));
    QCOMPARE(bar[4]->data().toInt(), res::ID_APP_ABOUT);
    QCOMPARE(bar[0]->menu()->actions()[0]->data().toInt(), res::ID_OPEN_PUZZLE);
    QCOMPARE(bar[0]->menu()->actions()[11]->data().toInt(), res::ID_APP_EXIT);
}

void FrameTest::contextMenuTextsAndOrder()
{
    ScriptedDialogs dialogs;
    CChildView view;
    view.setDialogs(&dialogs);
    view.OnContextMenu(QPoint(120, 340));
    QCOMPARE(dialogs.menuItems, QStringList({"字型", "模擬選項", "開啟舊檔", "-"}) + kSearchItems);
    QCOMPARE(dialogs.menuAt, QPoint(120, 340));

    // Each item runs its command on the view.
    const QList<std::pair<int, int ScriptedDialogs::*>> items{
        {0, &ScriptedDialogs::fontDialogs}, {1, &ScriptedDialogs::optionsDialogs}, {2, &ScriptedDialogs::fileDialogs}};
    for (auto [index, counter] : items) {
        dialogs.menuAnswer = [index](QMenu& menu) { menu.actions()[index]->trigger(); };
        const int before = dialogs.*counter;
        view.OnContextMenu(QPoint(0, 0));
        QCOMPARE(dialogs.*counter, before + 1);
    }
}

void FrameTest::aboutBox()
{
    CAboutDlg about;
    QCOMPARE(about.windowTitle(), QStringLiteral("關於 Nonagrid"));
    auto* text = about.findChild<QLabel*>(QStringLiteral("text"));
    QVERIFY(text);
    QCOMPARE(text->text(), QStringLiteral("Nonagrid, 1.0 版"));
    auto* icon = about.findChild<QLabel*>(QStringLiteral("icon"));
    QVERIFY(icon && !icon->pixmap().isNull());
    const QList<QPushButton*> buttons = about.findChildren<QPushButton*>();
    QCOMPARE(buttons.size(), 1);
    QCOMPARE(buttons[0]->text(), QStringLiteral("確定"));
    QVERIFY(buttons[0]->isDefault());
    QVERIFY(!nonagridIcon().isNull());
    QCOMPARE(nonagridIcon().availableSizes().size(), 5);
}

void FrameTest::aboutBoxIsFixedWithACloseButtonAlone()
{
    CAboutDlg about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    const Qt::WindowFlags flags = about.windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QCOMPARE(about.minimumSize(), about.maximumSize()); // nothing to resize
    // Room for the caption beside a window manager's buttons.
    const int caption = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(about.windowTitle());
    QVERIFY2(about.width() >= caption + 120, qPrintable(QString::number(about.width())));
}

void FrameTest::aboutBoxEndsOnEveryKey_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(QDialog::Accepted);
    QTest::newRow("Esc") << int(Qt::Key_Escape) << int(QDialog::Rejected);
    QTest::newRow("OK button") << 0 << int(QDialog::Accepted);
}

void FrameTest::aboutBoxEndsOnEveryKey()
{
    QFETCH(int, key);
    QFETCH(int, result);
    CAboutDlg about;
    about.open();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    if (key)
        QTest::keyClick(&about, Qt::Key(key));
    else
        about.findChild<QPushButton*>()->click();
    QTRY_VERIFY(!about.isVisible());
    QCOMPARE(about.result(), result);
}

void FrameTest::activeFromConstructionAndFollowsActivation()
{
    TestFrame t;
    QCOMPARE(t.frame.getIsActive(), 1); // before it was ever activated
    t.frame.show();
    t.frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&t.frame));
    QCOMPARE(t.frame.getIsActive(), 1);

    CAboutDlg about; // any other top-level window of ours
    about.open();
    about.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&about));
    QTRY_COMPARE(t.frame.getIsActive(), 0);
    about.close();
    t.frame.activateWindow();
    QTRY_COMPARE(t.frame.getIsActive(), 1);
}

// The search map opens beside the frame from its command; the search's timer
// goes on while the map is the active window, as while the frame is.
void FrameTest::theSearchMapKeepsTheSearchRunning()
{
    TestFrame t;
    t.dialogs.files.push_back(chosen("hard-one-solution.txt"));
    t.frame.childView().OnOpenPuzzle();
    t.frame.show();
    QVERIFY(!t.frame.searchMap());
    QVERIFY(t.frame.OnCmdMsg(res::ID_SEARCH_MAP));
    SearchMapWindow* map = t.frame.searchMap();
    QVERIFY(map && map->isVisible());
    QVERIFY(map->isWindow());
    map->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(map));
    QTRY_COMPARE(t.frame.getIsActive(), 0);
    CChildView& view = t.frame.childView();
    view.stepInterval = 10;
    view.OnStartStop();
    QTRY_VERIFY(view.search.stepCount() > 5);
    // Open again: the same window, not a second one.
    QVERIFY(t.frame.OnCmdMsg(res::ID_SEARCH_MAP));
    QCOMPARE(t.frame.searchMap(), map);
    view.OnStartStop();
}

void FrameTest::menuCommandsReachTheViewWithoutFocus()
{
    TestFrame t;
    t.frame.show();
    QLineEdit elsewhere; // the focus is somewhere else entirely
    elsewhere.show();
    elsewhere.setFocus();
    barAction(t.frame, QStringLiteral("模擬選項"))->trigger();
    QCOMPARE(t.dialogs.optionsDialogs, 1);
    barAction(t.frame, QStringLiteral("字型"))->trigger();
    QCOMPARE(t.dialogs.fontDialogs, 1);
    t.frame.menuBar()->actions()[0]->menu()->actions()[0]->trigger();
    QCOMPARE(t.dialogs.fileDialogs, 2);
    QVERIFY(!t.frame.OnCmdMsg(57634)); // copy: nobody answers
}

void FrameTest::editAndPaneKeysChangeNothing()
{
    TestFrame t;
    CChildView& view = t.frame.childView();
    loadText(view, "1\n4,4,5\n");
    t.frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t.frame));
    for (int manual : {0, 1}) {
        view.manualMode = manual;
        const struct {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
        } keys[] = {{Qt::Key_C, Qt::ControlModifier},     {Qt::Key_V, Qt::ControlModifier},
                    {Qt::Key_X, Qt::ControlModifier},     {Qt::Key_Z, Qt::ControlModifier},
                    {Qt::Key_Backspace, Qt::AltModifier}, {Qt::Key_Delete, Qt::ShiftModifier},
                    {Qt::Key_Insert, Qt::ControlModifier}, {Qt::Key_Insert, Qt::ShiftModifier},
                    {Qt::Key_F6, Qt::NoModifier},         {Qt::Key_F6, Qt::ShiftModifier}};
        for (const auto& k : keys)
            QTest::keyClick(&view, k.key, k.modifiers);
        QCOMPARE(view.search.stepCount(), 0);
        QCOMPARE(view.timerId, 0);
        QCOMPARE(view.board[0].getValue(), 0);
    }
}

void FrameTest::exitClosesTheFrame()
{
    TestFrame t;
    t.frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t.frame));
    t.frame.menuBar()->actions()[0]->menu()->actions()[11]->trigger();
    QTRY_VERIFY(!t.frame.isVisible());
}

void FrameTest::closingDuringAJumpStopsItThenCloses_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("at");        // ms into the jump
    QTest::addColumn<bool>("withKeys"); // Ctrl+Q, else the window's close
    for (int command : {res::ID_TO_END, res::ID_GO_TO_STEP}) {
        const QByteArray name = command == res::ID_TO_END ? "end" : "go to step";
        QTest::newRow(name + ", at once") << command << 0 << false;
        QTest::newRow(name + ", before the progress shows") << command << 100 << false;
        QTest::newRow(name + ", Ctrl+Q before the progress shows") << command << 100 << true;
        QTest::newRow(name + ", with the progress showing") << command << 600 << false;
        QTest::newRow(name + ", Ctrl+Q with the progress showing") << command << 600 << true;
    }
}

// The frame is deleted on close, as the program's is; a search that never
// ends in the time is running, so only the close can stop it.
void FrameTest::closingDuringAJumpStopsItThenCloses()
{
    QFETCH(int, command);
    QFETCH(int, at);
    QFETCH(bool, withKeys);
    ClosingFrame closing;
    auto& [dialogs, frame, alive, view] = closing;
    loadText(view, "17\n0,0,1\n0,1,2\n0,2,3\n0,3,4\n0,4,5\n0,5,6\n0,6,7\n0,7,8\n0,8,9\n1,0,4\n1,1,5\n1,2,6\n2,0,7\n"
                   "2,1,8\n2,2,9\n3,0,2\n3,1,1\n");
    frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame));
    QWidget* progressShown = nullptr;
    dialogs.onProgress = [&](QProgressDialog& progress) { progressShown = &progress; };
    // The go-to-step dialog stands over the frame, as the platform's does.
    dialogs.goToStepAnswer = [frame](CGoToStepDlg& dialog) {
        dialog.setParent(frame, dialog.windowFlags());
        dialog.step = CGoToStepDlg::kMaxStep;
        return int(QDialog::Accepted);
    };
    QTimer::singleShot(at, [&] {
        if (!withKeys) {
            frame->close();
            return;
        }
        // In the progress dialog when it shows, else in the frame.
        QWidget* target = progressShown ? progressShown : static_cast<QWidget*>(frame);
        target->activateWindow();
        if (QTest::qWaitForWindowActive(target, 200))
            QTest::keyClick(target, Qt::Key_Q, Qt::ControlModifier);
        else // no activation on this platform: the key's own action
            for (QAction* action : target->actions())
                if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_Q))
                    action->trigger();
    });
    frame->OnCmdMsg(command);
    QVERIFY2(alive, "the frame stays until the jump has returned");
    QCOMPARE(view.isJumping(), false);
    QCOMPARE(view.search.stepCount(), 0); // cancelled: nothing moved
    QCOMPARE(progressShown != nullptr, at >= 300);
    QTRY_VERIFY2(!alive, "then it closes");
}

void FrameTest::diagnosticsStartWithTheProgramsName()
{
    useProgramMessagePattern();
    const QMessageLogContext context("childview.cpp", 1, "load", "childview");
    const QString line = qFormatLogMessage(QtWarningMsg, context, QStringLiteral("cannot open the file x!!"));
    qSetMessagePattern(QString()); // back to the test's own
    QCOMPARE(line, QCoreApplication::applicationName() + QStringLiteral(": cannot open the file x!!"));
}

QTEST_MAIN(FrameTest)
#include "frame_test.moc"
