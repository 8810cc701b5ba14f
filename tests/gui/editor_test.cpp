// The desktop program's editor, saving and generator, driven as a user
// drives them: keys, clicks and the file menu's commands, the dialogs
// answered by a script.

#include "gui_fixtures.h"

#include "command_table.h"
#include "mainfrm.h"
#include "order_compare_dialog.h"
#include "order_count.h"
#include "ordered_search.h"
#include "puzzle_generator.h"
#include "puzzle_saving.h"
#include "resources.h"

#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <csignal>
#include <thread>

#include <sys/resource.h>

namespace {

// Types a puzzle text's digits (one a cell, '.' or '0' for none) from the
// cursor at the top left, row by row.
void typeIn(CChildView& view, const char* cells)
{
    for (int row = 0; row < nonagrid::kSize; ++row) {
        for (int column = 0; column < nonagrid::kSize; ++column) {
            const char c = cells[row * nonagrid::kSize + column];
            // Anything other than 1 to 9 is typed as Delete, so a digit already in the cell is
            // cleared too.
            press(view, c >= '1' && c <= '9' ? Qt::Key(Qt::Key_0 + (c - '0')) : Qt::Key_Delete);
            press(view, Qt::Key_Right);
        }
        press(view, Qt::Key_Down);
        // The row ended with nine moves to the right. Nine to the left bring the cursor back to
        // column 0 whether it stops at the edge or goes round within the row.
        for (int column = 0; column < nonagrid::kSize; ++column)
            press(view, Qt::Key_Left);
    }
}

// The board must hold at least one given, as the loop has no other end.
int firstGiven(const CChildView& view)
{
    int cell = 0;
    while (!view.board[cell].isGiven())
        ++cell;
    return cell;
}

// No two equal digits share a row, column or box; a clash would keep the editor open when the
// typing is done.
const char* const kTyped = "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";

// Paints the view straight into an image, so colours can be checked without reading the screen.
// The result is in the same coordinates as the cells' getRect, which is how the callers pick out a
// cell.
QImage painted(CChildView& view)
{
    QImage image(700, 760, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    view.paintClient(painter);
    return image;
}

int pixelsIn(const QImage& image, const nonagrid::Rect& r, const std::function<bool(QRgb)>& test)
{
    int n = 0;
    // The right and bottom edges are left out, so neighbouring cells that share an edge do not
    // count the same pixels.
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            n += test(image.pixel(x, y)) ? 1 : 0;
    return n;
}

// The limits leave room for slightly different shades but turn away blends: pure red passes, red
// mixed half with white (255, 128, 128) does not.
bool isClashRed(QRgb p) { return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60; }
bool isCursorGreen(QRgb p) { return qRed(p) < 40 && qGreen(p) > 120 && qBlue(p) < 100; }

} // namespace

// An EditView made without a path shows four-solutions.txt, which is why that name and its givens
// turn up in tests that open nothing themselves. The save question counts as cancelled when no
// answer has been queued.
class EditorTest : public QObject {
    Q_OBJECT

private slots:
    void ctrlNOpensAnEmptyBoardInEditMode();
    void f2EditsTheOpenPuzzleAtStepZero();
    void editKeysSetAndClear_data();
    void editKeysSetAndClear();
    void undoAndRedoInEditModeOnly();
    void aClickMovesTheCursor();
    void clashesAreRedAndKeepTheEditorOpen();
    void theSearchKeysWaitWhileEditing();
    void theCursorStartsOnTheOutlinedCellOrWhereItWasLeft();
    void theEditorTakesNoKeysWhileAJobRuns();
    void editModeCommandsUseWhatIsShown();
    void savedFilesReadBackInBothPrograms_data();
    void savedFilesReadBackInBothPrograms();
    void ctrlSWritesBackInTheFilesFormat();
    void aFailedSaveLeavesTheFileAsItWas_data();
    void aFailedSaveLeavesTheFileAsItWas();
    void aFullDiskLeavesTheFileAsItWas();
    void leavingAnUnsavedPuzzleAsks();
    void closingTheFrameAsksToo();
    void theGeneratorOpensTheSeedsPuzzle();
    void theGeneratorMeasuresInTheViewsOrder();
    void aCancelledGenerationChangesNothing();
    void theGeneratorOffersTheLengthsItsOrderReaches();
};

void EditorTest::ctrlNOpensAnEmptyBoardInEditMode()
{
    EditView e;
    // Ten steps give the search a count and filled cells, so that a new board that failed to reset
    // them would be noticed.
    for (int i = 0; i < 10; ++i)
        press(e.view, Qt::Key_Right);
    press(e.view, Qt::Key_S); // the timer runs
    QCOMPARE(e.view.timerId, CChildView::STEP_TIMER_ID);
    press(e.view, Qt::Key_N, Qt::ControlModifier);
    QVERIFY(e.view.isEditing());
    QCOMPARE(e.view.puzzleName, QStringLiteral("(未命名)"));
    QCOMPARE(boardDigits(e.view.board), std::string(81, '0'));
    QCOMPARE(e.view.search.stepCount(), 0);
    QCOMPARE(e.view.timerId, 0);
    QVERIFY(e.dialogs.asked.isEmpty()); // nothing was edited, nothing to ask
}

void EditorTest::f2EditsTheOpenPuzzleAtStepZero()
{
    EditView e;
    const std::string givens = givenDigits(e.view);
    // The search fills in cells on its way; these must be gone once editing starts, or they would
    // be taken for givens.
    for (int i = 0; i < 25; ++i)
        press(e.view, Qt::Key_Right);
    press(e.view, Qt::Key_S);
    press(e.view, Qt::Key_F2);
    QVERIFY(e.view.isEditing());
    QCOMPARE(e.view.timerId, 0);
    QCOMPARE(e.view.search.stepCount(), 0);
    QCOMPARE(boardDigits(e.view.board), givens); // only the givens show
    QCOMPARE(e.view.puzzleEdit()->cursor(), 0);
    // A digit in the first empty cell, then F2 again: the search starts from
    // the new givens.
    const int first = e.view.emptyList.entries[0];
    moveTo(e.view, first);
    int digit = 1;
    // Looks for the lowest digit that fits the row, column and box, because a clash would stop the
    // next F2 from closing the editor.
    while (!nonagrid::isValid(e.view.board, first / 9, first % 9, digit))
        ++digit;
    press(e.view, Qt::Key(Qt::Key_0 + digit));
    press(e.view, Qt::Key_F2);
    QVERIFY(!e.view.isEditing());
    QVERIFY(e.view.board[first].isGiven());
    QCOMPARE(e.view.board[first].getValue(), digit);
    // The cell now holds a given, so it must no longer head the list of cells the search fills.
    QCOMPARE(e.view.emptyList.entries[0] == first, false);
    QCOMPARE(e.view.search.stepCount(), 0);
    QCOMPARE(e.view.puzzleName, QStringLiteral("four-solutions.txt *"));
    press(e.view, Qt::Key_Right);
    QCOMPARE(e.view.search.stepCount(), 1); // the search runs on the new puzzle

    // Putting the digit back: the puzzle is its file's again, no mark.
    press(e.view, Qt::Key_F2);
    // The menu command closes the editor just as F2 does.
    e.view.OnCmdMsg(res::ID_EDIT_PUZZLE);
    QVERIFY(!e.view.isEditing());
    press(e.view, Qt::Key_F2);
    moveTo(e.view, first);
    press(e.view, Qt::Key_Delete);
    press(e.view, Qt::Key_Escape); // Esc leaves as F2 does
    QVERIFY(!e.view.isEditing());
    QCOMPARE(givenDigits(e.view), givens);
    // The mark depends on whether the givens differ from the file's, not on whether any key was
    // typed: adding a digit and deleting it again removes the star.
    QCOMPARE(e.view.puzzleName, QStringLiteral("four-solutions.txt"));
}

void EditorTest::editKeysSetAndClear_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("value"); // in the cursor cell after the key, on a 5
    QTest::newRow("1") << int(Qt::Key_1) << 1;
    QTest::newRow("9") << int(Qt::Key_9) << 9;
    QTest::newRow("0") << int(Qt::Key_0) << 0;
    QTest::newRow(".") << int(Qt::Key_Period) << 0;
    QTest::newRow("space") << int(Qt::Key_Space) << 0;
    QTest::newRow("Delete") << int(Qt::Key_Delete) << 0;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 0;
    QTest::newRow("a letter") << int(Qt::Key_A) << 5;
}

void EditorTest::editKeysSetAndClear()
{
    QFETCH(int, key);
    QFETCH(int, value);
    // Manual mode is tried as well because outside the editor space makes a step there.
    for (int manual : {0, 1}) {
        EditView e;
        e.view.manualMode = manual; // space types, it does not step
        press(e.view, Qt::Key_N, Qt::ControlModifier);
        // The cursor of a new board is on cell 0, so one move down puts it on cell 9, the first of
        // the second row.
        press(e.view, Qt::Key_Down);
        press(e.view, Qt::Key_5);
        press(e.view, Qt::Key(key));
        // The editor's own givens and the board on show are two copies and must agree after each
        // key.
        QCOMPARE(e.view.puzzleEdit()->givens()[9], value);
        QCOMPARE(e.view.board[9].getValue(), value);
        QCOMPARE(e.view.search.stepCount(), 0);
    }
}

void EditorTest::undoAndRedoInEditModeOnly()
{
    EditView e;
    const std::string file = givenDigits(e.view);
    // Outside edit mode, Ctrl+Z, Ctrl+Y and digits do what they did: nothing.
    for (Qt::Key key : {Qt::Key_Z, Qt::Key_Y})
        press(e.view, key, Qt::ControlModifier);
    press(e.view, Qt::Key_7);
    QCOMPARE(boardDigits(e.view.board), file);
    QCOMPARE(e.view.search.stepCount(), 0);

    press(e.view, Qt::Key_F2);
    // One edit removes a given and the other adds one, so undo and redo are tried in both
    // directions.
    const int given = firstGiven(e.view);
    const int empty = e.view.emptyList.entries[0];
    moveTo(e.view, given);
    press(e.view, Qt::Key_Delete);
    moveTo(e.view, empty);
    press(e.view, Qt::Key_5);
    std::string edited = file;
    edited[given] = '0';
    edited[empty] = '5';
    QCOMPARE(givenDigits(e.view), edited);
    press(e.view, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(e.view.puzzleEdit()->cursor(), empty);
    // The last edit is undone first, so the typed 5 is gone while the deleted given is still
    // missing.
    std::string halfway = file;
    halfway[given] = '0';
    QCOMPARE(givenDigits(e.view), halfway);
    press(e.view, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(givenDigits(e.view), file);
    press(e.view, Qt::Key_Z, Qt::ControlModifier); // nothing left
    QCOMPARE(givenDigits(e.view), file);
    press(e.view, Qt::Key_Y, Qt::ControlModifier);
    press(e.view, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(givenDigits(e.view), edited);
    // After both redos the cursor is on the cell of the second edit, the last one put back.
    QCOMPARE(e.view.puzzleEdit()->cursor(), empty);
}

void EditorTest::aClickMovesTheCursor()
{
    EditView e;
    press(e.view, Qt::Key_F2);
    const nonagrid::Rect r = e.view.board.at(4, 6).getRect();
    // Cell rectangles are measured from the top left of the contents area but mouse events from
    // that of the widget, so the offset has to be added.
    const QPoint inside = QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2) + e.view.contentsRect().topLeft();
    QTest::mouseClick(&e.view, Qt::LeftButton, Qt::NoModifier, inside);
    QCOMPARE(e.view.puzzleEdit()->cursor(), 4 * 9 + 6);
    QCOMPARE(e.view.timerId, 0); // a click in edit mode starts no timer
    QTest::mouseClick(&e.view, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3)); // outside the cells
    // Row 4, column 6 is cell 42. A click that hits no cell leaves the cursor there.
    QCOMPARE(e.view.puzzleEdit()->cursor(), 4 * 9 + 6);
    QCOMPARE(e.view.timerId, 0);

    // The cursor is outlined in its own colour; the search's outline is not
    // drawn meanwhile.
    e.view.viewAids = true;
    const QImage image = painted(e.view);
    QVERIFY(pixelsIn(image, r, isCursorGreen) > 40);
    const nonagrid::Rect other = e.view.board.at(0, 0).getRect();
    // Cell 0 is not the cursor's cell, so none of the cursor's colour may show there.
    QCOMPARE(pixelsIn(image, other, isCursorGreen), 0);
}

void EditorTest::clashesAreRedAndKeepTheEditorOpen()
{
    EditView e;
    press(e.view, Qt::Key_N, Qt::ControlModifier);
    press(e.view, Qt::Key_3);
    // Eight moves from column 0 reach cell 8, in the same row as the first 3. The move down then
    // reaches cell 17, where the 4 breaks no rule.
    for (int k = 0; k < 8; ++k)
        press(e.view, Qt::Key_Right);
    press(e.view, Qt::Key_3);
    press(e.view, Qt::Key_Down);
    press(e.view, Qt::Key_4); // no clash
    const QImage image = painted(e.view);
    // Both cells of the clashing pair are marked, not just the one typed last.
    for (int cell : {0, 8})
        QVERIFY2(pixelsIn(image, e.view.board[cell].getRect(), isClashRed) > 20, qPrintable(QString::number(cell)));
    QCOMPARE(pixelsIn(image, e.view.board[17].getRect(), isClashRed), 0);

    press(e.view, Qt::Key_F2);
    QVERIFY(e.view.isEditing());
    QCOMPARE(e.dialogs.messages.size(), 1);
    // The message counts rows from 1, so the top row is row 1.
    QVERIFY2(e.dialogs.messages[0].text.contains(QStringLiteral("two 3s in row 1")),
             qPrintable(e.dialogs.messages[0].text));
    // Escape is refused in the same way as F2 and adds a second message.
    press(e.view, Qt::Key_Escape);
    QVERIFY(e.view.isEditing());
    QCOMPARE(e.dialogs.messages.size(), 2);

    // Once mended, no red, and the editor closes.
    press(e.view, Qt::Key_Up);
    press(e.view, Qt::Key_Delete);
    QCOMPARE(pixelsIn(painted(e.view), e.view.board[0].getRect(), isClashRed), 0);
    press(e.view, Qt::Key_F2);
    QVERIFY(!e.view.isEditing());
    QCOMPARE(e.view.puzzleName, QStringLiteral("(未命名) *"));
}

void EditorTest::theSearchKeysWaitWhileEditing()
{
    EditView e;
    press(e.view, Qt::Key_F2);
    for (Qt::Key key : {Qt::Key_N, Qt::Key_End, Qt::Key_S, Qt::Key_Home})
        press(e.view, key);
    // The menu reaches the search by another way than the keys do, so it is tried separately.
    for (int command : {res::ID_STEP_FORWARD, res::ID_TO_END, res::ID_NEXT_SOLUTION, res::ID_START_STOP})
        e.view.OnCmdMsg(command);
    QCOMPARE(e.view.search.stepCount(), 0);
    QCOMPARE(e.view.timerId, 0);
    QVERIFY(e.view.isEditing());
}

void EditorTest::theCursorStartsOnTheOutlinedCellOrWhereItWasLeft()
{
    EditView e;
    e.view.viewAids = true;
    // With a given in cell 0 the search cannot stand there, so a cursor found on the outlined cell
    // is not there merely by starting at 0.
    QVERIFY(e.view.board[0].isGiven());
    for (int i = 0; i < 25; ++i)
        press(e.view, Qt::Key_Right);
    const int outlined = e.view.currentCell();
    QVERIFY(outlined > 0);
    press(e.view, Qt::Key_F2);
    QCOMPARE(e.view.puzzleEdit()->cursor(), outlined);
    // A 0 typed at once clears that cell, not the given of the first.
    press(e.view, Qt::Key_0);
    QVERIFY(e.view.board[0].isGiven());
    // Cell 40 is just a place apart from the outlined cell, so the next start can be told from
    // both the top left and the outline.
    moveTo(e.view, 40);
    press(e.view, Qt::Key_Escape);

    // With nothing outlined, it is where it was left.
    e.view.viewAids = false;
    press(e.view, Qt::Key_F2);
    QCOMPARE(e.view.puzzleEdit()->cursor(), 40);
    press(e.view, Qt::Key_Escape);
    // Outlined again: the search stands at step 0, on its first cell.
    e.view.viewAids = true;
    press(e.view, Qt::Key_F2);
    QCOMPARE(e.view.puzzleEdit()->cursor(), e.view.emptyList.entries[0]);
}

// A job may replace the puzzle when it ends (a collection being opened),
// so nothing is typed in meanwhile; afterwards the editor goes on.
void EditorTest::theEditorTakesNoKeysWhileAJobRuns()
{
    EditView e;
    press(e.view, Qt::Key_F2);
    const nonagrid::CellValues before = e.view.puzzleEdit()->givens();
    const int cursor = e.view.puzzleEdit()->cursor();
    // Written on the UI thread and read by the job on its own thread, hence atomic.
    std::atomic<bool> release{false};
    nonagrid::CellValues during{};
    int cursorDuring = -1;
    // Has to be queued before run, which keeps an event loop going and returns only when the job
    // has ended. The keys and the click below therefore arrive in the middle of the job.
    QTimer::singleShot(0, &e.view, [&] {
        for (const Qt::Key key : {Qt::Key_5, Qt::Key_Right, Qt::Key_Delete, Qt::Key_Escape})
            press(e.view, key);
        press(e.view, Qt::Key_Z, Qt::ControlModifier);
        // Cell 40 is clicked as well, as a click would otherwise move the cursor.
        const nonagrid::Rect cell = e.view.board[40].getRect();
        QTest::mouseClick(&e.view, Qt::LeftButton, {},
                          QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2) +
                              e.view.contentsRect().topLeft());
        // If Escape had closed the editor there would be no edit to ask. The empty values and the
        // cursor -1 then make the comparisons below fail instead of reading through a null
        // pointer.
        during = e.view.puzzleEdit() ? e.view.puzzleEdit()->givens() : nonagrid::CellValues{};
        cursorDuring = e.view.puzzleEdit() ? e.view.puzzleEdit()->cursor() : -1;
        // Must come last: the job ends only after this, so all the input above is certain to fall
        // within it. Without it the job would spin for ever.
        release = true;
    });
    QVERIFY(e.view.jumpJob().run(
        [&](const std::atomic<bool>&, nonagrid::CountProgress&) {
            while (!release)
                std::this_thread::yield();
            return true;
        },
        QStringLiteral("a job")));
    QCOMPARE(during, before);
    QCOMPARE(cursorDuring, cursor);
    QVERIFY(e.view.isEditing());
    const int empty = e.view.emptyList.entries[0];
    moveTo(e.view, empty);
    // Deleting in a cell that is already empty changes nothing, so the puzzle does not count as
    // unsaved. The digit typed next shows that the editor takes keys again.
    press(e.view, Qt::Key_Delete);
    QVERIFY(!e.view.isUnsaved());
    int digit = 1;
    while (!nonagrid::isValid(e.view.board, empty / 9, empty % 9, digit))
        ++digit;
    press(e.view, Qt::Key(Qt::Key_0 + digit));
    QCOMPARE(e.view.puzzleEdit()->givens()[empty], digit);
}

// In edit mode an order, the comparison and the map work on the puzzle as
// it is shown, the digits just typed included.
void EditorTest::editModeCommandsUseWhatIsShown()
{
    EditView e;
    // Types the lowest digit that fits into the cell and returns it. The editor has to be open;
    // keeping to digits that fit lets the commands below close it.
    const auto typeAt = [&e](int cell) {
        moveTo(e.view, cell);
        int digit = 1;
        while (!nonagrid::isValid(e.view.board, cell / 9, cell % 9, digit))
            ++digit;
        press(e.view, Qt::Key(Qt::Key_0 + digit));
        return digit;
    };
    press(e.view, Qt::Key_F2);
    const int first = e.view.emptyList.entries[0];
    const int digit = typeAt(first);
    // Choosing another order does not close the editor or lose the digit just typed; F2 then
    // starts the puzzle in that order.
    e.view.OnCmdMsg(res::ID_ORDER_FC);
    QVERIFY(e.view.isEditing());
    QCOMPARE(e.view.board[first].getValue(), digit);
    QCOMPARE(e.view.puzzleEdit()->givens()[first], digit);
    press(e.view, Qt::Key_F2);
    QCOMPARE(e.view.searchOrder(), nonagrid::SearchOrder::ForwardCheck);
    QCOMPARE(e.view.puzzleValues()[first], digit);
    QCOMPARE(e.view.board[first].getValue(), digit);

    // The comparison: edit mode ends, and the figures are the shown puzzle's.
    press(e.view, Qt::Key_F2);
    // The digit typed earlier is a given by now, so the first entry of the rebuilt list is another
    // cell.
    const int second = e.view.emptyList.entries[0];
    const int secondDigit = typeAt(second);
    QDialog* shown = nullptr;
    // Keeps the dialog that the view hands to the script, so that the test can start and read it.
    e.dialogs.onCompare = [&shown](QDialog& dialog) { shown = &dialog; };
    e.view.OnCmdMsg(res::ID_COMPARE_ORDERS);
    QVERIFY(!e.view.isEditing());
    QCOMPARE(e.view.puzzleValues()[second], secondDigit);
    auto* dialog = qobject_cast<OrderCompareDialog*>(shown);
    QVERIFY(dialog);
    dialog->start();
    // The counting goes on beside the event loop, so the test waits for it, up to a minute.
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isWorking(), 60000);
    // The row order is counted again here from the givens on show. Equal steps mean that the
    // dialog was given the same puzzle, typed digit included.
    const nonagrid::OrderFigures figures =
        nonagrid::countOrder(nonagrid::SearchOrder::Row, e.view.puzzleValues(), e.view.emptyList);
    QCOMPARE(dialog->cellText(0, OrderCompareDialog::StepsColumn), OrderCompareDialog::grouped(figures.steps));
    delete dialog;

    // The map, the same; a clash keeps the editor open and the map shut.
    int maps = 0;
    nonagrid::CellValues mapped{};
    // Replaces what opens the map and notes the givens at the moment of the call, when the editor
    // must already have handed over the typed digit.
    e.view.showSearchMap = [&] {
        ++maps;
        mapped = e.view.puzzleValues();
    };
    press(e.view, Qt::Key_F2);
    const int third = e.view.emptyList.entries[0];
    const int thirdDigit = typeAt(third);
    e.view.OnCmdMsg(res::ID_SEARCH_MAP);
    QCOMPARE(maps, 1);
    QVERIFY(!e.view.isEditing());
    QCOMPARE(mapped[third], thirdDigit);
    press(e.view, Qt::Key_F2);
    moveTo(e.view, e.view.emptyList.entries[0]);
    // The value from the first typed cell is repeated in a cell of the same row, which makes a
    // clash on purpose.
    press(e.view, Qt::Key(Qt::Key_0 + e.view.board[first].getValue())); // beside its twin in the row
    e.view.OnCmdMsg(res::ID_SEARCH_MAP);
    e.view.OnCmdMsg(res::ID_COMPARE_ORDERS);
    // The count stays at 1 because the command stops at the clash before it gets to the map.
    QCOMPARE(maps, 1);
    QVERIFY(e.view.isEditing());
}

void EditorTest::savedFilesReadBackInBothPrograms_data()
{
    QTest::addColumn<int>("format");
    // The column holds the format's place in the list, worked out from its address, and the test
    // uses it to look the format up again.
    for (const SaveFormat& format : saveFormats())
        QTest::newRow(format.name.data()) << int(&format - saveFormats().data());
}

void EditorTest::savedFilesReadBackInBothPrograms()
{
    QFETCH(int, format);
    const SaveFormat& chosenFormat = saveFormats()[format];
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("typed.") + QLatin1String(chosenFormat.suffix));
    EditView e;
    press(e.view, Qt::Key_N, Qt::ControlModifier);
    typeIn(e.view, kTyped);
    press(e.view, Qt::Key_F2);
    std::string expected = kTyped;
    // Empty cells are dots in the typed text but 0 in the digits read back from a board.
    std::replace(expected.begin(), expected.end(), '.', '0');
    QCOMPARE(givenDigits(e.view), expected);

    // The answer must be queued before Ctrl+S, which opens the save dialog for a puzzle that has
    // no file.
    e.dialogs.saveAnswers.push_back(ViewDialogs::SaveChoice{path, chosenFormat.format});
    press(e.view, Qt::Key_S, Qt::ControlModifier); // no file yet: the dialog asks where
    // A plain file name in the working folder, in the format first offered.
    QCOMPARE(e.dialogs.saveOffered, QStringList{QStringLiteral("未命名.txt")});
    QCOMPARE(QFileInfo(e.dialogs.offers[0].path).absolutePath(), QDir::current().absolutePath());
    QCOMPARE(e.dialogs.offers[0].format, nonagrid::WriteFormat::Line);
    QCOMPARE(e.view.puzzleName, QFileInfo(path).fileName());
    QVERIFY(!e.view.isUnsaved());

    // The desktop program reads it back...
    EditView again(path);
    QCOMPARE(givenDigits(again.view), expected);
    QCOMPARE(again.view.shownFormat(), chosenFormat.name);
    // ... and so does the terminal program.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    nonagrid::ValueBoard board{};
    nonagrid::EmptyList list;
    // Reads the saved bytes with the terminal program's reader, so a file that only the desktop
    // program understands would fail here.
    QVERIFY(nonagrid::readConsolePuzzle(std::string_view(text.constData(), text.size()), board, list));
    QCOMPARE(nonagrid::digitLine(board), expected);
}

void EditorTest::ctrlSWritesBackInTheFilesFormat()
{
    QTemporaryDir dir;
    for (const char* sample : {"four-solutions.ss", "easy-one-solution.sdk", "data4_6.txt", "easy-one-solution.txt"}) {
        // Works on a copy, because the save below overwrites the file.
        QFile::copy(dataFile(sample), dir.filePath(QString::fromLatin1(sample)));
        const QString path = dir.filePath(QString::fromLatin1(sample));
        EditView e(path);
        const std::string_view format = e.view.shownFormat();
        press(e.view, Qt::Key_F2);
        press(e.view, Qt::Key_Right);
        press(e.view, Qt::Key_Right);
        const int before = e.view.board[2].getValue();
        // Cell 2 is changed whichever way it stands: a given is deleted, an empty cell gets an 8.
        press(e.view, before == 0 ? Qt::Key_8 : Qt::Key_Delete);
        // If the 8 clashes it is taken back and cell 1 is cleared instead. Either way one cell
        // differs from the file in the end, which the byte count below relies on.
        if (e.view.puzzleEdit()->firstClash())
            press(e.view, Qt::Key_Z, Qt::ControlModifier), press(e.view, Qt::Key_Left), press(e.view, Qt::Key_Delete);
        press(e.view, Qt::Key_F2);
        QVERIFY2(!e.view.isEditing(), sample);
        QVERIFY(e.view.puzzleName.endsWith(QStringLiteral(" *")));
        const std::string edited = givenDigits(e.view);
        QFile old(path);
        QVERIFY(old.open(QIODevice::ReadOnly));
        // The old bytes have to be read before the save replaces them.
        const QByteArray original = old.readAll();
        press(e.view, Qt::Key_S, Qt::ControlModifier);
        QVERIFY2(e.dialogs.saveOffered.isEmpty(), sample); // no dialog: back into its file
        QVERIFY2(e.dialogs.replaceAsked.isEmpty(), sample); // nothing to warn of
        QCOMPARE(e.view.puzzleName, QString::fromLatin1(sample));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray saved = file.readAll();
        // This format lists the filled cells one by one, so an edit adds or removes a whole line.
        // The file is compared with the writer's full output instead of byte by byte.
        if (format == "native") {
            QCOMPARE(saved.toStdString(),
                     nonagrid::writePuzzle(nonagrid::valuesOf(e.view.board), nonagrid::WriteFormat::Native));
        } else {
            // The one cell edited is the one byte changed: the header of
            // the .sdk and the layout of the others stay.
            QCOMPARE(saved.size(), original.size());
            int changed = 0;
            for (qsizetype i = 0; i < saved.size(); ++i)
                changed += saved[i] != original[i] ? 1 : 0;
            QCOMPARE(changed, 1);
        }
        EditView again(path);
        QCOMPARE(givenDigits(again.view), edited);
        QCOMPARE(again.view.shownFormat(), format);
    }
}

void EditorTest::aFailedSaveLeavesTheFileAsItWas_data()
{
    QTest::addColumn<QString>("target"); // in a fresh folder holding old.txt and a folder sub
    QTest::newRow("a folder in the way") << QStringLiteral("sub");
    QTest::newRow("a folder that is not there") << QStringLiteral("none/old.txt");
}

void EditorTest::aFailedSaveLeavesTheFileAsItWas()
{
    QFETCH(QString, target);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    writeFile(dir, QStringLiteral("old.txt"), "old\n");
    EditView e;
    press(e.view, Qt::Key_N, Qt::ControlModifier);
    press(e.view, Qt::Key_4);
    e.dialogs.saveAnswers.push_back(ViewDialogs::SaveChoice{dir.filePath(target), nonagrid::WriteFormat::Line});
    // The result is false when nothing was saved, which lets callers hold back whatever would have
    // dropped the puzzle.
    QVERIFY(!e.view.OnSavePuzzleAs());
    QCOMPARE(e.dialogs.messages.size(), 1);
    QVERIFY2(e.dialogs.messages[0].text.contains(QFileInfo(target).fileName()), qPrintable(e.dialogs.messages[0].text));
    // The name, the star and the unsaved state stay as they were, so the puzzle does not pass for
    // saved under the path that failed.
    QCOMPARE(e.view.puzzleName, QStringLiteral("(未命名) *"));
    QVERIFY(e.view.isUnsaved());
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("sub"))).isDir());
    QFile old(dir.filePath(QStringLiteral("old.txt")));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old\n"));
    // Only plain files are listed, so the folder sub does not count; a half-written file left
    // behind would.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("old.txt")}); // no temporary left
}

// A disk that takes no more bytes, as a file size limit of 0 makes one: the
// write fails when the bytes are flushed, and the old file stays.
void EditorTest::aFullDiskLeavesTheFileAsItWas()
{
    QTemporaryDir dir;
    writeFile(dir, QStringLiteral("old.txt"), "old\n");
    std::optional<QString> reason;
    {
        // The limit holds for the whole process, so it is in force only around the one write and
        // is put back before the results are checked.
        rlimit before{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &before), 0);
        rlimit none = before;
        // Only the soft limit is lowered. The hard limit stays, so the old value can be set again
        // without special rights.
        none.rlim_cur = 0;
        // Writing past the limit raises SIGXFSZ, which ends the process by default. With the
        // signal ignored the write fails with an error that the code can report.
        const auto signalBefore = std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &none), 0);
        reason = writeWholeFile(dir.filePath(QStringLiteral("old.txt")), QByteArray(82, '.') + '\n');
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, signalBefore);
    }
    // A value here is the reason for a failure; an empty optional would mean that the file was
    // written.
    QVERIFY(reason);
    QVERIFY(!reason->isEmpty());
    QFile old(dir.filePath(QStringLiteral("old.txt")));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("old.txt")}); // no temporary left
}

void EditorTest::leavingAnUnsavedPuzzleAsks()
{
    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("four-solutions.txt"));
    QVERIFY(QFile::copy(dataFile("four-solutions.txt"), saved));
    EditView e(saved);
    press(e.view, Qt::Key_F2);
    moveTo(e.view, firstGiven(e.view));
    press(e.view, Qt::Key_Delete);
    press(e.view, Qt::Key_F2);
    const std::string edited = givenDigits(e.view);

    // Cancel: the edited puzzle stays, for each way of leaving it.
    e.dialogs.files.push_back(chosen("data4_6.txt"));
    e.view.OnOpenPuzzle();
    press(e.view, Qt::Key_N, Qt::ControlModifier);
    e.view.OnCmdMsg(res::ID_GENERATE_PUZZLE);
    // One question for each way of leaving: opening, a new puzzle and generating. None of them
    // went on to its own dialog.
    QCOMPARE(e.dialogs.asked.size(), 3);
    QCOMPARE(e.dialogs.asked[0], QStringLiteral("four-solutions.txt"));
    QCOMPARE(e.dialogs.fileDialogs, 0);
    QCOMPARE(e.dialogs.generateDialogs, 0);
    QCOMPARE(givenDigits(e.view), edited);
    QVERIFY(!e.view.isEditing());

    // Save: it is written back into its file, then the other puzzle opens.
    e.dialogs.askAnswers.push_back(ViewDialogs::SaveAnswer::Save);
    e.view.OnOpenPuzzle();
    QVERIFY(e.dialogs.saveOffered.isEmpty());
    QCOMPARE(e.view.puzzleName, QStringLiteral("data4_6.txt"));
    // A second view reads the file from disk, so this checks what was written and not what the
    // first view remembers.
    EditView back(saved);
    QCOMPARE(QString::fromStdString(givenDigits(back.view)), QString::fromStdString(edited));

    // Don't save: it is dropped. While editing it is asked about too.
    press(e.view, Qt::Key_F2);
    press(e.view, Qt::Key_9);
    e.dialogs.askAnswers.push_back(ViewDialogs::SaveAnswer::Discard);
    press(e.view, Qt::Key_N, Qt::ControlModifier);
    // Three cancelled questions, one answered Save and one answered Discard.
    QCOMPARE(e.dialogs.asked.size(), 5);
    QCOMPARE(e.view.puzzleName, QStringLiteral("(未命名)"));
    QVERIFY(e.view.isEditing());
}

void EditorTest::closingTheFrameAsksToo()
{
    ScriptedDialogs dialogs;
    CMainFrame frame;
    CChildView& view = frame.childView();
    view.setDialogs(&dialogs);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    view.OnNewPuzzle();
    press(view, Qt::Key_5);
    // No answer has been queued, so the question counts as cancelled and the frame has to turn the
    // close down.
    frame.close(); // cancelled
    QVERIFY(frame.isVisible());
    QCOMPARE(dialogs.asked, QStringList{QStringLiteral("(未命名)")});
    dialogs.askAnswers.push_back(ViewDialogs::SaveAnswer::Discard);
    frame.close();
    QVERIFY(!frame.isVisible());
}

void EditorTest::theGeneratorOpensTheSeedsPuzzle()
{
    EditView e;
    quint64 offered = 0;
    e.dialogs.generateAnswer = [&](CGenerateDlg& dialog) {
        offered = dialog.seed;
        // A fixed seed makes the same puzzle each time, so it can be worked out again below and
        // compared.
        dialog.seed = 7;
        dialog.length = 0;
        return int(QDialog::Accepted);
    };
    e.view.OnCmdMsg(res::ID_GENERATE_PUZZLE);
    QVERIFY(offered != 0);
    QCOMPARE(e.view.puzzleName, QStringLiteral("(產生 7)"));
    QCOMPARE(e.view.search.stepCount(), 0);
    QVERIFY(!e.view.isEditing());
    QVERIFY(!e.view.isUnsaved());

    // Runs the generator directly with the same seed, step range and order. Equal givens show that
    // the view passed on the dialog's choices unchanged.
    nonagrid::RowOrderLength length;
    const nonagrid::GeneratedPuzzle expected =
        nonagrid::PuzzleGenerator(7, CGenerateDlg::stepsOf(0), length).next();
    QCOMPARE(nonagrid::valuesOf(e.view.board), expected.givens);
    // Its search to the end is short, as asked.
    e.view.OnToEnd();
    QVERIFY(e.view.search.stepCount() <= 2000);
    QCOMPARE(e.view.search.solutionCount(), 1);

    // Cancelled: nothing changes.
    e.dialogs.generateAnswer = [](CGenerateDlg&) { return int(QDialog::Rejected); };
    e.view.OnCmdMsg(res::ID_GENERATE_PUZZLE);
    QCOMPARE(e.view.puzzleName, QStringLiteral("(產生 7)"));
    // The saving works as for any puzzle from no file.
    QTemporaryDir dir;
    e.dialogs.saveAnswers.push_back(ViewDialogs::SaveChoice{dir.filePath(QStringLiteral("g.sdk")),
                                                            nonagrid::WriteFormat::Grid});
    press(e.view, Qt::Key_S, Qt::ControlModifier);
    // The name offered is made from the seed and has the ending of the format offered first,
    // although the answer then picks another name and format.
    QCOMPARE(e.dialogs.saveOffered, QStringList{QStringLiteral("generated-7.txt")});
    EditView back(dir.filePath(QStringLiteral("g.sdk")));
    QCOMPARE(givenDigits(back.view), nonagrid::digitLine(expected.givens));
}

void EditorTest::theGeneratorMeasuresInTheViewsOrder()
{
    EditView e;
    // Chosen before the generator is asked, since the length of a puzzle is measured in the order
    // the view uses at that time.
    e.view.OnSearchOrder(nonagrid::SearchOrder::FewestCandidates);
    e.dialogs.generateAnswer = [](CGenerateDlg& dialog) {
        dialog.seed = 5; // its row and mrv puzzles differ
        dialog.length = 0; // short: at most 2,000 steps
        return int(QDialog::Accepted);
    };
    e.view.OnCmdMsg(res::ID_GENERATE_PUZZLE);
    // The name line says the order the search runs in.
    QCOMPARE(e.view.puzzleName, QStringLiteral("(產生 5) · ") + res::orderText(nonagrid::SearchOrder::FewestCandidates));
    QCOMPARE(e.view.searchOrder(), nonagrid::SearchOrder::FewestCandidates);

    nonagrid::OrderedSearchLength mrvLength(nonagrid::SearchOrder::FewestCandidates);
    const nonagrid::GeneratedPuzzle expected =
        nonagrid::PuzzleGenerator(5, CGenerateDlg::stepsOf(0), mrvLength).next();
    QCOMPARE(nonagrid::valuesOf(e.view.board), expected.givens);
    // The puzzle the row order would give is not the one made here.
    nonagrid::RowOrderLength rowLength;
    // Checks the test itself: if both orders gave the same puzzle for this seed, the match above
    // would not show which one was used.
    QVERIFY(nonagrid::PuzzleGenerator(5, CGenerateDlg::stepsOf(0), rowLength).next().givens != expected.givens);

    // Searches the puzzle afresh in the same order, to confirm that it keeps to the 2,000 steps
    // and has one solution.
    auto mrv = nonagrid::makeOrderedSearch(nonagrid::SearchOrder::FewestCandidates, e.view.board, e.view.emptyList);
    QVERIFY(mrv->toEnd());
    QVERIFY(mrv->stepCount() <= 2000);
    QCOMPARE(mrv->solutionCount(), 1);
}

void EditorTest::aCancelledGenerationChangesNothing()
{
    EditView e;
    const std::string before = boardDigits(e.view.board);
    // The very long band measures searches of ten million steps and more:
    // long enough to be stopped midway.
    e.dialogs.generateAnswer = [](CGenerateDlg& dialog) {
        dialog.seed = 7;
        // Lengths count from 0, so this is the last and longest one.
        dialog.length = CGenerateDlg::kLengths - 1;
        return int(QDialog::Accepted);
    };
    // Set before the command, which returns only when the generation is over. The timer fires in
    // the event loop that runs meanwhile.
    QTimer::singleShot(30, &e.view, [&] { e.view.cancelJump(); });
    e.view.OnCmdMsg(res::ID_GENERATE_PUZZLE);
    QVERIFY(!e.view.isJumping());
    QCOMPARE(boardDigits(e.view.board), before);
    QCOMPARE(e.view.puzzleName, QStringLiteral("four-solutions.txt"));
    QVERIFY(e.dialogs.messages.isEmpty()); // cancelled is no failure to report
}

void EditorTest::theGeneratorOffersTheLengthsItsOrderReaches()
{
    // The dialog says the order its lengths are counted in; in mrv, whose
    // searches almost never pass 100,000 steps, the long ones are left out,
    // and in prop, which almost never passes 2,000, all but the short one.
    struct Case {
        nonagrid::SearchOrder order;
        QList<int> offered;
    };
    for (const Case& c : {Case{nonagrid::SearchOrder::Row, {0, 1, 2, 3}},
                          Case{nonagrid::SearchOrder::ForwardCheck, {0, 1, 2, 3}},
                          Case{nonagrid::SearchOrder::FewestCandidates, {0, 1}},
                          Case{nonagrid::SearchOrder::Propagate, {0}}}) {
        EditView e;
        e.view.OnSearchOrder(c.order);
        QString note;
        QList<int> offered;
        int chosen = -1;
        e.dialogs.generateAnswer = [&](CGenerateDlg& dialog) {
            // Asked for in every case, also where the order does not offer it, so the dialog has
            // to cope with a length missing from its list.
            dialog.length = 3; // the longest, as a caller may ask
            // Shown without blocking, so that the script can go on to read the widgets.
            dialog.show();
            note = dialog.noteText();
            // The length is taken from each item's data, so the check does not lean on the item's
            // text or position.
            for (int i = 0; i < dialog.lengthBox()->count(); ++i)
                offered << dialog.lengthBox()->itemData(i).toInt();
            // Picks the last item, so after readChoice the dialog must hold the longest length on
            // offer and not the 3 set above.
            dialog.lengthBox()->setCurrentIndex(dialog.lengthBox()->count() - 1);
            dialog.readChoice();
            chosen = dialog.length;
            // Ends as cancelled, so nothing is generated; only the dialog is being tested.
            return int(QDialog::Rejected);
        };
        e.view.OnCmdMsg(res::ID_GENERATE_PUZZLE);
        QCOMPARE(offered, c.offered);
        QCOMPARE(chosen, c.offered.last());
        QVERIFY2(note.contains(res::orderText(c.order)), qPrintable(note));
        // The note gets a second line only when some lengths are left out. With all four on offer
        // it is a single line.
        QCOMPARE(note.contains(u'\n'), c.offered.size() < CGenerateDlg::kLengths);
        // That second line gives the most steps of the longest length still offered, written with
        // English digit grouping.
        if (c.offered.size() < CGenerateDlg::kLengths)
            QVERIFY2(note.contains(QLocale(QLocale::English).toString(CGenerateDlg::stepsOf(c.offered.last()).max)),
                     qPrintable(note));
    }
}

QTEST_MAIN(EditorTest)
#include "editor_test.moc"
