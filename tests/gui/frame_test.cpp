#include "geometry.h"
#include "gui_fixtures.h"
#include "mainfrm.h"
#include "nonagrid.h"
#include "order_compare_dialog.h"
#include "resources.h"
#include "search_map_window.h"
#include "settings_store.h"
#include "window_placement.h"

#include <QLabel>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

namespace {

// Separators come out as "-", so comparing one list checks the wording, the order and the grouping
// of a menu together.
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

// Looks at the top-level entries alone and compares the full text, mnemonic included. Callers
// trigger the result without a null check, so the text they pass must match exactly.
QAction* barAction(CMainFrame& frame, const QString& text)
{
    for (QAction* a : frame.menuBar()->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

// Ctrl+Q pressed in window, as the user presses it; where the platform
// activates no window, the key's own action there.
void pressExitKey(QWidget* window)
{
    window->activateWindow();
    // A failed wait is no error here: after 200 ms without activation the function falls through
    // to the action.
    if (QTest::qWaitForWindowActive(window, 200)) {
        QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
        return;
    }
    // The search covers nested children and stops at the first Ctrl+Q action. It returns straight
    // after the trigger, because that may close the window owning the remaining actions in the
    // list. With no such action nothing happens, and the caller's checks fail instead.
    for (QAction* action : window->findChildren<QAction*>())
        if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_Q))
            return action->trigger();
}

// A frame showing a file of data/, its search map open.
struct FrameWithMap {
    TestFrame frame;
    // Bound to the frame above, so it has to stay declared after it: members are initialised in
    // declaration order.
    CChildView& view = frame.frame.childView();
    SearchMapWindow* map = nullptr;
    explicit FrameWithMap(const char* file)
    {
        // The answer must be queued before OnOpenPuzzle asks for a file, and after the frame
        // exists, since creating the view already asks once.
        frame.dialogs.files.push_back(chosen(file));
        view.OnOpenPuzzle();
        frame.frame.show();
        frame.frame.OnCmdMsg(res::ID_SEARCH_MAP);
        map = frame.frame.searchMap();
    }
};

// What the search keys change: the search's place and the step timer.
struct SearchState {
    long long step;
    long long solutions;
    bool exhausted;
    bool running;
    int interval;
    // Compares all five fields, so a key that alters just one of them, such as the interval, still
    // counts as a change.
    bool operator==(const SearchState&) const = default;
};

// Keeps whether a timer runs rather than its id, because two starts may get different ids and
// equal states would then compare unequal.
SearchState searchState(const CChildView& view)
{
    return {view.search.stepCount(), view.search.solutionCount(), view.search.exhausted(), view.timerId != 0,
            view.stepInterval};
}

// QCOMPARE finds this by argument-dependent lookup, so it must stay in the namespace of
// SearchState. The returned buffer is allocated by QTest::toString and released by the caller.
// Three steps in with the timer on it reads "step 3, 0 solutions, running, every 200 ms".
char* toString(const SearchState& s)
{
    return QTest::toString(QStringLiteral("step %1, %2 solutions%3%4, every %5 ms")
                               .arg(s.step)
                               .arg(s.solutions)
                               .arg(s.exhausted ? QStringLiteral(", ended") : QString())
                               .arg(s.running ? QStringLiteral(", running") : QString())
                               .arg(s.interval));
}

} // namespace

// Qt Test runs the private slots in the order declared; a slot ending in _data fills the table for
// the slot of the same name, which then runs once per row. The temporary directory is a member so
// that it outlives every test and is removed with the object.
class FrameTest : public QObject {
    Q_OBJECT

    QTemporaryDir settings;

private slots:
    void initTestCase();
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
    void theSearchMapOpensBesideTheFrame();
    void theSearchKeysWorkInTheMap_data();
    void theSearchKeysWorkInTheMap();
    void theMapKeepsTheOtherKeys();
    void exitKeyInTheMapAndTheComparisonEndsTheProgram_data();
    void exitKeyInTheMapAndTheComparisonEndsTheProgram();
    void theComparisonOpenComesToTheFront();
    void menuCommandsReachTheViewWithoutFocus();
    void editAndPaneKeysChangeNothing();
    void exitClosesTheFrame();
    void diagnosticsStartWithTheProgramsName();
    void closingDuringAJumpStopsItThenCloses_data();
    void closingDuringAJumpStopsItThenCloses();
};

void FrameTest::initTestCase()
{
    // The user's settings stay out of it: the map remembers its size.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    // Affects just the QSettings objects created afterwards, so it has to run before any window
    // reads or writes a setting.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
}

void FrameTest::geometryFromTheScreen_data()
{
    // Column names and types must match the QFETCH lines of the test, or the fetch fails at run
    // time.
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QRect>("frame");
    // The rows fit one rule in whole numbers: width is two thirds of the screen height, height is
    // 100 more, x centres the frame, and y is a third of the spare height plus 50. Here 1080 * 2 /
    // 3 = 720, 720 + 100 = 820, (1920 - 720) / 2 = 600 and (1080 - 820) / 3 + 50 = 136.
    QTest::newRow("1920x1080") << QSize(1920, 1080) << QRect(600, 136, 720, 820);
    QTest::newRow("1366x768") << QSize(1366, 768) << QRect(427, 102, 512, 612);
    QTest::newRow("1280x1024") << QSize(1280, 1024) << QRect(299, 130, 682, 782);
    // Width follows the screen's height even when that exceeds its width: 1920 * 2 / 3 = 1280 on a
    // screen 1080 wide, so x becomes (1080 - 1280) / 2 = -100.
    QTest::newRow("portrait 1080x1920") << QSize(1080, 1920) << QRect(-100, 230, 1280, 1380);
}

void FrameTest::geometryFromTheScreen()
{
    QFETCH(QSize, screen);
    QFETCH(QRect, frame);
    // Takes plain numbers, so the rows give the same result whatever screen the test runs on.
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
    // The frame is not shown in this test, so its size and position are those set during
    // construction, before a window manager can shift them.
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
    // Must pass before the menu is dereferenced below; a failed QVERIFY leaves the test function.
    QVERIFY(bar[0]->menu());
    QCOMPARE(texts(bar[0]->menu()->actions()),
             (QStringList{"開啟舊檔(&O)", "新題目(&N)", "編輯題目(&E)", "儲存(&S)", "另存新檔(&A)...", "產生題目(&G)...", "-",
                          "匯出動畫(&M)...", "匯出圖片(&P)...", "複製圖片(&C)", "-", "結束(&X)"}));
    for (QAction* a : bar + bar[0]->menu()->actions())
        QVERIFY2(a->isEnabled(), qPrintable(a->text()));
    // Each action carries its command id as data. Checking it beside the text catches an entry
    // that has the right caption but runs another command.
    QCOMPARE(bar[1]->data().toInt(), res::ID_CHOOSE_FONT);
    QCOMPARE(bar[2]->data().toInt(), res::ID_SIM_OPTIONS);
    QVERIFY(bar[3]->menu());
    // The search menu's own items, then the orders and their comparison.
    QCOMPARE(texts(bar[3]->menu()->actions()).mid(0, kSearchItems.size()), kSearchItems);
    QCOMPARE(texts(bar[3]->menu()->actions()).mid(kSearchItems.size()),
             (QStringList{"-", "搜尋順序", "比較搜尋順序..."}));
    QCOMPARE(bar[4]->data().toInt(), res::ID_APP_ABOUT);
    QCOMPARE(bar[0]->menu()->actions()[0]->data().toInt(), res::ID_OPEN_PUZZLE);
    // Separators count in the index: entries 6 and 10 are separators and the exit is the twelfth
    // entry, index 11. The exit test below relies on the same position.
    QCOMPARE(bar[0]->menu()->actions()[11]->data().toInt(), res::ID_APP_EXIT);
}

void FrameTest::contextMenuTextsAndOrder()
{
    // A view without a frame is enough here: its menu goes to the scripted dialogs, which record
    // the entries and the position instead of popping it up.
    ScriptedDialogs dialogs;
    CChildView view;
    view.setDialogs(&dialogs);
    view.OnContextMenu(QPoint(120, 340));
    QCOMPARE(dialogs.menuItems, QStringList({"字型", "模擬選項", "開啟舊檔", "-"}) + kSearchItems);
    QCOMPARE(dialogs.menuAt, QPoint(120, 340));

    // Each item runs its command on the view.
    const QList<std::pair<int, int ScriptedDialogs::*>> items{
        {0, &ScriptedDialogs::fontDialogs}, {1, &ScriptedDialogs::optionsDialogs}, {2, &ScriptedDialogs::fileDialogs}};
    // The callback triggers an entry by its position while the menu is open, so the command has
    // run when OnContextMenu returns. Counts are taken relative to the previous value because they
    // accumulate over the test.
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
    // Labels are looked up by object name, so renaming one in the dialog breaks this. A missing
    // label gives null, which the QVERIFY stops before it is dereferenced.
    auto* text = about.findChild<QLabel*>(QStringLiteral("text"));
    QVERIFY(text);
    QCOMPARE(text->text(), QStringLiteral("Nonagrid, 1.0 版"));
    // Under it the whole version, the one --version prints.
    auto* version = about.findChild<QLabel*>(QStringLiteral("version"));
    QVERIFY(version);
    QCOMPARE(version->text(), QStringLiteral("版本 ") + QString::fromLatin1(nonagrid::kVersion));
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
    // The dialog must exceed the measured caption by 120 pixels or more: a caption 100 wide asks
    // for a width of at least 220.
    QVERIFY2(about.width() >= caption + 120, qPrintable(QString::number(about.width())));
}

void FrameTest::aboutBoxEndsOnEveryKey_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(QDialog::Accepted);
    QTest::newRow("Esc") << int(Qt::Key_Escape) << int(QDialog::Rejected);
    // Key 0 stands for no key: the test clicks the dialog's button instead.
    QTest::newRow("OK button") << 0 << int(QDialog::Accepted);
}

void FrameTest::aboutBoxEndsOnEveryKey()
{
    QFETCH(int, key);
    QFETCH(int, result);
    CAboutDlg about;
    // open() returns at once, where exec() would block in its own event loop and leave the test
    // unable to press the key.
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
    // The dialog being active does not mean the frame has handled its own deactivation yet, so the
    // value is polled rather than read once.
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
    // The map does not exist until the command first asks for it.
    QVERIFY(!t.frame.searchMap());
    QVERIFY(t.frame.OnCmdMsg(res::ID_SEARCH_MAP));
    SearchMapWindow* map = t.frame.searchMap();
    QVERIFY(map && map->isVisible());
    QVERIFY(map->isWindow());
    map->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(map));
    // The frame must be known to be inactive before the search starts; otherwise the steps counted
    // below could have been taken while it was still active.
    QTRY_COMPARE(t.frame.getIsActive(), 0);
    CChildView& view = t.frame.childView();
    // Set before the timer starts, and short enough that more than five steps come well within the
    // time QTRY_VERIFY waits.
    view.stepInterval = 10;
    view.OnStartStop();
    QTRY_VERIFY(view.search.stepCount() > 5);
    // Open again: the same window, not a second one.
    QVERIFY(t.frame.OnCmdMsg(res::ID_SEARCH_MAP));
    QCOMPARE(t.frame.searchMap(), map);
    view.OnStartStop();
}

// Beside the frame where the screen has room (the test's screen is 1600 x
// 900), each time it opens, wherever it was moved meanwhile.
void FrameTest::theSearchMapOpensBesideTheFrame()
{
    TestFrame t;
    // Puzzle text is the number of givens, then for each one two coordinates counted from 0 and a
    // digit: here a single 5 in the centre cell.
    loadText(t.frame.childView(), "1\n4,4,5\n");
    t.frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t.frame));
    // The frame as it stands once its decorations are known.
    QTRY_COMPARE(t.frame.frameGeometry(), CMainFrame::targetGeometry());
    // Opened and closed once beforehand, so that the width of the map's own decorations can be
    // measured for the sums below.
    QVERIFY(t.frame.OnCmdMsg(res::ID_SEARCH_MAP));
    SearchMapWindow* map = t.frame.searchMap();
    QVERIFY(QTest::qWaitForWindowExposed(map));
    map->close();
    const QRect frame = t.frame.frameGeometry();
    const QRect screen = t.frame.screen()->availableGeometry();
    // resize() sets the size without decorations while the space on screen includes them, so their
    // width has to come off the room.
    const int edges = map->frameGeometry().width() - map->width();
    // QRect::right() is the last column inside, so the difference counts the free columns exactly.
    // On a screen from 0 to 1599 with a frame from 500 to 1099 that is 1599 - 1099 = 500, less the
    // gap and the edges.
    const int room = screen.right() - frame.right() - nonagrid::kBesideGap - edges;
    QVERIFY2(room >= map->minimumSizeHint().width(), "the screen leaves room beside the frame");
    // Exactly the room available, the largest width that still fits: with its edges the map ends
    // on the screen's last column.
    map->resize(room, map->minimumSizeHint().height());
    map->move(frame.center()); // dragged over the board
    QVERIFY(t.frame.OnCmdMsg(res::ID_SEARCH_MAP));
    QVERIFY(QTest::qWaitForWindowExposed(map));
    // The 1 steps from the frame's last column to the first one outside it.
    QTRY_COMPARE(map->frameGeometry().topLeft(), QPoint(frame.right() + 1 + nonagrid::kBesideGap, frame.top()));
    QVERIFY(!map->frameGeometry().intersects(frame));
    QVERIFY(screen.contains(map->frameGeometry()));

    // Open already: it stays where the user put it.
    map->move(frame.topLeft());
    QVERIFY(t.frame.OnCmdMsg(res::ID_SEARCH_MAP));
    QCOMPARE(map->pos(), frame.topLeft());

    // No side with room for its width: as wide as the room of the side
    // with more; the size it had is the one it keeps for the next time.
    map->close();
    // left() is the first column inside, so the difference needs no correction: a frame at 500 on
    // a screen starting at 0 has 500 columns to its left, before the gap and the edges.
    const int roomLeft = frame.left() - screen.left() - nonagrid::kBesideGap - edges;
    const int wider = std::max(room, roomLeft);
    // One pixel more than the wider side holds, the smallest width that forces the map to be
    // narrowed.
    const QSize chosen(wider + 1, map->minimumSizeHint().height());
    map->resize(chosen);
    // A position that neither side would give, so a map merely reopened where it was fails the
    // check.
    map->move(screen.topLeft() + QPoint(3, 4));
    QVERIFY(t.frame.OnCmdMsg(res::ID_SEARCH_MAP));
    QVERIFY(QTest::qWaitForWindowExposed(map));
    // Equal room on both sides goes to the right. On the left the narrowed map fills everything up
    // to the gap, so it starts at the screen's edge.
    const int narrowedX = room >= roomLeft ? frame.right() + 1 + nonagrid::kBesideGap : screen.left();
    QTRY_COMPARE(map->frameGeometry().topLeft(), QPoint(narrowedX, frame.top()));
    QCOMPARE(map->size(), QSize(wider, chosen.height()));
    QVERIFY(!map->frameGeometry().intersects(frame));
    // The chosen size is kept apart from the actual one: with room for 490 and a choice of 491 the
    // map is 490 wide, yet 491 is what it reports here and what is stored on closing.
    QCOMPARE(map->chosenSize(), chosen);
    map->close();
    QCOMPARE(rememberedValue(QStringLiteral("searchMap/size"), QVariant()).toSize(), chosen);
    // Resized by the user meanwhile, it keeps the size given.
    QVERIFY(t.frame.OnCmdMsg(res::ID_SEARCH_MAP));
    QVERIFY(QTest::qWaitForWindowExposed(map));
    map->resize(wider - 10, chosen.height());
    QCOMPARE(map->chosenSize(), QSize(wider - 10, chosen.height()));

    // A map that may not be as narrow as the room: where it was last.
    map->close();
    // Now narrowing to the room is ruled out as well. This comes last because the minimum stays on
    // the window for the rest of the test.
    map->setMinimumWidth(wider + 1);
    map->resize(chosen);
    map->move(screen.topLeft() + QPoint(3, 4));
    QVERIFY(t.frame.OnCmdMsg(res::ID_SEARCH_MAP));
    QVERIFY(QTest::qWaitForWindowExposed(map));
    QCOMPARE(map->pos(), screen.topLeft() + QPoint(3, 4));
    QCOMPARE(map->size(), chosen);
}

void FrameTest::theSearchKeysWorkInTheMap_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Right: a step") << int(Qt::Key_Right) << int(Qt::NoModifier);
    QTest::newRow("Backspace: a step back") << int(Qt::Key_Backspace) << int(Qt::NoModifier);
    QTest::newRow("N: the next solution") << int(Qt::Key_N) << int(Qt::NoModifier);
    QTest::newRow("Shift+N too") << int(Qt::Key_N) << int(Qt::ShiftModifier);
    QTest::newRow("End: the end") << int(Qt::Key_End) << int(Qt::NoModifier);
    QTest::newRow("Home: step 0") << int(Qt::Key_Home) << int(Qt::NoModifier);
    QTest::newRow("S: the timer starts") << int(Qt::Key_S) << int(Qt::NoModifier);
    QTest::newRow("+: faster") << int(Qt::Key_Plus) << int(Qt::NoModifier);
    // The keypad's plus arrives with KeypadModifier set, so a handler that insists on no modifiers
    // at all would miss it.
    QTest::newRow("the keypad's +") << int(Qt::Key_Plus) << int(Qt::KeypadModifier);
    QTest::newRow("=: faster") << int(Qt::Key_Equal) << int(Qt::NoModifier);
    QTest::newRow("-: slower") << int(Qt::Key_Minus) << int(Qt::NoModifier);
}

// A search key pressed anywhere in the map does what it does on the board.
void FrameTest::theSearchKeysWorkInTheMap()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    FrameWithMap t("four-solutions.txt");
    CChildView& view = t.view;
    SearchMapWindow* map = t.map;
    QVERIFY(map);
    // Puts the search back to the same point before each key: timer off first, so no tick adds a
    // step, then three steps in, so that Backspace and Home have something to take back.
    const auto prepare = [&] {
        if (view.timerId != 0)
            view.OnStartStop();
        view.OnRestart();
        view.stepInterval = 200;
        for (int i = 0; i < 3; ++i)
            view.OnStepForward();
        return searchState(view);
    };
    const auto keyIn = [&](QWidget* widget) {
        const SearchState before = prepare();
        QTest::keyClick(widget, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // Some keys start a jump that may still be going when keyClick returns; the state is read
        // once it is over.
        QTRY_VERIFY(!view.isJumping());
        const SearchState after = searchState(view);
        // Guards against a pass by inaction: if a key did nothing anywhere, all the states would
        // agree. Inside the lambda a failure is recorded but returns to the loop, not out of the
        // test.
        QVERIFY2(after != before, "the key changed the search");
    };
    keyIn(&view);
    const SearchState onTheBoard = searchState(view);
    // The window, its canvas, a label and a button, because a key goes to the focused child first
    // and a button handles some keys itself.
    const QList<QWidget*> parts{map, map->canvas(), map->findChild<QLabel*>(), map->findChild<QPushButton*>()};
    for (QWidget* part : parts) {
        QVERIFY(part);
        keyIn(part);
        QCOMPARE(searchState(view), onTheBoard);
    }
    // Stops the timer that the S row leaves running before the windows are destroyed.
    prepare();
}

// The keys that are not the search's do what they do in the map: F2 does
// not start editing behind it, nor Page Down leave the puzzle.
void FrameTest::theMapKeepsTheOtherKeys()
{
    FrameWithMap t("collection.txt");
    CChildView& view = t.view;
    SearchMapWindow* map = t.map;
    QVERIFY(map);
    // Taken before the keys, so a digit entered by the 5 would show up in the comparison below.
    const std::string digits = boardDigits(view.board);
    for (const Qt::Key key : {Qt::Key_F2, Qt::Key_PageDown, Qt::Key_Space, Qt::Key_5})
        QTest::keyClick(map->canvas(), key);
    QTest::keyClick(map->canvas(), Qt::Key_G, Qt::ControlModifier);
    QVERIFY(!view.isEditing());
    QCOMPARE(view.puzzleNumber(), 1);
    QCOMPARE(boardDigits(view.board), digits);
    QCOMPARE(view.search.stepCount(), 0);
    QCOMPARE(t.frame.dialogs.goToStepDialogs, 0);
}

void FrameTest::exitKeyInTheMapAndTheComparisonEndsTheProgram_data()
{
    QTest::addColumn<bool>("inComparison"); // else in the map
    QTest::newRow("the map") << false;
    QTest::newRow("the comparison") << true;
}

// Ctrl+Q there takes the frame's way out, its question on an unsaved
// puzzle included.
void FrameTest::exitKeyInTheMapAndTheComparisonEndsTheProgram()
{
    QFETCH(bool, inComparison);
    ClosingFrame closing;
    // Bound by reference, so answers queued through these names reach the fixture and alive
    // follows the real frame.
    auto& [dialogs, frame, alive, view] = closing;
    loadText(view, "1\n4,4,5\n");
    frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame));
    // The first call enters editing and the second leaves it; the digit typed between them makes
    // the puzzle unsaved, without which closing would raise no question.
    view.OnEditPuzzle();
    QTest::keyClick(&view, Qt::Key_7);
    view.OnEditPuzzle();
    QVERIFY(view.isUnsaved());
    // Turns null when the window is destroyed, which the last check of the test reads.
    QPointer<QWidget> window;
    // Shows the dialog without blocking, so the command returns and the test can press keys in it.
    dialogs.onCompare = [&window](QDialog& dialog) {
        window = &dialog;
        dialog.show();
    };
    if (inComparison) {
        QVERIFY(frame->OnCmdMsg(res::ID_COMPARE_ORDERS));
    } else {
        QVERIFY(frame->OnCmdMsg(res::ID_SEARCH_MAP));
        window = frame->searchMap();
    }
    QVERIFY(window && window->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(window));

    pressExitKey(window);
    // No answer was queued for this first question, and that ends as a cancel.
    QCOMPARE(dialogs.asked.size(), 1); // cancelled: the program stays
    QVERIFY(alive);
    QVERIFY(window && window->isVisible());

    dialogs.askAnswers.push_back(ViewDialogs::SaveAnswer::Discard);
    pressExitKey(window);
    // The question is put again on the second try; the earlier cancel leaves nothing decided.
    QCOMPARE(dialogs.asked.size(), 2);
    QTRY_VERIFY2(!alive, "the frame closes");
    QVERIFY(!window);
}

// Ctrl+K with a comparison open brings it to the front rather than a
// second one; for another puzzle, that puzzle's takes its place.
void FrameTest::theComparisonOpenComesToTheFront()
{
    TestFrame t;
    CChildView& view = t.frame.childView();
    loadText(view, "1\n4,4,5\n");
    t.frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t.frame));
    int shown = 0;
    t.dialogs.onCompare = [&shown](QDialog& dialog) {
        ++shown;
        dialog.show();
    };
    QVERIFY(t.frame.OnCmdMsg(res::ID_COMPARE_ORDERS));
    QPointer<QDialog> first = view.comparison();
    QVERIFY(first && first->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(first));
    // Takes activation away from the comparison, so the check below proves that Ctrl+K brought it
    // back.
    t.frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&t.frame));

    QTest::keyClick(&view, Qt::Key_K, Qt::ControlModifier);
    QCOMPARE(shown, 1);
    QCOMPARE(view.comparison(), first.data());
    QCOMPARE(view.findChildren<OrderCompareDialog*>().size(), 1);
    QTRY_VERIFY(first->isActiveWindow());

    // A given in another cell makes this a different puzzle, so the open comparison no longer
    // belongs to it.
    loadText(view, "1\n0,0,5\n");
    QVERIFY(t.frame.OnCmdMsg(res::ID_COMPARE_ORDERS));
    QCOMPARE(shown, 2);
    // Checked without waiting: the old dialog must already be destroyed when the command returns.
    QVERIFY2(!first, "the other puzzle's comparison is gone");
    QVERIFY(view.comparison() && view.comparison()->isVisible());
    QCOMPARE(view.findChildren<OrderCompareDialog*>().size(), 1);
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
    // Two, because creating the view had already asked for a file once.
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
    // Both passes use the same view, so the second also starts from whatever the first left
    // behind.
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
        // The lone given sits at 4,4, so cell 0 starts empty and would reveal a pasted or typed
        // digit.
        QCOMPARE(view.board[0].getValue(), 0);
    }
}

void FrameTest::exitClosesTheFrame()
{
    TestFrame t;
    t.frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t.frame));
    t.frame.menuBar()->actions()[0]->menu()->actions()[11]->trigger();
    // This frame belongs to the fixture on the stack and outlives its closing, so its visibility
    // can still be read.
    QTRY_VERIFY(!t.frame.isVisible());
}

void FrameTest::closingDuringAJumpStopsItThenCloses_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("at");        // ms into the jump
    QTest::addColumn<bool>("withKeys"); // Ctrl+Q, else the window's close
    // Five moments for each of the two jumps, ten rows in all. The times 0, 100 and 600 lie on
    // both sides of the 300 ms at which the test expects the progress dialog to have appeared.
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
    // Stays null as long as no progress dialog is reported; both the choice of window for the key
    // and a later check depend on that.
    dialogs.onProgress = [&](QProgressDialog& progress) { progressShown = &progress; };
    // The go-to-step dialog stands over the frame, as the platform's does.
    dialogs.goToStepAnswer = [frame](CGoToStepDlg& dialog) {
        // The flags are passed along because setParent with a parent alone resets them and would
        // turn the dialog into an embedded child.
        dialog.setParent(frame, dialog.windowFlags());
        // The largest step allowed, so the jump cannot reach its target before the close arrives.
        dialog.step = CGoToStepDlg::kMaxStep;
        return int(QDialog::Accepted);
    };
    // Armed before the command, since OnCmdMsg does not return until the jump is over; the
    // callback fires from the events handled during the jump. That also keeps the captured locals
    // alive while it runs.
    QTimer::singleShot(at, [&] {
        if (!withKeys) {
            frame->close();
            return;
        }
        // In the progress dialog when it shows, else in the frame.
        pressExitKey(progressShown ? progressShown : static_cast<QWidget*>(frame));
    });
    frame->OnCmdMsg(command);
    // The close arrives while the frame's own code is still on the call stack; deleting the frame
    // at that point would pull the object from under the running jump.
    QVERIFY2(alive, "the frame stays until the jump has returned");
    QCOMPARE(view.isJumping(), false);
    QCOMPARE(view.search.stepCount(), 0); // cancelled: nothing moved
    // True for the 600 ms rows and false for those at 0 and 100, which shows that each row closed
    // in the phase its name gives.
    QCOMPARE(progressShown != nullptr, at >= 300);
    // Polling runs the event loop, which gives the postponed close and deletion their chance to
    // happen.
    QTRY_VERIFY2(!alive, "then it closes");
}

void FrameTest::diagnosticsStartWithTheProgramsName()
{
    // The message pattern is global to the process. It is put back before the comparison, so a
    // failing QCOMPARE, which returns at once, cannot leave it changed for later output.
    useProgramMessagePattern();
    const QMessageLogContext context("childview.cpp", 1, "load", "childview");
    const QString line = qFormatLogMessage(QtWarningMsg, context, QStringLiteral("cannot open the file x!!"));
    qSetMessagePattern(QString()); // back to the test's own
    QCOMPARE(line, QCoreApplication::applicationName() + QStringLiteral(": cannot open the file x!!"));
}

// Supplies main() with an application object and runs the slots. The moc output is included after
// it because a Q_OBJECT class declared in a source file needs its generated code in the same
// translation unit.
QTEST_MAIN(FrameTest)
#include "frame_test.moc"
